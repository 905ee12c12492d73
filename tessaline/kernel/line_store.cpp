/*
 * Keeps a document's text as an array of lines, each with the kind of newline that ends it. There
 * is always at least one line, and length_ counts the units of the lines without their newlines. A
 * line's units lie in its own buffer or in a slab shared with other lines, and an empty line may
 * have no storage. replace sends an edit within one line to replaceInLine and others to
 * replaceLines, which cuts the new text into lines inside a slab and swaps them in.
 */
#include "tessaline/kernel/line_store.hpp"

#include <bit>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tessaline::kernel {

namespace {

/// In a snapshot each line break is this unit, which no line can hold, followed by the value of the newline.
constexpr Char SNAPSHOT_BREAK = L'\n';
constexpr std::size_t SMALLEST_BUFFER = 16;

/// Where empty lines without storage point; never written.
Char nothing = 0;

bool overlaps(StringView a, StringView b) noexcept {
    const std::less<const Char*> before;
    return before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
}

} // namespace

LineStore::LineStore() {
    lines_.insert(0, makeLine({}, {}, {}, Newline::CR_LF));
}

LineStore::~LineStore() {
    releaseAll();
}

void LineStore::clear() {
    internal::GapArray<Line> lines;
    lines.insert(0, makeLine({}, {}, {}, Newline::CR_LF));
    releaseAll();
    slabs_.trim();
    lines_ = std::move(lines);
    length_ = 0;
}

String LineStore::snapshot(const Region& region) const {
    const auto [first, last] = region;
    if (first.line == last.line)
        return String(text(first.line).substr(first.column, last.column - first.column));

    // From column 3 of a line of 10 units to column 4 of the next, this gives 4 + 12 - 3 = 13: 7
    // units, a break of 2, and 4 units.
    std::size_t size = last.column;
    for (Index line = first.line; line < last.line; ++line)
        size += lines_[line].length + 2;
    String result;
    result.reserve(size - first.column);
    for (Index line = first.line; line < last.line; ++line) {
        result += text(line).substr(line == first.line ? first.column : 0);
        result += SNAPSHOT_BREAK;
        result += static_cast<Char>(newline(line));
    }
    result += text(last.line).substr(0, last.column);
    return result;
}

// Each inserted unit counts twice, since it may itself be a newline. An empty text skips the
// check, so erasing is not refused for length.
Position LineStore::replace(const Region& region, const Insertion& insertion) {
    // Counting two units for every newline keeps the length in any convention within an Index.
    if (!insertion.text.empty() && length_ + 2 * (lines_.size() + insertion.text.size()) >= INVALID_INDEX)
        throw std::length_error("the document is too long.");
    if (region.first.line == region.second.line && findNewline(insertion.text) == insertion.text.size())
        return replaceInLine(region, insertion.text);
    return replaceLines(region, insertion);
}

LineStore::Line LineStore::makeLine(StringView head, StringView middle, StringView tail, Newline newline) {
    const std::size_t length = head.size() + middle.size() + tail.size();
    Line line{&nothing, static_cast<Index>(length), static_cast<std::uint32_t>(newline), 0, false, 0};
    if (length != 0) {
        // The exponent of the smallest power of two that holds the text, from 16 up: length 16
        // gives 4, length 17 gives 5 and thus 32 units. Zero is left for lines without a buffer of
        // their own, which release relies on.
        line.capacityBits = std::bit_width(std::max(length, SMALLEST_BUFFER) - 1);
        Char* out = line.units = std::allocator<Char>().allocate(line.capacity());
        for (const StringView piece : {head, middle, tail})
            out = std::copy(piece.begin(), piece.end(), out);
    }
    return line;
}

void LineStore::release(const Line& line) noexcept {
    if (line.isInSlab)
        slabs_.release(line.slab);
    else if (line.capacityBits != 0)
        std::allocator<Char>().deallocate(line.units, line.capacity());
}

void LineStore::releaseAll() noexcept {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        release(lines_[i]);
}

Position LineStore::replaceInLine(const Region& region, StringView text) {
    const auto [first, last] = region;
    Line& line = lines_[first.line];
    const StringView head = line.text().substr(0, first.column);
    const StringView tail = line.text().substr(last.column);
    const auto length = static_cast<Index>(head.size() + text.size() + tail.size());
    const Index oldLength = line.length;

    // A text that is part of this very line cannot be inserted in place, since moving the tail
    // could change it before it is copied.
    if (length <= line.capacity() && !overlaps(text, line.text())) {
        // The tail moves before the text is copied, or a longer text would overwrite it. When XYZ
        // replaces cd in abcdef, ef first goes to column 5, and the result is abXYZef.
        String::traits_type::move(line.units + head.size() + text.size(), tail.data(), tail.size());
        std::copy(text.begin(), text.end(), line.units + head.size());
        line.length = length;
    } else {
        // The pieces may point into the old line, so it is released only after they are copied.
        const Line edited = makeLine(head, text, tail, newline(first.line));
        release(line);
        line = edited;
    }
    length_ += length - oldLength;
    return {first.line, static_cast<Index>(first.column + text.size())};
}

Position LineStore::replaceLines(const Region& region, const Insertion& insertion) {
    const auto [first, last] = region;
    const StringView head = text(first.line).substr(0, first.column);
    const StringView tail = text(last.line).substr(last.column);

    std::optional<TextSlabs::Lease> copy;
    if (insertion.lease == nullptr) {
        copy.emplace(slabs_, insertion.text.size());
        std::ranges::copy(insertion.text, copy->data());
    }
    std::vector<Line> added = split(copy ? *copy : *insertion.lease, insertion.isSnapshot);
    // The break behind the region survives, so the last new line takes over its newline; split
    // gave it only a placeholder.
    added.back().newline = lines_[last.line].newline;
    // Worked out before the joins, while the last line's length does not include the tail.
    // Inserting x, a newline and y at column 1 of ab ends at column 1 of the next line, which
    // becomes yb.
    const Position end(first.line + static_cast<Index>(added.size() - 1),
                       added.back().length + (added.size() == 1 ? first.column : 0));

    // All that can fail comes before the first change to the lines.
    const std::size_t erasedLines = last.line - first.line + 1;
    lines_.reserve(lines_.size() - erasedLines + added.size());
    const auto join = [](Line& line, StringView before, StringView after) {
        if (!before.empty() || !after.empty())
            line = makeLine(before, line.text(), after, static_cast<Newline>(line.newline));
    };
    join(added.front(), head, added.size() == 1 ? tail : StringView());
    try {
        if (added.size() > 1)
            join(added.back(), {}, tail);
    } catch (...) {
        // A line in the slab is not counted as a user yet and must not be released, whereas one
        // with its own buffer would leak.
        if (!added.front().isInSlab)
            release(added.front());
        throw;
    }

    for (const Line& line : added) {
        if (line.isInSlab)
            slabs_.retain(line.slab);
        length_ += line.length;
    }
    // Head and tail have been copied into the joined lines by now, so the lines they came from can
    // go.
    for (Index line = first.line; line <= last.line; ++line) {
        length_ -= lines_[line].length;
        release(lines_[line]);
    }
    lines_.erase(first.line, erasedLines);
    lines_.insert(first.line, added);
    return end;
}

// The lines do not count as users of the slab yet.
std::vector<LineStore::Line> LineStore::split(const TextSlabs::Lease& lease, bool isSnapshot) {
    constexpr std::size_t TYPICAL_LINE_LENGTH = 32;
    const StringView text = lease.text();
    std::vector<Line> lines;
    lines.reserve(text.size() / TYPICAL_LINE_LENGTH + 2);
    // The text a, CR LF, LF, b gives three lines, the middle one empty; a text that ends in a
    // newline gives an empty last line.
    for (std::size_t start = 0;;) {
        const std::size_t end = findNewline(text, start);
        const bool isLast = end == text.size();
        const Newline newline = isLast       ? Newline::CR_LF
                                : isSnapshot ? static_cast<Newline>(text[end + 1])
                                             : leadingNewline(text.substr(end));
        const bool isInSlab = end != start;
        lines.push_back({isInSlab ? lease.data() + start : &nothing, static_cast<Index>(end - start),
                         static_cast<std::uint32_t>(newline), 0, isInSlab, lease.slab()});
        if (isLast)
            return lines;
        // A break takes two units in a snapshot whatever its newline, but otherwise only CR LF
        // does.
        start = end + (isSnapshot || newline == Newline::CR_LF ? 2 : 1);
    }
}

} // namespace tessaline::kernel
