#include "tessaline/contentassist/completion_proposal.hpp"

#include "tessaline/kernel/document.hpp"

namespace tessaline::contentassist {

CompletionProposal::CompletionProposal(String replacementString, String description, HICON icon, bool autoInsertable)
    : replacementString_(std::move(replacementString)),
      description_(std::move(description)),
      icon_(icon),
      autoInsertable_(autoInsertable) {}

void CompletionProposal::replace(kernel::Document& document, const kernel::Region& replacementRegion) {
    if (document.isReadOnly())
        return;
    document.insertUndoBoundary();
    document.replace(replacementRegion, replacementString_);
    document.insertUndoBoundary();
}

} // namespace tessaline::contentassist
