// The system's own text for an error code.
#pragma once

#include "rudik/win32/windows.hpp"

#include <string>

namespace rudik::win32 {

/// Takes a Win32 error code or an `HRESULT`; empty when the system has no text for it.
inline std::string systemMessage(DWORD code) {
    char text[1024];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return {text, length};
}

} // namespace rudik::win32
