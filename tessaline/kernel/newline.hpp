// The newline conventions with which a line can end.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::kernel {

enum class Newline {
    LINE_FEED,
    CARRIAGE_RETURN,
    CR_LF,
    NEXT_LINE,
    LINE_SEPARATOR,
    PARAGRAPH_SEPARATOR,
    /// Not literal: each line keeps the newline it has.
    RAW_VALUE,
    /// Not literal: the newline that the document's input reports.
    DOCUMENT_INPUT
};

/// Throws `UnknownValueException` for a value outside the enumeration.
bool isLiteralNewline(Newline newline);

/// The characters of a literal newline, null-terminated; `std::invalid_argument` for any other.
StringView newlineString(Newline newline);

constexpr bool isNewlineCharacter(CodePoint c) noexcept {
    return c == 0x000A || c == 0x000D || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

/// The offset of the first newline character at or after `from`, or the text's length.
std::size_t findNewline(StringView text, std::size_t from = 0) noexcept;

/// The newline with which `text` begins; its first unit must be a newline character.
Newline leadingNewline(StringView text) noexcept;

} // namespace tessaline::kernel
