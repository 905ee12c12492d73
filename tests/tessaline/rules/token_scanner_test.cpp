/*
 * Checks the rule-driven scanner with short literal inputs and by comparing it with a second,
 * simpler scanner. Both take their rules from the same factories, so a difference in output comes
 * from the scanning and not from the rules. In the randomized test one set of reconstructors sits
 * in a live presentation that has to keep up with edits, while the other is asked afresh for the
 * partitions of each line. The styles of both must agree after each edit.
 */
#include "tessaline/rules/token_scanner.hpp"

#include "tessaline/rules/lexical_partition_presentation_reconstructor.hpp"
#include "tessaline/rules/uri_detector.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/utf16.hpp"
#include "tests/support/documents.hpp"
#include "tests/support/lexical_rules.hpp"
#include "tests/support/random_text.hpp"

#include <gtest/gtest.h>

#include <map>

namespace tessaline::rules {
namespace {

using presentation::LineStyle;
using presentation::TextStyle;
using test::TestDocument;

// tokens() prints these values as digits, so 3[if] in an expectation means KEYWORD and 4[éCHO]
// means ANY_CASE.
enum : Token::ID { NUMBER = 1, URI, KEYWORD, ANY_CASE };

std::vector<std::unique_ptr<const Rule>> makeRules() {
    std::vector<std::unique_ptr<const Rule>> rules;
    rules.push_back(std::make_unique<NumberRule>(NUMBER));
    rules.push_back(std::make_unique<URIRule>(URI, URIDetector::defaultIANAURIDetector()));
    return rules;
}

std::vector<std::unique_ptr<const WordRule>> makeWordRules() {
    std::vector<std::unique_ptr<const WordRule>> rules;
    // The doubled blank makes an empty word and "if" comes twice; the rule has to take both
    // without complaint.
    rules.push_back(std::make_unique<WordRule>(KEYWORD, L"if  else if", L' '));
    // The last argument turns off case matching: éCHO is found by this rule, while IF is not found
    // by the one above.
    rules.push_back(std::make_unique<WordRule>(ANY_CASE, L"Écho", L' ', false));
    return rules;
}

std::unique_ptr<LexicalTokenScanner> makeScanner(kernel::ContentTypeId contentType = 0) {
    auto scanner = std::make_unique<LexicalTokenScanner>(contentType);
    // The returned vector lives until the loop ends, so its rules can be moved out. They must go
    // in before parse(), as addRule() throws during a scan.
    for (auto& rule : makeRules())
        scanner->addRule(std::move(rule));
    for (auto& rule : makeWordRules())
        scanner->addWordRule(std::move(rule));
    return scanner;
}

/// The scan as the rules describe it, with every rule offered every place.
class PlainScanner final : public ITokenScanner {
public:
    explicit PlainScanner(kernel::ContentTypeId contentType) : contentType_(contentType) {}

    // Usable only after parse(), because the classifier is looked up through document_.
    const text::IdentifierClassifier& identifierSyntax() const override {
        return document_->contentTypeInformation().identifierClassifier(contentType_);
    }
    kernel::Position position() const override { return position_; }
    bool isDone() const override { return position_ >= end_; }
    // Keeps the address of the document, which must outlive the scan. A further call replaces all
    // state.
    void parse(const kernel::Document& document, const kernel::Region& region) override {
        document_ = &document;
        position_ = region.beginning();
        end_ = region.end();
    }

    // Offers the rules the rest of the line, then the word rules the identifier that starts here,
    // and steps on if neither gives a token. Returns null once the region is used up.
    std::unique_ptr<Token> nextToken() override {
        while (!isDone()) {
            // This view goes to the end of the line even if the region ends sooner, so a token may
            // reach beyond end_; only position_ is held back, not the token's region.
            const StringView rest = document_->line(position_.line).substr(position_.column);
            if (rest.empty()) {
                position_ = {position_.line + 1, 0};
                continue;
            }
            std::unique_ptr<Token> token = offer(rules_, rest);
            const std::size_t length = identifierSyntax().skipIdentifier(rest);
            // A word rule sees the whole identifier or nothing, which is why iffy does not yield
            // "if". Plain rules go first, so tel:12 becomes a URI before tel is tried as a word.
            if (token == nullptr && length != 0)
                token = offer(wordRules_, rest.substr(0, length));
            if (token != nullptr) {
                position_ = std::min(token->region.end(), end_);
                return token;
            }
            // An identifier is passed in one step so that no rule is offered its inside: the 1 of
            // x1 is no number. Otherwise one code point is passed, which is two units for U+1F600,
            // so the scan does not stop between the halves of a pair.
            position_.column += length != 0 ? length : text::utf16::encodedLength(text::utf16::decodeAt(rest));
            position_ = std::min(position_, end_);
        }
        return nullptr;
    }

private:
    // The first rule to give a token wins, so the order in the factories matters. A rule learns
    // its place only from the scanner, hence position_ must still be at the start of the text
    // offered.
    template <typename Rules>
    std::unique_ptr<Token> offer(const Rules& rules, StringView text) const {
        for (const auto& rule : rules) {
            if (auto token = rule->parse(*this, text))
                return token;
        }
        return nullptr;
    }

    kernel::ContentTypeId contentType_;
    std::vector<std::unique_ptr<const Rule>> rules_ = makeRules();
    std::vector<std::unique_ptr<const WordRule>> wordRules_ = makeWordRules();
    const kernel::Document* document_ = nullptr;
    // position_ stays at or before end_: tokens and steps are cut back to it, and the jump to the
    // next line happens only while end_ lies further on.
    kernel::Position position_, end_;
};

/// Identifiers of code may also begin with "_", those of documentation with "$" and "@".
class ContentTypes final : public kernel::IContentTypeInformationProvider {
public:
    ContentTypes() {
        code_.overrideStartCharacters(L"_", L"");
        documentation_.overrideStartCharacters(L"$@", L"");
    }

    const text::IdentifierClassifier& identifierClassifier(kernel::ContentTypeId contentType) const override {
        return contentType == test::DOCUMENTATION ? documentation_ : code_;
    }

private:
    text::IdentifierClassifier code_, documentation_;
};

using Reconstructors =
    std::map<kernel::ContentTypeId, std::unique_ptr<presentation::IPartitionPresentationReconstructor>>;

/// Reconstructors that colour code and documentation token by token, with the scanners that `make` gives.
template <typename Make>
Reconstructors makeReconstructors(const kernel::Document& document, Make make) {
    const TextStyle plain{.italic = true}, number{.bold = true}, uri{.strikeout = true};
    const LexicalPartitionPresentationReconstructor::Styles styles{
        {Token::DEFAULT_TOKEN, plain}, {NUMBER, number}, {URI, uri}, {KEYWORD, number}};
    Reconstructors result;
    for (const kernel::ContentTypeId contentType : {test::CODE, test::DOCUMENTATION})
        result[contentType] =
            std::make_unique<LexicalPartitionPresentationReconstructor>(document, make(contentType), styles);
    // These complete the map: plainLineStyle() uses at(), which throws for a content type without
    // an entry.
    for (const kernel::ContentTypeId contentType : {test::BLOCK_COMMENT, test::LINE_COMMENT, test::STRING})
        result[contentType] = std::make_unique<presentation::SingleStyledPartitionPresentationReconstructor>(uri);
    return result;
}

/// The styles of a line as its partitions give them one by one.
LineStyle plainLineStyle(const kernel::Document& document, Index line, const Reconstructors& reconstructors) {
    LineStyle result;
    const kernel::Position lineEnd(line, document.lineLength(line));
    for (kernel::Position at(line, 0); at < lineEnd;) {
        const kernel::Partition partition = document.partitioner().partition(at);
        const kernel::Position end = std::min(partition.region.end(), lineEnd);
        // A partition that ends at or before this place would leave the loop standing still, so
        // one column is stepped over.
        if (end <= at) {
            ++at.column;
            continue;
        }
        // Only the part inside this line is asked for, so a partition that spans lines is scanned
        // anew from the start of each line.
        const LineStyle part = reconstructors.at(partition.contentType)->getPresentation({at, end});
        result.array.insert(result.array.end(), part.array.begin(), part.array.end());
        at = end;
    }
    return result;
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
    // None of these may yield even a part: "1." must not give 1, nor 0xG give 0.
    for (const StringView other : {L"0x", L"0xG", L"0123", L"1.", L"1e", L"1e+", L"1ex", L"12abc", L"x1", L"1語", L"."})
        EXPECT_EQ(tokens(other), L"") << String(other);
}

TEST(LexicalTokenScanner, OffersWholeIdentifiersToWordRulesAcrossLines) {
    EXPECT_EQ(tokens(L"if iffy IF\n\n\xD83D\xDE00 éCHO tel:12 else"), L"3[if]4[éCHO]2[tel:12]3[else]");
}

TEST(LexicalTokenScanner, GivesTheLineStylesOfAScanThatOffersEveryRuleEveryPlace) {
    // Where pieces meet they can form new tokens: 12, e, - and 12 make the number 12e-12. _a, $b
    // and @c try the identifier starts that differ between code and documentation.
    const std::vector<StringView> pieces = {L"if",
                                            L"else",
                                            L"x1",
                                            L"_a",
                                            L"$b",
                                            L"@c",
                                            L"0",
                                            L"0x1F",
                                            L"12",
                                            L"0.5",
                                            L".5",
                                            L"1e+3",
                                            L"1.",
                                            L"e",
                                            L"E",
                                            L"x",
                                            L".",
                                            L"+",
                                            L"-",
                                            L" ",
                                            L" ",
                                            L"(",
                                            L")",
                                            L"\\\"",
                                            L"\"",
                                            L"/",
                                            L"*",
                                            L"/*",
                                            L"*/",
                                            L"/**",
                                            L"//",
                                            L"\\",
                                            L"ÉCHO",
                                            L"écho",
                                            L"語",
                                            L"٢٦",
                                            L"\xD83D\xDE00",
                                            L"\xD835\xDC00",
                                            L"http://a.b/c?d#e",
                                            L"tel:12",
                                            L"mailto:"};
    test::RandomText random(15);
    test::TestDocument document;
    document.setContentTypeInformation(std::make_unique<ContentTypes>());
    test::installPartitioner(document);
    presentation::Presentation presentation(document);
    auto& fast = presentation::PresentationReconstructor::install(presentation);
    for (auto& [contentType, reconstructor] : makeReconstructors(document, makeScanner))
        fast.setPartitionReconstructor(contentType, std::move(reconstructor));
    const Reconstructors plain = makeReconstructors(
        document, [](kernel::ContentTypeId contentType) { return std::make_unique<PlainScanner>(contentType); });
    // A long line among short ones, edited in its middle as well as anywhere.
    document.replace(document.region(),
                     random.text(pieces, 40) + L"\n" + random.text(pieces, 4000) + L"\n" + random.text(pieces, 40));
    for (int step = 0; step < 400; ++step) {
        String text = random.text(pieces, random.below(3));
        if (step % 2 == 0) {
            const Index line = std::min<Index>(1, document.numberOfLines() - 1);
            const kernel::Position middle(line, document.lineLength(line) / 2);
            const Index end = std::min(middle.column + random.below(3), document.lineLength(line));
            document.replace({middle, {line, end}}, text);
        } else {
            document.replace(random.smallRegion(document), text + (random.below(4) == 0 ? L"\n" : L""));
        }
        // Lines far from the edit are checked too, since a typed comment opener can change the
        // partitions of the text after it. The first difference stops the test, as later steps
        // build on the same document.
        for (Index line = 0; line < document.numberOfLines(); ++line)
            ASSERT_EQ(presentation.getLineStyle(line), plainLineStyle(document, line, plain))
                << "step " << step << ", line " << line;
    }
}

TEST(LexicalTokenScanner, RefusesBadRules) {
    EXPECT_THROW(WordRule(1, L"", L' '), std::invalid_argument);
    EXPECT_THROW(WordRule(1, L"  ", L' '), std::invalid_argument);
    EXPECT_THROW(WordRule(1, L"a", 0xD800), std::invalid_argument);

    const TestDocument document(L"a");
    const auto scanner = makeScanner();
    EXPECT_THROW(scanner->addRule(nullptr), NullPointerException);
    // From here to the end of the scan the set of rules is locked. The text yields no token, so
    // one call of nextToken() ends the scan and addRule() works again.
    scanner->parse(document, document.region());
    EXPECT_THROW(scanner->addRule(std::make_unique<NumberRule>(1)), BadScannerStateException);
    EXPECT_EQ(scanner->nextToken(), nullptr);
    EXPECT_NO_THROW(scanner->addRule(std::make_unique<NumberRule>(1)));
}

TEST(LexicalPartitionPresentationReconstructor, FillsTheGapsBetweenStyledTokensWithTheDefaultStyle) {
    // The keywords start at columns 0 and 5, the number at 10, b at 12, and the URI runs from 14
    // to 21. Bold thus lasts from 5 to 11 in the first case, over the blank at 9 as well.
    const TestDocument document(L"if a else 1 b tel:1*/ c");
    const TextStyle plain{.italic = true}, bold{.bold = true}, struck{.strikeout = true};
    const LexicalPartitionPresentationReconstructor reconstructor(
        document, makeScanner(), {{Token::DEFAULT_TOKEN, plain}, {KEYWORD, bold}, {URI, struck}});
    // The number has no style, so it goes on in that of the keyword.
    EXPECT_EQ(reconstructor.getPresentation({{0, 0}, {0, 13}}),
              (LineStyle{{{0, bold}, {2, plain}, {5, bold}, {11, plain}}}));
    // The URI runs past the region, where no segment may begin.
    EXPECT_EQ(reconstructor.getPresentation({{0, 12}, {0, 19}}), (LineStyle{{{12, plain}, {14, struck}}}));
    // A style for DEFAULT_TOKEN is required, since the gaps are filled with it.
    EXPECT_THROW(LexicalPartitionPresentationReconstructor(document, makeScanner(), {{KEYWORD, bold}}),
                 std::invalid_argument);
}

} // namespace
} // namespace tessaline::rules
