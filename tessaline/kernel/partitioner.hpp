// The division of a document into partitions, each of one content type.
#pragma once

#include "tessaline/kernel/position.hpp"

namespace tessaline::text {
class IdentifierClassifier;
}

namespace tessaline::kernel {

class Document;

using ContentTypeId = std::uint32_t;
/// The type of text that no rule claims.
inline constexpr ContentTypeId DEFAULT_CONTENT_TYPE = 0;

struct Partition {
    ContentTypeId contentType = DEFAULT_CONTENT_TYPE;
    Region region;
};

class IContentTypeInformationProvider {
public:
    virtual ~IContentTypeInformationProvider() = default;
    virtual const text::IdentifierClassifier& identifierClassifier(ContentTypeId contentType) const = 0;
};

/// Hears of each edit before any point or listener does.
class DocumentPartitioner {
public:
    virtual ~DocumentPartitioner() = default;

    /// Null until the partitioner is given to a document.
    const Document* document() const noexcept { return document_; }
    /// Throws `IllegalStateException` without a document and `BadPositionException` past its end.
    Partition partition(const Position& at) const;

protected:
    /// Tells the document's partitioning listeners; `IllegalStateException` without a document.
    void notifyDocument(const Region& changedRegion) const;

private:
    friend class Document;

    /// Called once, when `document` has been set.
    virtual void install() = 0;
    virtual void beforeDocumentChange() = 0;
    virtual void afterDocumentChange(const DocumentEdit& edit) = 0;
    virtual Partition computePartition(const Position& at) const = 0;

    const Document* document_ = nullptr;
};

/// Makes the whole document one partition of the default type.
class NullPartitioner final : public DocumentPartitioner {
private:
    void install() override {}
    void beforeDocumentChange() override {}
    void afterDocumentChange(const DocumentEdit&) override {}
    Partition computePartition(const Position& at) const override;
};

} // namespace tessaline::kernel
