/*
 * Shows a popup menu at each match, turns the chosen command into the action that the replacement
 * goes on with, and reports the totals at the end. Both the menu and the report run inside
 * `whileThawed`, so the user sees the current text while the program waits. The viewer is held by
 * reference and must outlive the callback.
 */
#include "korvo/ui/interactive_replacement_callback.hpp"

#include "korvo/korvo.hpp"
#include "resources/resource_ids.hpp"
#include "tessaline/common/scope_exit.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace korvo::ui {
namespace {

using tessaline::viewers::TextViewer;
using Action = tessaline::searcher::IInteractiveReplacementCallback::Action;

constexpr std::pair<int, Action> ANSWERS[] = {{IDYES, Action::REPLACE},
                                              {IDNO, Action::SKIP},
                                              {IDM_UNDO, Action::UNDO},
                                              {IDM_REPLACE_ALL, Action::REPLACE_ALL},
                                              {IDM_REPLACE_AND_EXIT, Action::REPLACE_AND_EXIT}};

// The guard is made before the thaw, so the viewer is frozen again even when `function` throws.
// Its result is computed before the guard runs.
template <typename Function>
auto whileThawed(TextViewer& viewer, Function function) {
    const tessaline::ScopeExit refreeze([&] { viewer.freeze(); });
    viewer.unfreeze();
    return function();
}

/// The screen point beneath a character, or the nearest edge of the window when its line is out of sight.
POINT pointBelow(const TextViewer& viewer, const tessaline::kernel::Position& position) {
    // With a top of 480, a pitch of 16 and a client height of 490, the sum of 496 is cut to 490; a
    // line far above the window gives 0.
    const POINT top = viewer.clientXYForCharacter(position, false);
    return viewer.clientToScreen(
        {top.x, std::clamp<LONG>(top.y + viewer.textRenderer().linePitch(), 0, viewer.clientRect().bottom)});
}

} // namespace

InteractiveReplacementCallback::InteractiveReplacementCallback(TextViewer& viewer)
    : viewer_(viewer), menu_(LoadMenuW(Korvo::instance().get(), MAKEINTRESOURCEW(IDR_REPLACEMENT_MENU))) {
    if (!menu_)
        throw std::runtime_error("popup menu can't load.");
}

Action InteractiveReplacementCallback::queryReplacementAction(const tessaline::kernel::Region& matchedRegion,
                                                              bool canUndo) {
    // The submenu belongs to `menu_`, and destroying a menu destroys its submenus, so this wrapper
    // must not own the handle.
    rudik::win32::ui::Menu popup(GetSubMenu(menu_.get(), 0), rudik::win32::Ownership::ATTACHED);
    popup.enableItem(IDM_UNDO, canUndo);
    viewer_.caret().endRectangleSelection();
    viewer_.caret().select(matchedRegion);
    // Only a thawed viewer has scrolled to the match.
    const int chosen = whileThawed(viewer_, [&] {
        // With `TPM_RETURNCMD` the choice comes back as the result instead of being sent to the
        // viewer as a command.
        return popup.trackPopup(TPM_NOANIMATION | TPM_RETURNCMD | TPM_VERTICAL,
                                pointBelow(viewer_, matchedRegion.beginning()), viewer_.get());
    });
    // A dismissed menu answers 0, which is not in the table, and so ends the replacement.
    const auto* const answer = std::ranges::find(ANSWERS, chosen, &std::pair<int, Action>::first);
    return answer != std::end(ANSWERS) ? answer->second : Action::EXIT;
}

void InteractiveReplacementCallback::replacementEnded(std::size_t numberOfMatches, std::size_t numberOfReplacements) {
    whileThawed(viewer_, [&] { reportReplacements(numberOfMatches, numberOfReplacements); });
}

void reportReplacements(std::size_t numberOfMatches, std::size_t numberOfReplacements) {
    // The matches only select the message. Five matches that were all skipped report 0
    // replacements, not a missing pattern.
    Korvo::messageBox(numberOfMatches > 0 ? MSG_REPLACED_STRINGS : MSG_PATTERN_NOT_FOUND, MB_ICONINFORMATION,
                      {std::to_wstring(numberOfReplacements)});
}

} // namespace korvo::ui
