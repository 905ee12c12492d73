/*
 * Drives an incremental search by typed characters, jumps and undo, and compares what it reports
 * as one line of text. The fixture is itself the callback: each notification adds a word to log_,
 * and heard() hands the log over and empties it. start() checks and takes the opening words, so a
 * test compares only what its own steps caused.
 */
#include "tessaline/searcher/incremental_searcher.hpp"

#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace tessaline::searcher {
namespace {

using enum Direction;
using enum TextSearcher::PatternType;

class IncrementalSearch : public testing::Test, private IIncrementalSearchCallback {
protected:
    void start(StringView text, TextSearcher::PatternType type = LITERAL, Index column = 0) {
        document = std::make_unique<test::TestDocument>(text);
        searcher.start(*document, {0, column}, textSearcher, type, FORWARD, this);
        // Anything still in the log from an earlier search would fail this comparison, so call
        // heard() before starting again.
        EXPECT_EQ(heard(), "started empty" + std::to_string(column) + " ");
    }
    /// What the callback has been told since the last call.
    std::string heard() { return std::exchange(log_, {}); }

    std::unique_ptr<test::TestDocument> document;
    TextSearcher textSearcher;
    IncrementalSearcher searcher;

private:
    void incrementalSearchAborted(const kernel::Position& at) override {
        log_ += "aborted" + std::to_string(at.column) + " ";
    }
    void incrementalSearchCompleted() override { log_ += "completed "; }
    void incrementalSearchPatternChanged(IncrementalSearcher::Result result, unsigned) override {
        // Indexed by the value of the result, so the order must be that of the enumerators.
        const char* const names[] = {"empty", "found", "missed", "failed", "invalid"};
        log_ += names[static_cast<int>(result)] + std::to_string(searcher.matchedRegion().first.column) +
                (searcher.direction() == FORWARD ? " " : "< ");
    }
    void incrementalSearchStarted(const kernel::Document&) override { log_ += "started "; }

    std::string log_;
};

TEST_F(IncrementalSearch, EveryCharacterAndJumpCanBeUndone) {
    start(L"-a ab ab\xD83D\xDE00");
    searcher.addString(L"a");
    searcher.addCharacter('b');
    EXPECT_TRUE(searcher.next(FORWARD));
    EXPECT_TRUE(searcher.addCharacter(0x1F600));
    EXPECT_FALSE(searcher.addCharacter('x'));
    EXPECT_EQ(heard(), "found1 found3 found6 found6 missed6 ");
    // Five steps back undo x, the emoji as a whole, the jump, b and a, and each reports the state
    // before that step.
    while (searcher.canUndo())
        searcher.undo();
    EXPECT_EQ(heard(), "found6 found6 found3 found1 empty0 ");
    EXPECT_THROW(searcher.undo(), IllegalStateException);
    EXPECT_THROW(searcher.addString(L""), std::invalid_argument);
}

TEST_F(IncrementalSearch, OnlyTheJumpThatFailedIsNotRetried) {
    start(L"a a a");
    searcher.addString(L"a");
    searcher.next(FORWARD);
    // The match at column 0 is now out of reach, so going back fails at 2, yet going forward still
    // finds 4. The second failing jump forward reports nothing, hence a single missed4.
    document->narrowToRegion({{0, 2}, {0, 5}});
    EXPECT_FALSE(searcher.next(BACKWARD));
    EXPECT_TRUE(searcher.next(FORWARD));
    EXPECT_FALSE(searcher.next(FORWARD));
    EXPECT_FALSE(searcher.next(FORWARD));
    EXPECT_TRUE(searcher.next(BACKWARD));
    searcher.reset();
    EXPECT_EQ(heard(), "found0 found2 missed2< found4 missed4 found2< empty0 ");
    EXPECT_FALSE(searcher.canUndo());
}

TEST_F(IncrementalSearch, RemembersOnlyTheFinalPatternAndOffersItAgain) {
    textSearcher.setPattern(std::make_unique<LiteralPattern>(L"old", false));
    start(L"AB");
    searcher.addCharacter('a');
    searcher.addCharacter('b');
    searcher.end();
    EXPECT_EQ(heard(), "found0 found0 completed ");
    EXPECT_EQ(textSearcher.patternHistory(), (std::vector<String>{L"ab", L"old"}));
    EXPECT_THROW(searcher.next(FORWARD), IllegalStateException);

    start(L"-aB ab", LITERAL, 4);
    // With nothing typed, the jump takes ab, the newest pattern in the history.
    EXPECT_TRUE(searcher.next(BACKWARD));
    EXPECT_EQ(heard(), "found1< ");
}

TEST_F(IncrementalSearch, GoesOnAfterAnUnfinishedExpression) {
    start(L"-ab", REGULAR_EXPRESSION);
    // The pattern becomes valid only at the closing bracket. The last character breaks it again,
    // but the match at column 1 is kept as the place.
    for (const Char c : StringView(L"(a)["))
        searcher.addCharacter(c);
    EXPECT_FALSE(searcher.next(FORWARD));
    searcher.end();
    EXPECT_EQ(heard(), "invalid0 invalid0 found1 invalid1 invalid1 completed ");
    EXPECT_TRUE(textSearcher.patternHistory().empty());
}

TEST_F(IncrementalSearch, TellsOfAnExpressionTooMuchForTheTextAndGoesOn) {
    start(String(3000, L'a'), REGULAR_EXPRESSION);
    // With b added, the expression is too much for 3000 letters; the searcher reports it as
    // invalid instead of throwing, and undo brings the match back.
    searcher.addString(L"(a*)\\1");
    EXPECT_FALSE(searcher.addCharacter('b'));
    searcher.undo();
    EXPECT_TRUE(searcher.addCharacter('$'));
    EXPECT_EQ(heard(), "found0 invalid0 found0 found0 ");
}

TEST_F(IncrementalSearch, JumpsFromOneEmptyMatchToTheNext) {
    start(L"ab cd", REGULAR_EXPRESSION);
    searcher.addString(L"\\b");
    // Ends only because a jump leaves an empty match behind; finding the one at 0 again would loop
    // forever.
    while (searcher.next(FORWARD)) {
    }
    EXPECT_EQ(heard(), "found0 found2 found3 found5 missed5 ");
}

TEST_F(IncrementalSearch, FindsNothingByRomajiWithoutTheLibrary) {
    start(L"a", MIGEMO);
    searcher.addCharacter('a');
    searcher.end();
    EXPECT_EQ(heard(), "missed0 completed ");
}

TEST_F(IncrementalSearch, StopsWhenTheDocumentChangesOrGoes) {
    start(L"a a", LITERAL, 1);
    searcher.addCharacter('a');
    // The abort names column 1, where the search started, not the match at 2.
    kernel::insert(*document, {}, L"x");
    EXPECT_EQ(heard(), "found2 aborted1 completed ");

    start(L"a");
    document->bookmarker().toggle(0);
    EXPECT_EQ(heard(), "aborted0 completed ");

    start(L"a");
    searcher.addCharacter('a');
    EXPECT_EQ(heard(), "found0 ");
    // The loss of the document sends no notification: the start() below would find it in the log.
    document.reset();
    EXPECT_FALSE(searcher.isRunning());
    start(L"b");
    EXPECT_EQ(searcher.pattern(), L"");
}

} // namespace
} // namespace tessaline::searcher
