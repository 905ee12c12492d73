#include "tessaline/text/unicode_property.hpp"

#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <span>

namespace tessaline::text {

namespace {

/// Lasts until the next run begins.
struct Run {
    CodePoint first;
    int value;
};

struct Range {
    CodePoint first, last;
};

struct Name {
    StringView name;
    int value;
};

#include "tessaline/text/tables/properties.inc"
#include "tessaline/text/tables/property_names.inc"

int findValue(std::span<const Run> runs, CodePoint c, int beyondUnicode) noexcept {
    return c > MAXIMUM_CODE_POINT ? beyondUnicode : std::ranges::upper_bound(runs, c, {}, &Run::first)[-1].value;
}

/// The runs of a property, with the Basic Multilingual Plane laid out flat by the compiler to need no search.
class FlatTable {
public:
    consteval FlatTable(std::span<const Run> runs, int firstValue, int beyondUnicode)
        : runs_(runs), firstValue_(firstValue), beyondUnicode_(beyondUnicode) {
        for (std::size_t i = 0; runs[i].first < SIZE; ++i) {
            const auto offset = static_cast<std::uint8_t>(runs[i].value - firstValue);
            for (CodePoint c = runs[i].first, end = std::min(runs[i + 1].first, SIZE); c < end; ++c)
                offsets_[c] = offset;
        }
    }

    int operator[](CodePoint c) const noexcept {
        return c < SIZE ? firstValue_ + offsets_[c] : findValue(runs_, c, beyondUnicode_);
    }

private:
    static constexpr CodePoint SIZE = 0x10000;

    std::span<const Run> runs_;
    int firstValue_;
    int beyondUnicode_;
    std::uint8_t offsets_[SIZE] = {};
};

constexpr FlatTable CATEGORIES(GENERAL_CATEGORY_RUNS, GeneralCategory::FIRST_VALUE, GeneralCategory::UNASSIGNED);
constexpr FlatTable SCRIPTS(SCRIPT_RUNS, Script::FIRST_VALUE, Script::UNKNOWN);

int findName(std::span<const Name> names, StringView name) noexcept {
    const auto found = std::ranges::partition_point(
        names, [name](const Name& entry) { return comparePropertyNames(entry.name, name) < 0; });
    return found != names.end() && comparePropertyNames(found->name, name) == 0 ? found->value : NOT_PROPERTY;
}

/// Whether `c` is listed for a binary property that is not derived from others.
bool isListed(CodePoint c, int property) noexcept {
    const auto ranges = BINARY_PROPERTY_RANGES[property - BinaryProperty::FIRST_VALUE];
    if (ranges.empty() || c < ranges.front().first || c > ranges.back().last)
        return false;
    return c <= std::ranges::upper_bound(ranges, c, {}, &Range::first)[-1].last;
}

/// Whether the category of `c` is any of the given categories or groups.
template <int... GROUPS>
bool isIn(CodePoint c) noexcept {
    const int category = CATEGORIES[c];
    return (GeneralCategory::belongsTo(category, GROUPS) || ...);
}

using Gc = GeneralCategory;

} // namespace

int comparePropertyNames(StringView a, StringView b) noexcept {
    const auto isSeparator = [](Char c) { return c == L' ' || c == L'-' || c == L'_'; };
    const auto lower = [](Char c) -> int { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
    while (!a.empty() && !b.empty()) {
        if (isSeparator(a.front())) {
            a.remove_prefix(1);
        } else if (isSeparator(b.front())) {
            b.remove_prefix(1);
        } else if (const int difference = lower(a.front()) - lower(b.front()); difference != 0) {
            return difference;
        } else {
            a.remove_prefix(1);
            b.remove_prefix(1);
        }
    }
    return (a.empty() ? 0 : a.front()) - (b.empty() ? 0 : b.front());
}

int GeneralCategory::valueOf(CodePoint c) noexcept {
    return CATEGORIES[c];
}

int GeneralCategory::fromName(StringView name) noexcept {
    return findName(GENERAL_CATEGORY_NAMES, name);
}

int Block::valueOf(CodePoint c) noexcept {
    return findValue(BLOCK_RUNS, c, NO_BLOCK);
}

int Block::fromName(StringView name) noexcept {
    return findName(BLOCK_NAMES, name);
}

int Script::valueOf(CodePoint c) noexcept {
    return SCRIPTS[c];
}

int Script::fromName(StringView name) noexcept {
    return findName(SCRIPT_NAMES, name);
}

int HangulSyllableType::valueOf(CodePoint c) noexcept {
    if ((c >= 0x1100 && c <= 0x1159) || c == 0x115F)
        return L;
    if (c >= 0x1160 && c <= 0x11A2)
        return V;
    if (c >= 0x11A8 && c <= 0x11F9)
        return T;
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? LV : LVT;
    return NA;
}

bool BinaryProperty::test(CodePoint c, int property) noexcept {
    switch (property) {
    case ALPHABETIC:
        return isIn<Gc::LETTER, Gc::LETTER_NUMBER>(c) || isListed(c, OTHER_ALPHABETIC);
    case LOWERCASE:
        return isIn<Gc::LOWERCASE_LETTER>(c) || isListed(c, OTHER_LOWERCASE);
    case UPPERCASE:
        return isIn<Gc::UPPERCASE_LETTER>(c) || isListed(c, OTHER_UPPERCASE);
    case MATH:
        return isIn<Gc::MATH_SYMBOL>(c) || isListed(c, OTHER_MATH);
    case GRAPHEME_EXTEND:
        return isIn<Gc::ENCLOSING_MARK, Gc::NONSPACING_MARK>(c) || isListed(c, OTHER_GRAPHEME_EXTEND);
    case GRAPHEME_BASE:
        return !isIn<Gc::LINE_SEPARATOR, Gc::PARAGRAPH_SEPARATOR, Gc::OTHER>(c) && !test(c, GRAPHEME_EXTEND);
    case ID_START:
        return isIn<Gc::LETTER, Gc::LETTER_NUMBER>(c) || isListed(c, OTHER_ID_START);
    case ID_CONTINUE:
        return isIn<Gc::LETTER, Gc::LETTER_NUMBER, Gc::NONSPACING_MARK, Gc::SPACING_MARK, Gc::DECIMAL_NUMBER,
                    Gc::CONNECTOR_PUNCTUATION>(c) ||
               isListed(c, OTHER_ID_START) || isListed(c, OTHER_ID_CONTINUE);
    case DEFAULT_IGNORABLE_CODE_POINT:
        return (isIn<Gc::CONTROL, Gc::FORMAT, Gc::SURROGATE>(c) || isListed(c, OTHER_DEFAULT_IGNORABLE_CODE_POINT) ||
                isListed(c, NONCHARACTER_CODE_POINT)) &&
               !isListed(c, WHITE_SPACE) && (c < 0xFFF9 || c > 0xFFFB);
    default:
        return property >= FIRST_VALUE && property <= LAST_VALUE && isListed(c, property);
    }
}

int BinaryProperty::fromName(StringView name) noexcept {
    return findName(BINARY_PROPERTY_NAMES, name);
}

bool posix::isBlank(CodePoint c) noexcept {
    return isListed(c, BinaryProperty::WHITE_SPACE) && (c < 0x000A || c > 0x000D) && c != 0x0085 &&
           !isIn<Gc::LINE_SEPARATOR, Gc::PARAGRAPH_SEPARATOR>(c);
}

bool posix::isControl(CodePoint c) noexcept {
    return isIn<Gc::CONTROL>(c);
}

bool posix::isDigit(CodePoint c) noexcept {
    return isIn<Gc::DECIMAL_NUMBER>(c);
}

bool posix::isHexDigit(CodePoint c) noexcept {
    return isDigit(c) || isListed(c, BinaryProperty::HEX_DIGIT);
}

bool posix::isPunctuation(CodePoint c) noexcept {
    return isIn<Gc::PUNCTUATION>(c);
}

bool posix::isWord(CodePoint c) noexcept {
    return isIn<Gc::DECIMAL_NUMBER, Gc::MARK, Gc::CONNECTOR_PUNCTUATION>(c) ||
           BinaryProperty::test(c, BinaryProperty::ALPHABETIC);
}

} // namespace tessaline::text
