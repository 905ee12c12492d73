// Opening a file by name, in the one form that this layer needs.
#pragma once

#include "rudik/win32/handles.hpp"

namespace tessaline::kernel::fileio {

using FileHandle = rudik::win32::KernelHandle;

/// The share mode that lets nobody else open the file.
inline constexpr DWORD SHARE_NOTHING = 0;

/// Empty on failure, with the reason in the thread's last error.
inline FileHandle openFile(const wchar_t* name, DWORD access, DWORD sharing, DWORD disposition = OPEN_EXISTING,
                           DWORD flags = FILE_ATTRIBUTE_NORMAL) noexcept {
    return FileHandle(
        rudik::win32::nullIfInvalid(CreateFileW(name, access, sharing, nullptr, disposition, flags, nullptr)));
}

} // namespace tessaline::kernel::fileio
