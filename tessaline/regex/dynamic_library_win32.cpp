/*
 * Does the same through the Windows loader, whose module handle lives from the constructor to the
 * destructor.
 */
#include "tessaline/regex/dynamic_library.hpp"

#include "rudik/win32/windows.hpp"

#include <stdexcept>

namespace tessaline::regex::internal {

DynamicLibrary::DynamicLibrary(const char* pathName) : module_(LoadLibraryA(pathName)) {
    if (module_ == nullptr)
        throw std::runtime_error("Cannot open the library.");
}

DynamicLibrary::~DynamicLibrary() {
    // The class keeps the handle as `void*`, so that its header needs no Windows types; hence the
    // cast.
    FreeLibrary(static_cast<HMODULE>(module_));
}

DynamicLibrary::EntryPoint DynamicLibrary::findEntryPoint(const char* name) const noexcept {
    return reinterpret_cast<EntryPoint>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

} // namespace tessaline::regex::internal
