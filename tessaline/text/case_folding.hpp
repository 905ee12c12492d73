// Unicode case folding, for comparing text without regard to case.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::text {

class CharacterIterator;

/// With `turkic`, I folds to the dotless i and the dotted I to i.
class CaseFolding {
public:
    /// The most code points to which one can fold.
    static constexpr std::size_t MAXIMUM_EXPANSION = 3;

    /// Simple folding: one code point to one of the same length in UTF-16.
    static CodePoint foldSimple(CodePoint c) noexcept {
        if (c < 0x80)
            return c - 'A' < 26 ? c + ('a' - 'A') : c;
        return foldSimpleBeyondAscii(c);
    }
    static String foldSimple(StringView text);

    /// Full folding: writes up to `MAXIMUM_EXPANSION` code points and answers how many.
    static std::size_t foldCharacter(CodePoint c, bool turkic, CodePoint* out) noexcept;
    static String fold(StringView text, bool turkic = false);

    /// Orders by full folding, from the iterators' places to their ends: negative, zero or positive.
    static int compare(const CharacterIterator& a, const CharacterIterator& b, bool turkic = false);
    static int compare(StringView a, StringView b, bool turkic = false);

private:
    static CodePoint foldSimpleBeyondAscii(CodePoint c) noexcept;
};

} // namespace tessaline::text
