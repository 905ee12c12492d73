/*
 * Checks which hyperlinks a presentation reports for a line, how the cache behind them behaves,
 * and how a program is chosen to open a link. A composite detector works by content type, so URIs
 * turn up in block comments and not in code, while a detector with a fixed answer counts its calls
 * and so shows whether the cache replied. Random edits compare the presentation's answers with
 * those of a fresh cache. The last test calls chooseLinkOpening directly and opens nothing.
 */
#include "tessaline/presentation/hyperlink_detectors.hpp"

#include "tessaline/presentation/presentation.hpp"
#include "tessaline/presentation/shell.hpp"
#include "tessaline/rules/uri_detector.hpp"
#include "tests/support/documents.hpp"
#include "tests/support/lexical_rules.hpp"
#include "tests/support/random_text.hpp"

#include <gtest/gtest.h>

namespace tessaline::presentation::internal {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// LinkOpening.
void PrintTo(const LinkOpening& opening, std::ostream* out) {
    *out << testing::PrintToString(opening.program) << " " << testing::PrintToString(opening.parameters);
}

} // namespace tessaline::presentation::internal

namespace tessaline::presentation::hyperlink {
namespace {

using namespace test;

/// Finds URIs in block comments only.
std::shared_ptr<IHyperlinkDetector> commentDetector() {
    auto detector = std::make_shared<CompositeHyperlinkDetector>();
    detector->setDetector(BLOCK_COMMENT,
                          std::make_unique<URIHyperlinkDetector>(rules::URIDetector::defaultIANAURIDetector()));
    return detector;
}

// Writes each link as its column range, its URI and a semicolon, such as "21-26 tel:2;". The
// static_cast relies on the detectors used here making URIHyperlink objects and no other kind.
String describe(const Hyperlinks& hyperlinks) {
    String result;
    for (const auto& hyperlink : hyperlinks) {
        result += std::to_wstring(hyperlink->region().beginning) + L"-" + std::to_wstring(hyperlink->region().end) +
                  L" " + static_cast<const URIHyperlink&>(*hyperlink).uri() + L";";
    }
    return result;
}

/// Gives the same answer, or none, to every question, and counts them.
struct FixedDetector : IHyperlinkDetector {
    std::unique_ptr<IHyperlink> nextHyperlink(const kernel::Document&, Index, ColumnRange) const override {
        ++calls;
        return answer ? std::make_unique<URIHyperlink>(*answer, L"a:") : nullptr;
    }

    std::optional<ColumnRange> answer;
    mutable int calls = 0;
};

TEST(Hyperlinks, AreFoundInThePartitionsThatHaveADetector) {
    TestDocument document(L"tel:1 /* urn:a:b?q#f tel:2 */ tel:3 /* tel:4");
    installPartitioner(document);
    Presentation presentation(document);
    EXPECT_TRUE(presentation.getHyperlinks(0).empty());
    presentation.setHyperlinkDetector(commentDetector());
    // The comments begin at columns 6 and 36, so tel:1 at 0 and tel:3 at 30 are code and are left
    // out. The second comment is never closed and still counts.
    EXPECT_EQ(describe(presentation.getHyperlinks(0)), L"9-20 urn:a:b?q#f;21-26 tel:2;39-44 tel:4;");
    EXPECT_EQ(presentation.getHyperlinks(0)[1]->getTipText(), L"\u202Atel:2\u202C\nCTRL + click to follow the link.");
    EXPECT_THROW(presentation.getHyperlinks(1), kernel::BadPositionException);

    document.setPartitioner(nullptr);
    EXPECT_TRUE(presentation.getHyperlinks(0).empty());
}

TEST(Hyperlinks, TheCacheKeepsRecentLinesAndFollowsThemThroughEdits) {
    String text;
    for (int line = 0; line < 300; ++line)
        text += L"ab\n";
    TestDocument document(text);
    Presentation presentation(document);
    const auto detector = std::make_shared<FixedDetector>();
    presentation.setHyperlinkDetector(detector);
    // Asking also stores the line and makes it the most recent one, so each call affects the later
    // ones. The detector's empty answer is cached like any other.
    const auto isCached = [&](Index line) {
        detector->calls = 0;
        presentation.getHyperlinks(line);
        return detector->calls == 0;
    };
    for (Index line = 0; line < 256; ++line)
        ASSERT_FALSE(isCached(line));
    EXPECT_TRUE(isCached(0));
    EXPECT_FALSE(isCached(256));
    EXPECT_TRUE(isCached(0));
    EXPECT_FALSE(isCached(1));

    kernel::insert(document, {5, 1}, L"\n");
    EXPECT_TRUE(isCached(257));
    EXPECT_FALSE(isCached(5));
    presentation.setHyperlinkDetector(detector);
    EXPECT_FALSE(isCached(5));
}

TEST(Hyperlinks, TheCacheAlwaysAnswersWhatTheDetectorWouldAnswerNow) {
    // The expected answer comes from a HyperlinkCache made anew for each line, which has nothing
    // stored. ASSERT_EQ leaves only the check function, so the loop below tests HasFailure itself.
    struct Checker : kernel::IDocumentListener {
        void beforeChange(const kernel::Document&) override {}
        void afterChange(const kernel::Document& document, const kernel::DocumentEdit&) override { check(document); }
        void check(const kernel::Document& document) {
            for (Index line = 0; line < document.numberOfLines(); ++line) {
                ASSERT_EQ(describe(presentation->getHyperlinks(line)),
                          describe(HyperlinkCache().get(document, line, *detector)));
            }
        }

        Presentation* presentation;
        std::shared_ptr<IHyperlinkDetector> detector = commentDetector();
    } checker;
    TestDocument document;
    installPartitioner(document);
    Presentation presentation(document);
    presentation.setHyperlinkDetector(checker.detector);
    // Has to be set before the listener is added, since afterChange goes through this pointer.
    checker.presentation = &presentation;
    // Also asks in the middle of each edit, as a repaint may.
    document.addEarlyListener(checker);

    RandomText random(2);
    for (int step = 0; step < 1000 && !HasFailure(); ++step) {
        if (random.below(60) == 0)
            document.resetContent();
        // A comment mark put into one line can change the content type of lines below whose text
        // stays the same, so their cached links have to change too.
        document.replace(random.smallRegion(document),
                         random.text({L" tel:1", L" tv:2", L"/* ", L"*/", L"\n", L"\n"}, random.below(7)));
        checker.check(document);
    }
}

TEST(Hyperlinks, DetectionEndsWhateverTheDetectorAnswers) {
    TestDocument document(L"abc");
    Presentation presentation(document);
    const auto detector = std::make_shared<FixedDetector>();
    // The detector ignores the range it is asked about. An empty range would never move the search
    // forward and yields no link; {0, 1} comes back behind the place already reached and is taken
    // once.
    for (const auto& [answer, expected] : {std::pair(ColumnRange{1, 1}, L""), {ColumnRange{0, 1}, L"0-1 a:;"}}) {
        detector->answer = answer;
        // Set again in each round so that the links cached for the previous answer are dropped.
        presentation.setHyperlinkDetector(detector);
        EXPECT_EQ(describe(presentation.getHyperlinks(0)), expected);
    }
}

TEST(Hyperlinks, AFileIsShownByTheWebBrowserAndNeverRun) {
    using internal::LinkOpening;
    const String browser = L"C:\\Browser\\browser.exe";
    const struct {
        const wchar_t* uri;
        std::optional<String> browser;
        std::optional<LinkOpening> expected;
    } cases[] = {
        {L"http://example.com/a?b#c", browser, LinkOpening{}},
        {L"mailto:someone@example.com", std::nullopt, LinkOpening{}},
        {L"files:///C:/a.exe", std::nullopt, LinkOpening{}},
        {L"file:///C:/Windows/System32/calc.exe", browser,
         LinkOpening{browser, L"\"file:///C:/Windows/System32/calc.exe\""}},
        {L"FILE://host/share/tool.exe", browser, LinkOpening{browser, L"\"FILE://host/share/tool.exe\""}},
        {L"File:", browser, LinkOpening{browser, L"\"File:\""}},
        {L"file:///C:/Windows/System32/calc.exe", std::nullopt, std::nullopt},
        {L"file:///C:/Windows/System32/calc.exe", L"", std::nullopt},
        {L"file:///a\" --flag", browser, std::nullopt},
        {L"file:///a\\", browser, std::nullopt},
    };
    for (const auto& [uri, found, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(String(uri)));
        int lookups = 0;
        const auto lookUp = [&] {
            ++lookups;
            return found;
        };
        // An empty LinkOpening leaves the choice of program open, and nullopt refuses the link.
        // Schemes are compared whole and in any case, so "files:" is no file link but "FILE:" is.
        // A quote inside the URI, or a backslash before the closing quote, would break the quoted
        // parameter, so both are refused.
        EXPECT_EQ(internal::chooseLinkOpening(uri, lookUp), expected);
        // The browser is looked up at most once, and not at all for a link that needs no
        // particular program.
        EXPECT_LE(lookups, expected && expected->program.empty() ? 0 : 1);
    }
}

} // namespace
} // namespace tessaline::presentation::hyperlink
