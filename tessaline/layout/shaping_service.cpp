/*
 * Puts questions to Uniscribe whose answers hold for the whole process, keeping each in a
 * function-local static after the first call.
 */
#include "tessaline/layout/shaping_service.hpp"

#include <span>
#include <stdexcept>

namespace tessaline::layout {

ShapingServiceLibrary::SubstituteSingleGlyph ShapingServiceLibrary::substituteSingleGlyph() {
    static const rudik::win32::Library library(LoadLibraryW(L"usp10.dll"));
    // A failed load is kept too, so later calls throw without trying again.
    if (!library)
        throw std::runtime_error("Cannot open the library.");
    static const auto entryPoint =
        rudik::win32::findProcedure<SubstituteSingleGlyph>(library.get(), "ScriptSubstituteSingleGlyph");
    return entryPoint;
}

const SCRIPT_PROPERTIES& scriptProperties(int script) {
    static const auto table = [] {
        const SCRIPT_PROPERTIES** entries = nullptr;
        int count = 0;
        ScriptGetProperties(&entries, &count);
        // Views the service's own table without copying it, so nothing here frees it.
        return std::span(entries, count);
    }();
    if (script < 0 || script >= std::ssize(table))
        throw std::out_of_range("script");
    return *table[script];
}

bool shapingServiceHandlesVariationSequences() {
    static const bool handles = [] {
        constexpr int MAXIMUM_ITEMS = 4;
        SCRIPT_ITEM items[MAXIMUM_ITEMS + 1];
        int count = 0;
        // U+82A6 and the surrogate pair for U+E0100 make 3 code units; a count of 1 means the
        // selector stayed with its base.
        return SUCCEEDED(ScriptItemize(L"\x82A6\xDB40\xDD00", 3, MAXIMUM_ITEMS, nullptr, nullptr, items, &count)) &&
               count == 1;
    }();
    return handles;
}

} // namespace tessaline::layout
