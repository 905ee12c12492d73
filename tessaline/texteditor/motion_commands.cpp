/*
 * Moves the caret or changes the selection by running one of a fixed set of motion functions. Two
 * tables list the accepted motions: those that take a count, paired by direction, and those that
 * lead to a place. The caret command looks its motion up there, settles the direction from the
 * sign of the numeric prefix, and then lets a completion popup or an existing selection use up the
 * step before the caret itself moves. Row extension runs that same command in its extending form.
 * The commands finish or abort an incremental search before they touch the selection.
 */
#include "tessaline/texteditor/motion_commands.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <climits>
#include <type_traits>

namespace tessaline::texteditor::commands {

using kernel::Position;
using kernel::locations::CharacterUnit;
using viewers::Caret;
using viewers::utils::closeCompletionProposalsPopup;

namespace {

namespace logical = kernel::locations;
namespace visual = viewers::locations;

// Tells which special treatment a motion gets: LINE and PAGE may go to the completion popup, PAGE
// also scrolls, and the two character steps may collapse a selection. OTHER gets none.
enum class Step { CHARACTER, SIDEWAYS_CHARACTER, LINE, PAGE, OTHER };

/// A motion that takes a count, in its two directions. Right counts as forward.
struct CountedMotion {
    Motion forward;
    Motion backward;
    Step step;
    // RowSelectionExtensionCommand accepts the motion.
    bool extendsRows;
};

constexpr CountedMotion COUNTED_MOTIONS[] = {
    {logical::forwardCharacter, logical::backwardCharacter, Step::CHARACTER, false},
    {logical::forwardWord, logical::backwardWord, Step::OTHER, false},
    {logical::forwardWordEnd, logical::backwardWordEnd, Step::OTHER, false},
    {logical::forwardLine, logical::backwardLine, Step::LINE, false},
    {logical::forwardBookmark, logical::backwardBookmark, Step::OTHER, false},
    {visual::rightCharacter, visual::leftCharacter, Step::SIDEWAYS_CHARACTER, true},
    {visual::rightWord, visual::leftWord, Step::OTHER, true},
    {visual::rightWordEnd, visual::leftWordEnd, Step::OTHER, true},
    {visual::forwardVisualLine, visual::backwardVisualLine, Step::LINE, true},
    {visual::forwardPage, visual::backwardPage, Step::PAGE, true},
};

constexpr Motion MOTIONS_TO_A_PLACE[] = {
    logical::beginningOfDocument,
    logical::endOfDocument,
    logical::beginningOfLine,
    logical::endOfLine,
    visual::beginningOfVisualLine,
    visual::endOfVisualLine,
    visual::contextualBeginningOfLine,
    visual::contextualEndOfLine,
    visual::contextualBeginningOfVisualLine,
    visual::contextualEndOfVisualLine,
    visual::firstPrintableCharacterOfLine,
    visual::lastPrintableCharacterOfLine,
    visual::firstPrintableCharacterOfVisualLine,
    visual::lastPrintableCharacterOfVisualLine,
};

// Finds the pair that holds the motion in either direction, or null for a motion to a place or an
// unknown one. The caller compares with `forward` to learn which of the two it has.
const CountedMotion* findCounted(const Motion& motion) {
    const auto* const found = std::ranges::find_if(
        COUNTED_MOTIONS, [&](const CountedMotion& pair) { return motion == pair.forward || motion == pair.backward; });
    return found != std::end(COUNTED_MOTIONS) ? found : nullptr;
}

// Picks the call by the parameters the motion accepts. A motion to a place drops the count, and
// one that also wants a character unit is given grapheme clusters, so that a step does not stop
// inside a combined character.
template <typename Procedure>
auto destinationOf(Procedure procedure, const Caret& caret, Index count) {
    if constexpr (std::is_invocable_v<Procedure, const Caret&>)
        return procedure(caret);
    else if constexpr (std::is_invocable_v<Procedure, const Caret&, Index>)
        return procedure(caret, count);
    else
        return procedure(caret, CharacterUnit::GRAPHEME_CLUSTER, count);
}

void moveCaret(Caret& caret, const Motion& motion, Index count, bool extendSelection) {
    const auto move = [&](auto procedure) {
        auto to = destinationOf(procedure, caret, count);
        // Only a plain position is checked and clamped. The proxy that vertical motions return
        // goes to the caret as it is.
        if constexpr (std::is_same_v<decltype(to), Position>) {
            if (to == Position::NONE) // No bookmark to go to.
                return;
            to = kernel::clampToAccessible(caret.document(), kernel::clampToDocument(caret.document(), to));
        }
        if (extendSelection)
            caret.extendSelection(to);
        else
            caret.moveTo(to);
    };
    std::visit(move, motion);
}

/// Lines and pages move the choice in an open completion popup instead of the caret.
bool offerToPopup(const viewers::TextViewer& viewer, Step step, int amount) {
    auto* const popup = step == Step::LINE || step == Step::PAGE ? openCompletionPopup(viewer) : nullptr;
    if (popup == nullptr)
        return false;
    if (step == Step::LINE)
        popup->nextProposal(amount);
    else
        popup->nextPage(amount);
    return true;
}

/// A step by characters out of a selection goes no further than the end that lies that way.
bool collapseSelection(Caret& caret, Step step, bool forward) {
    // The count plays no part here: with text selected, a step of 5 characters also just goes to
    // the selection's end.
    if (caret.isSelectionEmpty() || (step != Step::CHARACTER && step != Step::SIDEWAYS_CHARACTER))
        return false;
    // Left and right are visual, while beginning and end are logical. In right-to-left text a step
    // to the right has forward and mirrored both true, so it goes to the beginning.
    const bool mirrored = step == Step::SIDEWAYS_CHARACTER && !visual::readsLeftToRight(caret);
    caret.moveTo((forward != mirrored ? caret.end() : caret.beginning()).position());
    return true;
}

} // namespace

CaretMovementCommand::CaretMovementCommand(viewers::TextViewer& target, Motion procedure, bool extendSelection)
    : Command(target), procedure_(procedure), extendSelection_(extendSelection) {
    // Checking here lets perform treat every motion missing from the counted table as a motion to
    // a place.
    if (findCounted(procedure) == nullptr && std::ranges::count(MOTIONS_TO_A_PLACE, procedure) == 0)
        throw std::invalid_argument("procedure");
}

bool CaretMovementCommand::perform() {
    endIncrementalSearch(target());
    if (numericPrefix() == 0)
        return true;
    Caret& caret = target().caret();
    Motion motion = procedure_;
    Step step = Step::OTHER;
    bool forward = true;
    if (const CountedMotion* const counted = findCounted(procedure_)) {
        step = counted->step;
        // A negative prefix swaps the direction. For the backward motion with a prefix of -3 both
        // comparisons are false, hence equal, and the forward motion is run.
        forward = (procedure_ == counted->forward) == (numericPrefix() > 0);
        motion = forward ? counted->forward : counted->backward;
    }
    // Extending a selection skips all of this: the popup gets no say, a rectangle stays a
    // rectangle, and the selection is not collapsed.
    if (!extendSelection_) {
        // The popup takes an int, so a larger count is cut to INT_MAX before it is narrowed and
        // given its sign.
        const int amount = static_cast<int>(std::min<Index>(count(), INT_MAX));
        if (offerToPopup(target(), step, forward ? amount : -amount))
            return true;
        caret.endRectangleSelection();
        if (collapseSelection(caret, step, forward))
            return true;
    }
    // SendMessageW returns only when the window has handled the scroll, so the caret moves after
    // the view.
    if (step == Step::PAGE)
        SendMessageW(target().peek(), WM_VSCROLL, forward ? SB_PAGEDOWN : SB_PAGEUP, 0);
    moveCaret(caret, motion, count(), extendSelection_);
    return true;
}

RowSelectionExtensionCommand::RowSelectionExtensionCommand(viewers::TextViewer& target, Motion procedure)
    : Command(target), procedure_(procedure) {
    const CountedMotion* const counted = findCounted(procedure);
    if (counted == nullptr || !counted->extendsRows)
        throw std::invalid_argument("procedure");
}

// The rectangle has to begin before the motion runs, since the inner command only extends what is
// there. A selection that is not empty keeps its shape. The prefix is handed on, so a negative one
// reverses this motion too.
bool RowSelectionExtensionCommand::perform() {
    closeCompletionProposalsPopup(target());
    endIncrementalSearch(target());
    if (target().caret().isSelectionEmpty())
        target().caret().beginRectangleSelection();
    return CaretMovementCommand(target(), procedure_, true).setNumericPrefix(numericPrefix()).execute();
}

bool MatchBracketCommand::perform() {
    endIncrementalSearch(target());
    Caret& caret = target().caret();
    const auto [partner, bracket] = viewers::findMatchBrackets(caret.document(), caret.position());
    if (partner == Position::NONE)
        return false;
    caret.endRectangleSelection();
    // When extending, the far side of the later bracket is taken so that both are inside. Brackets
    // at columns 3 and 8 select 3 to 9 from the first, and 9 to 3 from the second, which leaves
    // the caret at the partner's side.
    if (!extendSelection_)
        caret.moveTo(partner);
    else if (bracket < partner)
        caret.select(bracket, {partner.line, partner.column + 1});
    else
        caret.select({bracket.line, bracket.column + 1}, partner);
    return true;
}

bool EntireDocumentSelectionCreationCommand::perform() {
    endIncrementalSearch(target());
    target().caret().endRectangleSelection();
    target().caret().select(target().document().accessibleRegion());
    return true;
}

bool WordSelectionCreationCommand::perform() {
    endIncrementalSearch(target());
    viewers::selectWord(target().caret());
    return false;
}

bool CancelCommand::perform() {
    closeCompletionProposalsPopup(target());
    abortIncrementalSearch(target());
    target().caret().clearSelection();
    return true;
}

} // namespace tessaline::texteditor::commands
