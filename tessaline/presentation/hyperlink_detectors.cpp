/*
 * Finds hyperlinks by searching a line's text for URIs, or by walking the line's partitions and
 * asking the detector registered for each content type. Links are given in columns of the whole
 * line, so a caller can resume the search where the last link ended.
 */
#include "tessaline/presentation/hyperlink_detectors.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/presentation/shell.hpp"
#include "tessaline/rules/uri_detector.hpp"

#include <algorithm>

namespace tessaline::presentation::hyperlink {

// The two control characters embed the URI as left-to-right text, whatever the direction around
// it.
String URIHyperlink::getTipText() const {
    return L"\u202A" + uri_ + L"\u202C\nCTRL + click to follow the link.";
}

void URIHyperlink::invoke() const {
    internal::openUri(uri_);
}

URIHyperlinkDetector::URIHyperlinkDetector(std::shared_ptr<const rules::URIDetector> uriDetector)
    : uriDetector_(std::move(uriDetector)) {
    if (uriDetector_ == nullptr)
        throw NullPointerException("uriDetector");
}

std::unique_ptr<IHyperlink> URIHyperlinkDetector::nextHyperlink(const kernel::Document& document, Index line,
                                                                ColumnRange columns) const {
    const StringView text = document.line(line);
    // The end is cut off first, while the columns still count from the start of the line.
    const std::optional<StringView> uri = uriDetector_->search(text.substr(0, columns.end).substr(columns.beginning));
    if (!uri)
        return nullptr;
    // The match is a view into the line's text, so the distance between the pointers is its
    // column.
    const auto beginning = static_cast<Index>(uri->data() - text.data());
    return std::make_unique<URIHyperlink>(ColumnRange{beginning, beginning + static_cast<Index>(uri->size())}, *uri);
}

void CompositeHyperlinkDetector::setDetector(kernel::ContentTypeId contentType,
                                             std::unique_ptr<IHyperlinkDetector> detector) {
    if (detector == nullptr)
        throw NullPointerException("detector");
    detectors_[contentType] = std::move(detector);
}

std::unique_ptr<IHyperlink> CompositeHyperlinkDetector::nextHyperlink(const kernel::Document& document, Index line,
                                                                      ColumnRange columns) const {
    for (Index column = columns.beginning; column < columns.end;) {
        const kernel::Partition partition = document.partitioner().partition({line, column});
        // A partition may go on into later lines, so whole positions are compared; such an end
        // gives columns.end.
        const Index end = std::min(partition.region.end(), kernel::Position(line, columns.end)).column;
        if (const auto found = detectors_.find(partition.contentType); found != detectors_.end()) {
            if (auto hyperlink = found->second->nextHyperlink(document, line, {column, end}))
                return hyperlink;
        }
        // Even an empty partition moves the search on by one column, or the loop would not end.
        column = std::max(end, column + 1);
    }
    return nullptr;
}

} // namespace tessaline::presentation::hyperlink
