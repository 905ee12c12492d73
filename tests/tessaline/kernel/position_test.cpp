/*
 * Checks the arithmetic of regions, how positions and regions are printed, and how newlines are
 * classified and found. The region and search tests run through tables or loops in which a result
 * must hold for either order of the operands or at each offset of a text.
 */
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

#include <iomanip>

namespace tessaline::kernel {
namespace {

TEST(Region, IntersectsAndUnitesInEitherOrder) {
    // The second pair merely touches, which gives an empty region at (1,0) and still allows a
    // union. The third gives its ends in descending order.
    const struct {
        Region a, b, intersection, united;
    } cases[] = {
        {{{1, 0}, {1, 10}}, {{0, 0}, {3, 0}}, {{1, 0}, {1, 10}}, {{0, 0}, {3, 0}}},
        {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{1, 0}, {1, 0}}, {{0, 0}, {2, 0}}},
        {{{5, 0}, {2, 3}}, {{3, 9}, {0, 7}}, {{2, 3}, {3, 9}}, {{0, 7}, {5, 0}}},
    };
    for (const auto& [a, b, intersection, united] : cases) {
        EXPECT_EQ(a.intersection(b), intersection);
        EXPECT_EQ(b.intersection(a), intersection);
        EXPECT_EQ(a.unionWith(b), united);
        EXPECT_EQ(b.unionWith(a), united);
    }
    // There is a gap between these two, so the intersection is the empty region at the origin and
    // no single region can be their union.
    const Region a({0, 2}, {0, 5}), b({1, 0}, {1, 1});
    EXPECT_EQ(a.intersection(b), Region(Position::ORIGIN));
    EXPECT_THROW(a.unionWith(b), std::invalid_argument);
}

TEST(Region, PrintsAsOneField) {
    std::ostringstream out;
    // The text has 12 characters, so a width of 13 adds one blank in front of the whole, not in
    // front of the first number.
    out << std::setw(13) << Region({12, 0}, {0, 3});
    EXPECT_EQ(out.str(), " (12,0)-(0,3)");
    EXPECT_STREQ(BadPositionException({3, 7}).what(), "the position (3,7) is outside of the document.");
    EXPECT_STREQ(BadRegionException({{0, 0}, {9, 4}}).what(),
                 "the region (0,0)-(9,4)) intersects with the outside of the document.");
}

TEST(Newline, OnlyLiteralNewlinesHaveCharacters) {
    EXPECT_EQ(newlineString(Newline::CR_LF), L"\r\n");
    EXPECT_FALSE(isLiteralNewline(Newline::DOCUMENT_INPUT));
    EXPECT_THROW(newlineString(Newline::RAW_VALUE), std::invalid_argument);
    EXPECT_THROW(newlineString(Newline{8}), UnknownValueException);
    EXPECT_THROW(isLiteralNewline(Newline{-1}), UnknownValueException);
}

TEST(Newline, IsFoundAtEveryOffsetAndNotMistaken) {
    // These units share a byte with a newline or are close to one in value, so a search that looks
    // at single bytes or at too wide a range would stop too early.
    const String lookalikes = L"\x0A0A\x000B\x0185\x2027\x202A\xA028\x0029\x000C\xFFFF\x0D00\x0084\x0028";
    for (const Char newline : StringView(L"\n\r\x0085\x2028\x2029")) {
        for (std::size_t offset = 0; offset < 2 * lookalikes.size(); ++offset) {
            String text = lookalikes + lookalikes;
            text[offset] = newline;
            EXPECT_EQ(findNewline(text), offset);
            // Behind the newline just lookalikes are left, and a search without a result returns
            // the length of the text.
            EXPECT_EQ(findNewline(text, offset + 1), text.size());
        }
    }
}

} // namespace
} // namespace tessaline::kernel
