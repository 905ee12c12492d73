// A fixed set of words that is searched without making a string.
#pragma once

#include "tessaline/common/types.hpp"

#include <cstddef>
#include <vector>

namespace tessaline::rules {

class WordSet {
public:
    /// Unless `caseSensitive`, words are compared under simple case folding.
    WordSet(const std::vector<StringView>& words, bool caseSensitive);

    bool contains(StringView word) const;
    /// The length of the longest word.
    std::size_t maxLength() const noexcept { return maxLength_; }

    /// The pieces of a text between its separators, less the empty ones.
    static std::vector<StringView> split(StringView text, Char separator);

private:
    std::size_t bucketOf(StringView word) const noexcept;
    bool containsExactly(StringView word) const noexcept;

    std::vector<std::vector<String>> buckets_;
    std::size_t maxLength_ = 0;
    bool caseSensitive_;
};

} // namespace tessaline::rules
