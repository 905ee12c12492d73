/*
 * Gathers identifiers from up to 500 lines above the caret's line and from that line up to the
 * caret, and offers them as proposals. computeProposals() fixes the replacement region and builds
 * the list once; after that only activeProposal() follows the typing, by looking up the text now
 * in the region. That lookup needs the list sorted by display string without case, which the
 * assistant sees to after computing.
 */
#include "tessaline/contentassist/identifiers_proposal_processor.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/case_folding.hpp"
#include "tessaline/text/utf16.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/pointed_identifier.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <set>

namespace tessaline::contentassist {
namespace {

using kernel::Position;
using text::CaseFolding;

constexpr Index MAXIMUM_LINES_BACK = 500;

// A run that begins with a character that can only continue an identifier is passed over whole:
// 9abc yields nothing, while 9 abc yields abc. The views point into the scanned text and are good
// only until it changes.
void collectIdentifiers(StringView text, const text::IdentifierClassifier& classifier, std::set<StringView>& found) {
    bool followsIdentifierCharacter = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = followsIdentifierCharacter ? i : classifier.skipIdentifier(text, i);
        if (end != i) {
            found.insert(text.substr(i, end - i));
            i = end;
        } else {
            const CodePoint c = text::utf16::decodeAt(text, i);
            followsIdentifierCharacter = classifier.canContinueIdentifier(c);
            i += text::utf16::encodedLength(c);
        }
    }
}

} // namespace

IdentifiersProposalProcessor::IdentifiersProposalProcessor(kernel::ContentTypeId contentType,
                                                           const text::IdentifierClassifier& classifier)
    : contentType_(contentType), classifier_(classifier) {}

void IdentifiersProposalProcessor::computeProposals(const viewers::Caret& caret, bool& incremental,
                                                    kernel::Region& replacementRegion, Proposals& proposals) const {
    const kernel::Document& document = caret.document();
    Position limit = caret.position();
    // `incremental` is also an input: a derived processor has to set it before calling for the
    // region to take in the word at the caret. With the caret at column 6 behind "foo ba", the
    // region is 4 to 6 and the scan stops at 4, so the unfinished ba is not proposed.
    if (Index start = 0; incremental && viewers::utils::getPointedIdentifier(document, limit, &start, nullptr))
        limit.column = start;
    replacementRegion = {limit, caret.position()};

    std::set<StringView> identifiers;
    for (Index line = limit.line - std::min(limit.line, MAXIMUM_LINES_BACK); line <= limit.line; ++line) {
        const StringView text = document.line(line).substr(0, line == limit.line ? limit.column : StringView::npos);
        for (Index column = 0; column < text.size();) {
            const kernel::Partition partition = document.partitioner().partition({line, column});
            const Position partitionEnd = partition.region.end();
            // A partition that ends on a later line takes the rest of this one. Otherwise the end
            // is at least one column further on, so an empty partition cannot stall the loop.
            const Index end = partitionEnd.line > line ? INVALID_INDEX : std::max(partitionEnd.column, column + 1);
            if (partition.contentType == contentType_)
                collectIdentifiers(text.substr(column, end - column), classifier_, identifiers);
            column = end;
        }
    }

    // A keyword that the derived processor has proposed is not listed a second time.
    for (const auto& proposal : proposals)
        identifiers.erase(proposal->displayString());
    for (const StringView identifier : identifiers)
        proposals.push_back(std::make_unique<CompletionProposal>(String(identifier)));
}

const ICompletionProposal* IdentifiersProposalProcessor::activeProposal(const viewers::TextViewer& viewer,
                                                                        const kernel::Region& replacementRegion,
                                                                        const Proposals& proposals) const {
    const String prefix = kernel::regionText(viewer.document(), replacementRegion);
    if (prefix.empty())
        return nullptr;
    // Among bar, Bark and foo, the prefix BA finds bar. The prefix c finds foo, which does not
    // start with it, so nothing is preselected.
    const auto found = std::ranges::partition_point(
        proposals, [&](const auto& proposal) { return CaseFolding::compare(proposal->displayString(), prefix) < 0; });
    if (found == proposals.end() ||
        !CaseFolding::fold((*found)->displayString()).starts_with(CaseFolding::fold(prefix)))
        return nullptr;
    return found->get();
}

bool IdentifiersProposalProcessor::isTerminationCharacter(CodePoint c) const {
    return !classifier_.canContinueIdentifier(c);
}

} // namespace tessaline::contentassist
