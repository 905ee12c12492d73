// The presentation's one call to the operating system, and the choice of what that call starts.
#pragma once

#include "tessaline/common/types.hpp"

#include <functional>
#include <optional>

namespace tessaline::presentation::internal {

/// What following a link starts: the shell with the URI when `program` is empty, else `program` with `parameters`.
struct LinkOpening {
    bool operator==(const LinkOpening&) const = default;

    String program, parameters;
};

/// The program that the system opens web pages with; nothing when there is none.
using WebBrowserLookup = std::function<std::optional<String>()>;

/// How to follow a link to `uri`, or nothing when it must not be followed. The shell would run a program that a
/// `file:` URI names, so such a URI goes to the web browser, which only shows what it points to.
std::optional<LinkOpening> chooseLinkOpening(StringView uri, const WebBrowserLookup& findWebBrowser);

/// Follows a link to `uri` as `chooseLinkOpening` says, and beeps when it must not. A failure is not reported.
void openUri(const String& uri);

} // namespace tessaline::presentation::internal
