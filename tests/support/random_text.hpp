// Seeded random texts and places, for comparing an implementation with a plain model.
#pragma once

#include "tessaline/kernel/document.hpp"

#include <random>
#include <vector>

namespace tessaline::test {

/// Draws the same values on every platform.
class RandomText {
public:
    explicit RandomText(unsigned seed) : generator_(seed) {}

    Index below(std::size_t limit) { return static_cast<Index>(generator_() % limit); }

    /// That many pieces, each drawn from the list.
    String text(const std::vector<StringView>& pieces, std::size_t count) {
        String result;
        while (count-- != 0)
            result += pieces[below(pieces.size())];
        return result;
    }

    kernel::Position position(const kernel::Document& document) {
        const Index line = below(document.numberOfLines());
        return {line, below(document.lineLength(line) + 1)};
    }

    /// A region of three lines at most, often empty.
    kernel::Region smallRegion(const kernel::Document& document) {
        const kernel::Position first = position(document);
        if (below(2) == 0)
            return kernel::Region(first);
        return {first, kernel::clampToDocument(document, {first.line + below(3), below(12)})};
    }

private:
    std::mt19937 generator_;
};

} // namespace tessaline::test
