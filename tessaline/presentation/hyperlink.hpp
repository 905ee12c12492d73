// Hyperlinks in a line of a document, and the interface of whatever finds them.
#pragma once

#include "tessaline/common/types.hpp"

#include <memory>
#include <vector>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::presentation::hyperlink {

/// The columns [beginning, end) of a line.
struct ColumnRange {
    bool operator==(const ColumnRange&) const = default;

    Index beginning = 0, end = 0;
};

class IHyperlink {
public:
    virtual ~IHyperlink() = default;

    ColumnRange region() const noexcept { return region_; }
    virtual String getTipText() const = 0;
    /// Follows the link.
    virtual void invoke() const = 0;

protected:
    explicit IHyperlink(ColumnRange region) noexcept : region_(region) {}

private:
    ColumnRange region_;
};

/// The hyperlinks of one line, from its beginning to its end.
using Hyperlinks = std::vector<std::shared_ptr<const IHyperlink>>;

class IHyperlinkDetector {
public:
    virtual ~IHyperlinkDetector() = default;

    /// The first hyperlink that begins within the columns, or null.
    virtual std::unique_ptr<IHyperlink> nextHyperlink(const kernel::Document& document, Index line,
                                                      ColumnRange columns) const = 0;
};

} // namespace tessaline::presentation::hyperlink
