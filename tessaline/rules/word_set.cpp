/*
 * Hashes words into about as many buckets as there are words, so that a lookup compares against
 * one bucket. Members and looked-up words must go through the same folding and the same hash, or
 * members would be missed.
 */
#include "tessaline/rules/word_set.hpp"

#include "tessaline/text/case_folding.hpp"

#include <algorithm>

namespace tessaline::rules {

// An empty set still gets one bucket, which keeps the modulo in `bucketOf` from dividing by zero.
WordSet::WordSet(const std::vector<StringView>& words, bool caseSensitive)
    : buckets_(std::max<std::size_t>(words.size(), 1)), caseSensitive_(caseSensitive) {
    for (const StringView word : words) {
        String member = caseSensitive_ ? String(word) : text::CaseFolding::foldSimple(word);
        maxLength_ = std::max(maxLength_, member.size());
        buckets_[bucketOf(member)].push_back(std::move(member));
    }
}

bool WordSet::contains(StringView word) const {
    // Simple folding keeps the length.
    if (word.size() > maxLength_)
        return false;
    return caseSensitive_ ? containsExactly(word) : containsExactly(text::CaseFolding::foldSimple(word));
}

std::vector<StringView> WordSet::split(StringView text, Char separator) {
    std::vector<StringView> pieces;
    for (std::size_t first = 0; first < text.size();) {
        // For `a||b` split at `|`, the pieces are [0, 1), an empty one at 2 that is dropped, and
        // [3, 4).
        const std::size_t last = std::min(text.find(separator, first), text.size());
        if (last > first)
            pieces.push_back(text.substr(first, last - first));
        first = last + 1;
    }
    return pieces;
}

std::size_t WordSet::bucketOf(StringView word) const noexcept {
    // Overflow merely wraps. `ab` gives 2 * 97 + 98 = 292, which is bucket 1 of 3.
    std::uint32_t hash = 0;
    for (const Char unit : word)
        hash = 2 * hash + unit;
    return hash % buckets_.size();
}

bool WordSet::containsExactly(StringView word) const noexcept {
    const std::vector<String>& bucket = buckets_[bucketOf(word)];
    return std::find(bucket.begin(), bucket.end(), word) != bucket.end();
}

} // namespace tessaline::rules
