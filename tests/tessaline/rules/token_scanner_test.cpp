#include "tessaline/rules/token_scanner.hpp"

#include "tessaline/rules/lexical_partition_presentation_reconstructor.hpp"
#include "tessaline/rules/uri_detector.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

namespace tessaline::rules {
namespace {

using presentation::LineStyle;
using presentation::TextStyle;
using test::TestDocument;

enum : Token::ID { NUMBER = 1, URI, KEYWORD, ANY_CASE };

std::unique_ptr<LexicalTokenScanner> makeScanner() {
    auto scanner = std::make_unique<LexicalTokenScanner>(0);
    scanner->addRule(std::make_unique<NumberRule>(NUMBER));
    scanner->addRule(std::make_unique<URIRule>(URI, URIDetector::defaultIANAURIDetector()));
    scanner->addWordRule(std::make_unique<WordRule>(KEYWORD, L"if  else if", L' '));
    scanner->addWordRule(std::make_unique<WordRule>(ANY_CASE, L"Écho", L' ', false));
    return scanner;
}

/// Each token as its identifier and its text in brackets.
String tokens(StringView text) {
    const TestDocument document(text);
    const auto scanner = makeScanner();
    scanner->parse(document, document.region());
    String result;
    while (const auto token = scanner->nextToken())
        result += std::to_wstring(token->id) + L"[" + kernel::regionText(document, token->region) + L"]";
    EXPECT_TRUE(scanner->isDone());
    return result;
}

TEST(LexicalTokenScanner, RecognisesWholeNumbersOnly) {
    for (const String number : {L"0", L"42", L"0x1F", L"0Xa", L".5", L"0.25", L"1.5e-3", L"2E10"})
        EXPECT_EQ(tokens(L"(" + number + L")"), L"1[" + number + L"]");
    for (const StringView other : {L"0x", L"0xG", L"0123", L"1.", L"1e", L"1e+", L"1ex", L"12abc", L"x1", L"1語", L"."})
        EXPECT_EQ(tokens(other), L"") << String(other);
}

TEST(LexicalTokenScanner, OffersWholeIdentifiersToWordRulesAcrossLines) {
    EXPECT_EQ(tokens(L"if iffy IF\n\n\xD83D\xDE00 éCHO tel:12 else"), L"3[if]4[éCHO]2[tel:12]3[else]");
}

TEST(LexicalTokenScanner, RefusesBadRules) {
    EXPECT_THROW(WordRule(1, L"", L' '), std::invalid_argument);
    EXPECT_THROW(WordRule(1, L"  ", L' '), std::invalid_argument);
    EXPECT_THROW(WordRule(1, L"a", 0xD800), std::invalid_argument);

    const TestDocument document(L"a");
    const auto scanner = makeScanner();
    EXPECT_THROW(scanner->addRule(nullptr), NullPointerException);
    scanner->parse(document, document.region());
    EXPECT_THROW(scanner->addRule(std::make_unique<NumberRule>(1)), BadScannerStateException);
    EXPECT_EQ(scanner->nextToken(), nullptr);
    EXPECT_NO_THROW(scanner->addRule(std::make_unique<NumberRule>(1)));
}

TEST(LexicalPartitionPresentationReconstructor, FillsTheGapsBetweenStyledTokensWithTheDefaultStyle) {
    const TestDocument document(L"if a else 1 b tel:1*/ c");
    const TextStyle plain{.italic = true}, bold{.bold = true}, struck{.strikeout = true};
    const LexicalPartitionPresentationReconstructor reconstructor(
        document, makeScanner(), {{Token::DEFAULT_TOKEN, plain}, {KEYWORD, bold}, {URI, struck}});
    // The number has no style, so it goes on in that of the keyword.
    EXPECT_EQ(reconstructor.getPresentation({{0, 0}, {0, 13}}),
              (LineStyle{{{0, bold}, {2, plain}, {5, bold}, {11, plain}}}));
    // The URI runs past the region, where no segment may begin.
    EXPECT_EQ(reconstructor.getPresentation({{0, 12}, {0, 19}}), (LineStyle{{{12, plain}, {14, struck}}}));
    EXPECT_THROW(LexicalPartitionPresentationReconstructor(document, makeScanner(), {{KEYWORD, bold}}),
                 std::invalid_argument);
}

} // namespace
} // namespace tessaline::rules
