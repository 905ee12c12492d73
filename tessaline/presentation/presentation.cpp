/*
 * Answers queries about a line through the directors and the hyperlink detector, and passes style
 * changes on to the viewers. Between beforeChange and afterChange, changes of partitions and
 * styles are only gathered in pendingEdit_. Then afterChange renumbers the cache, forgets the
 * repartitioned lines, and last tells the viewers which lines were restyled.
 */
#include "tessaline/presentation/presentation.hpp"

#include "tessaline/kernel/document.hpp"

#include <algorithm>
#include <utility>

namespace tessaline::presentation {

// Adding [2, 4) and then [7, 8) gives [2, 8), with the gap included.
void Presentation::Lines::add(Index addedFirst, Index addedLast) noexcept {
    first = std::min(first, addedFirst);
    last = std::max(last, addedLast);
}

Presentation::Presentation(kernel::Document& document) : document_(document) {
    document_.addListener(*this);
    document_.addPartitioningListener(*this);
}

Presentation::~Presentation() {
    // The list is emptied first, so a viewer that removes itself during the call does not disturb
    // the loop.
    for (ITextViewer* const viewer : std::exchange(textViewers_, {}))
        viewer->presentationDisposed();
    document_.removePartitioningListener(*this);
    document_.removeListener(*this);
}

LineStyle Presentation::getLineStyle(Index line) const {
    checkLine(line);
    return lineStyleDirector_ != nullptr ? lineStyleDirector_->queryLineStyle(line) : LineStyle::NULL_STYLE;
}

Colors Presentation::getLineColor(Index line) const {
    checkLine(line);
    Colors winner;
    // Starting at 0 and asking for more keeps out directors without a colour, and lets the earlier
    // of two equal priorities win.
    ILineColorDirector::Priority highest = 0;
    for (const auto& director : lineColorDirectors_) {
        Colors colors;
        if (const auto priority = director->queryLineColor(line, colors); priority > highest) {
            highest = priority;
            winner = colors;
        }
    }
    return winner;
}

hyperlink::Hyperlinks Presentation::getHyperlinks(Index line) const {
    checkLine(line);
    if (hyperlinkDetector_ == nullptr)
        return {};
    // In the middle of an edit, the cache may still have the line numbers from before it.
    if (pendingEdit_)
        return hyperlink::HyperlinkCache().get(document_, line, *hyperlinkDetector_);
    // The caller gets a copy, which a later eviction from the cache cannot affect.
    return hyperlinkCache_.get(document_, line, *hyperlinkDetector_);
}

void Presentation::setLineStyleDirector(std::shared_ptr<ILineStyleDirector> director) noexcept {
    lineStyleDirector_ = std::move(director);
}

void Presentation::addLineColorDirector(std::shared_ptr<ILineColorDirector> director) {
    if (director == nullptr)
        throw NullPointerException("director");
    lineColorDirectors_.push_back(std::move(director));
}

void Presentation::removeLineColorDirector(const ILineColorDirector& director) noexcept {
    const auto found = std::ranges::find(lineColorDirectors_, &director, [](const auto& p) { return p.get(); });
    if (found == lineColorDirectors_.end())
        return;
    // The director may remove itself again as it is destroyed, so it must outlast its entry.
    const auto removed = std::move(*found);
    lineColorDirectors_.erase(found);
}

void Presentation::setHyperlinkDetector(std::shared_ptr<const hyperlink::IHyperlinkDetector> detector) noexcept {
    hyperlinkDetector_ = std::move(detector);
    // The remembered links came from the previous detector.
    hyperlinkCache_.clear();
}

void Presentation::addTextViewer(ITextViewer& viewer) {
    if (std::ranges::find(textViewers_, &viewer) == textViewers_.end())
        textViewers_.push_back(&viewer);
}

void Presentation::removeTextViewer(ITextViewer& viewer) noexcept {
    std::erase(textViewers_, &viewer);
}

void Presentation::invalidateLines(Index first, Index last) {
    if (pendingEdit_) {
        pendingEdit_->restyled.add(first, last);
        return;
    }
    for (ITextViewer* viewer : textViewers_)
        viewer->lineStylesChanged(first, last);
}

void Presentation::beforeChange(const kernel::Document&) {
    // Another listener's exception kept the end of the previous edit from us.
    if (pendingEdit_)
        hyperlinkCache_.clear();
    pendingEdit_ = PendingEdit{document_.numberOfLines()};
}

void Presentation::afterChange(const kernel::Document&, const kernel::DocumentEdit& edit) {
    // Clearing pendingEdit_ first lets the invalidateLines call below reach the viewers instead of
    // being gathered again.
    const std::optional<PendingEdit> pending = std::exchange(pendingEdit_, std::nullopt);
    // Without the line count from before the edit, the cache cannot be renumbered.
    if (!pending) {
        hyperlinkCache_.clear();
        return;
    }
    // Counting lines, rather than reading the erased region, also covers a reset.
    const Index newLast = edit.insertedRegion.end().line + 1;
    const Index oldLast = newLast + pending->oldNumberOfLines - document_.numberOfLines();
    hyperlinkCache_.replaceLines(edit.insertedRegion.beginning().line, oldLast, newLast);
    // These lines were gathered in the numbers after the edit, so the cache must be renumbered
    // before they are forgotten.
    hyperlinkCache_.forget(pending->repartitioned.first, pending->repartitioned.last);
    // The viewers have just laid the edit's first line out again, in its new styles.
    Lines restyled = pending->restyled;
    // If that line was the only one restyled, the run is now empty and no viewer is called.
    if (restyled.first == edit.insertedRegion.beginning().line)
        ++restyled.first;
    if (!restyled.isEmpty())
        invalidateLines(restyled.first, restyled.last);
}

void Presentation::partitionsUpdated(const kernel::Region& changedRegion) {
    // The line that holds the region's end counts as changed too, hence the + 1.
    const Index first = changedRegion.beginning().line, last = changedRegion.end().line + 1;
    if (pendingEdit_)
        pendingEdit_->repartitioned.add(first, last);
    else
        hyperlinkCache_.forget(first, last);
}

void Presentation::checkLine(Index line) const {
    if (line >= document_.numberOfLines())
        throw kernel::BadPositionException(kernel::Position(line, 0));
}

} // namespace tessaline::presentation
