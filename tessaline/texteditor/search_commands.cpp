/*
 * Runs the searchers of the document's session over its accessible region and shows the outcome as
 * a selection, bookmarks or replaced text. The searchers belong to the session, so a document
 * without one is left alone. The commands close or end the transient modes that would get in their
 * way before they use the selection. Find and incremental find take the numeric prefix as a number
 * of steps and its sign as a direction, and do nothing for 0.
 */
#include "tessaline/texteditor/search_commands.hpp"

#include "rudik/win32/ui/wait_cursor.hpp"
#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace tessaline::texteditor::commands {

using kernel::Document;
using kernel::Position;
using kernel::Region;
using rudik::win32::ui::WaitCursor;
using searcher::ReplacementInterruptedException;
using viewers::utils::closeCompletionProposalsPopup;

bool FindNextCommand::perform() {
    if (numericPrefix() == 0)
        return false;
    endIncrementalSearch(target());
    closeCompletionProposalsPopup(target());
    const WaitCursor waitCursor;
    const Document& document = target().document();
    if (document.session() == nullptr)
        return false;
    const Direction direction = effectiveDirection(direction_);
    const Region scope = document.accessibleRegion();
    Region match = target().caret().selectedRegion();
    Index found = 0;
    // Each round starts where the last match ended, or began when going backward; the first starts
    // from the selection. With a prefix of 3 and two matches left, found stops at 2 and the second
    // match is selected, which relies on the failed search leaving match untouched.
    for (; found < count(); ++found) {
        const Position from =
            std::clamp(direction == Direction::FORWARD ? match.end() : match.beginning(), scope.first, scope.second);
        if (!document.session()->textSearcher().search(document, from, scope, direction, match))
            break;
    }
    if (found == 0)
        return false;
    target().caret().endRectangleSelection();
    target().caret().select(match);
    return true;
}

bool IncrementalFindCommand::perform() {
    if (numericPrefix() == 0)
        return false;
    closeCompletionProposalsPopup(target());
    Document& document = target().document();
    Session* const session = document.session();
    if (session == nullptr)
        return true;
    searcher::IncrementalSearcher& search = session->incrementalSearcher();
    const Direction direction = effectiveDirection(direction_);
    Index steps = count();
    // Starting the search uses up one step, so a prefix of 3 starts it and then goes on two
    // matches. A search already running spends all its steps on moving.
    if (!search.isRunning()) {
        search.start(document, target().caret().position(), session->textSearcher(), type_, direction, callback_);
        --steps;
    }
    for (; steps > 0; --steps) {
        if (!search.next(direction))
            return false;
    }
    return true;
}

bool BookmarkMatchLinesCommand::perform() {
    const WaitCursor waitCursor;
    Document& document = target().document();
    if (document.session() == nullptr)
        return true;
    searcher::TextSearcher& searcher = document.session()->textSearcher();
    if (!searcher.hasPattern())
        return false;
    numberOfMarkedLines_ = 0;
    const Region accessible = document.accessibleRegion();
    // A region wholly outside the accessible one has nothing to mark, which counts as success with
    // 0 lines.
    if (!region_.isEmpty() && !region_.intersectsWith(accessible))
        return true;
    Region scope = region_.isEmpty() ? accessible : region_.intersection(accessible).normalized();
    Position from = startsAtSelection_
                        ? std::clamp(target().caret().beginning().position(), accessible.first, accessible.second)
                        : scope.first;
    for (Region match; searcher.search(document, from, scope, Direction::FORWARD, match); scope.first = from) {
        document.bookmarker().mark(match.beginning().line);
        ++numberOfMarkedLines_;
        from = {match.beginning().line + 1, 0};
        if (from > scope.second)
            break;
    }
    return true;
}

bool ReplaceAllCommand::perform() {
    closeCompletionProposalsPopup(target());
    abortIncrementalSearch(target());
    numberOfReplacements_ = 0;
    viewers::Caret& caret = target().caret();
    Document& document = target().document();
    // The count is already reset at this point, so a run that is turned down reports 0
    // replacements.
    if ((onlySelection_ && caret.isSelectionEmpty()) || document.session() == nullptr)
        return false;
    const WaitCursor waitCursor;
    Region scope = document.accessibleRegion();
    if (onlySelection_) {
        if (!scope.intersectsWith(caret.selectedRegion()))
            return true;
        scope = scope.intersection(caret.selectedRegion());
    }

    // The callback selects each match that it asks about, so the selection is kept apart from the caret.
    const kernel::Point anchor(document, caret.anchor().position()), active(document, caret.position());
    // Holds back the viewer's updates for as long as this object lives, also when an exception
    // leaves the function.
    const viewers::AutoFreeze freeze(&target());
    // Keeps the replacements apart from earlier edits in the undo history.
    document.insertUndoBoundary();
    try {
        numberOfReplacements_ = document.session()->textSearcher().replaceAll(document, scope, replacement_, callback_);
    } catch (const ReplacementInterruptedException<kernel::IDocumentInput::ChangeRejectedException>& e) {
        // The count has to be stored before the exception goes on, because the caller can then
        // still ask the command how many replacements were made.
        numberOfReplacements_ = e.numberOfReplacements();
        throw;
    } catch (const ReplacementInterruptedException<std::bad_alloc>& e) {
        numberOfReplacements_ = e.numberOfReplacements();
        throw;
    }
    if (numberOfReplacements_ > 0) {
        document.insertUndoBoundary();
        caret.select(anchor.position(), active.position());
    }
    return true;
}

} // namespace tessaline::texteditor::commands
