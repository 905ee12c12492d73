#include "tessaline/viewers/kill_ring_paster.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/selection.hpp"

namespace tessaline::viewers {

bool KillRingPaster::canPaste(const Caret& caret) {
    const texteditor::Session* const session = caret.document().session();
    return session != nullptr && session->killRing().numberOfEntries() > 0;
}

void KillRingPaster::paste(Caret& caret) {
    if (!canPaste(caret))
        throw IllegalStateException("the kill-ring is not available.");
    kernel::Document& document = caret.document();
    texteditor::KillRing& ring = document.session()->killRing();
    const std::optional<Paste> previous = previous_;
    const int offset = previous ? 1 : 0;
    const texteditor::KillRing::Entry entry = ring.get(offset);

    document.insertUndoBoundary();
    if (previous)
        takeBack(caret, *previous);
    Paste paste{caret.selectedRegion(), caret.isSelectionRectangle(), {}};
    const kernel::Position start = selectedRegions(caret).front().first;
    const std::uint64_t stamp = document.changeStamp();
    replaceSelection(caret, entry.text, entry.rectangle);
    ring.rotate(offset);

    if (document.changeStamp() != stamp) {
        if (entry.rectangle)
            caret.beginRectangleSelection();
        caret.select(start, caret.position());
    }
    paste.inserted = caret.selectedRegion();
    previous_ = paste;
}

/// Undoes a paste that is still selected and selects what it had replaced. Where undo would take back more than the
/// paste, or less, the pasted text stays selected, to be replaced like any selection.
void KillRingPaster::takeBack(Caret& caret, const Paste& paste) {
    kernel::Document& document = caret.document();
    if (caret.isSelectionEmpty() || caret.selectedRegion() != paste.inserted || document.isCompoundChanging() ||
        document.numberOfUndoableChanges() == 0 || !document.accessibleRegion().encompasses(paste.inserted))
        return;
    document.undo();
    caret.endRectangleSelection();
    caret.select(paste.replaced);
    if (paste.replacedRectangle)
        caret.beginRectangleSelection();
}

} // namespace tessaline::viewers
