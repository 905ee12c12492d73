/*
 * Remembers the hyperlinks of up to 256 lines in a list ordered by last use. A lookup moves the
 * line's entry to the front, or scans the line with the detector and drops the entry at the back
 * if the list has grown too long. Edits remove entries and renumber those below, so that a kept
 * entry stays with its text.
 */
#include "tessaline/presentation/hyperlink_cache.hpp"

#include "tessaline/kernel/document.hpp"

#include <algorithm>

namespace tessaline::presentation::hyperlink {

namespace {

Hyperlinks detect(const kernel::Document& document, Index line, const IHyperlinkDetector& detector) {
    Hyperlinks hyperlinks;
    const Index length = document.lineLength(line);
    for (Index column = 0; column < length;) {
        std::unique_ptr<IHyperlink> found = detector.nextHyperlink(document, line, {column, length});
        // A hyperlink before the column would send the search backwards, so the scan ends with
        // what it has.
        if (found == nullptr || found->region().beginning < column)
            break;
        const ColumnRange region = found->region();
        // Nobody can point at an empty hyperlink, and the search must move on.
        column = std::max(region.end, region.beginning + 1);
        if (region.beginning < region.end)
            hyperlinks.push_back(std::move(found));
    }
    return hyperlinks;
}

} // namespace

const Hyperlinks& HyperlinkCache::get(const kernel::Document& document, Index line,
                                      const IHyperlinkDetector& detector) {
    if (const auto found = std::ranges::find(entries_, line, &Entry::line); found != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, found);
    } else {
        entries_.push_front({line, detect(document, line, detector)});
        if (entries_.size() > CAPACITY)
            entries_.pop_back();
    }
    // The reference lasts only until the entry is dropped, which a later lookup can do.
    return entries_.front().hyperlinks;
}

void HyperlinkCache::forget(Index first, Index last) noexcept {
    entries_.remove_if([=](const Entry& entry) { return entry.line >= first && entry.line < last; });
}

void HyperlinkCache::replaceLines(Index first, Index oldLast, Index newLast) noexcept {
    forget(first, oldLast);
    if (oldLast == newLast)
        return;
    for (Entry& entry : entries_) {
        if (entry.line >= oldLast)
            entry.line = entry.line - oldLast + newLast;
    }
}

} // namespace tessaline::presentation::hyperlink
