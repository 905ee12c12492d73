/*
 * Asks the added checkers in turn whether a character may follow the text, passing each the
 * current keyboard layout.
 */
#include "tessaline/texteditor/input_sequence_checkers.hpp"

#include "tessaline/common/exceptions.hpp"

#include <algorithm>

namespace tessaline::texteditor {

void InputSequenceCheckers::add(std::unique_ptr<const InputSequenceChecker> checker) {
    if (checker == nullptr)
        throw NullPointerException("checker");
    checkers_.push_back(std::move(checker));
}

// Stops at the first refusal. With no checkers added, every character is accepted.
bool InputSequenceCheckers::check(StringView precedingText, CodePoint c) const {
    return std::ranges::all_of(checkers_,
                               [&](const auto& checker) { return checker->check(keyboardLayout_, precedingText, c); });
}

} // namespace tessaline::texteditor
