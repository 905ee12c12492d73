/*
 * Answers the presentation's line colour queries for the caret's line, and redraws lines as a
 * caret move gives them the highlight or takes it away. No highlighted line is stored: it is
 * worked out afresh from the caret's selection, so query and redraw agree. The constructor
 * registers with the presentation and the caret; the registration ends in the destructor or at the
 * caret's disposal, whichever comes first.
 */
#include "tessaline/viewers/current_line_highlighter.hpp"

#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace tessaline::viewers {

namespace {

/// The line that a selection highlights; `INVALID_INDEX` for none.
Index highlightedLine(const kernel::Region& selection) {
    return selection.isEmpty() ? selection.second.line : INVALID_INDEX;
}

/// The viewers of a presentation share its line colours, but each should show only its own caret's line.
bool isPeerPainting(const TextViewer& viewer) {
    const std::vector<TextViewer*> peers = viewer.peers();
    return std::any_of(peers.begin(), peers.end(),
                       [&](const TextViewer* peer) { return peer != &viewer && peer->isPainting(); });
}

} // namespace

CurrentLineHighlighter::CurrentLineHighlighter(Caret& caret, const presentation::Colors& color)
    : caret_(&caret), presentation_(caret.textViewer().presentation()), color_(color) {
    // The presentation gets no share in this object, which leaves it before going.
    presentation_.addLineColorDirector(std::shared_ptr<ILineColorDirector>(this, [](ILineColorDirector*) {}));
    caret.addListener(*this);
    caret.addLifeCycleListener(*this);
}

CurrentLineHighlighter::~CurrentLineHighlighter() {
    // A null caret means that pointDisposed has already left the presentation, and there is no
    // caret left to stop listening to.
    if (caret_ != nullptr) {
        caret_->removeLifeCycleListener(*this);
        caret_->removeListener(*this);
        presentation_.removeLineColorDirector(*this);
    }
}

CurrentLineHighlighter::Priority CurrentLineHighlighter::queryLineColor(Index line,
                                                                        presentation::Colors& colors) const {
    const bool highlighted = caret_ != nullptr && line == highlightedLine(caret_->selectedRegion()) &&
                             caret_->textViewer().hasFocus() && !isPeerPainting(caret_->textViewer());
    colors = highlighted ? color_ : presentation::Colors{};
    return highlighted ? PRIORITY : 0;
}

void CurrentLineHighlighter::caretMoved(const Caret& self, const kernel::Region& oldRegion) {
    const Index before = highlightedLine(oldRegion), after = highlightedLine(self.selectedRegion());
    for (const Index line : {before, after}) {
        if (before != after && line != INVALID_INDEX)
            self.textViewer().redrawLine(line);
    }
}

void CurrentLineHighlighter::pointDisposed() {
    caret_ = nullptr;
    presentation_.removeLineColorDirector(*this);
}

} // namespace tessaline::viewers
