// The properties on which text boundaries rest; their values continue the number space of the character properties.
#pragma once

#include "tessaline/common/types.hpp"

#include <locale>

namespace tessaline::text {

class IdentifierClassifier;

struct GraphemeClusterBreak {
    enum : int { CR = 388, LF, CONTROL, EXTEND, L, V, T, LV, LVT, OTHER };

    static int valueOf(CodePoint c) noexcept;
};

struct WordBreak {
    enum : int {
        CR = GraphemeClusterBreak::CR,
        LF = GraphemeClusterBreak::LF,
        EXTEND = GraphemeClusterBreak::EXTEND,
        FORMAT = 398,
        KATAKANA,
        A_LETTER,
        MID_LETTER,
        MID_NUM,
        NUMERIC,
        EXTEND_NUM_LET,
        OTHER
    };

    /// A letter is whatever can start an identifier; in the Swedish locale a colon joins letters.
    static int valueOf(CodePoint c, const IdentifierClassifier& classifier,
                       const std::locale& locale = std::locale::classic());
};

struct SentenceBreak {
    enum : int {
        EXTEND = GraphemeClusterBreak::EXTEND,
        SEP = 406,
        FORMAT,
        SP,
        LOWER,
        UPPER,
        O_LETTER,
        NUMERIC,
        A_TERM,
        S_TERM,
        CLOSE,
        OTHER
    };

    static int valueOf(CodePoint c) noexcept;
};

} // namespace tessaline::text
