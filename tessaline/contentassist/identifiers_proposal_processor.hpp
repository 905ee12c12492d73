// Proposes the identifiers that the lines above the caret use.
#pragma once

#include "tessaline/contentassist/content_assist_processor.hpp"
#include "tessaline/kernel/partitioner.hpp"
#include "tessaline/text/identifier_classifier.hpp"

namespace tessaline::contentassist {

/// A derived processor names the activation characters, and may add proposals before it calls `computeProposals`.
class IdentifiersProposalProcessor : public IContentAssistProcessor {
public:
    /// Keeps a copy of `classifier`, so the document's content-type information may be replaced at any time.
    IdentifiersProposalProcessor(kernel::ContentTypeId contentType, const text::IdentifierClassifier& classifier);

    void computeProposals(const viewers::Caret& caret, bool& incremental, kernel::Region& replacementRegion,
                          Proposals& proposals) const override;
    const ICompletionProposal* activeProposal(const viewers::TextViewer& viewer,
                                              const kernel::Region& replacementRegion,
                                              const Proposals& proposals) const override;
    bool isTerminationCharacter(CodePoint c) const override;
    void recomputeProposals(const viewers::TextViewer&, const kernel::Region&, const Proposals&,
                            Proposals&) const override {}

private:
    kernel::ContentTypeId contentType_;
    text::IdentifierClassifier classifier_;
};

} // namespace tessaline::contentassist
