// The lines of a document: their storage and the splicing of text into them, with no checks and no notifications.
#pragma once

#include "tessaline/common/gap_array.hpp"
#include "tessaline/kernel/newline.hpp"
#include "tessaline/kernel/position.hpp"
#include "tessaline/kernel/text_slabs.hpp"

namespace tessaline::kernel {

/// Lines that arrive together lie in a shared slab; a line gets a buffer of its own only when it outgrows its place.
class LineStore {
public:
    /// Text on its way into the store.
    struct Insertion {
        StringView text;
        /// The text comes from `snapshot`.
        bool isSnapshot = false;
        /// The slab in which the text already lies, if any.
        const TextSlabs::Lease* lease = nullptr;
    };

    /// Starts with one empty line.
    LineStore();
    ~LineStore();

    Index numberOfLines() const noexcept { return static_cast<Index>(lines_.size()); }
    /// The units of all lines, without their newlines.
    Index length() const noexcept { return length_; }
    StringView text(Index line) const noexcept { return lines_[line].text(); }
    Newline newline(Index line) const noexcept { return static_cast<Newline>(lines_[line].newline); }
    TextSlabs& slabs() noexcept { return slabs_; }

    /// The text of a normalised region in a form that `replace` restores exactly. Plain text would not do: a CR
    /// followed by an empty line that ends in LF would read back as one CR+LF.
    String snapshot(const Region& region) const;
    /// Replaces a valid, normalised region and answers the end of the new text. A failure changes nothing.
    Position replace(const Region& region, const Insertion& insertion);
    void reserve(std::size_t lines) { lines_.reserve(lines); }
    /// Leaves one empty line.
    void clear();

private:
    struct Line {
        StringView text() const noexcept { return {units, length}; }
        std::size_t capacity() const noexcept { return capacityBits != 0 ? std::size_t{1} << capacityBits : length; }

        Char* units;
        Index length;
        std::uint32_t newline : 3;
        /// Non-zero when the line owns `units`.
        std::uint32_t capacityBits : 6;
        std::uint32_t isInSlab : 1;
        std::uint32_t slab : TextSlabs::ID_BITS;
    };

    static Line makeLine(StringView head, StringView middle, StringView tail, Newline newline);
    void release(const Line& line) noexcept;
    void releaseAll() noexcept;
    Position replaceInLine(const Region& region, StringView text);
    Position replaceLines(const Region& region, const Insertion& insertion);
    static std::vector<Line> split(const TextSlabs::Lease& lease, bool isSnapshot);

    TextSlabs slabs_;
    internal::GapArray<Line> lines_;
    Index length_ = 0;
};

} // namespace tessaline::kernel
