/*
 * Answers whether a character may start or continue an identifier, or is a blank, according to a
 * mode. The mode's own rule is corrected by two sorted sets of overrides. Answers for ASCII are
 * kept in tables that must be refilled whenever the mode or the sets are assigned; other
 * characters are worked out on each call.
 */
#include "tessaline/text/identifier_classifier.hpp"

#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf_iterators.hpp"

#include <algorithm>

namespace tessaline::text {

namespace {

using Mode = IdentifierClassifier::Mode;

bool startsIn(Mode mode, CodePoint c) noexcept {
    switch (mode) {
    case Mode::ASCII_ONLY:
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    case Mode::POSIX_CLASSES:
        return BinaryProperty::test(c, BinaryProperty::ALPHABETIC);
    case Mode::UNICODE_IDENTIFIER:
        return BinaryProperty::test(c, BinaryProperty::ID_START);
    default:
        // The value that ends an iteration is no character, and must end an identifier too.
        return c <= MAXIMUM_CODE_POINT && !BinaryProperty::test(c, BinaryProperty::PATTERN_SYNTAX) &&
               !BinaryProperty::test(c, BinaryProperty::PATTERN_WHITE_SPACE);
    }
}

bool continuesIn(Mode mode, CodePoint c) noexcept {
    switch (mode) {
    case Mode::ASCII_ONLY:
        return startsIn(mode, c) || (c >= '0' && c <= '9');
    case Mode::POSIX_CLASSES:
        return posix::isWord(c);
    case Mode::UNICODE_IDENTIFIER:
        return BinaryProperty::test(c, BinaryProperty::ID_CONTINUE);
    // In the remaining mode the same characters start and continue an identifier, so a digit may
    // come first.
    default:
        return startsIn(mode, c);
    }
}

std::vector<CodePoint> sortedSet(StringView text) {
    const UTF16To32Iterator codePoints(text);
    std::vector<CodePoint> set(codePoints.begin(), codePoints.end());
    // Proper pairs have been joined by the decoding, so a surrogate still present stood alone.
    if (std::ranges::any_of(set, utf16::isSurrogate))
        throw std::invalid_argument("an isolated surrogate found.");
    // `unique` drops only adjacent repeats, and `withOverrides` searches by halving; both need the
    // order.
    std::ranges::sort(set);
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

} // namespace

IdentifierClassifier::IdentifierClassifier(Mode mode, bool flag, std::int32_t number)
    : mode_(mode), flag_(flag), number_(number) {
    // Catches values cast from integers. The bounds name the first and last modes, so a mode added
    // outside them needs a change here.
    if (mode < Mode::ASCII_ONLY || mode > Mode::UNICODE_PATTERN_EXCLUSION)
        throw UnknownValueException("mode");
    // The tables have no initial values and must be filled before the first question.
    cacheAscii();
}

bool IdentifierClassifier::isBlank(CodePoint c, bool includeTab) const noexcept {
    if (includeTab && c == '\t')
        return true;
    if (mode_ == Mode::ASCII_ONLY)
        return c == ' ';
    // A tab has both of these properties, so `includeTab` makes a difference only in `ASCII_ONLY`.
    return BinaryProperty::test(c, mode_ == Mode::POSIX_CLASSES ? BinaryProperty::WHITE_SPACE
                                                                : BinaryProperty::PATTERN_WHITE_SPACE);
}

std::size_t IdentifierClassifier::skipIdentifier(StringView text, std::size_t from) const noexcept {
    std::size_t end = from;
    while (end < text.size()) {
        const CodePoint c = utf16::decodeAt(text, end);
        // `end == from` marks the first character, which faces the stricter test. From 0 in
        // "a1+b", a may start, 1 may continue and + may not, so the answer is 2.
        if (!(end == from ? canStartIdentifier(c) : canContinueIdentifier(c)))
            break;
        end += utf16::encodedLength(c);
    }
    return end;
}

void IdentifierClassifier::overrideStartCharacters(StringView adding, StringView removing) {
    std::vector<CodePoint> added = sortedSet(adding), removed = sortedSet(removing);
    // Everything that can be refused is checked before the members change, so a throw keeps the
    // former overrides.
    if (std::ranges::find_first_of(added, removed) != added.end())
        throw std::invalid_argument("same character was found the both sets");
    added_ = std::move(added);
    removed_ = std::move(removed);
    // Without this, ASCII characters would still be answered by the old sets.
    cacheAscii();
}

bool IdentifierClassifier::lookUpStart(CodePoint c) const noexcept {
    return withOverrides(c, startsIn(mode_, c));
}

bool IdentifierClassifier::lookUpContinue(CodePoint c) const noexcept {
    return withOverrides(c, continuesIn(mode_, c));
}

// Only one set matters for a character: `removed_` if the mode accepts it, `added_` if not. With $
// added in `ASCII_ONLY`, the mode refuses it and the set admits it, both as a start and as a
// continuation.
bool IdentifierClassifier::withOverrides(CodePoint c, bool byMode) const noexcept {
    return byMode ? !std::ranges::binary_search(removed_, c) : std::ranges::binary_search(added_, c);
}

void IdentifierClassifier::cacheAscii() noexcept {
    for (CodePoint c = 0; c < ASCII_END; ++c) {
        // Asks the lookups directly, since `canStartIdentifier` would read the table being filled.
        asciiStarts_[c] = lookUpStart(c);
        asciiContinues_[c] = lookUpContinue(c);
    }
}

} // namespace tessaline::text
