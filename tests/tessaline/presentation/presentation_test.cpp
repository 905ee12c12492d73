/*
 * Checks how a presentation gets line styles from partitions, line colours from its directors, and
 * when it tells viewers that styles have changed. Styles go from the partitioner through the
 * reconstructor registered for each content type, so a partitioner and a reconstructor both have
 * to be installed before a line has any. The viewer test writes edits and style notices into one
 * log, which makes their order visible.
 */
#include "tessaline/presentation/presentation.hpp"

#include "tessaline/presentation/presentation_reconstructor.hpp"
#include "tests/support/documents.hpp"
#include "tests/support/lexical_rules.hpp"

#include <gtest/gtest.h>

namespace tessaline::presentation {
namespace {

using namespace test;

constexpr TextStyle BOLD{.bold = true}, ITALIC{.italic = true};

auto styled(const TextStyle& style) {
    return std::make_unique<SingleStyledPartitionPresentationReconstructor>(style);
}

TEST(Color, SurvivesTheTripThroughSixteenBits) {
    // A COLORREF holds blue, green and red from the high byte down, so red is 0xFF here and is
    // kept in the upper half of sixteen bits. The argument of asCOLORREF is the value returned for
    // a colour that was not set.
    const Color color = Color::fromCOLORREF(0x1280FF);
    EXPECT_EQ(color.red, 0xFF00);
    EXPECT_EQ(color.asCOLORREF(7), 0x1280FFu);
    EXPECT_EQ(Color().asCOLORREF(7), 7u);
}

TEST(Presentation, BuildsLineStylesFromThePartitions) {
    TestDocument document(L"a /* b\n\nc */ d /**/\n*/\"\"");
    installPartitioner(document);
    Presentation presentation(document);
    EXPECT_EQ(presentation.getLineStyle(0), LineStyle::NULL_STYLE);

    PresentationReconstructor& reconstructor = PresentationReconstructor::install(presentation);
    reconstructor.setPartitionReconstructor(CODE, styled(BOLD));
    // Replaces the BOLD reconstructor set for CODE just above, which is why code is expected in
    // italics.
    reconstructor.setPartitionReconstructor(CODE, styled(ITALIC));
    reconstructor.setPartitionReconstructor(BLOCK_COMMENT, styled(BOLD));
    EXPECT_THROW(reconstructor.setPartitionReconstructor(CODE, nullptr), NullPointerException);

    // Each run is a starting column and a style: code from 0, then the comment from its opening
    // mark at 2.
    EXPECT_EQ(presentation.getLineStyle(0), (LineStyle{{{0, ITALIC}, {2, BOLD}}}));
    // The line lies inside the comment but is empty, so it has no run.
    EXPECT_EQ(presentation.getLineStyle(1), LineStyle::NULL_STYLE);
    EXPECT_EQ(presentation.getLineStyle(2), (LineStyle{{{0, BOLD}, {4, ITALIC}}}));
    EXPECT_EQ(presentation.getLineStyle(3), LineStyle::NULL_STYLE);
    EXPECT_THROW(presentation.getLineStyle(4), kernel::BadPositionException);
}

TEST(Presentation, TakesLineColoursFromTheFirstDirectorWithTheHighestPriority) {
    // The red value tells the directors apart in the results.
    struct Director : ILineColorDirector {
        Director(Priority priority, std::uint8_t red) : priority(priority), red(red) {}
        Priority queryLineColor(Index, Colors& colors) const override {
            colors.background = Color(red, 0, 0);
            return priority;
        }

        Priority priority;
        std::uint8_t red;
    };
    TestDocument document;
    Presentation presentation(document);
    // Priority 0 means no opinion: the background this director fills in is ignored.
    presentation.addLineColorDirector(std::make_shared<Director>(0, 1));
    EXPECT_EQ(presentation.getLineColor(0), Colors());

    const auto winner = std::make_shared<Director>(3, 3);
    presentation.addLineColorDirector(std::make_shared<Director>(2, 2));
    presentation.addLineColorDirector(winner);
    // Ties with the winner at 3 but was added later, so it takes over only once the winner is
    // removed.
    presentation.addLineColorDirector(std::make_shared<Director>(3, 4));
    EXPECT_EQ(presentation.getLineColor(0).background, Color(3, 0, 0));
    presentation.removeLineColorDirector(*winner);
    EXPECT_EQ(presentation.getLineColor(0).background, Color(4, 0, 0));

    EXPECT_THROW(presentation.addLineColorDirector(nullptr), NullPointerException);
    EXPECT_THROW(presentation.getLineColor(1), kernel::BadPositionException);
}

TEST(Presentation, TellsViewersOfNewStylesOnlyAfterTheirLayoutsHaveFollowedTheEdit) {
    struct Viewer : ITextViewer, kernel::IDocumentListener {
        void lineStylesChanged(Index first, Index last) override {
            log += std::to_string(first) + "-" + std::to_string(last) + " ";
        }
        void beforeChange(const kernel::Document&) override {}
        void afterChange(const kernel::Document&, const kernel::DocumentEdit&) override { log += "edit "; }

        std::string log;
    } viewer;
    TestDocument document(L"a\nb\nc\nd\n*/\ne");
    Presentation presentation(document);
    PresentationReconstructor::install(presentation);
    presentation.addTextViewer(viewer);
    document.addEarlyListener(viewer);

    installPartitioner(document);
    document.replace({{1, 0}, {2, 0}}, L"/*");
    presentation.removeTextViewer(viewer);
    // The viewer still listens to the document, so this adds "edit" but no style notice.
    kernel::insert(document, {0, 0}, L"x");
    EXPECT_EQ(viewer.log, "0-6 edit 2-4 edit ") << "The edit itself has its first line laid out again.";
}

} // namespace
} // namespace tessaline::presentation
