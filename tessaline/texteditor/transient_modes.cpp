#include "tessaline/texteditor/transient_modes.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::texteditor {

searcher::IncrementalSearcher* runningIncrementalSearch(const viewers::TextViewer& viewer) {
    const Session* const session = viewer.document().session();
    return session != nullptr && session->incrementalSearcher().isRunning() ? &session->incrementalSearcher() : nullptr;
}

void endIncrementalSearch(const viewers::TextViewer& viewer) {
    if (auto* const search = runningIncrementalSearch(viewer))
        search->end();
}

void abortIncrementalSearch(const viewers::TextViewer& viewer) {
    if (auto* const search = runningIncrementalSearch(viewer))
        search->abort();
}

contentassist::IContentAssistant::ICompletionProposalsUI* openCompletionPopup(const viewers::TextViewer& viewer) {
    return viewer.contentAssistant() != nullptr ? viewer.contentAssistant()->proposalsUI() : nullptr;
}

} // namespace tessaline::texteditor
