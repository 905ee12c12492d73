// Holders of the handles that need no operations of their own.
#pragma once

#include "rudik/win32/object.hpp"

namespace rudik::win32 {

/// A file, a file mapping, a mutex or any other kernel object.
using KernelHandle = Object<HANDLE, CloseHandle>;
/// A search begun by `FindFirstFileW`.
using FindHandle = Object<HANDLE, FindClose>;
/// The address that `MapViewOfFile` answered.
using MappedView = Object<void*, UnmapViewOfFile>;
using GlobalMemory = Object<HGLOBAL, GlobalFree>;
using Library = Object<HMODULE, FreeLibrary>;
using RegistryKey = Object<HKEY, RegCloseKey>;
using Icon = Object<HICON, DestroyIcon>;
using Cursor = Object<HICON, DestroyCursor, HCURSOR>;

/// For the calls that fail with `INVALID_HANDLE_VALUE`: `KernelHandle file(nullIfInvalid(CreateFileW(...)))`.
inline HANDLE nullIfInvalid(HANDLE handle) noexcept {
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

/// Opens a key for reading; empty when that fails.
inline RegistryKey openRegistryKey(HKEY parent, const wchar_t* path) noexcept {
    HKEY key = nullptr;
    return RegistryKey(RegOpenKeyExW(parent, path, 0, KEY_READ, &key) == ERROR_SUCCESS ? key : nullptr);
}

/// The function that a module exports under `name`, as the function pointer type `Pointer`; null when there is none.
template <typename Pointer>
Pointer findProcedure(HMODULE module, const char* name) noexcept {
    return module ? reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

} // namespace rudik::win32
