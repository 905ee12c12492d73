// The process-wide side of Uniscribe, the system's shaping service.
#pragma once

#include "rudik/win32/handles.hpp"
#include "rudik/win32/windows.hpp"

#include <usp10.h>

namespace tessaline::layout {

/// Gives the entry point that not every version of the shaping service has.
class ShapingServiceLibrary {
public:
    using SubstituteSingleGlyph = decltype(&ScriptSubstituteSingleGlyph);

    /// Null when the library lacks it.
    static SubstituteSingleGlyph substituteSingleGlyph();
};

/// `script` is the shaping service's own number, as in `SCRIPT_ANALYSIS::eScript`.
const SCRIPT_PROPERTIES& scriptProperties(int script);

/// Whether the shaping service keeps a Han character and its variation selector in one item, and so handles them.
bool shapingServiceHandlesVariationSequences();

/// Packs up to four characters, the first into the lowest byte.
constexpr OPENTYPE_TAG makeOpenTypeTag(const char* name) {
    OPENTYPE_TAG tag = 0;
    for (int i = 0; i < 4 && name[i] != '\0'; ++i)
        tag |= static_cast<OPENTYPE_TAG>(static_cast<unsigned char>(name[i])) << (8 * i);
    return tag;
}

} // namespace tessaline::layout
