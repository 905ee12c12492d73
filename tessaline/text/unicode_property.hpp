// The character properties of Unicode 5.1.0. The values of all properties share one number space.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::text {

/// What the `fromName` functions answer for an unknown name.
inline constexpr int NOT_PROPERTY = 0;

/// Compares without regard to ASCII case, spaces, hyphens and underscores, except that trailing ones count.
int comparePropertyNames(StringView a, StringView b) noexcept;

struct GeneralCategory {
    enum : int {
#include "tessaline/text/tables/general_category_values.inc"
    };

    static int valueOf(CodePoint c) noexcept;
    static int fromName(StringView name) noexcept;

    /// Whether `category` is `group` or one of its members.
    static constexpr bool belongsTo(int category, int group) noexcept {
        const auto between = [category](int first, int last) { return category >= first && category <= last; };
        switch (group) {
        case LETTER:
            return between(UPPERCASE_LETTER, OTHER_LETTER);
        case CASED_LETTER:
            return between(UPPERCASE_LETTER, TITLECASE_LETTER);
        case MARK:
            return between(NONSPACING_MARK, ENCLOSING_MARK);
        case NUMBER:
            return between(DECIMAL_NUMBER, OTHER_NUMBER);
        case PUNCTUATION:
            return between(CONNECTOR_PUNCTUATION, OTHER_PUNCTUATION);
        case SYMBOL:
            return between(MATH_SYMBOL, OTHER_SYMBOL);
        case SEPARATOR:
            return between(SPACE_SEPARATOR, PARAGRAPH_SEPARATOR);
        case OTHER:
            return between(CONTROL, UNASSIGNED);
        default:
            return category == group;
        }
    }
};

struct Block {
    enum : int {
#include "tessaline/text/tables/block_values.inc"
    };

    static int valueOf(CodePoint c) noexcept;
    static int fromName(StringView name) noexcept;
};

struct Script {
    enum : int {
#include "tessaline/text/tables/script_values.inc"
    };

    static int valueOf(CodePoint c) noexcept;
    static int fromName(StringView name) noexcept;
};

struct HangulSyllableType {
    enum : int { NA = 290, L, V, T, LV, LVT };

    static int valueOf(CodePoint c) noexcept;
};

struct BinaryProperty {
    enum : int {
#include "tessaline/text/tables/binary_property_values.inc"
    };

    /// False for the properties of mirroring, normalisation and XID, which have no data here, and for any other number.
    static bool test(CodePoint c, int property) noexcept;
    static int fromName(StringView name) noexcept;
};

namespace posix {

bool isBlank(CodePoint c) noexcept;
bool isControl(CodePoint c) noexcept;
bool isDigit(CodePoint c) noexcept;
bool isHexDigit(CodePoint c) noexcept;
bool isPunctuation(CodePoint c) noexcept;
bool isWord(CodePoint c) noexcept;

} // namespace posix

} // namespace tessaline::text
