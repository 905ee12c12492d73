#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/kernel/point.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tessaline::kernel {
namespace {

using test::TestDocument;
using test::textOf;

/// Writes down every call that it gets, and runs the reaction set for that call, once.
struct Spy : IDocumentListener, IDocumentStateListener, IDocumentRollbackListener, IDocumentInput, IPointListener {
    Spy(std::string& log, std::string prefix) : log(log), prefix(std::move(prefix)) {}

    void note(const std::string& event) {
        log += prefix + event + " ";
        // The entry is removed before it runs, so a reaction that causes the same event again does
        // not call itself. Reactions are keyed by the event without the prefix.
        if (auto reaction = reactions.extract(event))
            reaction.mapped()();
    }

    void beforeChange(const Document&) override { note("before"); }
    // The edit is stored first, so that a reaction to "after" can already look at it.
    void afterChange(const Document&, const DocumentEdit& edit) override { lastEdit = edit, note("after"); }
    void accessibleRegionUpdated(const Document&) override { note("narrowing"); }
    void modifiedFlagUpdated(const Document&) override { note("modified"); }
    void propertyUpdated(const Document&, const PropertyKey&) override { note("property"); }
    void readOnlyFlagUpdated(const Document&) override { note("readOnly"); }
    void rollbackStarted(const Document&) override { note("started"); }
    void rollbackFinished(const Document&, const Position& at) override { result = at, note("finished"); }
    void positionUpdated(const Point&, const Position&) override { note("point"); }
    std::string encoding() const override { return {}; }
    String location() const override { return {}; }
    // Unlike any newline in the fixture's text, so output that uses the input's newline is easy to
    // recognise.
    Newline newline() const override { return Newline::NEXT_LINE; }
    bool isChangeable(const Document&) override { return note("ask"), consents; }
    void afterFirstChange(const Document&) override { note("done"); }

    std::string& log;
    std::string prefix;
    std::map<std::string, std::function<void()>> reactions;
    bool consents = true;
    DocumentEdit lastEdit;
    Position result;
};

struct SpyPartitioner : DocumentPartitioner {
    explicit SpyPartitioner(std::string& log) : spy(log, "partitioner-") {}
    void install() override { spy.note("install"); }
    void beforeDocumentChange() override { spy.note("before"); }
    void afterDocumentChange(const DocumentEdit&) override { spy.note("after"); }
    // Content type 7 and an empty region serve merely to show that the answer came from this
    // partitioner.
    Partition computePartition(const Position& at) const override { return {7, Region(at)}; }

    Spy spy;
};

void fail() {
    throw std::runtime_error("a listener failed");
}

struct DocumentTest : testing::Test {
    DocumentTest() {
        document.addListener(spy);
        document.addStateListener(spy);
        document.addRollbackListener(spy);
        document.setInput(&spy, false);
    }

    // Returns the log and empties it, so the next call shows just what happened in between.
    std::string events() { return std::exchange(log, {}); }

    // The order matters: the spy keeps a reference to the log, and the document, declared last, is
    // destroyed while the spy it knows is still alive.
    std::string log;
    Spy spy{log, ""};
    TestDocument document{L"one\ntwo\r\nthree"};
};

TEST_F(DocumentTest, AnnouncesAnEditInOrder) {
    Spy early(log, "early-");
    document.addEarlyListener(early);
    document.setPartitioner(std::make_unique<SpyPartitioner>(log));
    const Point point(document, {2, 0}, &spy);
    EXPECT_EQ(events(), "partitioner-install ");
    EXPECT_EQ(contentType(point), 7u);

    document.replace({{1, 1}, {0, 2}}, L"X");
    // The input is asked before anything changes. The partitioner hears of the change ahead of
    // points and listeners, and the modified flag follows once they have been told.
    EXPECT_EQ(events(), "ask partitioner-before early-before before partitioner-after point early-after after "
                        "modified done ");
    EXPECT_EQ(spy.lastEdit.erasedRegion, Region({0, 2}, {1, 1}));
    EXPECT_EQ(spy.lastEdit.insertedRegion, Region({0, 2}, {0, 3}));
}

TEST_F(DocumentTest, AsksItsInputOnlyWhileUnmodified) {
    insert(document, {0, 0}, L"a");
    insert(document, {0, 1}, L"b");
    // The second insertion finds the document already modified, so the input is not asked again.
    EXPECT_EQ(events(), "ask before after modified done before after ");
    document.undo();
    // One pair of before and after for two insertions, because the second continued the first and
    // was joined to it. The redo below starts from an unmodified document, so it asks the input
    // once more.
    EXPECT_EQ(events(), "started before after finished modified ");
    document.redo();
    EXPECT_EQ(events(), "ask started before after finished modified done ");
    EXPECT_EQ(spy.result, Position(0, 2));
}

TEST_F(DocumentTest, RefusalsChangeNothing) {
    const auto stamp = document.changeStamp();
    erase(document, Region({1, 1}));
    EXPECT_TRUE(document.undo(0));
    EXPECT_THROW(document.undo(), std::invalid_argument);
    // Column 4 is one past the end of "one". Unlike the writing of a region, an edit does not pull
    // such positions back.
    EXPECT_THROW(erase(document, {{0, 4}, {1, 0}}), BadRegionException);
    EXPECT_THROW(erase(document, {{3, 0}, {0, 0}}), BadRegionException);
    EXPECT_THROW(document.narrowToRegion({{0, 0}, {2, 6}}), BadRegionException);
    EXPECT_THROW(document.line(3), BadPositionException);
    EXPECT_THROW(document.addListener(spy), std::invalid_argument);
    EXPECT_THROW(document.removeEarlyListener(spy), std::invalid_argument);
    EXPECT_EQ(events(), "");

    spy.consents = false;
    EXPECT_THROW(insert(document, {0, 0}, L"x"), IDocumentInput::ChangeRejectedException);
    document.setReadOnly(true);
    // The position is invalid as well, so this also fixes the order of the checks: read-only comes
    // before the region.
    EXPECT_THROW(insert(document, {9, 9}, L"x"), ReadOnlyDocumentException);
    EXPECT_THROW(document.undo(), ReadOnlyDocumentException);
    EXPECT_THROW(document.insertUndoBoundary(), ReadOnlyDocumentException);
    EXPECT_THROW(document.beginCompoundChange(), ReadOnlyDocumentException);
    // The refused insertion got as far as the question, and the calls on the read-only document
    // did not even reach that.
    EXPECT_EQ(events(), "ask readOnly ");
    EXPECT_EQ(document.changeStamp(), stamp);
    EXPECT_EQ(textOf(document), L"one\ntwo\r\nthree");
}

TEST_F(DocumentTest, RefusesChangesFromItsListeners) {
    spy.reactions["after"] = [&] {
        EXPECT_THROW(insert(document, {0, 0}, L"y"), IllegalStateException);
        EXPECT_THROW(document.insertUndoBoundary(), IllegalStateException);
        EXPECT_THROW(document.undo(), IllegalStateException);
    };
    insert(document, {0, 0}, L"x");
    EXPECT_EQ(events(), "ask before after modified done ");
}

TEST_F(DocumentTest, SurvivesAResetInTheMiddleOfAnEdit) {
    spy.reactions["ask"] = [&] { document.resetContent(); };
    // The region was valid when the call began and is not after the reset, so it has to be checked
    // after the input has been asked.
    EXPECT_THROW(insert(document, {2, 1}, L"x"), BadRegionException);
    insert(document, {0, 0}, L"a\nb");
    // The reset itself announces a change, but the reaction has been taken out by then and does
    // not run twice.
    spy.reactions["before"] = [&] { document.resetContent(); };
    EXPECT_THROW(document.undo(), IllegalStateException);
    EXPECT_EQ(textOf(document), L"");
    EXPECT_EQ(document.numberOfUndoableChanges() + document.numberOfRedoableChanges(), 0u);
}

TEST_F(DocumentTest, AFailedUndoLosesNothing) {
    insert(document, {0, 0}, L"a");
    insert(document, {1, 0}, L"b");
    insert(document, {2, 0}, L"c");
    events();
    // Fails before the first change is taken back, so the text stays whole. The end of the
    // rollback is still announced.
    spy.reactions["before"] = fail;
    EXPECT_THROW(document.undo(), std::runtime_error);
    EXPECT_EQ(events(), "started before finished ");
    // Fails after the c is gone. That change now counts as undone, and the other two remain for
    // the next undo.
    spy.reactions["after"] = fail;
    EXPECT_THROW(document.undo(), std::runtime_error);
    EXPECT_EQ(textOf(document), L"aone\nbtwo\r\nthree");
    EXPECT_FALSE(document.isChanging() || document.isCompoundChanging());

    EXPECT_TRUE(document.undo());
    EXPECT_FALSE(document.isModified());
    // Two units, since the interrupted undo and the one that finished the work left a redo unit
    // each.
    EXPECT_TRUE(document.redo(2));
    EXPECT_EQ(textOf(document), L"aone\nbtwo\r\ncthree");
}

TEST_F(DocumentTest, AReusedRevisionNumberFoolsNobody) {
    insert(document, {0, 0}, L"a");
    document.markUnmodified();
    const auto revision = document.revisionNumber();
    const auto stamp = document.changeStamp();
    document.undo();
    insert(document, {0, 0}, L"b");
    // Undoing a and inserting b leads back to the same revision number with other text, so neither
    // the modified flag nor the stamp may rest on that number alone.
    EXPECT_EQ(document.revisionNumber(), revision);
    EXPECT_TRUE(document.isModified());
    EXPECT_NE(document.changeStamp(), stamp);

    document.markUnmodified();
    // Cancels the saved state itself: going away from it and back by undo and redo no longer makes
    // the document unmodified.
    document.setModified();
    document.undo();
    document.redo();
    EXPECT_TRUE(document.isModified());
}

TEST_F(DocumentTest, ResetsEverything) {
    insert(document, {0, 0}, L"a");
    const Point point(document, {1, 1}, &spy);
    document.bookmarker().mark(0);
    document.narrowToRegion({{1, 0}, {1, 2}});
    document.setReadOnly(true);
    events();

    document.resetContent();
    // A reset works despite the read-only flag and the narrowing. The narrowing is lifted and the
    // point moved before the change is announced, and the flags are reported last.
    EXPECT_EQ(events(), "narrowing point before after readOnly modified ");
    EXPECT_EQ(spy.lastEdit.erasedRegion, Region({0, 0}, {2, 5}));
    EXPECT_EQ(spy.lastEdit.insertedRegion, Region());
    EXPECT_EQ(document.accessibleRegion(), Region());
    EXPECT_EQ(document.length(), 0u);
    EXPECT_EQ(document.bookmarker().numberOfMarks(), 0u);
    EXPECT_EQ(document.numberOfUndoableChanges(), 0u);
}

TEST_F(DocumentTest, RecordsNothingWhileRecordingIsOff) {
    insert(document, {0, 0}, L"a");
    document.recordChanges(false);
    insert(document, {0, 0}, L"b");
    // Not 1: switching recording off also drops what was recorded before.
    EXPECT_EQ(document.numberOfUndoableChanges(), 0u);
}

TEST_F(DocumentTest, WritesARegionWithTheChosenNewline) {
    const auto written = [&](const Region& region, Newline newline) {
        std::wostringstream out;
        writeRegionText(out, document, region, newline);
        return out.str();
    };
    EXPECT_EQ(written({{2, 1}, {0, 1}}, Newline::RAW_VALUE), L"ne\ntwo\r\nt");
    EXPECT_EQ(written({{0, 9}, {9, 0}}, Newline::CARRIAGE_RETURN), L"\rtwo\rthree");
    EXPECT_EQ(written({{0, 2}, {1, 1}}, Newline::DOCUMENT_INPUT), L"e\x0085t");
    EXPECT_EQ(written({{1, 7}, {1, 9}}, Newline::RAW_VALUE), L"");
    EXPECT_THROW(written({{3, 0}, {4, 0}}, Newline::RAW_VALUE), BadPositionException);
    EXPECT_THROW(written(document.region(), Newline{8}), UnknownValueException);
    // 3 + 1 + 3 + 1 + 5 with the input's one-unit newline. Without an input each newline counts
    // two units, which gives 15.
    EXPECT_EQ(document.length(Newline::DOCUMENT_INPUT), 13u);
    document.setInput(nullptr, false);
    EXPECT_EQ(document.length(Newline::DOCUMENT_INPUT), 15u);
}

TEST(Document, UndoKeepsACarriageReturnApartFromTheLineFeedAfterIt) {
    TestDocument document(L"a\rx\nb");
    // Leaves CR and LF side by side with an empty line between them. If undo rebuilt the text from
    // its plain characters, they would merge into one CR LF and a line would be lost.
    erase(document, {{1, 0}, {1, 1}});
    document.insertUndoBoundary();
    erase(document, document.region());
    document.undo();
    ASSERT_EQ(document.numberOfLines(), 3u);
    EXPECT_EQ(document.lineNewline(0), Newline::CARRIAGE_RETURN);
    EXPECT_EQ(document.lineNewline(1), Newline::LINE_FEED);
}

TEST(Document, ReadsAStreamTheSameWhereverItsChunksFall) {
    for (const StringView lead : {L"", L"x\n", L"x\r"}) {
        // Seven lengths around 0x8000 shift the run of CR and LF one unit at a time, so that a
        // boundary there falls before, inside and after a CR LF.
        for (std::size_t length = 0x8000 - 5; length <= 0x8000 + 1; ++length) {
            const String text = String(lead) + String(length, L'a') + L"\r\n\r\r\n" + String(length, L'b') + L"\r";
            TestDocument document(L"<gone>");
            std::wistringstream in(text);
            Position end;
            document.replaceWithStream({{0, 1}, {0, 5}}, in, &end);
            // The text holds four newlines, CR LF, CR, CR LF and the final CR, and a lead that is
            // not empty adds a fifth.
            EXPECT_EQ(end, Position(lead.empty() ? 4 : 5, 0)) << length;

            std::wostringstream out;
            writeRegionText(out, document, document.region());
            // Compared as a truth value, so that a failure does not print tens of thousands of
            // characters.
            EXPECT_TRUE(out.str() == L"<" + text + L">") << length;
            document.undo();
            EXPECT_EQ(textOf(document), L"<gone>");
        }
    }
}

TEST(Document, AnEmptyStreamLeavesTheRegion) {
    TestDocument document(L"abc");
    std::wistringstream in;
    Position end;
    document.replaceWithStream({{0, 3}, {0, 1}}, in, &end);
    // Even with nothing read, the end is reported: the region's start once its ends are in order.
    EXPECT_EQ(end, Position(0, 1));
    EXPECT_FALSE(document.isModified());
}

TEST(Document, DropsALongHistoryWithoutExhaustingTheStack) {
    TestDocument document(L"a");
    // Each step both erases and inserts, so the records cannot be joined as plain insertions are.
    for (int i = 0; i < 100'000; ++i)
        document.replace({{0, 0}, {0, 1}}, L"b");
    document.clearUndoBuffer();
    EXPECT_EQ(document.numberOfUndoableChanges(), 0u);
}

} // namespace
} // namespace tessaline::kernel
