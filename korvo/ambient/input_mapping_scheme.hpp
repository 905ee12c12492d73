// A named set of bindings from key sequences to commands, which may be any Python objects.
#pragma once

#include "korvo/ambient/key_tables.hpp"

namespace korvo::ui {

class InputMappingScheme {
public:
    explicit InputMappingScheme(tessaline::String name) noexcept : name_(std::move(name)) {}

    /// `sequence` holds at least one stroke.
    Binding lookup(KeySequenceView sequence) const { return root_.lookup(sequence); }
    /// Replaces whatever begins with `sequence` by the command, or by nothing when the command is empty. Nothing
    /// changes when the sequence is empty or runs on through a bound one.
    void define(KeySequenceView sequence, const ScriptObject& command);
    /// The first sequence whose command equals this one, if there is any: by the first stroke's modifiers, then by key.
    std::vector<KeySequence> inputSequencesOf(const ScriptObject& command) const;

private:
    tessaline::String name_;
    VectorKeymap root_;
    /// Comparing commands runs scripts, which must not change the tables under the search.
    mutable unsigned runningSearches_ = 0;
};

} // namespace korvo::ui
