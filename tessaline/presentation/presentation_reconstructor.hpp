// Builds the styles of a line from the document's partitions, with one strategy for each content type.
#pragma once

#include "tessaline/kernel/partitioner.hpp"
#include "tessaline/presentation/presentation.hpp"

#include <map>
#include <memory>
#include <vector>

namespace tessaline::presentation {

class IPartitionPresentationReconstructor {
public:
    virtual ~IPartitionPresentationReconstructor() = default;
    /// The styles of a region that lies inside one line and one partition.
    virtual LineStyle getPresentation(const kernel::Region& region) const = 0;
    /// Appends the segments of `getPresentation` to those of a line, without an array of their own.
    virtual void appendPresentation(const kernel::Region& region, std::vector<StyledSegment>& segments) const {
        const LineStyle style = getPresentation(region);
        segments.insert(segments.end(), style.array.begin(), style.array.end());
    }
};

/// Gives a whole partition one style.
class SingleStyledPartitionPresentationReconstructor final : public IPartitionPresentationReconstructor {
public:
    explicit SingleStyledPartitionPresentationReconstructor(const TextStyle& style) noexcept : style_(style) {}

    LineStyle getPresentation(const kernel::Region& region) const override;
    void appendPresentation(const kernel::Region& region, std::vector<StyledSegment>& segments) const override;

private:
    TextStyle style_;
};

class PresentationReconstructor final : public ILineStyleDirector, private kernel::IDocumentPartitioningListener {
public:
    /// Makes a reconstructor the presentation's line-style director. The presentation owns it.
    static PresentationReconstructor& install(Presentation& presentation);

    explicit PresentationReconstructor(Presentation& presentation);
    PresentationReconstructor(const PresentationReconstructor&) = delete;
    PresentationReconstructor& operator=(const PresentationReconstructor&) = delete;
    ~PresentationReconstructor() override;

    void setPartitionReconstructor(kernel::ContentTypeId contentType,
                                   std::unique_ptr<IPartitionPresentationReconstructor> reconstructor);

private:
    LineStyle queryLineStyle(Index line) const override;
    void partitionsUpdated(const kernel::Region& changedRegion) override;

    Presentation& presentation_;
    std::map<kernel::ContentTypeId, std::unique_ptr<IPartitionPresentationReconstructor>> reconstructors_;
};

} // namespace tessaline::presentation
