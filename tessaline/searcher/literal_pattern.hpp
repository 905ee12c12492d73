// A plain text to search a document for.
#pragma once

#include "tessaline/kernel/position.hpp"

#include <array>
#include <optional>
#include <vector>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::searcher {

/// U+2028 in the pattern matches the end of a line.
class LiteralPattern {
public:
    /// Throws `std::invalid_argument` for an empty pattern.
    explicit LiteralPattern(StringView pattern, bool caseSensitive = true);

    const String& pattern() const noexcept { return pattern_; }
    bool isCaseSensitive() const noexcept { return caseSensitive_; }

    /// The first (forward) or the last (backward) match that lies wholly inside the target.
    std::optional<kernel::Region> search(const kernel::Document& document, const kernel::Region& target,
                                         Direction direction) const;

private:
    /// How far the window may move for the unit at its leading edge, by that unit's low byte.
    using ShiftTable = std::array<Index, 0x100>;

    template <bool caseSensitive>
    std::optional<kernel::Region> searchLines(const kernel::Document& document, kernel::Position first,
                                              kernel::Position last, bool forward) const;

    String pattern_;
    bool caseSensitive_;
    /// The pattern, folded unless case sensitive, cut at its line ends.
    std::vector<String> lines_;
    ShiftTable forwardTable_, backwardTable_;
};

} // namespace tessaline::searcher
