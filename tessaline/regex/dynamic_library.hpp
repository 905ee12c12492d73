// A library that is loaded at run time, for as long as the object lives.
#pragma once

namespace tessaline::regex::internal {

class DynamicLibrary {
public:
    /// Throws `std::runtime_error` when the library cannot be loaded.
    explicit DynamicLibrary(const char* pathName);
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    /// Null when the library has no such entry point.
    template <typename Function>
    Function* find(const char* name) const noexcept {
        return reinterpret_cast<Function*>(findEntryPoint(name));
    }

private:
    using EntryPoint = void (*)();

    EntryPoint findEntryPoint(const char* name) const noexcept;

    void* module_;
};

} // namespace tessaline::regex::internal
