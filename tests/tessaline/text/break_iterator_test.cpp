/*
 * Checks where text is divided into grapheme clusters, words and identifiers, using strings in
 * which a bar marks each expected boundary. The bars are taken out, the breaks are computed on the
 * bare text, and the bars are put back where the iterator stops or where it confirms a boundary;
 * the result must equal the marked string. expectStops covers stepping in both directions and
 * leaves the ends of the text unmarked, while markBoundaries asks about each single place, the two
 * ends included.
 */
#include "tessaline/text/break_iterator.hpp"

#include "tessaline/text/identifier_classifier.hpp"

#include <gtest/gtest.h>

namespace tessaline::text {
namespace {

using Words = WordBreakIterator<StringCharacterIterator>;

/// Checks that the iterator stops, in both directions, exactly at the bars of `marked` and at the ends of the text.
template <typename Make>
void expectStops(const String& marked, Make makeIterator) {
    String text = marked;
    std::erase(text, L'|');
    auto i = makeIterator(StringCharacterIterator(text));
    String forward, backward = text;
    while (i->hasNext()) {
        const Index from = i->index();
        // The old index is saved first because the step moves the iterator. The bar goes before
        // each piece but the first, so neither end of the text gets one.
        forward += (from != 0 ? L"|" : L"") + text.substr(from, (++i)->index() - from);
    }
    // The iterator already stands at the end, and five more steps must leave it there, since the
    // walk back starts from that place.
    i += 5;
    while ((--i)->hasPrevious())
        backward.insert(i->index(), L"|");
    EXPECT_EQ(forward, marked);
    EXPECT_EQ(backward, marked);
}

// Marks and joiners stay with the character before them, but not after a line break or another
// control character. Hangul syllables follow their own rule: a vowel joins U+AC00, which has no
// final consonant, but not U+D55C, which has one.
TEST(GraphemeBreakIterator, KeepsClustersTogether) {
    for (const String marked : {
             L"o\x0301\x200D|x|\xD83D\xDE00\x20DD",
             L"\r\n|\n|\r|\x0301|\x2028|\x0301|\x00AD",
             L"\x1100\x1100\x1161\x1161\x11A8\x11A8|\x1161|\x1100\x0301|\x1161",
             L"\x1100\xAC00\x1161|\xD55C\x11A8|\xD55C|\x1161|\xAC00",
         })
        expectStops(marked, [](auto base) { return GraphemeBreakIterator(base); });
}

TEST(WordBreakIterator, StopsWhereTheComponentAsks) {
    const IdentifierClassifier classifier;
    const std::pair<unsigned, String> cases[] = {
        {Words::BOUNDARY_OF_WORD, L"can't| |3.14| | |a|.|b|:|c|'|'|1|'|x|,|2|."},
        {Words::BOUNDARY_OF_WORD, L"x1_y2|-|\r\n|\n|\x30AB\x30FC\x30C9|\x3042\x3044|\x6F22|\x30AB"},
        {Words::BOUNDARY_OF_WORD, L"\x0301|o\x0301\x00ADx\x0301'\x00AD\x0301s| \x0301|z"},
        {Words::START_OF_WORD, L"abc  |def|+|x\x2028|y"},
        {Words::END_OF_WORD, L"abc|  def|+|x|\x2028y"},
        {Words::START_OF_IDENTIFIER, L"abc + |def(|x)"},
        {Words::END_OF_IDENTIFIER, L"abc| + def|(x|)"},
        {Words::BOUNDARY_OF_WORD | Words::IDENTIFIERS_ONLY, L"abc| + |def|()"},
        {0, L"abc|\x03B1\x03B2 x"},
    };
    for (const auto& [component, marked] : cases)
        expectStops(marked, [&](auto base) { return Words(base, component, classifier); });
}

/// The text with a bar at each boundary that `words` finds, or at each that counts for its component.
String markBoundaries(StringView text, const Words& words, bool counted) {
    String found;
    // The end of the text is asked about too; there substr yields an empty string and at most a
    // bar is added.
    for (Index at = 0; at <= text.size(); ++at) {
        const StringCharacterIterator place(text, at);
        found += ((counted ? words.atCountedBoundary(place) : words.atBoundary(place)) ? L"|" : L"") +
                 String(text.substr(at, 1));
    }
    return found;
}

// The component decides where an iterator stops, not what a boundary is, so each combination must
// confirm the same places.
TEST(WordBreakIterator, FindsTheSameBoundariesForEveryComponent) {
    const IdentifierClassifier classifier;
    for (const StringView marked :
         {L"|x| |ab| | |y|+|\x03B1|", L"|abc|\x03B1\x03B2| |\r\n|x|", L"| |can't|.| |3.14|"}) {
        String text(marked);
        std::erase(text, L'|');
        for (unsigned component = 0; component <= (Words::BOUNDARY_OF_WORD | Words::IDENTIFIERS_ONLY); ++component)
            EXPECT_EQ(markBoundaries(text, Words(StringCharacterIterator(text), component, classifier), false), marked)
                << component;
    }
}

// In the word rows an end of the text also counts when a word touches it: START_OF_WORD has a bar
// after the final "y", but END_OF_WORD has none after the blank of "ab ". The identifier rows have
// no such extra bar.
TEST(WordBreakIterator, CountsBoundariesForTheComponent) {
    const IdentifierClassifier classifier;
    const std::pair<unsigned, StringView> cases[] = {
        {Words::START_OF_WORD, L"|x |ab |y|"},
        {Words::END_OF_WORD, L"|x| ab| y|"},
        {Words::START_OF_WORD, L"|a |b|"},
        {Words::END_OF_WORD, L"|a| b|"},
        {Words::END_OF_WORD, L"|ab| "},
        {Words::BOUNDARY_OF_WORD, L"|a| | |b|"},
        {Words::START_OF_IDENTIFIER, L"|a+ |b"},
        {Words::END_OF_IDENTIFIER, L"a|\x03B1|+ "},
        {Words::START_OF_IDENTIFIER, L"|ab|\x03B1"},
    };
    for (const auto& [component, marked] : cases) {
        String text(marked);
        std::erase(text, L'|');
        EXPECT_EQ(markBoundaries(text, Words(StringCharacterIterator(text), component, classifier), true), marked)
            << component;
    }
    Words words(StringCharacterIterator(L"ab"), Words::START_OF_WORD, classifier);
    EXPECT_THROW(words.setComponent(8), UnknownValueException);
}

} // namespace
} // namespace tessaline::text
