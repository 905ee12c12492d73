/*
 * Turns the partitions of a line into styled segments. queryLineStyle walks the line from
 * partition to partition and lets the strategy for each content type append its segments, in
 * column order. When partitions change, the lines they touch are reported to the presentation,
 * which tells the viewers to lay them out again.
 */
#include "tessaline/presentation/presentation_reconstructor.hpp"

#include "tessaline/kernel/document.hpp"

#include <algorithm>

namespace tessaline::presentation {

LineStyle SingleStyledPartitionPresentationReconstructor::getPresentation(const kernel::Region& region) const {
    return {{{region.beginning().column, style_}}};
}

void SingleStyledPartitionPresentationReconstructor::appendPresentation(const kernel::Region& region,
                                                                        std::vector<StyledSegment>& segments) const {
    segments.push_back({region.beginning().column, style_});
}

PresentationReconstructor& PresentationReconstructor::install(Presentation& presentation) {
    const auto reconstructor = std::make_shared<PresentationReconstructor>(presentation);
    // The presentation now shares ownership, so the returned reference is good while it keeps this
    // director.
    presentation.setLineStyleDirector(reconstructor);
    return *reconstructor;
}

PresentationReconstructor::PresentationReconstructor(Presentation& presentation) : presentation_(presentation) {
    presentation_.document().addPartitioningListener(*this);
}

PresentationReconstructor::~PresentationReconstructor() {
    // This may run while the presentation's members are being destroyed; its document reference is
    // declared before the director and is still usable then.
    presentation_.document().removePartitioningListener(*this);
}

void PresentationReconstructor::setPartitionReconstructor(
    kernel::ContentTypeId contentType, std::unique_ptr<IPartitionPresentationReconstructor> reconstructor) {
    if (reconstructor == nullptr)
        throw NullPointerException("reconstructor");
    reconstructors_[contentType] = std::move(reconstructor);
}

LineStyle PresentationReconstructor::queryLineStyle(Index line) const {
    const kernel::Document& document = presentation_.document();
    const kernel::Position lineEnd(line, document.lineLength(line));
    LineStyle style;
    // An empty line ends where it begins, so the loop is skipped and the style has no segments.
    for (kernel::Position at(line, 0); at < lineEnd;) {
        const kernel::Partition partition = document.partitioner().partition(at);
        const kernel::Position end = std::min(partition.region.end(), lineEnd);
        // A partition that ends at or before this position would hold the walk in place, so it
        // steps one column on.
        if (end <= at) {
            ++at.column;
            continue;
        }
        if (const auto found = reconstructors_.find(partition.contentType); found != reconstructors_.end())
            found->second->appendPresentation({at, end}, style.array);
        at = end;
    }
    return style;
}

void PresentationReconstructor::partitionsUpdated(const kernel::Region& changedRegion) {
    presentation_.invalidateLines(changedRegion.beginning().line, changedRegion.end().line + 1);
}

} // namespace tessaline::presentation
