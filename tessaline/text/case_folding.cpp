/*
 * Folds case so that texts can be compared without regard to it. Simple folding maps one code
 * point to one, by a flat table below U+10000 and a binary search above. Full folding may yield
 * several code points, so `FoldedReader` hands them out one by one, and both `fold` and `compare`
 * draw on it. Comparison therefore needs no folded copy of either text.
 */
#include "tessaline/text/case_folding.hpp"

#include "tessaline/text/character_iterator.hpp"
#include "tessaline/text/utf_iterators.hpp"

#include <algorithm>
#include <span>

namespace tessaline::text {

namespace {

struct Folding {
    CodePoint from, to;
};

struct FullFolding {
    CodePoint from;
    /// Padded with zeros.
    CodePoint to[CaseFolding::MAXIMUM_EXPANSION];
};

#include "tessaline/text/tables/case_folding.inc"

/// The simple foldings of the Basic Multilingual Plane, laid out flat by the compiler; zero where there is none.
constexpr struct FlatFoldings {
    static constexpr CodePoint SIZE = 0x10000;

    consteval FlatFoldings() {
        for (const auto table : std::initializer_list<std::span<const Folding>>{COMMON_FOLDINGS, SIMPLE_FOLDINGS}) {
            for (const Folding& folding : table) {
                // Larger code points are skipped here and later sought in `COMMON_FOLDINGS` alone,
                // so their simple foldings must stand in that table.
                if (folding.from < SIZE)
                    to[folding.from] = static_cast<std::uint16_t>(folding.to);
            }
        }
    }

    std::uint16_t to[SIZE] = {};
} FLAT_FOLDINGS;

// The table must be sorted by `from`. The search yields the first entry not below `c`, which may
// be the end or another character's entry, hence the check after it.
template <typename Entry, std::size_t SIZE>
const Entry* find(const Entry (&table)[SIZE], CodePoint c) noexcept {
    if (c < table[0].from)
        return nullptr;
    const Entry* const found = std::ranges::lower_bound(table, c, {}, &Entry::from);
    return found != std::end(table) && found->from == c ? found : nullptr;
}

/// Reads a text as its full folding.
class FoldedReader {
public:
    FoldedReader(CharacterIterator& source, bool turkic) noexcept : source_(source), turkic_(turkic) {}

    /// `DONE` at the end.
    CodePoint read() {
        // Both counters start at zero, so the first call fetches. The source moves on as soon as a
        // character is folded: for U+00DF the reader gives s twice while the source already stands
        // behind it.
        if (next_ == length_) {
            if (!source_.hasNext())
                return CharacterIterator::DONE;
            length_ = CaseFolding::foldCharacter(source_.current(), turkic_, folding_);
            next_ = 0;
            source_.next();
        }
        return folding_[next_++];
    }

private:
    CharacterIterator& source_;
    bool turkic_;
    CodePoint folding_[CaseFolding::MAXIMUM_EXPANSION] = {};
    std::size_t next_ = 0;
    std::size_t length_ = 0;
};

// Ordering is by code point, and a text that is a prefix of the other comes first. "Straße" and
// "STRASSE" both read as "strasse" and give 0.
int compareFolded(FoldedReader a, FoldedReader b) {
    for (;;) {
        const CodePoint first = a.read(), second = b.read();
        if (first == CharacterIterator::DONE)
            return second == CharacterIterator::DONE ? 0 : -1;
        if (second == CharacterIterator::DONE)
            return 1;
        // Code points are at most 0x10FFFF, so the difference cannot overflow.
        if (first != second)
            return static_cast<int>(first) - static_cast<int>(second);
    }
}

} // namespace

CodePoint CaseFolding::foldSimpleBeyondAscii(CodePoint c) noexcept {
    if (c < FlatFoldings::SIZE)
        return FLAT_FOLDINGS.to[c] != 0 ? FLAT_FOLDINGS.to[c] : c;
    const Folding* const folding = find(COMMON_FOLDINGS, c);
    return folding != nullptr ? folding->to : c;
}

String CaseFolding::foldSimple(StringView text) {
    String result;
    result.reserve(text.size());
    for (const CodePoint c : UTF16To32Iterator(text))
        utf16::append(result, foldSimple(c));
    return result;
}

std::size_t CaseFolding::foldCharacter(CodePoint c, bool turkic, CodePoint* out) noexcept {
    if (turkic && (c == 0x0049 || c == 0x0130)) {
        *out = c == 0x0049 ? 0x0131 : 0x0069;
        return 1;
    }
    // The padding is dropped on copying: s, s, 0 writes two code points and returns 2. `out` needs
    // room for `MAXIMUM_EXPANSION`.
    if (const FullFolding* const folding = find(FULL_FOLDINGS, c))
        return static_cast<std::size_t>(std::ranges::remove_copy(folding->to, out, CodePoint{0}).out - out);
    *out = foldSimple(c);
    return 1;
}

String CaseFolding::fold(StringView text, bool turkic) {
    String result;
    // Only a first estimate, as full folding can lengthen the text.
    result.reserve(text.size());
    StringCharacterIterator source(text);
    FoldedReader reader(source, turkic);
    for (CodePoint c = reader.read(); c != CharacterIterator::DONE; c = reader.read())
        utf16::append(result, c);
    return result;
}

int CaseFolding::compare(const CharacterIterator& a, const CharacterIterator& b, bool turkic) {
    // The readers keep references to the clones, which live until the whole return expression is
    // done. The callers' iterators do not move.
    return compareFolded({*a.clone(), turkic}, {*b.clone(), turkic});
}

int CaseFolding::compare(StringView a, StringView b, bool turkic) {
    StringCharacterIterator first(a), second(b);
    return compareFolded({first, turkic}, {second, turkic});
}

} // namespace tessaline::text
