// The failures of compiling and of matching a regular expression.
#pragma once

#include "tessaline/common/types.hpp"

#include <cstddef>
#include <stdexcept>

namespace tessaline::regex {

class PatternSyntaxException : public std::invalid_argument {
public:
    /// The order is that of the application's messages.
    enum Code {
        NOT_ERROR,
        INVALID_COLLATING_ELEMENT,
        INVALID_CHARACTER_CLASS_NAME,
        TRAILING_ESCAPE,
        INVALID_BACK_REFERENCE,
        UNMATCHED_BRACKET,
        UNMATCHED_PAREN,
        UNMATCHED_BRACE,
        INVALID_CONTENT_OF_BRACES,
        INVALID_RANGE_END,
        NOT_ENOUGH_MEMORY,
        INVALID_REPETITION,
        TOO_COMPLEX_REGULAR_EXPRESSION,
        STACK_OVERFLOW,
        UNKNOWN_ERROR
    };

    PatternSyntaxException(Code code, std::ptrdiff_t index, StringView pattern)
        : invalid_argument(""), code_(code), index_(index), pattern_(pattern) {}

    Code getCode() const noexcept { return code_; }
    /// Where in the pattern the error was detected, in code points.
    std::ptrdiff_t getIndex() const noexcept { return index_; }
    const String& getPattern() const noexcept { return pattern_; }

private:
    Code code_;
    std::ptrdiff_t index_;
    String pattern_;
};

/// The engine gave up a search because it took too many steps or too much stack, or its match made no sense.
class MatchException : public std::runtime_error {
public:
    MatchException(PatternSyntaxException::Code code, const char* message) : runtime_error(message), code_(code) {}

    PatternSyntaxException::Code getCode() const noexcept { return code_; }

private:
    PatternSyntaxException::Code code_;
};

} // namespace tessaline::regex
