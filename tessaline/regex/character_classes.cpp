/*
 * Turns the name of a character class into a number and tests characters against it. Named
 * classes, categories, blocks, scripts and binary properties share one range of numbers, so a set
 * of classes is a row of bits. fromName sets the bit of the name's number, and anyHolds reads the
 * numbers back from the set bits and asks holds about them until one accepts the character.
 */
#include "tessaline/regex/character_classes.hpp"

#include "tessaline/text/case_folding.hpp"
#include "tessaline/text/unicode_property.hpp"

#include <bit>
#include <utility>

namespace tessaline::regex::internal {

namespace {

using namespace text;

/// The classes that are no value of a Unicode property; they share the number space of those.
enum ExtraClass { ALNUM = 417, BLANK, GRAPH, PRINT, WORD = 422, XDIGIT, ANY, ASSIGNED, ASCII };

// These names must match exactly, case included, and are tried before the Unicode names. Several
// may share a number, as d and digit do.
constexpr std::pair<StringView, int> CLASS_NAMES[] = {{L"alpha", BinaryProperty::ALPHABETIC},
                                                      {L"lower", BinaryProperty::LOWERCASE},
                                                      {L"upper", BinaryProperty::UPPERCASE},
                                                      {L"punct", GeneralCategory::PUNCTUATION},
                                                      {L"d", GeneralCategory::DECIMAL_NUMBER},
                                                      {L"digit", GeneralCategory::DECIMAL_NUMBER},
                                                      {L"xdigit", XDIGIT},
                                                      {L"alnum", ALNUM},
                                                      {L"s", BinaryProperty::WHITE_SPACE},
                                                      {L"space", BinaryProperty::WHITE_SPACE},
                                                      {L"blank", BLANK},
                                                      {L"cntrl", GeneralCategory::CONTROL},
                                                      {L"graph", GRAPH},
                                                      {L"print", PRINT},
                                                      {L"w", WORD},
                                                      {L"word", WORD},
                                                      {L"ANY", ANY},
                                                      {L"ASSIGNED", ASSIGNED},
                                                      {L"ASCII", ASCII}};

// Takes the long or short name of a property, so sc and Script both look the value up as a script.
// A property other than these three gives NOT_PROPERTY.
int valueOfProperty(StringView property, StringView value) {
    const auto is = [property](StringView name, StringView alias) {
        return comparePropertyNames(property, name) == 0 || comparePropertyNames(property, alias) == 0;
    };
    if (is(L"General_Category", L"gc"))
        return GeneralCategory::fromName(value);
    if (is(L"Block", L"blk"))
        return Block::fromName(value);
    return is(L"Script", L"sc") ? Script::fromName(value) : NOT_PROPERTY;
}

// Only the name is folded, so the prefix must be passed in lower case. IsGreek becomes Greek,
// while a name that is nothing but the prefix stays whole.
StringView withoutPrefix(StringView name, StringView prefix) {
    const bool prefixed =
        name.size() > prefix.size() && CaseFolding::foldSimple(name.substr(0, prefix.size())) == prefix;
    return prefixed ? name.substr(prefix.size()) : name;
}

int valueOfName(StringView name) {
    // A name such as gc=Lu is split at the first separator, and its value is looked up in that
    // property alone.
    if (const std::size_t separator = name.find_first_of(L"=:"); separator != StringView::npos)
        return valueOfProperty(name.substr(0, separator), name.substr(separator + 1));
    for (const auto& [className, value] : CLASS_NAMES) {
        if (className == name)
            return value;
    }
    // The order decides when a name fits more than one: category, then block, then script.
    for (const int value :
         {GeneralCategory::fromName(withoutPrefix(name, L"is")), Block::fromName(withoutPrefix(name, L"in")),
          Script::fromName(withoutPrefix(name, L"is"))}) {
        if (value != NOT_PROPERTY)
            return value;
    }
    return BinaryProperty::fromName(name);
}

// Private-use characters belong to the category OTHER, so they are let in before the rest of that
// group is shut out.
bool isGraph(CodePoint c) {
    const int category = GeneralCategory::valueOf(c);
    return (category == GeneralCategory::PRIVATE_USE ||
            !GeneralCategory::belongsTo(category, GeneralCategory::OTHER)) &&
           !BinaryProperty::test(c, BinaryProperty::WHITE_SPACE);
}

bool holds(int value, CodePoint c) {
    switch (value) {
    case ALNUM:
        return BinaryProperty::test(c, BinaryProperty::ALPHABETIC) || posix::isDigit(c);
    case BLANK:
        return posix::isBlank(c);
    case GRAPH:
        return isGraph(c);
    case PRINT:
        // The control test leaves out a blank that is also a control character, such as a tab.
        return (isGraph(c) || posix::isBlank(c)) && !posix::isControl(c);
    case WORD:
        return posix::isWord(c);
    case XDIGIT:
        return posix::isHexDigit(c);
    case ANY:
        return true;
    case ASSIGNED:
        return GeneralCategory::valueOf(c) != GeneralCategory::UNASSIGNED;
    case ASCII:
        return c < 0x80;
    case Script::KATAKANA_OR_HIRAGANA:
        return holds(Script::KATAKANA, c) || holds(Script::HIRAGANA, c);
    case BinaryProperty::ALPHABETIC:
    case BinaryProperty::DEFAULT_IGNORABLE_CODE_POINT:
    case BinaryProperty::LOWERCASE:
    case BinaryProperty::NONCHARACTER_CODE_POINT:
    case BinaryProperty::UPPERCASE:
    case BinaryProperty::WHITE_SPACE:
        return BinaryProperty::test(c, value);
    }
    // What the switch leaves is told apart by range: categories first, then blocks, then scripts.
    // Using belongsTo rather than equality lets a group such as PUNCTUATION match its
    // subcategories.
    if (value <= GeneralCategory::LAST_VALUE)
        return GeneralCategory::belongsTo(GeneralCategory::valueOf(c), value);
    // The other binary properties can be named, but hold no character.
    return value == (value <= Block::LAST_VALUE ? Block::valueOf(c) : Script::valueOf(c));
}

} // namespace

CharacterClasses CharacterClasses::fromName(StringView name) {
    static_assert(ASCII < WORDS * 64);
    CharacterClasses classes;
    // An unknown name leaves the set empty, so it holds no character. ASCII, which is 426, becomes
    // bit 42 of word 6.
    if (const int value = valueOfName(name); value != NOT_PROPERTY)
        classes.words_[value / 64] = std::uint64_t{1} << value % 64;
    return classes;
}

bool CharacterClasses::anyHolds(CodePoint c) const noexcept {
    for (std::size_t i = 0; i < WORDS; ++i) {
        // Clearing the lowest set bit each time visits just the classes in the set.
        for (std::uint64_t bits = words_[i]; bits != 0; bits &= bits - 1) {
            if (holds(static_cast<int>(i * 64) + std::countr_zero(bits), c))
                return true;
        }
    }
    return false;
}

} // namespace tessaline::regex::internal
