/*
 * Checks how the lexical partitioner divides a document into content types, at installation and
 * through edits. Partitions are compared with hand-written digit strings, with a newly installed
 * partitioner, and with a plain scan that keeps nothing between lines. A rule that never matches
 * counts how often it is asked, which shows how much text has been scanned. Asking for a partition
 * can itself cause scanning, so the order of edits and questions matters in these tests.
 */
#include "tessaline/rules/lexical_partitioner.hpp"

#include "tests/support/documents.hpp"
#include "tests/support/lexical_rules.hpp"
#include "tests/support/random_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaline::rules {
namespace {

using namespace test;
using kernel::Position;
using kernel::Region;

/// One digit for the content type at each position, the end of each line included.
std::string contentTypes(const kernel::Document& document) {
    // Column lineLength stands for the line's end, so "a//b" gives five digits, "03333". One
    // character per type is enough while the type numbers stay below ten.
    std::string result;
    for (Index line = 0; line < document.numberOfLines(); ++line) {
        if (line != 0)
            result += '\n';
        for (Index column = 0; column <= document.lineLength(line); ++column)
            result += static_cast<char>('0' + document.partitioner().partition({line, column}).contentType);
    }
    return result;
}

/// Like `contentTypes`, but by offering every rule every column of the text, with nothing kept between lines.
std::string scannedContentTypes(const kernel::Document& document) {
    const LexicalPartitioner::Rules rules = transitionRules();
    const auto transition = [&](StringView text, Index column,
                                kernel::ContentTypeId contentType) -> const TransitionRule* {
        for (const auto& rule : rules) {
            if (rule->contentType() == contentType && rule->matches(text, column) != 0)
                return rule.get();
        }
        return nullptr;
    };
    std::string result;
    kernel::ContentTypeId contentType = CODE;
    for (Index line = 0; line < document.numberOfLines(); ++line) {
        if (line != 0)
            result += '\n';
        const StringView text = document.line(line);
        for (Index column = 0; column < text.size();) {
            if (const TransitionRule* rule = transition(text, column, contentType)) {
                // The transition's text belongs to the greater of the two types.
                const kernel::ContentTypeId owner = std::max(contentType, rule->destination());
                result.append(rule->matches(text, column), static_cast<char>('0' + owner));
                column += rule->matches(text, column);
                contentType = rule->destination();
            } else {
                result += static_cast<char>('0' + contentType);
                ++column;
            }
        }
        // The end of a line belongs to what it ends.
        result += static_cast<char>('0' + contentType);
        // Rules are also asked at the column after the last character, where a line comment or an
        // unclosed string ends. The new type applies from the next line on.
        if (const TransitionRule* rule = transition(text, static_cast<Index>(text.size()), contentType))
            contentType = rule->destination();
    }
    return result;
}

// Keeps just the latest report; an earlier one is overwritten.
struct ChangedRegion : kernel::IDocumentPartitioningListener {
    void partitionsUpdated(const Region& changedRegion) override { region = changedRegion; }

    Region region;
};

// Returns 0, which means no match, so it can join other rules without changing a partition. It
// holds a reference to the counter, which must outlive the partitioner.
struct CountingRule : TransitionRule {
    explicit CountingRule(int& calls) : TransitionRule(CODE, STRING), calls(calls) {}
    Index matches(StringView, Index) const override { return ++calls, 0; }
    Triggers triggers() const override { return Triggers().set('#'); }

    int& calls;
};

TEST(LexicalPartitioner, ScansTheTextThatIsThereAtInstallation) {
    const std::pair<StringView, const char*> cases[] = {
        {L"a/*b*/c", "02222200"},        {L"/**a\n*/b", "11111\n1100"}, {L"a//b\nc", "03333\n00"},
        {L"//\\\na\nb", "3333\n33\n00"}, {L"\"a\\\"\"b", "4444400"},    {L"\"a\nb", "444\n00"},
        {L"\"\"\"\"", "44440"},          {L"\"\\\\\"b", "444400"},      {L"", "0"}};
    // An escaped quote does not close a string, and an unclosed string ends with its line. A
    // backslash at the end of a line comment carries it over to the next line.
    for (const auto& [text, expected] : cases) {
        TestDocument document(text);
        installPartitioner(document);
        EXPECT_EQ(contentTypes(document), expected);
    }
}

TEST(LexicalPartitioner, APartitionRunsToTheNextOneOrTheEnd) {
    TestDocument document(L"a /* b\nc */ d\ne");
    installPartitioner(document);
    EXPECT_EQ(document.partitioner().partition({0, 1}).region, Region({0, 0}, {0, 2}));
    // Position {1, 0} is inside the comment, whose partition spans the line break from {0, 2} to
    // {1, 4}. {1, 4} itself already belongs to the code after it.
    EXPECT_EQ(document.partitioner().partition({1, 0}).region, Region({0, 2}, {1, 4}));
    EXPECT_EQ(document.partitioner().partition({1, 4}).region, Region({1, 4}, {2, 1}));
}

TEST(LexicalPartitioner, EditsLeaveWhatAScanFromTheStartWouldGive) {
    const std::vector<StringView> pieces = {L"/", L"*", L"/*", L"*/", L"//", L"\"", L"\\", L"a", L"\n", L"\n", L"語"};
    RandomText random(1);
    TestDocument document;
    installPartitioner(document);
    // Short pieces of marks, such as a lone "/" or "*", let an edit form or break a mark together
    // with the text already there.
    for (int step = 0; step < 2000; ++step) {
        const Index action = random.below(100);
        if (action == 0)
            document.resetContent();
        else if (action == 1)
            // As a new view of the document does.
            installPartitioner(document);
        else if (action < 10 && document.numberOfUndoableChanges() != 0)
            document.undo();
        else
            document.replace(random.smallRegion(document), random.text(pieces, random.below(8)));
        // Closes the step, so that an undo takes back one edit and not several.
        document.insertUndoBoundary();

        TestDocument fresh(textOf(document));
        installPartitioner(fresh);
        // Lines that are not asked about may stay unscanned through the next edits.
        const Index lines = step % 4 == 0 ? document.numberOfLines() : random.below(document.numberOfLines());
        // Building contentTypes asks about the whole document and so has it scanned to the end. It
        // is done only in rounds that check all lines, to keep the unscanned rest in the others.
        if (lines == document.numberOfLines()) {
            ASSERT_EQ(contentTypes(document), scannedContentTypes(document)) << "step " << step;
        }
        for (Index line = 0; line < lines; ++line) {
            for (Position at(line, 0); at.column <= document.lineLength(line); ++at.column) {
                const kernel::Partition actual = document.partitioner().partition(at);
                const kernel::Partition expected = fresh.partitioner().partition(at);
                ASSERT_EQ(actual.contentType, expected.contentType) << "step " << step << " at " << at;
                ASSERT_EQ(actual.region, expected.region) << "step " << step << " at " << at;
            }
        }
    }
}

TEST(LexicalPartitioner, ReportsTheLinesUpToWhereOldAndNewAgree) {
    TestDocument document(L"a\nb\nc */ d\n/* e\nf\ng */");
    installPartitioner(document);
    ChangedRegion changed;
    document.addPartitioningListener(changed);
    // The line still starts and ends inside the comment, so nothing after it is reported.
    kernel::insert(document, {4, 0}, L"x");
    EXPECT_EQ(changed.region, Region({4, 0}, {4, 2}));
    kernel::insert(document, {0, 1}, L"/*");
    EXPECT_EQ(changed.region, Region({0, 0}, {2, 6}));
}

TEST(LexicalPartitioner, ScansAppendedTextOnlyAsFarAsItIsAskedAbout) {
    int calls = 0;
    LexicalPartitioner::Rules rules = transitionRules();
    rules.push_back(std::make_unique<CountingRule>(calls));
    TestDocument document;
    installPartitioner(document, std::move(rules));
    kernel::insert(document, {0, 0}, L"#\n# //\n#\n#\n");
    // Inserting text does not scan it.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(document.partitioner().partition({0, 0}).region, Region({0, 0}, {1, 2}));
    EXPECT_EQ(calls, 2);

    ChangedRegion changed;
    document.addPartitioningListener(changed);
    kernel::insert(document, {0, 0}, L"/*");
    // The report covers the unscanned lines as well, since their types may have changed too.
    EXPECT_EQ(changed.region, document.region());
}

TEST(LexicalPartitioner, AsksARuleOnlyAtItsTriggers) {
    int calls = 0;
    LexicalPartitioner::Rules rules;
    rules.push_back(std::make_unique<CountingRule>(calls));
    TestDocument document(L"a # 日本語\n\nb #");
    installPartitioner(document, std::move(rules));
    // Installation scans all the text, and the rule is asked at the two "#" but not at other
    // characters, empty lines or line ends.
    EXPECT_EQ(calls, 2);
}

TEST(LexicalPartitioner, FindsTransitionsInAnyCaseAndBeyondAscii) {
    LexicalPartitioner::Rules rules;
    // With case ignored, "K" also matches the Kelvin sign U+212A. The lone "k" at the end stays 0,
    // as the rule needs both letters.
    rules.push_back(std::make_unique<LiteralTransitionRule>(0, 1, L"Ka", LiteralTransitionRule::NO_ESCAPE, false));
    rules.push_back(std::make_unique<LiteralTransitionRule>(1, 0, L"」"));
    TestDocument document(L"kA」 KA」 \u212Aa」 k");
    installPartitioner(document, std::move(rules));
    EXPECT_EQ(contentTypes(document), "11101110111000");
}

TEST(LexicalPartitioner, RefusesRulesOnceInstalled) {
    TestDocument document;
    auto owned = std::make_unique<LexicalPartitioner>();
    // The document takes ownership below, so a reference is kept to reach the partitioner
    // afterwards.
    LexicalPartitioner& partitioner = *owned;
    document.setPartitioner(std::move(owned));
    EXPECT_THROW(partitioner.setRules(transitionRules()), IllegalStateException);
}

} // namespace
} // namespace tessaline::rules
