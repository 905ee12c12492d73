// The hyperlink detectors: one that finds URIs, and one that chooses a detector by content type.
#pragma once

#include "tessaline/kernel/partitioner.hpp"
#include "tessaline/presentation/hyperlink.hpp"

#include <map>
#include <memory>

namespace tessaline::rules {
class URIDetector;
}

namespace tessaline::presentation::hyperlink {

/// A hyperlink that the shell opens.
class URIHyperlink final : public IHyperlink {
public:
    URIHyperlink(ColumnRange region, StringView uri) : IHyperlink(region), uri_(uri) {}

    const String& uri() const noexcept { return uri_; }
    String getTipText() const override;
    void invoke() const override;

private:
    String uri_;
};

class URIHyperlinkDetector final : public IHyperlinkDetector {
public:
    explicit URIHyperlinkDetector(std::shared_ptr<const rules::URIDetector> uriDetector);

    std::unique_ptr<IHyperlink> nextHyperlink(const kernel::Document& document, Index line,
                                              ColumnRange columns) const override;

private:
    std::shared_ptr<const rules::URIDetector> uriDetector_;
};

/// Hands each partition to the detector of its content type.
class CompositeHyperlinkDetector final : public IHyperlinkDetector {
public:
    void setDetector(kernel::ContentTypeId contentType, std::unique_ptr<IHyperlinkDetector> detector);

    std::unique_ptr<IHyperlink> nextHyperlink(const kernel::Document& document, Index line,
                                              ColumnRange columns) const override;

private:
    std::map<kernel::ContentTypeId, std::unique_ptr<IHyperlinkDetector>> detectors_;
};

} // namespace tessaline::presentation::hyperlink
