/*
 * Opens a link with ShellExecuteW: either the URI itself, or the program registered for http links
 * with the quoted URI as its argument. The choice is left to chooseLinkOpening, which calls
 * webBrowser only when it needs a browser; a refused link gives a beep.
 */
#include "tessaline/presentation/shell.hpp"

#include "rudik/win32/windows.hpp"

#include <shellapi.h>
#include <shlwapi.h>

#include <cwchar>

namespace tessaline::presentation::internal {
namespace {

/// `ASSOCF_IS_PROTOCOL`, which the headers declare from Windows 8 on: the user's own choice of program counts.
constexpr ASSOCF BY_PROTOCOL = 0x1000;

/// The program that opens `http` links.
std::optional<String> webBrowser() {
    constexpr ASSOCF FLAGS = BY_PROTOCOL | ASSOCF_NOTRUNCATE;
    DWORD size = 0;
    // Without a buffer, success is S_FALSE, with the needed length in size, terminating null
    // included.
    if (AssocQueryStringW(FLAGS, ASSOCSTR_EXECUTABLE, L"http", L"open", nullptr, &size) != S_FALSE || size == 0)
        return std::nullopt;
    String program(size, L'\0');
    if (FAILED(AssocQueryStringW(FLAGS, ASSOCSTR_EXECUTABLE, L"http", L"open", program.data(), &size)))
        return std::nullopt;
    // The terminating null was counted in the buffer, but must not stay in the string.
    program.resize(std::wcslen(program.c_str()));
    return program;
}

} // namespace

void openUri(const String& uri) {
    const std::optional<LinkOpening> opening = chooseLinkOpening(uri, webBrowser);
    if (!opening)
        MessageBeep(MB_OK);
    else if (opening->program.empty())
        ShellExecuteW(nullptr, nullptr, uri.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    else
        ShellExecuteW(nullptr, L"open", opening->program.c_str(), opening->parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

} // namespace tessaline::presentation::internal
