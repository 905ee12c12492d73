/*
 * Runs searches in Japanese text by romaji through a real Migemo library, whose path and
 * dictionaries come from two environment variables. Each test initializes the library in SetUp and
 * unloads it for its successors in TearDown, because that state is static and shared by the whole
 * process. Patterns are made by MigemoPattern::create, which returns null when none can be had.
 */
#include "tessaline/regex/migemo_pattern.hpp"

#include "tessaline/searcher/text_searcher.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessaline::regex {
namespace {

class Migemo : public testing::Test {
protected:
    // An unset library variable gives a null pointer, which initialize answers with an exception;
    // the fatal assertion then keeps the test body from running.
    void SetUp() override { ASSERT_NO_THROW(MigemoPattern::initialize(library, dictionaries)); }
    void TearDown() override { MigemoPattern::initialize("", ""); }

    const char* library = std::getenv("KORVO_MIGEMO_DLL");
    const char* dictionaries = std::getenv("KORVO_MIGEMO_DICTIONARIES");
};

TEST_F(Migemo, FindsTheJapaneseThatRomajiStandsFor) {
    const struct {
        StringView romaji, text, result;
        bool caseSensitive = true;
    } cases[] = {{L"kanji", L"日本の漢字、かんじ、カンジ、kanji、KANJI", L"日本の#、#、#、#、KANJI"},
                 {L"kanji", L"KANJI", L"#", false},
                 // The second byte of this character is that of a backslash.
                 {L"hyou", L"-表-", L"-#-"},
                 {L"q.q", L"q.q qxq", L"# qxq"},
                 {L"c++", L"C++ CC", L"# CC"},
                 {L"kabusikigaisha", L"(株)", L"#"},
                 {L"q[(|", L"q[(| q", L"# q"}};
    // Replacing each match with "#" shows at once what was found and what was left. Signs such as
    // "." stand for themselves: "q.q" leaves "qxq" alone.
    for (const auto& [romaji, text, result, caseSensitive] : cases) {
        test::TestDocument document(text);
        searcher::TextSearcher searcher;
        searcher.setPattern(MigemoPattern::create(romaji, caseSensitive));
        EXPECT_EQ(searcher.type(), searcher::TextSearcher::PatternType::MIGEMO);
        EXPECT_EQ(searcher.isCaseSensitive(), caseSensitive);
        EXPECT_EQ(searcher.pattern(), romaji);
        searcher.replaceAll(document, document.region(), L"#");
        EXPECT_EQ(test::textOf(document), result);
    }
}

TEST_F(Migemo, TranslatesEveryFirstLetterButNothingOutsideShiftJis) {
    for (Char letter = L'a'; letter <= L'z'; ++letter)
        EXPECT_NE(MigemoPattern::create(String(1, letter), false), nullptr) << static_cast<char>(letter);
    // Hangul has no code in Shift_JIS, so no pattern can be made.
    EXPECT_EQ(MigemoPattern::create(L"한", true), nullptr);
}

TEST_F(Migemo, IsUnavailableWithALibraryThatLacksTheEntryPoints) {
    // This library loads on any Windows but exports no Migemo functions; initialize does not
    // throw, and create reports the failure with null.
    MigemoPattern::initialize("kernel32.dll", dictionaries);
    EXPECT_EQ(MigemoPattern::create(L"kanji", true), nullptr);
}

} // namespace
} // namespace tessaline::regex
