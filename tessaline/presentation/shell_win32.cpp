#include "tessaline/presentation/shell.hpp"

#include "rudik/win32/windows.hpp"

#include <shellapi.h>

namespace tessaline::presentation::internal {

void openUri(const String& uri) {
    ShellExecuteW(nullptr, nullptr, uri.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace tessaline::presentation::internal
