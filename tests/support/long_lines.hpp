// Long lines for tests: lengths turned down, so that short lines are laid out in part, and text to fill them.
#pragma once

#include "tessaline/layout/line_layout.hpp"

#include <string>
#include <utility>

namespace tessaline::test {

/// Lowers, for a scope, the lengths from which a line is laid out at first only as far as its beginning.
class ShorterLongLines {
public:
    ShorterLongLines(Index partlyLaidOutLength, Index beginningLength) {
        layout::internal::partlyLaidOutLength = partlyLaidOutLength;
        layout::internal::beginningLength = beginningLength;
    }
    ShorterLongLines(const ShorterLongLines&) = delete;
    ShorterLongLines& operator=(const ShorterLongLines&) = delete;
    ~ShorterLongLines() { std::tie(layout::internal::partlyLaidOutLength, layout::internal::beginningLength) = saved_; }

private:
    const std::pair<Index, Index> saved_{layout::internal::partlyLaidOutLength, layout::internal::beginningLength};
};

/// Calls and words, as in a line of code, cut to a length.
inline String codeLikeText(Index length) {
    String text;
    for (int i = 0; text.size() < length; ++i)
        text += L"f(" + std::to_wstring(i % 7) + L") + word" + std::to_wstring(i % 5) + L' ';
    text.resize(length);
    return text;
}

} // namespace tessaline::test
