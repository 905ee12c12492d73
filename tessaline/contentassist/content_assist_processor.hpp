// Decides what to propose in the text of one content type.
#pragma once

#include "tessaline/contentassist/completion_proposal.hpp"

namespace tessaline::viewers {
class Caret;
class TextViewer;
} // namespace tessaline::viewers

namespace tessaline::contentassist {

class IContentAssistProcessor {
public:
    virtual ~IContentAssistProcessor() = default;

    /// Adds the proposals for the caret's position and gives the region they would replace. Setting `incremental` keeps
    /// them on offer while the user types on.
    virtual void computeProposals(const viewers::Caret& caret, bool& incremental, kernel::Region& replacementRegion,
                                  Proposals& proposals) const = 0;
    /// Which of `proposals`, sorted by display string without case, to preselect; null for none.
    virtual const ICompletionProposal* activeProposal(const viewers::TextViewer& viewer,
                                                      const kernel::Region& replacementRegion,
                                                      const Proposals& proposals) const = 0;
    /// Whether typing the character brings the proposals up.
    virtual bool isActivationCharacter(CodePoint c) const = 0;
    /// Whether typing the character accepts the selected proposal of an incremental session.
    virtual bool isTerminationCharacter(CodePoint c) const = 0;
    /// Called when the replacement region was edited. Leaving `proposals` empty keeps the current ones.
    virtual void recomputeProposals(const viewers::TextViewer& viewer, const kernel::Region& replacementRegion,
                                    const Proposals& current, Proposals& proposals) const = 0;
};

} // namespace tessaline::contentassist
