// One way to complete the text at the caret.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"

#include <memory>
#include <vector>

namespace tessaline::kernel {
class Document;
struct Region;
} // namespace tessaline::kernel

namespace tessaline::contentassist {

class ICompletionProposal {
public:
    virtual ~ICompletionProposal() = default;

    virtual String description() const = 0;
    virtual String displayString() const = 0;
    virtual HICON icon() const = 0;
    /// Whether it goes in without a popup when it is the only proposal.
    virtual bool isAutoInsertable() const = 0;
    virtual void replace(kernel::Document& document, const kernel::Region& replacementRegion) = 0;
};

using Proposals = std::vector<std::unique_ptr<ICompletionProposal>>;

/// Proposes a fixed string.
class CompletionProposal : public ICompletionProposal {
public:
    explicit CompletionProposal(String replacementString, String description = {}, HICON icon = nullptr,
                                bool autoInsertable = true);

    String description() const override { return description_; }
    String displayString() const override { return replacementString_; }
    HICON icon() const override { return icon_; }
    bool isAutoInsertable() const override { return autoInsertable_; }
    /// Replaces the region as an undo unit of its own; leaves a read-only document alone.
    void replace(kernel::Document& document, const kernel::Region& replacementRegion) override;

private:
    String replacementString_;
    String description_;
    HICON icon_;
    bool autoInsertable_;
};

} // namespace tessaline::contentassist
