// The Migemo library with its dictionaries, which translates romaji into a regular expression.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/regex/dynamic_library.hpp"

#include <optional>
#include <string>

namespace tessaline::regex::internal {

class MigemoLibrary {
public:
    /// Throws `std::runtime_error` when the file cannot be loaded. Any other failure leaves the library unavailable.
    MigemoLibrary(const std::string& runtimePathName, std::string dictionaryPathName);
    ~MigemoLibrary();

    bool isAvailable() const;
    /// None when the library is unavailable, or Shift_JIS cannot carry the question or the answer.
    std::optional<String> query(StringView romaji);

private:
    struct Context;

    DynamicLibrary module_;
    void (*close_)(Context*);
    int (*isEnable_)(Context*);
    char* (*query_)(Context*, const char*);
    void (*release_)(Context*, char*);
    Context* handle_ = nullptr;
};

} // namespace tessaline::regex::internal
