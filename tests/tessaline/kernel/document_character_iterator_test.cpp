/*
 * Walks an iterator over document regions and checks that both directions yield the same code
 * points, that a surrogate pair is joined when the region holds both halves, and that a line break
 * counts as one code point. It also checks which regions and positions the constructor refuses,
 * how an iterator is kept inside its region, and that the null partitioner's single region grows
 * with the document.
 */
#include "tessaline/kernel/document_character_iterator.hpp"

#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

namespace tessaline::kernel {
namespace {

using test::TestDocument;

TEST(DocumentCharacterIterator, ReadsARegionBothWays) {
    const TestDocument document(L"a\xD83D\xDE00\r\n\n\xDE00\xD83D\x0085z");
    const struct {
        Region region;
        std::vector<CodePoint> expected;
    } cases[] = {
        {document.region(), {'a', 0x1F600, 0x2028, 0x2028, 0xDE00, 0xD83D, 0x2028, 'z'}},
        {{{0, 0}, {0, 2}}, {'a', 0xD83D}},
        {{{1, 0}, {0, 2}}, {0xDE00, 0x2028}},
        {{{0, 9}, {2, 9}}, {0x2028, 0x2028, 0xDE00, 0xD83D}},
        {Region({1, 0}), {}},
    };
    for (const auto& [region, expected] : cases) {
        DocumentCharacterIterator i(document, region);
        std::vector<CodePoint> forward, backward;
        for (; i.hasNext(); ++i)
            forward.push_back(*i);
        EXPECT_EQ(*++i, text::CharacterIterator::DONE);
        while (i.hasPrevious())
            backward.insert(backward.begin(), *--i);
        EXPECT_EQ((--i).position(), i.region().first);
        EXPECT_EQ(forward, expected) << region;
        EXPECT_EQ(backward, expected) << region;
    }
}

TEST(DocumentCharacterIterator, KeepsToItsRegion) {
    const TestDocument document(L"abc\ndef");
    EXPECT_THROW(DocumentCharacterIterator(document, Position(1, 4)), BadPositionException);
    EXPECT_THROW(DocumentCharacterIterator(document, Region({0, 0}, {2, 0})), BadRegionException);
    EXPECT_THROW(DocumentCharacterIterator(document, Region({0, 1}, {1, 0}), {0, 0}), BadPositionException);

    DocumentCharacterIterator i = document.end();
    // The iterator stood at {1, 3}, outside the new region, and is pulled back to its end. Seeking
    // {0, 0} is likewise raised to {0, 1}, where b stands.
    i.setRegion({{0, 1}, {1, 1}});
    EXPECT_EQ(i.position(), Position(1, 1));
    EXPECT_EQ(*i.seek({0, 0}), CodePoint{'b'});
    EXPECT_TRUE(i.precedes(document.end()));
    EXPECT_THROW(static_cast<void>(i == text::StringCharacterIterator(L"b")), std::invalid_argument);
}

TEST(NullPartitioner, CoversTheDocumentAsItGrows) {
    TestDocument document(L"a");
    EXPECT_EQ(document.partitioner().partition({0, 0}).region, Region({0, 0}, {0, 1}));
    insert(document, {0, 1}, L"\nbc");
    EXPECT_EQ(document.partitioner().partition({1, 1}).region, Region({0, 0}, {1, 2}));
    EXPECT_THROW(document.partitioner().partition({1, 3}), BadPositionException);
    EXPECT_THROW(NullPartitioner().partition({0, 0}), IllegalStateException);
}

} // namespace
} // namespace tessaline::kernel
