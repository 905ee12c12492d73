/*
 * Finds the boundaries of grapheme clusters and words and moves an iterator across them. `advance`
 * steps one character at a time and asks the virtual `isStop` about each place it reaches. For
 * clusters the answer comes from the two characters beside the place; for words a `WordJoint` is
 * built afresh there, and its verdict is weighed against the component bits. The tests look around
 * on clones, so the iterator they are given does not move.
 */
#include "tessaline/text/break_iterator.hpp"

#include "tessaline/text/break_property.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/unicode_property.hpp"

namespace tessaline::text {

namespace {

// An empty text is at both ends at once, so its one place passes.
bool isAtEitherEnd(const CharacterIterator& at) noexcept {
    return !at.hasPrevious() || !at.hasNext();
}

/// A character with its word-break value; the default stands for what lies beyond the text.
struct WordCharacter {
    // The word rules look through these, so a letter followed by a combining accent still acts as
    // that letter.
    bool isTransparent() const noexcept { return value == WordBreak::FORMAT || value == WordBreak::EXTEND; }
    bool isAlphanumeric() const noexcept {
        return value == WordBreak::A_LETTER || value == WordBreak::NUMERIC || value == WordBreak::EXTEND_NUM_LET;
    }

    CodePoint codePoint = CharacterIterator::DONE;
    int value = WordBreak::OTHER;
};

/// What the word rules find at one place inside a text.
class WordJoint {
public:
    enum Kind { NO_BOUNDARY, BOUNDARY, CHANGE_OF_SCRIPT };

    // `decide` reads `after_` and sets `before_`, so both must stay declared ahead of `kind_`:
    // members are initialised in order of declaration, not in the order written here.
    WordJoint(const CharacterIterator& at, const IdentifierClassifier& classifier, const std::locale& locale)
        : classifier_(classifier), locale_(locale), after_(classify(at)), kind_(decide(at)) {}

    Kind kind() const noexcept { return kind_; }
    // Not always the adjacent character, since transparent ones are passed over. It stays `DONE`
    // when `after_` is transparent, because `decide` then returns before looking back.
    CodePoint before() const noexcept { return before_.codePoint; }
    CodePoint after() const noexcept { return after_.codePoint; }

private:
    WordCharacter classify(const CharacterIterator& i) const {
        return i.hasNext() ? WordCharacter{i.current(), WordBreak::valueOf(i.current(), classifier_, locale_)}
                           : WordCharacter{};
    }

    /// Moves to the nearest character that is neither a format nor an extender.
    WordCharacter neighbour(CharacterIterator& i, Direction direction) const {
        // Steps before it looks: going forward it passes over the character at the starting place,
        // going backward it begins with the one just before. The iterator is left on the character
        // found, so a second call continues from there.
        while (direction == Direction::FORWARD ? i.hasNext() : i.hasPrevious()) {
            direction == Direction::FORWARD ? i.next() : i.previous();
            if (const WordCharacter c = classify(i); !c.isTransparent())
                return c;
        }
        return {};
    }

    static bool bridges(const WordCharacter& middle, const WordCharacter& side) noexcept {
        return (middle.value == WordBreak::MID_LETTER && side.value == WordBreak::A_LETTER) ||
               (middle.value == WordBreak::MID_NUM && side.value == WordBreak::NUMERIC);
    }

    // Common and inherited characters take on any script, so only two definite, different scripts
    // clash, as a Latin letter before a Cyrillic one.
    static bool differInScript(CodePoint a, CodePoint b) noexcept {
        const auto isNeutral = [](int script) { return script == Script::COMMON || script == Script::INHERITED; };
        const int first = Script::valueOf(a), second = Script::valueOf(b);
        return first != second && !isNeutral(first) && !isNeutral(second);
    }

    Kind decide(const CharacterIterator& at) {
        if (after_.isTransparent())
            return NO_BOUNDARY;
        const auto i = at.clone();
        before_ = neighbour(*i, Direction::BACKWARD);
        const auto are = [this](int before, int after) { return before_.value == before && after_.value == after; };

        if (are(WordBreak::A_LETTER, WordBreak::A_LETTER))
            return differInScript(before(), after()) ? CHANGE_OF_SCRIPT : NO_BOUNDARY;
        // In "can't", the place after the apostrophe searches back once more, as `i` already
        // stands on the apostrophe, and finds n, a letter like the t. The place before the
        // apostrophe looks ahead past it to the t. "3.14" holds together in the same way through
        // `MID_NUM`.
        const bool joined =
            are(WordBreak::CR, WordBreak::LF) || are(WordBreak::KATAKANA, WordBreak::KATAKANA) ||
            (before_.isAlphanumeric() && after_.isAlphanumeric()) ||
            (bridges(before_, after_) && neighbour(*i, Direction::BACKWARD).value == after_.value) ||
            (bridges(after_, before_) && neighbour(*at.clone(), Direction::FORWARD).value == before_.value);
        return joined ? NO_BOUNDARY : BOUNDARY;
    }

    const IdentifierClassifier& classifier_;
    const std::locale& locale_;
    WordCharacter before_;
    WordCharacter after_;
    Kind kind_;
};

} // namespace

void BreakIterator::advance(std::ptrdiff_t amount) {
    CharacterIterator& i = characterBase();
    // The step comes before the test, so the starting place is never counted. With
    // `START_OF_WORD`, one step from the start of "ab cd" passes 1 and 2 and stops at 3, before
    // the c.
    while (amount > 0 && i.hasNext()) {
        i.next();
        if (isStop(i))
            --amount;
    }
    while (amount < 0 && i.hasPrevious()) {
        i.previous();
        if (isStop(i))
            ++amount;
    }
}

bool AbstractGraphemeBreakIterator::atBoundary(const CharacterIterator& at) const {
    using Break = GraphemeClusterBreak;
    if (isAtEitherEnd(at))
        return true;
    // Inside the text both neighbours exist, so neither lookup can meet `DONE`.
    const auto previous = at.clone();
    previous->previous();
    const int after = Break::valueOf(at.current());
    switch (Break::valueOf(previous->current())) {
    case Break::CR:
        return after != Break::LF;
    case Break::LF:
    case Break::CONTROL:
        return true;
    // Jamo that build one syllable stay together: U+1100, U+1161, U+11A8 are L, V, T and have no
    // boundary between them.
    case Break::L:
        return after != Break::EXTEND && after != Break::L && after != Break::V && after != Break::LV &&
               after != Break::LVT;
    case Break::LV:
    case Break::V:
        return after != Break::EXTEND && after != Break::V && after != Break::T;
    case Break::LVT:
    case Break::T:
        return after != Break::EXTEND && after != Break::T;
    default:
        return after != Break::EXTEND;
    }
}

AbstractWordBreakIterator::AbstractWordBreakIterator(unsigned component, const IdentifierClassifier& classifier,
                                                     const std::locale& locale)
    : BreakIterator(locale), classifier_(&classifier) {
    setComponent(component);
}

void AbstractWordBreakIterator::setComponent(unsigned component) {
    // The largest valid value is 7, all three bits. Without a side bit, as in 0 or 4, nothing but
    // a change of script counts. A rejected value leaves the old component in place.
    if (component > (BOUNDARY_OF_WORD | IDENTIFIERS_ONLY))
        throw UnknownValueException("component");
    component_ = component;
}

bool AbstractWordBreakIterator::atBoundary(const CharacterIterator& at) const {
    return isAtEitherEnd(at) || WordJoint(at, *classifier_, locale()).kind() != WordJoint::NO_BOUNDARY;
}

bool AbstractWordBreakIterator::atCountedBoundary(const CharacterIterator& at) const {
    const WordJoint joint(at, *classifier_, locale());
    // At an end of the text the joint's kind is ignored and its characters alone decide.
    if (!isAtEitherEnd(at) && joint.kind() != WordJoint::BOUNDARY)
        return joint.kind() == WordJoint::CHANGE_OF_SCRIPT;

    const bool everyBoundary = (component_ & BOUNDARY_OF_WORD) == BOUNDARY_OF_WORD;
    // Beyond an end of the text there is no character, neither a blank nor one of an identifier.
    const auto counts = [&](Component side, CodePoint c) {
        const bool exists = c != CharacterIterator::DONE;
        // A missing character passes the blank test but fails the identifier test. In "ab cd" with
        // `END_OF_WORD`, place 2 counts because b precedes it, and place 3 does not because a
        // blank does.
        return (component_ & side) != 0 &&
               (everyBoundary || !exists || !BinaryProperty::test(c, BinaryProperty::WHITE_SPACE)) &&
               ((component_ & IDENTIFIERS_ONLY) == 0 || (exists && classifier_->canContinueIdentifier(c)));
    };
    return counts(START_OF_WORD, joint.after()) || counts(END_OF_WORD, joint.before());
}

// Makes `advance` halt at the ends even where `atCountedBoundary` says no.
bool AbstractWordBreakIterator::isStop(const CharacterIterator& at) const {
    return isAtEitherEnd(at) || atCountedBoundary(at);
}

} // namespace tessaline::text
