// The tree in which an input mapping scheme keeps its bindings: a table for each stroke, and commands as the leaves.
#pragma once

#include "korvo/ambient/key_stroke.hpp"
#include "korvo/script_object.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace korvo::ui {

/// What a sequence leads to: a command, further bindings, or neither.
struct Binding {
    ScriptObject command;
    bool isPrefix = false;
};

/// In each operation, `rest` is what the tables above have left of the sequence.
class KeyTableElement {
public:
    using Pointer = std::unique_ptr<KeyTableElement>;
    using CommandTest = std::function<bool(const ScriptObject&)>;

    virtual ~KeyTableElement() = default;

    virtual Binding lookup(KeySequenceView rest) const = 0;
    /// Binds `rest`, which is not empty, or unbinds it when `command` is empty. Answers the element that this
    /// displaced: releasing a command can run a script, so that must wait until the tree is whole again.
    virtual Pointer define(KeySequenceView rest, const ScriptObject& command) = 0;
    /// Finds the first command that passes the test, and appends its strokes to `path`, the last one first.
    virtual bool search(const CommandTest& test, KeySequence& path) const = 0;
    /// Whether this is a table that has lost its last binding, and should go.
    virtual bool isSpent() const noexcept { return false; }
};

class CommandHolder final : public KeyTableElement {
public:
    explicit CommandHolder(ScriptObject command) noexcept : command_(std::move(command)) {}

    Binding lookup(KeySequenceView rest) const override { return rest.empty() ? Binding{command_} : Binding{}; }
    /// A sequence cannot run on through a bound one.
    Pointer define(KeySequenceView, const ScriptObject&) override { return nullptr; }
    bool search(const CommandTest& test, KeySequence&) const override { return test(command_); }

private:
    ScriptObject command_;
};

/// The table of a second or later stroke.
class SparseKeymap final : public KeyTableElement {
public:
    Binding lookup(KeySequenceView rest) const override;
    Pointer define(KeySequenceView rest, const ScriptObject& command) override;
    bool search(const CommandTest& test, KeySequence& path) const override;
    bool isSpent() const noexcept override { return children_.empty(); }

private:
    std::map<KeyStroke, Pointer> children_;
};

/// The table of the first stroke, which every key press indexes directly.
class VectorKeymap final : public KeyTableElement {
public:
    Binding lookup(KeySequenceView rest) const override;
    Pointer define(KeySequenceView rest, const ScriptObject& command) override;
    bool search(const CommandTest& test, KeySequence& path) const override;

private:
    static constexpr unsigned KEYS = 256, HALF_SIZE = KEYS / 2;
    using Half = std::array<Pointer, HALF_SIZE>;

    const KeyTableElement* find(KeyStroke stroke) const noexcept;

    /// A row for each set of modifiers. A half is allocated when a definition first reaches it.
    std::array<std::array<std::unique_ptr<Half>, 2>, KeyStroke::MODIFIER_SETS> rows_;
};

} // namespace korvo::ui
