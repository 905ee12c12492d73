#include "tessaline/presentation/shell.hpp"

#include <algorithm>

namespace tessaline::presentation::internal {
namespace {

bool hasScheme(StringView uri, StringView scheme) {
    const auto lower = [](Char c) { return c >= L'A' && c <= L'Z' ? static_cast<Char>(c - L'A' + L'a') : c; };
    return uri.size() > scheme.size() && uri[scheme.size()] == L':' &&
           std::ranges::equal(uri.substr(0, scheme.size()), scheme, {}, lower);
}

/// Whether `uri` stays one quoted argument on a command line, whose reader gives a quote or backslash a meaning.
bool isQuotable(StringView uri) {
    return std::ranges::none_of(uri, [](Char c) { return c <= L' ' || c == L'"' || c == L'\\' || c == 0x7F; });
}

} // namespace

std::optional<LinkOpening> chooseLinkOpening(StringView uri, const WebBrowserLookup& findWebBrowser) {
    if (!hasScheme(uri, L"file"))
        return LinkOpening{};
    if (!isQuotable(uri))
        return std::nullopt;
    std::optional<String> browser = findWebBrowser();
    if (!browser || browser->empty())
        return std::nullopt;
    return LinkOpening{std::move(*browser), L"\"" + String(uri) + L"\""};
}

} // namespace tessaline::presentation::internal
