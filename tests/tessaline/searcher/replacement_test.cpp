/*
 * Runs replaceAll() on test documents, with or without a user who answers for each match, and
 * compares the text, the count and the questions asked. The two factories at the top share one
 * signature, so tables and loops can put a case through literal and regular expression patterns
 * alike. User plays back a list of answers and logs each question, so one string shows the path
 * taken. The last tests disturb the run with changes, refusals and exceptions.
 */
#include "tessaline/searcher/replacement.hpp"

#include "tessaline/searcher/text_searcher.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace tessaline::searcher {
namespace {

using kernel::Region;
using test::TestDocument;
using test::textOf;
using Action = IInteractiveReplacementCallback::Action;
using enum Action;

TextSearcher literal(StringView text) {
    TextSearcher searcher;
    searcher.setPattern(std::make_unique<LiteralPattern>(text));
    return searcher;
}

TextSearcher expression(StringView text) {
    TextSearcher searcher;
    searcher.setPattern(regex::Pattern::compile(text, regex::Pattern::MULTILINE));
    return searcher;
}

/// Gives prepared answers, and logs the column of each question, with a star when it could be answered by `UNDO`.
struct User : IInteractiveReplacementCallback {
    explicit User(std::deque<Action> answers) : answers(std::move(answers)) {}

    // The question is logged before meanwhile() runs, and the answer is taken after it, so a test
    // can change or destroy the document in between. A question too many makes at() throw rather
    // than take from an empty queue.
    Action queryReplacementAction(const Region& match, bool canUndo) override {
        log += std::to_string(match.first.column) + (canUndo ? "* " : " ");
        meanwhile();
        const Action answer = answers.at(0);
        answers.pop_front();
        return answer;
    }
    void replacementEnded(std::size_t matches, std::size_t replacements) override {
        log += std::to_string(replacements) + "/" + std::to_string(matches);
    }
    void replacementStarted(const kernel::Document&, const Region&) override { log += "> "; }

    std::deque<Action> answers;
    std::function<void()> meanwhile = [] {};
    std::string log;
};

TEST(ReplaceAll, ReplacesEachMatchOfTheOriginalTextOnce) {
    // Matches are judged on the text as it was: ^ with a blank removes one blank a line, and
    // 123456 gives 12**** because the lookbehind still sees the digits already replaced. x*
    // matches empty at 0, 1 and 2 of ab, hence 3. In a pattern \n also takes a CR LF pair, which
    // $& puts back whole.
    const struct {
        TextSearcher (*make)(StringView);
        StringView pattern, replacement, before, after;
        std::size_t count;
    } cases[] = {{literal, L"a", L"aa", L"aaa", L"aaaaaa", 3},
                 {literal, L"a", L"$&\n", L"aba\na", L"$&\nb$&\n\n$&\n", 3},
                 {expression, L"x", L"", L"axbxc", L"abc", 2},
                 {expression, L"(\\w)(\\d)", L"$2$1", L"a1 b2", L"1a 2b", 2},
                 {expression, L"\\n", L",", L"a\n\nb\n", L"a,,b,", 3},
                 {expression, L"^", L"> ", L"a\n\nb", L"> a\n> \n> b", 3},
                 {expression, L"$", L"\\n", L"a\nb", L"a\n\nb\n", 2},
                 {expression, L"x*", L"", L"ab", L"ab", 3},
                 {expression, L"^ ", L"", L"   a\n  b", L"  a\n b", 2},
                 {expression, L"(?<=\\d\\d)\\d", L"*", L"123456", L"12****", 4},
                 {expression, L"a\\n\\nb", L"[$&]", L"a\r\n\nb", L"[a\r\n\nb]", 1}};
    for (const auto& [make, pattern, replacement, before, after, count] : cases) {
        TestDocument document(before);
        TextSearcher searcher = make(pattern);
        EXPECT_EQ(searcher.replaceAll(document, document.region(), replacement), count) << String(pattern);
        EXPECT_EQ(textOf(document), after);
        EXPECT_EQ(searcher.replacement(), replacement);
    }
}

TEST(ReplaceAll, ReplacesOnlyWholeWords) {
    // A greedy match that fails the word test is not tried again shorter: in "a b cb b" the first
    // b is taken with the blank after it and stays. The search then goes on one place later, so in
    // the last case the match with its leading blank is refused and the a alone is accepted.
    const struct {
        TextSearcher (*make)(StringView);
        StringView pattern, before, after;
        std::size_t count;
    } cases[] = {{literal, L" ", L"a b", L"a b", 0},
                 {literal, L"b ", L"b b", L"b b", 0},
                 {literal, L"b", L"ab b", L"ab X", 1},
                 {expression, L" ?b ?", L"a b cb b", L"a b cb X", 1},
                 {expression, L" ?a", L" a a", L" X X", 2}};
    for (const auto& [make, pattern, before, after, count] : cases) {
        TestDocument document(before);
        TextSearcher searcher = make(pattern);
        searcher.setWholeMatch(TextSearcher::WholeMatch::WORD);
        EXPECT_EQ(searcher.replaceAll(document, document.region(), L"X"), count) << String(pattern);
        EXPECT_EQ(textOf(document), after);
    }
}

TEST(ReplaceAll, TheScopeFollowsTheEditsAndAssertionsSeeBeyondIt) {
    for (const auto make : {literal, expression}) {
        TestDocument document(L"aaa\naaa");
        // The region is given end first. It covers three letters, and its end has to move down
        // with the added lines, so that the last a stays as it is.
        EXPECT_EQ(make(L"a").replaceAll(document, {{1, 2}, {0, 2}}, L"b\nb"), 3u);
        EXPECT_EQ(textOf(document), L"aab\nb\nb\nbb\nba");
    }
    TestDocument document(L"a\na\na");
    expression(L"a$").replaceAll(document, {{0, 0}, {1, 1}}, L"b");
    EXPECT_EQ(textOf(document), L"b\nb\na");
}

TEST(ReplaceAll, EditsALongLineOnceAndAShortOneMatchByMatch) {
    struct Counter : kernel::IDocumentListener {
        void beforeChange(const kernel::Document&) override {}
        void afterChange(const kernel::Document&, const kernel::DocumentEdit&) override { ++edits; }

        int edits = 0;
    } counter;
    const String filler(5000, L'-');
    TestDocument document(L"a1 a2\n-a3" + filler + L"a4a5-a\n-a6");
    document.addListener(counter);
    // Seven matches make four edits: one each for a1, a2 and a6, and one for the four on the long
    // line, the last of which takes in the line break.
    EXPECT_EQ(expression(L"a(\\d|\\n)").replaceAll(document, document.region(), L"<$1\\n>"), 7u);
    EXPECT_EQ(textOf(document), L"<1\n> <2\n>\n-<3\n>" + filler + L"<4\n><5\n>-<\n\n>-<6\n>");
    EXPECT_EQ(counter.edits, 4);
}

TEST(ReplaceAll, RefusesAnExpressionThatMovesItsMatchBackAndChangesNothing) {
    for (const StringView pattern : {L"b|(?<=\\Ka)", L"b|(?=a\\K)"}) {
        // The b matches before the refused place is reached, yet it is not replaced either.
        TestDocument document(L"b aa");
        EXPECT_THROW(expression(pattern).replaceAll(document, document.region(), L"x"), regex::MatchException);
        EXPECT_EQ(textOf(document), L"b aa");
    }
}

TEST(ReplaceAll, GivesUpWhenABackReferenceOutgrowsTheText) {
    // The lines of the matches before the line that explodes lend it nothing.
    String matchesBefore;
    for (int line = 0; line < 50000; ++line)
        matchesBefore += L"short line aab\n";
    for (const String& text : {L"aab aab " + String(3000, L'a'), matchesBefore + String(1200, L'a') + L"\nb"}) {
        TestDocument document(text);
        try {
            // The pattern matches aab before the long run of letters is reached; those earlier
            // matches must not be written once the search gives up.
            expression(L"(a*)\\1b").replaceAll(document, document.region(), L"x");
            ADD_FAILURE();
        } catch (const regex::MatchException& error) {
            EXPECT_EQ(error.getCode(), regex::PatternSyntaxException::TOO_COMPLEX_REGULAR_EXPRESSION);
        }
        // Not EXPECT_EQ, whose report of a difference would be as long as the text.
        EXPECT_TRUE(textOf(document) == text);
    }
}

TEST(ReplaceAll, FollowsTheAnswers) {
    // UNDO goes back to the last replacement, over any skipped match: in the last case the
    // question at 5 is followed by one at 0. With nothing to undo, the same question is asked
    // again, as the fourth case shows. Columns move with the text: replacing the a at 0 by bb puts
    // the next a at 3, not 2.
    const std::tuple<std::deque<Action>, StringView, const char*> cases[] = {
        {{SKIP, REPLACE, EXIT}, L"a bb a", "> 0 2 5* 1/3"},
        {{REPLACE_AND_EXIT}, L"bb a a", "> 0 1/1"},
        {{SKIP, REPLACE_ALL}, L"a bb bb", "> 0 2 2/3"},
        {{UNDO, REPLACE, UNDO, EXIT}, L"a a a", "> 0 0 3* 0 0/1"},
        {{REPLACE, REPLACE, UNDO, SKIP, REPLACE}, L"bb a bb", "> 0 3* 6* 3* 5* 2/3"},
        {{REPLACE, SKIP, UNDO, SKIP, REPLACE_ALL}, L"a bb bb", "> 0 3* 5* 0 2 2/3"}};
    enum Undo { RECORDED, COMPOUND, NOT_RECORDED };
    for (const auto& [answers, result, log] : cases) {
        for (const auto make : {literal, expression}) {
            // Taking back an answer must work alike whether the document records changes, has a
            // compound change open, or records none.
            for (const Undo undo : {RECORDED, COMPOUND, NOT_RECORDED}) {
                TestDocument document;
                document.recordChanges(undo != NOT_RECORDED);
                if (undo == COMPOUND)
                    document.beginCompoundChange();
                // The typing is still in the open undo unit.
                kernel::insert(document, {}, L"a a a");
                User user(answers);
                make(L"a").replaceAll(document, document.region(), L"bb", &user);
                EXPECT_EQ(textOf(document), result);
                EXPECT_EQ(user.log, log);
            }
        }
    }
}

TEST(ReplaceAll, UndoingTheOnlyReplacementLeavesTheDocumentUnmodified) {
    TestDocument document(L"a a");
    User user({REPLACE, UNDO, EXIT});
    literal(L"a").replaceAll(document, document.region(), L"b", &user);
    // The text alone could not tell a real undo from a second edit that puts the a back.
    EXPECT_FALSE(document.isModified());
}

TEST(ReplaceAll, SurvivesWhatHappensDuringAQuestion) {
    auto document = std::make_unique<TestDocument>(L"a a");
    TextSearcher searcher = literal(L"a");
    const auto run = [&](std::function<void()> meanwhile) {
        User user({REPLACE_ALL});
        user.meanwhile = std::move(meanwhile);
        return searcher.replaceAll(*document, document->region(), L"b", &user);
    };
    // An edit from outside ends the run with nothing replaced, while a new pattern set on the
    // searcher has no effect until the next run.
    EXPECT_EQ(run([&] { kernel::insert(*document, {}, L"x"); }), 0u);
    EXPECT_EQ(run([&] { searcher.setPattern(regex::Pattern::compile(L"x")); }), 2u);
    EXPECT_EQ(textOf(*document), L"xb b");
    // The searcher now looks for x, which "xb b" still holds, so the question that destroys the
    // document is asked.
    EXPECT_EQ(run([&] { document.reset(); }), 0u);
}

TEST(ReplaceAll, ReportsRefusalsAndHowFarItGot) {
    struct Obstacle : kernel::IDocumentInput, kernel::IDocumentListener {
        std::string encoding() const override { return {}; }
        String location() const override { return {}; }
        kernel::Newline newline() const override { return kernel::Newline::LINE_FEED; }
        bool isChangeable(const kernel::Document&) override { return false; }
        void afterFirstChange(const kernel::Document&) override {}
        void beforeChange(const kernel::Document& document) override {
            // Lets the first edit through and fails the second, so one replacement is done when
            // the exception comes.
            if (document.isModified())
                throw std::bad_alloc();
        }
        void afterChange(const kernel::Document&, const kernel::DocumentEdit&) override {}
    } obstacle;
    TestDocument document(L"a a");
    TextSearcher searcher = literal(L"a");
    // Has no answers, as the refusals must come before the first question and even before the
    // start is announced.
    User user({});
    EXPECT_THROW(searcher.replaceAll(document, {{}, {1, 0}}, L"b", &user), kernel::BadRegionException);
    document.setReadOnly();
    EXPECT_THROW(searcher.replaceAll(document, document.region(), L"b", &user), kernel::ReadOnlyDocumentException);
    EXPECT_EQ(user.log, "");
    document.setReadOnly(false);

    // The argument only names the cause to expect; an empty result means that nothing was thrown.
    const auto interruptedAfter = [&]<typename Cause>(Cause) -> std::optional<std::size_t> {
        try {
            searcher.replaceAll(document, document.region(), L"b");
        } catch (const ReplacementInterruptedException<Cause>& interruption) {
            return interruption.numberOfReplacements();
        }
        return std::nullopt;
    };
    document.setInput(&obstacle, false);
    EXPECT_EQ(interruptedAfter(kernel::IDocumentInput::ChangeRejectedException()), 0u);
    document.setInput(nullptr, false);
    document.addListener(obstacle);
    EXPECT_EQ(interruptedAfter(std::bad_alloc()), 1u);
    EXPECT_EQ(textOf(document), L"b a");
}

} // namespace
} // namespace tessaline::searcher
