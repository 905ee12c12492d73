/*
 * Pins down where a URI begins and ends in running text, first with the default detector and then
 * with one whose accepted schemes are changed.
 */
#include "tessaline/rules/uri_detector.hpp"

#include <gtest/gtest.h>

namespace tessaline::rules {
namespace {

// No match comes back as an empty string.
String firstUri(const URIDetector& detector, StringView text) {
    return String(detector.search(text).value_or(L""));
}

TEST(URIDetector, FollowsTheGrammarToTheEndOfAUri) {
    const URIDetector& detector = *URIDetector::defaultIANAURIDetector();
    // Neither angle bracket can belong to a URI, so the match has to fill the space between them
    // exactly.
    for (const String uri : {L"urn:a:b?q#f", L"http://me:pw@example.org:8080/a/%7Eb;c?d=/e?#f", L"tel:",
                             L"file:///c:/a", L"http://[v1F.a:b]/c", L"http://10.0.0.1.example.org/a",
                             L"http://例え.jp/\xD842\xDFB7", L"tel:1?\uE000", L"prospero:/a"})
        EXPECT_EQ(firstUri(detector, L"<" + uri + L"> b"), uri);

    // A URI is cut where the grammar stops: % needs two hex digits, a port takes only digits, and
    // U+E000 may stand in a query but not in a path.
    const std::pair<StringView, StringView> cases[] = {{L"tel:/", L"tel:"},
                                                       {L"http://", L"http:"},
                                                       {L"tel:1%2", L"tel:1"},
                                                       {L"tel:1\uE000", L"tel:1"},
                                                       {L"http://a:80x", L"http://a:80"},
                                                       {L"http://[::1]/", L"http://"},
                                                       {L"x: y:: 1tel:2", L"tel:2"},
                                                       {L"hotel:1", L""},
                                                       {L"URN:a", L""},
                                                       {L"", L""}};
    for (const auto& [text, uri] : cases)
        EXPECT_EQ(firstUri(detector, text), uri);
}

TEST(URIDetector, AcceptsTheSchemesItIsGiven) {
    URIDetector detector;
    EXPECT_EQ(detector.detect(L"any+thing:a b"), 11u);
    EXPECT_EQ(detector.detect(L" any:a"), 0u);
    detector.setSchemes(L"Ab||abc|Ab", L'|', true);
    // Refused lists leave the earlier schemes in force: x:1 is still passed over below, as is
    // abcd:2, whose scheme only begins with abc.
    EXPECT_THROW(detector.setSchemes(L"x|1y", L'|'), std::invalid_argument);
    EXPECT_THROW(detector.setSchemes(L"|", L'|'), std::invalid_argument);
    EXPECT_EQ(firstUri(detector, L"x:1 abcd:2 aBC:3"), L"aBC:3");
}

} // namespace
} // namespace tessaline::rules
