// A pattern typed in romaji that matches the Japanese text it may stand for.
#pragma once

#include "tessaline/regex/pattern.hpp"

#include <memory>

namespace tessaline::regex {

/// The Migemo library, loaded on first use, does the translation.
class MigemoPattern final : public Pattern {
public:
    /// Names the library's file and the folder of its dictionaries, both in the system code page.
    static void initialize(const char* runtimePathName, const char* dictionaryPathName);

    /// Null when the library is not available or cannot translate the text.
    static std::unique_ptr<MigemoPattern> create(StringView romaji, bool caseSensitive);

    /// From the library's translation of the romaji.
    MigemoPattern(StringView romaji, StringView translation, bool caseSensitive);
};

} // namespace tessaline::regex
