/*
 * Keeps a sorted list of marked line numbers in step with the text. The constructor registers with
 * the document, so afterChange shifts or drops marks on each announced edit, and the destructor
 * unregisters. Queries and changes share one binary search, which also rejects lines past the end.
 */
#include "tessaline/kernel/bookmarker.hpp"

#include "tessaline/kernel/document.hpp"

namespace tessaline::kernel {

Bookmarker::Bookmarker(Document& document) : document_(document) {
    document_.addListener(*this);
}

Bookmarker::~Bookmarker() {
    document_.removeListener(*this);
}

std::vector<Index>::const_iterator Bookmarker::firstMarkFrom(Index line) const {
    if (line >= document_.numberOfLines())
        throw BadPositionException({line, 0});
    return std::ranges::lower_bound(marks_, line);
}

bool Bookmarker::isMarked(Index line) const {
    const auto found = firstMarkFrom(line);
    return found != marks_.end() && *found == line;
}

Index Bookmarker::next(Index from, Direction direction, bool wrapAround, std::size_t marks) const {
    const std::size_t count = marks_.size();
    const auto before = static_cast<std::size_t>(firstMarkFrom(from) - marks_.begin());
    if (marks == 0 || count == 0)
        return INVALID_INDEX;
    if (direction == Direction::BACKWARD)
        return wrapAround || marks <= before ? marks_[(before + count - marks % count) % count] : INVALID_INDEX;
    const std::size_t firstAfter = before + (isMarked(from) ? 1 : 0);
    return wrapAround || marks <= count - firstAfter ? marks_[(firstAfter + (marks - 1) % count) % count]
                                                     : INVALID_INDEX;
}

void Bookmarker::mark(Index line, bool set) {
    if (isMarked(line) == set)
        return;
    if (set)
        marks_.insert(firstMarkFrom(line), line);
    else
        marks_.erase(firstMarkFrom(line));
    listeners_.notify(&IBookmarkListener::lineMarkUpdated, line);
}

void Bookmarker::clear() {
    if (marks_.empty())
        return;
    marks_.clear();
    listeners_.notify(&IBookmarkListener::allMarksCleared);
}

void Bookmarker::afterChange(const Document&, const DocumentEdit& edit) {
    const Position start = edit.erasedRegion.first;
    const Index erasedLines = edit.erasedRegion.second.line - start.line;
    const Index insertedLines = edit.insertedRegion.second.line - start.line;
    if (erasedLines == 0 && insertedLines == 0)
        return;
    auto mark = marks_.erase(std::ranges::upper_bound(marks_, start.line),
                             std::ranges::upper_bound(marks_, start.line + erasedLines));
    // Lines inserted at the very beginning of a marked line push its mark down.
    if (start.column == 0 && mark != marks_.begin() && mark[-1] == start.line)
        mark[-1] += insertedLines;
    for (; mark != marks_.end(); ++mark)
        *mark = *mark - erasedLines + insertedLines;
}

} // namespace tessaline::kernel
