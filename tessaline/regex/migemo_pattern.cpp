/*
 * Keeps one library setup for the whole program and turns romaji into patterns through it.
 * Initialization only stores the two names; the first creation after it loads the library, which
 * later creations share. Without a translation, creation yields null.
 */
#include "tessaline/regex/migemo_pattern.hpp"

#include "tessaline/regex/migemo_library.hpp"

namespace tessaline::regex {

namespace {

struct Installation {
    /// Null while the library is not configured or cannot be loaded; a failed load is tried again next time.
    internal::MigemoLibrary* library() {
        if (!loaded && !runtimePathName.empty() && !dictionaryPathName.empty()) {
            try {
                loaded.emplace(runtimePathName, dictionaryPathName);
            } catch (const std::runtime_error&) {
                return nullptr;
            }
        }
        // A library that loaded but is unavailable stays here too: its query gives none, and only
        // a new initialization replaces it.
        return loaded ? &*loaded : nullptr;
    }

    std::string runtimePathName, dictionaryPathName;
    std::optional<internal::MigemoLibrary> loaded;
};

Installation& installation() {
    static Installation instance;
    return instance;
}

} // namespace

MigemoPattern::MigemoPattern(StringView romaji, StringView translation, bool caseSensitive)
    : Pattern(romaji, translation, caseSensitive ? 0u : CASE_INSENSITIVE) {}

void MigemoPattern::initialize(const char* runtimePathName, const char* dictionaryPathName) {
    if (runtimePathName == nullptr)
        throw std::invalid_argument("runtimePathName");
    if (dictionaryPathName == nullptr)
        throw std::invalid_argument("dictionaryPathName");
    // Both names are checked first, so a null argument leaves the former setup intact. Dropping
    // the loaded library makes the next creation load from the new names.
    installation().loaded.reset();
    installation().runtimePathName = runtimePathName;
    installation().dictionaryPathName = dictionaryPathName;
}

std::unique_ptr<MigemoPattern> MigemoPattern::create(StringView romaji, bool caseSensitive) {
    internal::MigemoLibrary* const library = installation().library();
    const std::optional<String> translation = library != nullptr ? library->query(romaji) : std::nullopt;
    return translation ? std::make_unique<MigemoPattern>(romaji, *translation, caseSensitive) : nullptr;
}

} // namespace tessaline::regex
