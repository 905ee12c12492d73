// The classes of ASCII characters that the lexical grammars use, whatever the locale.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::rules::ascii {

constexpr bool isDigit(CodePoint c) noexcept {
    return c - '0' < 10;
}

constexpr bool isLetter(CodePoint c) noexcept {
    return (c | 0x20) - 'a' < 26;
}

constexpr bool isHexDigit(CodePoint c) noexcept {
    return isDigit(c) || (c | 0x20) - 'a' < 6;
}

/// The end of the run of units from `at` that pass a test.
template <typename Test>
constexpr std::size_t skip(StringView text, std::size_t at, Test test) noexcept {
    while (at < text.size() && test(text[at]))
        ++at;
    return at;
}

/// Whether the text has, at `at`, one of some units.
constexpr bool hasAt(StringView text, std::size_t at, StringView units) noexcept {
    return at < text.size() && units.find(text[at]) != StringView::npos;
}

} // namespace tessaline::rules::ascii
