/*
 * Drives the renderer's cache of line layouts through edits, invalidations, evictions and font
 * changes, and checks that its counts of sublines stay right. A listener keeps totals from the
 * notifications alone, so one that is missing or sent twice shows as a difference from what the
 * renderer answers. The fixture wraps at four cells of a fixed-pitch font, which lets expected
 * counts be worked out from line lengths. A line without a layout counts as one visual line, and
 * several of the expected numbers follow from that.
 */
#include "tessaline/common/scope_exit.hpp"
#include "tests/support/long_lines.hpp"
#include "tests/tessaline/layout/layout_fixture.hpp"

#include <random>
#include <stdexcept>
#include <tuple>

namespace tessaline::layout {
namespace {

using kernel::Position;

/// Counts lines only from what it is told.
struct VisualLinesModel : IVisualLinesListener {
    void visualLinesDeleted(Index first, Index last, Index sublines, bool) override {
        lines -= last - first;
        visualLines -= sublines;
    }
    // New lines enter as one visual line each. When one is laid out and turns out to have more
    // sublines, a modification brings the difference.
    void visualLinesInserted(Index first, Index last) override {
        lines += last - first;
        visualLines += last - first;
    }
    void visualLinesModified(Index first, Index last, int difference, bool byEdit, bool longestChanged) override {
        visualLines += difference;
        modified.emplace_back(first, last, difference, byEdit, longestChanged);
    }

    // An empty document already has one line, so both totals start at one and the listener has to
    // be added before any text.
    Index lines = 1;
    Index visualLines = 1;
    std::vector<std::tuple<Index, Index, int, bool, bool>> modified;
};

/// Runs a function in the middle of each edit: after the text has changed, but before the cache has heard.
struct MeddlingPartitioner : kernel::DocumentPartitioner {
    explicit MeddlingPartitioner(std::function<void()> action) : meddle(std::move(action)) {}
    void install() override {}
    void beforeDocumentChange() override {}
    void afterDocumentChange(const kernel::DocumentEdit&) override { meddle(); }
    // One partition covers the whole document, because only the moment of the callback matters
    // here.
    kernel::Partition computePartition(const Position&) const override { return {0, document()->region()}; }

    std::function<void()> meddle;
};

class LayoutCacheTest : public LayoutTest {
protected:
    using Modified = decltype(VisualLinesModel::modified);

    LayoutCacheTest() {
        // A line of n characters takes n / 4 sublines rounded up, and an empty line takes one.
        wrapAt(4 * cell);
        renderer.addVisualLinesListener(model);
    }

    VisualLinesModel model;
};

TEST_F(LayoutCacheTest, RefusesBadArguments) {
    EXPECT_THROW(renderer.lineLayout(1), kernel::BadPositionException);
    EXPECT_THROW(renderer.mapLogicalLineToVisualLine(1), kernel::BadPositionException);
    EXPECT_THROW(renderer.invalidate(5, 5), std::invalid_argument);
}

TEST_F(LayoutCacheTest, EvictsTheLeastRecentlyUsedLine) {
    layOut(L"aaaaaaaa\nbbbbbbbbbbbb" + String(300, L'\n'));
    for (Index line = 1; line < 256; ++line)
        renderer.lineLayout(line);
    renderer.lineLayout(0);
    model.modified.clear();

    renderer.lineLayout(256);
    EXPECT_EQ(model.modified, (Modified{{1, 2, -2, false, false}, {256, 257, 0, false, false}}));
    EXPECT_NE(renderer.lineLayoutIfCached(0), nullptr);
    EXPECT_EQ(renderer.lineLayoutIfCached(1), nullptr);
    EXPECT_EQ(renderer.numberOfVisualLines(), document.numberOfLines() + 1);
}

TEST_F(LayoutCacheTest, AnEditLaysOutOnlyItsOwnLine) {
    layOut(L"a\nbbbbbbbb");
    const LineLayout* below = &renderer.lineLayout(1);
    styles->queries = 0;
    model.modified.clear();

    kernel::insert(document, {0, 1}, L"aaaa\nx\ny\nz");
    // The lines x, y and z are not laid out until something reads them.
    EXPECT_EQ(styles->queries, 1);
    EXPECT_EQ(model.modified, (Modified{{0, 1, 1, true, false}}));
    // The same object is found under the new number: the cache renumbers a layout that moved and
    // does not make it again.
    EXPECT_EQ(renderer.lineLayoutIfCached(4), below);
    EXPECT_EQ(below->lineNumber(), 4u);
    EXPECT_EQ(renderer.longestLine(), 4u);
}

TEST_F(LayoutCacheTest, ABurstOfEditsIsLaidOutWhenItIsAskedFor) {
    layOut(L"a");
    styles->queries = 0;
    for (Index i = 0; i < 100'000; ++i)
        document.replace({{0, 0}, {0, document.lineLength(0)}}, i < 99'999 ? L"ab" : L"abcdefghi");
    // The bound leaves room for a few layouts but not for one per edit, so the cache has to put
    // the work off.
    EXPECT_LT(styles->queries, 10);
    EXPECT_EQ(renderer.lineLayout(0).numberOfSublines(), 3u);
    // Nine characters make three sublines, and the listener has heard of them by the time the read
    // returns.
    EXPECT_EQ(model.visualLines, 3u);
}

TEST_F(LayoutCacheTest, InTheMiddleOfAnEditLayoutsAreCurrentAndInvalidationWaits) {
    layOut(L"a\nbb");
    renderer.lineLayout(1);
    document.setPartitioner(std::make_unique<MeddlingPartitioner>([&] {
        EXPECT_EQ(renderer.lineLayout(1).longestSublineWidth(), 3 * cell);
        renderer.invalidate(2, 3);
        renderer.invalidate(0, 1);
        EXPECT_TRUE(model.modified.empty());
    }));
    model.modified.clear();
    kernel::insert(document, {0, 1}, L"\nccc");
    EXPECT_EQ(model.modified, (Modified{{0, 3, 0, false, false}}));
    EXPECT_EQ(renderer.lineLayout(2).longestSublineWidth(), 2 * cell);
}

TEST_F(LayoutCacheTest, WithoutAutoRepairInvalidatedLinesCountAsOneAgain) {
    // A cache of its own beside the renderer's, with room for two lines. It borrows the renderer's
    // settings and is told not to lay invalidated lines out again.
    struct Cache : LineLayoutBuffer {
        Cache(TestRenderer& owner, std::size_t size)
            : LineLayoutBuffer(owner.presentation().document(), size, false), provider(owner) {}
        const ILayoutInformationProvider& layoutInformationProvider() const override { return provider; }
        const ILayoutInformationProvider& provider;
    } cache(renderer, 2);
    EXPECT_THROW(Cache(renderer, 0), std::invalid_argument);
    layOut(L"aaaaaaaa\nb");
    cache.lineLayout(0);
    // Two sublines for the eight letters and one for the line below. After the invalidation each
    // line counts as one, which makes two.
    EXPECT_EQ(cache.numberOfVisualLines(), 3u);
    cache.invalidate();
    EXPECT_EQ(cache.lineLayoutIfCached(0), nullptr);
    EXPECT_EQ(cache.numberOfVisualLines(), 2u);
}

TEST_F(LayoutCacheTest, AFontChangeLaysEveryCachedLineOutAgain) {
    layOut(L"abcd");
    renderer.setFont(L"Courier New", -40, nullptr);
    // The characters are twice as wide while the wrap width stays at four of the old cells, so
    // only two fit in a subline.
    EXPECT_EQ(renderer.numberOfVisualLines(), 2u);
    EXPECT_EQ(renderer.longestLineWidth(), 2 * renderer.averageCharacterWidth());
}

TEST_F(LayoutCacheTest, CountsStayRightThroughRandomEdits) {
    // The fixed seed makes a failing step come up again in the next run.
    std::mt19937 random(7);
    const auto anyPosition = [&] {
        const Index line = random() % document.numberOfLines();
        return Position(line, random() % (document.lineLength(line) + 1));
    };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        String text(random() % 40, 0);
        std::ranges::generate(text, [&] { return random() % 6 == 0 ? L'\n' : L'x'; });
        const Position at = anyPosition();
        if (step % 200 == 199)
            document.resetContent();
        else if (step % 7 == 0 && document.numberOfUndoableChanges() != 0)
            document.undo();
        else
            document.replace({at, step % 5 == 0 ? anyPosition() : at}, text);
        const Index asked = anyPosition().line;
        // Rounds up and counts an empty line as one: nine characters give (9 + 3) / 4 = 3, and
        // none give 0, raised to 1.
        ASSERT_EQ(renderer.lineLayout(asked).numberOfSublines(), std::max((document.lineLength(asked) + 3) / 4, 1u));

        // The expected list of visual lines is built from the subline counts, so its size on
        // reaching a line is the number that line must map to.
        std::vector<VisualLine> visualLines;
        for (Index line = 0; line < document.numberOfLines(); ++line) {
            ASSERT_EQ(renderer.mapLogicalLineToVisualLine(line), visualLines.size());
            for (Index subline = 0; subline < renderer.numberOfSublinesOfLine(line); ++subline)
                visualLines.push_back({line, subline});
        }
        ASSERT_EQ(renderer.numberOfVisualLines(), visualLines.size());
        ASSERT_EQ(model.visualLines, visualLines.size());
        ASSERT_EQ(model.lines, document.numberOfLines());

        const int count = static_cast<int>(visualLines.size());
        // The target runs from -2 to count + 1, so moves past either end are tried as well.
        const int from = random() % count, to = static_cast<int>(random() % (count + 4)) - 2;
        VisualLine moved = visualLines[from];
        bool stopped = false;
        renderer.offsetVisualLine(moved, to - from, &stopped);
        // A move past an end stops at the first or last visual line and reports that it was
        // stopped.
        ASSERT_EQ(moved, visualLines[std::clamp(to, 0, count - 1)]);
        ASSERT_EQ(stopped, to < 0 || to >= count);
    }
}

// The cache lays a long line out at first as far as its beginning only while it has counted nothing of the line but a
// beginning, or a line without text, as when a file is read in. A line that it has counted whole is laid out whole
// however it comes to be laid out again: after an edit that makes it long, when it is read after edits that nothing
// read, when it is loaded again after it was evicted, and after the cache has started afresh.
TEST_F(LayoutCacheTest, ALineCountedWholeIsLaidOutWholeAgainHoweverItComesToBe) {
    const test::ShorterLongLines shorter(12000, 2000);
    /// Fails the edits that insert lines, while armed.
    struct FailingListener : IVisualLinesListener {
        void visualLinesDeleted(Index, Index, Index, bool) override {}
        void visualLinesInserted(Index, Index) override {
            if (armed)
                throw std::runtime_error("failing");
        }
        void visualLinesModified(Index, Index, int, bool, bool) override {}
        bool armed = false;
    } failing;
    renderer.addVisualLinesListener(failing);
    // The listener is a local that the renderer outlives, so it has to be removed even when an
    // assertion leaves the test early.
    const ScopeExit removeFailing([&] { renderer.removeVisualLinesListener(failing); });
    const auto isWhole = [&] {
        // The layout is read before the counts, because reading is what brings them up to date.
        const LineLayout& layout = renderer.lineLayout(0);
        return layout.isComplete() && renderer.numberOfSublinesOfLine(0) == layout.numberOfSublines() &&
               renderer.longestLineWidth() == layout.longestSublineWidth();
    };
    for (const int wrap : {0, 1}) {
        SCOPED_TRACE(wrap);
        settings.lineWrapMode = wrap;
        renderer.wrapWidth = 60 * cell;
        layOut(L"");
        ASSERT_FALSE(layOut(test::codeLikeText(14000) + String(300, L'\n')).isComplete()) << "read in";
        // From here on the cache has counted the whole line, which the following steps rely on.
        renderer.completeLayouts();

        for (int edit = 0; edit < 5; ++edit)
            kernel::insert(document, {0, 10}, L"x");
        EXPECT_TRUE(isWhole()) << "after edits that nothing read";
        renderer.completeLayouts();

        for (Index line = 1; line <= 256; ++line)
            renderer.lineLayout(line);
        ASSERT_EQ(renderer.lineLayoutIfCached(0), nullptr);
        EXPECT_TRUE(isWhole()) << "loaded again after eviction";
        renderer.completeLayouts();

        failing.armed = true;
        // The listener's exception passes out through the edit and interrupts the cache while it
        // is telling its listeners.
        EXPECT_THROW(kernel::insert(document, {1, 0}, L"\n"), std::runtime_error);
        failing.armed = false;
        EXPECT_TRUE(isWhole()) << "after starting afresh";
        renderer.completeLayouts();

        document.replace({{0, 0}, {0, document.lineLength(0)}}, test::codeLikeText(10000));
        ASSERT_TRUE(isWhole());
        // The line had 10,000 characters and was whole. The paste brings it to 14,000, the length
        // that was laid out only in part when read in.
        kernel::insert(document, {0, document.lineLength(0)}, test::codeLikeText(4000));
        EXPECT_TRUE(isWhole()) << "made long by a paste";
        renderer.completeLayouts();

        // Emptied, the line has nothing to lose, whether it is cached or has been let go of.
        for (Index line = 1; line <= 256; ++line)
            renderer.lineLayout(line);
        ASSERT_EQ(renderer.lineLayoutIfCached(0), nullptr);
        document.replace({{0, 0}, {0, document.lineLength(0)}}, L"");
        document.replace({{0, 0}, {0, 0}}, test::codeLikeText(14000));
        EXPECT_FALSE(renderer.lineLayout(0).isComplete()) << "read in where there was no text, not cached";
        renderer.completeLayouts();

        document.replace({{0, 0}, {0, document.lineLength(0)}}, L"");
        // Reading the emptied line puts it in the cache, which is the only difference from the
        // case before.
        renderer.lineLayout(0);
        document.replace({{0, 0}, {0, 0}}, test::codeLikeText(14000));
        EXPECT_FALSE(renderer.lineLayout(0).isComplete()) << "read in where there was no text, cached";
        renderer.completeLayouts();
    }
}

} // namespace
} // namespace tessaline::layout
