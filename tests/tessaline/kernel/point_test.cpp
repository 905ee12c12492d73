/*
 * Edits small documents and checks where points, location functions and bookmarks end up. A point
 * follows the edits of its document, can report its moves to a listener and notices when the
 * document is gone. The location functions start from a point and return a position, staying
 * inside the accessible region. Bookmarks belong to lines, and their searches may wrap around the
 * ends of the document.
 */
#include "tessaline/kernel/point.hpp"

#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/kernel/locations.hpp"
#include "tessaline/text/character_iterator.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

namespace tessaline::kernel {
namespace {

using namespace locations;
using test::TestDocument;

TEST(Point, StaysInsideItsDocument) {
    TestDocument document(L"ab\ncd");
    Point point(document, {0, 9});
    EXPECT_EQ(point.position(), Position(0, 2));
    point.moveTo({0, 7});
    EXPECT_EQ(point.position(), Position(0, 2));
    EXPECT_THROW(point.moveTo({1, 3}), BadPositionException);
    EXPECT_THROW(Point(document, {2, 0}), BadPositionException);
}

TEST(Point, OutlivesItsDocument) {
    auto document = std::make_unique<Document>();
    Point point(*document);
    const Point copy(point);
    document.reset();
    EXPECT_TRUE(copy.isDocumentDisposed());
    EXPECT_THROW(point.moveTo({0, 0}), DocumentDisposedException);
    // The braces matter: with parentheses this statement would declare a new variable named point
    // instead of copying the old one.
    EXPECT_THROW(Point{point}, DocumentDisposedException);
    EXPECT_THROW(isBeginningOfLine(point), DocumentDisposedException);
}

TEST(Point, OneLeftBehindByEditsIsHarmless) {
    TestDocument document(L"ab\ncd\nef");
    Point point(document, {2, 2});
    // Without adapting, the point keeps (2,2) although the erasure leaves just "a". Reading there
    // gives DONE, and going back one unit starts from the document's end at (0,1) and reaches
    // (0,0).
    point.adaptToDocument(false);
    erase(document, {{0, 1}, {2, 2}});
    EXPECT_EQ(point.position(), Position(2, 2));
    EXPECT_EQ(characterAt(point), text::CharacterIterator::DONE);
    EXPECT_EQ(backwardCharacter(point, CharacterUnit::UTF16_CODE_UNIT), Position(0, 0));
    // Adapting again first brings the point back to (0,1); the inserted newline then moves it to
    // (1,1).
    point.adaptToDocument(true);
    insert(document, {0, 0}, L"\n");
    EXPECT_EQ(point.position(), Position(1, 1));
}

TEST(Point, AListenerMayDestroyAndCreatePointsDuringAnEdit) {
    struct Replacer : IPointListener {
        // Assigning destroys the point held so far and registers a new one while the document is
        // still telling its points about the edit, so the document's walk over them must bear
        // both.
        void positionUpdated(const Point& self, const Position&) override { other = std::make_unique<Point>(self); }
        std::unique_ptr<Point> other;
    } replacer;
    TestDocument document(L"abcdef");
    const Point point(document, {0, 1}, &replacer);
    replacer.other = std::make_unique<Point>(document, Position(0, 2));
    insert(document, {0, 0}, L"xy");
    // The insertion of two characters moves the first point from 1 to 3, and the copy is made
    // there. If the new point were visited by the same edit, it would end up at 5.
    EXPECT_EQ(replacer.other->position(), Position(0, 3));
}

TEST(Locations, CountCharactersInEachUnit) {
    using enum CharacterUnit;
    TestDocument document(L"a\xD83D\xDE00o\x0301\r\nxyz");
    const struct {
        CharacterUnit unit;
        Index n;
        Position from, to;
    } cases[] = {
        {UTF16_CODE_UNIT, 2, {0, 0}, {0, 2}},  {UTF16_CODE_UNIT, 4, {0, 3}, {1, 1}},
        {UTF32_CODE_UNIT, 3, {0, 0}, {0, 4}},  {UTF32_CODE_UNIT, 2, {0, 4}, {1, 0}},
        {GRAPHEME_CLUSTER, 3, {0, 0}, {0, 5}}, {GRAPHEME_CLUSTER, 3, {0, 3}, {1, 1}},
    };
    // Each case runs both ways. For example, three grapheme clusters from (0,3) are the accented
    // o, the line end and x, which leads to (1,1), and three back lead to (0,3) again.
    for (const auto& [unit, n, from, to] : cases) {
        EXPECT_EQ(forwardCharacter(Point(document, from), unit, n), to);
        EXPECT_EQ(backwardCharacter(Point(document, to), unit, n), from);
    }
    EXPECT_THROW(forwardCharacter(Point(document), GLYPH_CLUSTER), UnknownValueException);
    EXPECT_EQ(characterAt(Point(document, {0, 1})), 0x1F600u);
    // At the end of a line the result is a line separator, or a line feed if the last argument is
    // true, although this line ends with CR LF.
    EXPECT_EQ(characterAt(Point(document, {0, 5})), 0x2028u);
    EXPECT_EQ(characterAt(Point(document, {0, 5}), true), 0x000Au);
}

TEST(Locations, FindWordStartsAndEnds) {
    TestDocument document(L"one  two\n  three");
    // The point is inside "two", which spans columns 5 to 8. The next start is therefore behind
    // the line end and the indentation, while the previous start is that of the same word.
    const Point point(document, {0, 6});
    EXPECT_EQ(forwardWord(point), Position(1, 2));
    EXPECT_EQ(forwardWordEnd(point), Position(0, 8));
    EXPECT_EQ(backwardWord(point), Position(0, 5));
    EXPECT_EQ(backwardWordEnd(point), Position(0, 3));
}

TEST(Locations, NeverLeaveANarrowedRegion) {
    TestDocument document(L"zero\none one\ntwo two\nthree\nfour");
    const Region region({1, 2}, {3, 1});
    document.narrowToRegion(region);
    // The first and last starts lie outside the region, so these points must be brought into it
    // before they can move.
    for (const Position start : {Position(0, 1), Position(1, 2), Position(2, 3), Position(3, 1), Position(4, 2)}) {
        const Point point(document, start);
        for (const auto unit :
             {CharacterUnit::UTF16_CODE_UNIT, CharacterUnit::UTF32_CODE_UNIT, CharacterUnit::GRAPHEME_CLUSTER}) {
            // INVALID_INDEX serves as a count that outruns the region, so the move has to stop at
            // its end.
            EXPECT_EQ(forwardCharacter(point, unit, INVALID_INDEX), region.second);
            EXPECT_EQ(backwardCharacter(point, unit, INVALID_INDEX), region.first);
        }
        for (const Position to : {forwardWord(point, 9), backwardWordEnd(point, 9), forwardLine(point, INVALID_INDEX),
                                  backwardLine(point, 9), beginningOfLine(point), endOfLine(point)})
            EXPECT_TRUE(region.includes(to)) << start << " to " << to;
    }
    EXPECT_EQ(forwardLine(Point(document, {1, 6}), 5), Position(2, 6));
    EXPECT_EQ(forwardLine(Point(document, {2, 1})), Position(3, 1));
    EXPECT_EQ(backwardLine(Point(document, {3, 1}), 5), Position(2, 1));
    // The region's ends count as a beginning and an end of a line although both are in the middle
    // of one.
    EXPECT_TRUE(isBeginningOfLine(Point(document, region.first)));
    EXPECT_TRUE(isEndOfLine(Point(document, region.second)));
}

TEST(Bookmarker, FindsTheNextMarks) {
    TestDocument document(String(11, L'\n'));
    Bookmarker& marks = document.bookmarker();
    EXPECT_EQ(forwardBookmark(Point(document)), Position::NONE);
    for (const Index line : {5, 9, 2})
        marks.mark(line);

    constexpr Index NONE = INVALID_INDEX;
    const struct {
        Index from, count, forward, forwardWrapped, backward, backwardWrapped;
    } cases[] = {{5, 1, 9, 9, 2, 2},       {9, 1, NONE, 2, 5, 5}, {0, 4, NONE, 2, NONE, 9},      {11, 3, NONE, 9, 2, 2},
                 {5, 3, NONE, 5, NONE, 5}, {3, 2, 9, 9, NONE, 9}, {3, 0, NONE, NONE, NONE, NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " from " << c.from);
        EXPECT_EQ(marks.next(c.from, Direction::FORWARD, false, c.count), c.forward);
        EXPECT_EQ(marks.next(c.from, Direction::FORWARD, true, c.count), c.forwardWrapped);
        EXPECT_EQ(marks.next(c.from, Direction::BACKWARD, false, c.count), c.backward);
        EXPECT_EQ(marks.next(c.from, Direction::BACKWARD, true, c.count), c.backwardWrapped);
    }
    EXPECT_EQ(backwardBookmark(Point(document)), Position(9, 0));
    EXPECT_THROW(marks.mark(12), BadPositionException);
}

TEST(Bookmarker, AnnouncesOnlyRealChanges) {
    struct Listener : IBookmarkListener {
        void lineMarkUpdated(Index line) override { log += std::to_string(line); }
        void allMarksCleared() override { log += "cleared"; }
        std::string log;
    } listener;
    TestDocument document(L"\n\n");
    Bookmarker& marks = document.bookmarker();
    marks.addListener(listener);
    marks.clear();
    marks.mark(0, false);
    marks.mark(1);
    marks.mark(1);
    marks.toggle(2);
    // The new line pushes the marks down without a call to the listener.
    insert(document, {0, 0}, L"\n");
    marks.clear();
    EXPECT_EQ(listener.log, "12cleared");
}

} // namespace
} // namespace tessaline::kernel
