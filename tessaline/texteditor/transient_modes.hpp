// The two modes that most actions settle before they act: the incremental search and the completion popup.
#pragma once

#include "tessaline/contentassist/content_assistant.hpp"
#include "tessaline/searcher/incremental_searcher.hpp"

namespace tessaline::texteditor {

/// The incremental searcher of the viewer's session while it runs; else null.
searcher::IncrementalSearcher* runningIncrementalSearch(const viewers::TextViewer& viewer);
/// The match stays selected.
void endIncrementalSearch(const viewers::TextViewer& viewer);
/// The caret goes back to where the search started.
void abortIncrementalSearch(const viewers::TextViewer& viewer);

/// The viewer's completion popup while it is open; else null.
contentassist::IContentAssistant::ICompletionProposalsUI* openCompletionPopup(const viewers::TextViewer& viewer);

} // namespace tessaline::texteditor
