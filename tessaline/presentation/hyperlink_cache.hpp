// The hyperlinks of the lines that were asked for most recently.
#pragma once

#include "tessaline/presentation/hyperlink.hpp"

#include <cstddef>
#include <list>

namespace tessaline::presentation::hyperlink {

class HyperlinkCache {
public:
    static constexpr std::size_t CAPACITY = 256;

    /// The hyperlinks of a line; the detector is asked unless the line is remembered.
    const Hyperlinks& get(const kernel::Document& document, Index line, const IHyperlinkDetector& detector);

    void clear() noexcept { entries_.clear(); }
    /// Forgets the lines [first, last).
    void forget(Index first, Index last) noexcept;
    /// Follows an edit that turned the lines [first, oldLast) into [first, newLast).
    void replaceLines(Index first, Index oldLast, Index newLast) noexcept;

private:
    struct Entry {
        Index line;
        Hyperlinks hyperlinks;
    };

    /// The most recently used first.
    std::list<Entry> entries_;
};

} // namespace tessaline::presentation::hyperlink
