// Checks that a typed character may follow the text before it.
#pragma once

#include "tessaline/common/types.hpp"

#include <memory>
#include <vector>

namespace tessaline::texteditor {

/// The system's handle of a keyboard layout.
using KeyboardLayout = void*;

class InputSequenceChecker {
public:
    virtual ~InputSequenceChecker() = default;
    virtual bool check(KeyboardLayout keyboardLayout, StringView precedingText, CodePoint c) const = 0;
};

class InputSequenceCheckers {
public:
    void add(std::unique_ptr<const InputSequenceChecker> checker);
    /// False when any checker refuses the character.
    bool check(StringView precedingText, CodePoint c) const;
    void setKeyboardLayout(KeyboardLayout keyboardLayout) noexcept { keyboardLayout_ = keyboardLayout; }

private:
    std::vector<std::unique_ptr<const InputSequenceChecker>> checkers_;
    KeyboardLayout keyboardLayout_ = nullptr;
};

} // namespace tessaline::texteditor
