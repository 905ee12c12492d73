/*
 * Measures the URI at the start of a text by descending through the grammar by hand. The
 * productions after the scheme take an offset and answer the offset where they end; getting the
 * same offset back means that nothing was consumed, so optional parts can be chained without a
 * failure value. `detect` checks the scheme before `afterScheme` reads the rest, and `search` runs
 * `detect` on one candidate start for each colon it visits.
 */
#include "tessaline/rules/uri_detector.hpp"

#include "tessaline/rules/ascii.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <stdexcept>

namespace tessaline::rules {

namespace {

using namespace ascii;

constexpr StringView IANA_SCHEMES =
    L"aaa|aaas|acap|cap|cid|crid|data|dav|dict|dns|fax|file|ftp|go|gopher|h323|http|https|icap|im|imap|info|ipp|iris|"
    L"iris.beep|iris.xpc|iris.xpcs|iris.lwz|ldap|mailto|mid|modem|msrp|msrps|mtqp|mupdate|news|nfs|nntp|"
    L"opaquelocktoken|pop|pres|rtsp|service|shttp|sip|sips|snmp|soap.beep|soap.beeps|tag|tel|telnet|tftp|thismessage|"
    L"tip|tv|urn|vemmi|xmlrpc.beep|xmlrpc.beeps|xmpp|z39.50r|afs|dtn|iax2|mailserver|pack|tn3270|prospero|wais";

// The names below are those of the grammar in RFC 3987. Each production answers where it ends.

bool isOneOf(CodePoint c, StringView units) {
    // Without the bound, the cast to one UTF-16 unit could turn a supplementary code point into an
    // ASCII one: U+1002B would pass as `+`.
    return c < 0x80 && units.find(static_cast<Char>(c)) != StringView::npos;
}

bool isSchemeCharacter(CodePoint c) {
    return isLetter(c) || isDigit(c) || isOneOf(c, L"+-.");
}

bool isUnreservedOrSubDelim(CodePoint c) {
    return isLetter(c) || isDigit(c) || isOneOf(c, L"-._~!$&'()*+,;=");
}

bool isUcschar(CodePoint c) {
    // The mask drops the last two code points of each supplementary plane, which are
    // noncharacters: U+1FFFE gives 0xFFFE and fails.
    return (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF) ||
           (c >= 0x10000 && c <= 0xEFFFF && (c & 0xFFFF) < 0xFFFE);
}

bool isIprivate(CodePoint c) {
    return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && (c & 0xFFFF) < 0xFFFE);
}

bool inUserinfo(CodePoint c) {
    return isUnreservedOrSubDelim(c) || c == ':';
}

bool inRegName(CodePoint c) {
    return isUnreservedOrSubDelim(c) || isUcschar(c);
}

bool inPath(CodePoint c) {
    return inRegName(c) || isOneOf(c, L":@/");
}

bool inFragment(CodePoint c) {
    return inPath(c) || c == '?';
}

bool inQuery(CodePoint c) {
    return inFragment(c) || isIprivate(c);
}

/// A run of percent-encoded octets and of the code points that pass a test.
std::size_t run(StringView text, std::size_t at, bool (*test)(CodePoint)) {
    while (at < text.size()) {
        const CodePoint c = text::utf16::decodeAt(text, at);
        // A percent sign counts only with two hex digits after it, so `%4` at the end of the text
        // stops the run before the `%`.
        if (test(c))
            at += text::utf16::encodedLength(c);
        else if (c == '%' && text.size() - at >= 3 && isHexDigit(text[at + 1]) && isHexDigit(text[at + 2]))
            at += 3;
        else
            break;
    }
    return at;
}

std::size_t scheme(StringView text) {
    return !text.empty() && isLetter(text[0]) ? skip(text, 1, isSchemeCharacter) : 0;
}

/// Only the IPvFuture form is known.
std::size_t ipLiteral(StringView text, std::size_t at) {
    if (!text.substr(at).starts_with(L"[v"))
        return at;
    const std::size_t dot = skip(text, at + 2, isHexDigit);
    // Both sides of the dot need at least one character: `[v1.a]` is taken whole, while `[v.a]`
    // and `[v1.]` answer `at`.
    if (dot == at + 2 || !hasAt(text, dot, L"."))
        return at;
    const std::size_t bracket = skip(text, dot + 1, inUserinfo);
    return bracket > dot + 1 && hasAt(text, bracket, L"]") ? bracket + 1 : at;
}

std::size_t authority(StringView text, std::size_t at) {
    // User information counts only if an `@` follows the run. In `a:80` the run passes the colon
    // but meets no `@`, so the same text is read again as host `a` and a port.
    if (const std::size_t userinfo = run(text, at, inUserinfo); hasAt(text, userinfo, L"@"))
        at = userinfo + 1;
    // Every IPv4 address is also a registered name, and may be only the beginning of one.
    const std::size_t host = std::max(ipLiteral(text, at), run(text, at, inRegName));
    // The port's digits may be missing: `a:` ends after its colon.
    return hasAt(text, host, L":") ? skip(text, host + 1, isDigit) : host;
}

std::size_t hierPart(StringView text, std::size_t at) {
    // A bare `//` is too short for this branch and falls through to the path test, which refuses
    // it.
    if (text.size() - at >= 3 && text.substr(at).starts_with(L"//")) {
        at = authority(text, at + 2);
        return hasAt(text, at, L"/") ? run(text, at, inPath) : at;
    }
    // Without an authority, the first segment must not be empty.
    const std::size_t segment = hasAt(text, at, L"/") ? at + 1 : at;
    const std::size_t end = run(text, segment, inPath);
    return end == segment || text[segment] == L'/' ? at : end;
}

std::size_t afterScheme(StringView text, std::size_t colon) {
    std::size_t at = hierPart(text, colon + 1);
    if (hasAt(text, at, L"?"))
        at = run(text, at + 1, inQuery);
    return hasAt(text, at, L"#") ? run(text, at + 1, inFragment) : at;
}

} // namespace

std::shared_ptr<const URIDetector> URIDetector::defaultIANAURIDetector() {
    static const std::shared_ptr<const URIDetector> instance = [] {
        auto detector = std::make_shared<URIDetector>();
        detector->setSchemes(IANA_SCHEMES, L'|');
        return detector;
    }();
    return instance;
}

std::size_t URIDetector::detect(StringView text) const {
    // Cutting the text to the longest listed name bounds the scan. If that length is 3, `http:`
    // yields 3, where the unit is `p` and not a colon, so the answer is 0.
    const std::size_t colon = scheme(schemes_ ? text.substr(0, schemes_->maxLength()) : text);
    if (colon == 0 || !hasAt(text, colon, L":") || (schemes_ && !schemes_->contains(text.substr(0, colon))))
        return 0;
    return afterScheme(text, colon);
}

std::optional<StringView> URIDetector::search(StringView text) const {
    for (std::size_t colon = text.find(L':'); colon != StringView::npos; colon = text.find(L':', colon + 1)) {
        // Only the longest scheme before the colon counts, so that "hotel:" does not hold "tel:".
        std::size_t start = colon;
        while (start > 0 && isSchemeCharacter(text[start - 1]))
            --start;
        // A scheme begins with a letter, so other leading characters are dropped: in `1+tel:5` the
        // candidate starts at `t`.
        while (start < colon && !isLetter(text[start]))
            ++start;
        if (const std::size_t length = detect(text.substr(start)); length != 0)
            return text.substr(start, length);
    }
    return std::nullopt;
}

void URIDetector::setSchemes(const std::set<String>& schemes, bool caseInsensitive) {
    const auto isScheme = [](StringView name) { return !name.empty() && scheme(name) == name.size(); };
    if (schemes.empty() || !std::ranges::all_of(schemes, isScheme))
        throw std::invalid_argument("schemes");
    schemes_ = WordSet({schemes.begin(), schemes.end()}, !caseInsensitive);
}

void URIDetector::setSchemes(StringView schemes, Char separator, bool caseInsensitive) {
    std::set<String> names;
    // Empty pieces are dropped, so a text of separators alone gives no names and the call below
    // throws.
    for (const StringView name : WordSet::split(schemes, separator))
        names.emplace(name);
    setSchemes(names, caseInsensitive);
}

} // namespace tessaline::rules
