/*
 * Wraps the POSIX loader: the constructor opens the library, lookups go through its handle, and
 * the destructor closes it.
 */
#include "tessaline/regex/dynamic_library.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace tessaline::regex::internal {

// `RTLD_NOW` binds all functions here, so an unresolved one fails now and not in a later call.
DynamicLibrary::DynamicLibrary(const char* pathName) : module_(dlopen(pathName, RTLD_NOW)) {
    if (module_ == nullptr)
        throw std::runtime_error("Cannot open the library.");
}

DynamicLibrary::~DynamicLibrary() {
    dlclose(module_);
}

DynamicLibrary::EntryPoint DynamicLibrary::findEntryPoint(const char* name) const noexcept {
    return reinterpret_cast<EntryPoint>(dlsym(module_, name));
}

} // namespace tessaline::regex::internal
