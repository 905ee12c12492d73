/*
 * Runs searches, replacements and bookmarking on the active view with the session's searcher, as
 * the dialog's controls describe them. Each operation goes through `withPattern`, which loads the
 * searcher from the controls, runs the command and then refreshes the histories, or reports a
 * faulty pattern. The searcher is shared with the rest of the session, so the controls can lag
 * behind it until `updateControls` copies its settings back. Questions and reports let messages
 * through while an operation is under way, so the window is tested again before it is touched
 * afterwards.
 */
#include "korvo/ui/search_dialog.hpp"

#include "korvo/buffer_list.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/korvo.hpp"
#include "korvo/retirement.hpp"
#include "korvo/ui/interactive_replacement_callback.hpp"
#include "tessaline/common/scope_exit.hpp"
#include "tessaline/texteditor/search_commands.hpp"
#include "tessaline/viewers/selection.hpp"

namespace korvo::ui {
namespace {

namespace commands = tessaline::texteditor::commands;
namespace kernel = tessaline::kernel;
namespace regex = tessaline::regex;
using rudik::win32::ui::ComboBox;
using tessaline::Direction;
using tessaline::String;
using tessaline::searcher::TextSearcher;
using Refusal = tessaline::searcher::ReplacementInterruptedException<kernel::IDocumentInput::ChangeRejectedException>;

// On a scale from 0, invisible, to 255, opaque: 220 is about 86 percent.
constexpr BYTE OPACITY = 220;

TextSearcher& textSearcher() {
    return BufferList::instance().session().textSearcher();
}

/// Leaves the text of the box, and the selection in it, as they are.
void showHistory(ComboBox& box, const std::vector<String>& history) {
    const String text = box.getText();
    // The start is in the low word and the end in the high word, which is the form that
    // `CB_SETEDITSEL` takes: a selection from 2 to 5 is 0x00050002. Both text and selection must
    // be read before the reset, which clears the edit field too.
    const LRESULT selection = box.sendMessage(CB_GETEDITSEL);
    box.resetContent();
    for (const String& entry : history)
        box.addString(entry.c_str());
    box.setText(text.c_str());
    box.sendMessage(CB_SETEDITSEL, 0, selection);
}

/// Runs a command as one step of undo, with one repaint at its end.
void performAsOneChange(tessaline::texteditor::Command& command) {
    kernel::Document& document = command.target().document();
    command.target().caret().closeTypingUnit();
    document.insertUndoBoundary();
    // The guards end in reverse order: the viewer thaws, the compound change closes, and only then
    // is the last boundary set, so it falls after the whole change. The boundary before keeps
    // earlier typing out of the same step.
    const tessaline::ScopeExit closeUnit([&] { document.insertUndoBoundary(); });
    const kernel::CompoundChangeGuard compound(document);
    const tessaline::viewers::AutoFreeze freeze(&command.target());
    command.execute();
}

} // namespace

SearchDialog::SearchDialog(const rudik::win32::Profile& settings)
    : initializeFromEditor_(settings.readIntegerProfile(L"Find", L"initializeFromEditor", 1) != 0) {}

// True means that the operation ran to its end, not that it found something. A syntax error is
// thrown before the operation starts, a matching error in the midst of it; in both cases the
// histories are not refreshed. Exceptions of other types pass through to the caller.
template <typename Operation>
bool SearchDialog::withPattern(bool noerror, Operation operation) {
    try {
        updateSearcher();
        operation();
        updateHistories();
        return true;
    } catch (const regex::PatternSyntaxException& e) {
        if (!noerror)
            showRegexError(&e);
    } catch (const regex::MatchException&) {
        if (!noerror)
            showRegexError(nullptr);
    }
    return false;
}

void SearchDialog::activate() {
    show();
    SetActiveWindow(get());
    patterns_.setFocus();
    // From 0 to -1 selects the whole text, so that typing replaces it. This comes after `show`,
    // which may have put the editor's selection into the box.
    patterns_.sendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

bool SearchDialog::search(const String& pattern, Direction direction, bool noerror, int n) {
    commands::FindNextCommand command(EditorWindows::instance().activeView(), direction);
    // `updateSearcher` reads the pattern from the box, so a pattern that a caller brings has to be
    // put there first.
    if (pattern != patterns_.getText()) {
        patterns_.setText(pattern.c_str());
        updateButtons();
    }
    // Not finding is reported only when `withPattern` succeeded; otherwise a regex error would be
    // followed by a second, misleading message.
    bool found = false;
    if (withPattern(noerror, [&] { found = command.setNumericPrefix(n).execute(); }) && !found && !noerror)
        report(MSG_PATTERN_NOT_FOUND, MB_ICONINFORMATION);
    return found;
}

std::ptrdiff_t SearchDialog::replaceAll(bool interactive) {
    const RetirementHold hold;
    EditorView& view = EditorWindows::instance().activeView();
    const bool wasVisible = isVisible();
    hide();
    // Runs on every way out, exceptions included, and before `hold` is released, because it was
    // declared later.
    const tessaline::ScopeExit comeBack([&] {
        if (wasVisible && isWindow() && !isItemChecked(IDC_CHECK_CLOSE_AUTOMATICALLY)) {
            // What is selected now is what the replacement has left, not a new pattern.
            const bool initialize = std::exchange(initializeFromEditor_, false);
            // Showing the window sends `WM_SHOWWINDOW`, whose handler reads the flag before
            // `activate` returns. The old value can therefore be put back right after.
            activate();
            initializeFromEditor_ = initialize;
        }
    });
    // This value stays when the pattern is invalid or the matching fails, as `replaceMatches` then
    // gives no count.
    std::ptrdiff_t count = INTERRUPTED;
    withPattern(false, [&] { count = replaceMatches(view, interactive); });
    return count;
}

std::ptrdiff_t SearchDialog::replaceMatches(EditorView& view, bool interactive) try {
    // Declared before the command, which receives a pointer to it, so that it is destroyed after
    // the command.
    std::optional<InteractiveReplacementCallback> callback;
    commands::ReplaceAllCommand command(view, isItemChecked(IDC_RADIO_SELECTION), replacements_.getText(),
                                        interactive ? &callback.emplace(view) : nullptr);
    if (interactive) {
        // The closing report comes from the callback's `replacementEnded` here, so none is made in
        // this branch.
        command.execute();
    } else {
        performAsOneChange(command);
        // Nobody can skip a match in this branch, so one count serves for both numbers; 0 gives
        // the message that the pattern was not found. The viewer has already thawed when the box
        // opens.
        reportReplacements(command.numberOfReplacements(), command.numberOfReplacements());
    }
    return command.numberOfReplacements();
} catch (const Refusal&) {
    // A refused change is handled here and does not reach `withPattern`, which goes on to refresh
    // the histories.
    return INTERRUPTED;
}

void SearchDialog::bookmarkAll() {
    EditorView& view = EditorWindows::instance().activeView();
    commands::BookmarkMatchLinesCommand command(view, isItemChecked(IDC_RADIO_SELECTION) ? view.caret().selectedRegion()
                                                                                         : kernel::Region());
    withPattern(false, [&] { command.includeLinesBeforeSelection().execute(); });
}

// The pattern is set every time: an incremental search leaves its own behind, of which the history knows nothing.
void SearchDialog::updateSearcher() {
    TextSearcher& searcher = textSearcher();
    const String text = patterns_.getText();
    const bool caseSensitive = !isItemChecked(IDC_CHECK_IGNORE_CASE);
    const auto type = static_cast<TextSearcher::PatternType>(types_.getCurSel());
    if (text.empty()) {
        searcher.setPattern(std::unique_ptr<regex::Pattern>());
    } else if (type == TextSearcher::PatternType::REGULAR_EXPRESSION) {
        unsigned flags = regex::Pattern::MULTILINE;
        if (!caseSensitive)
            flags |= regex::Pattern::CASE_INSENSITIVE;
        if (isItemChecked(IDC_CHECK_CANONICAL_EQUIVALENTS))
            flags |= regex::Pattern::CANON_EQ;
        // `compile` throws before `setPattern` is called, so an invalid expression leaves the
        // searcher with its former pattern.
        searcher.setPattern(regex::Pattern::compile(text, flags));
    } else if (type == TextSearcher::PatternType::MIGEMO) {
        searcher.setPattern(regex::MigemoPattern::create(text, caseSensitive));
    } else {
        searcher.setPattern(std::make_unique<tessaline::searcher::LiteralPattern>(text, caseSensitive));
    }
}

void SearchDialog::showRegexError(const regex::PatternSyntaxException* exception) {
    if (exception == nullptr)
        return report(MSG_REGEX_MATCHING_FAILED, MB_ICONWARNING);
    // The messages for the error codes must follow `MSG_REGEX_NOT_ERROR` in the order of the
    // codes: code 3 loads the third message after it.
    report(MSG_INVALID_REGEX_PATTERN, MB_ICONWARNING,
           {Korvo::loadMessage(MSG_REGEX_NOT_ERROR + exception->getCode()), std::to_wstring(exception->getIndex())});
}

// The box belongs to the main window, which would get the focus after it: the next Enter would then edit the text.
void SearchDialog::report(DWORD message, UINT icon, const std::vector<String>& inserts) {
    const HWND dialog = get(), focus = GetFocus();
    EnableWindow(dialog, false);
    Korvo::messageBox(message, icon, inserts);
    // The dialog must be enabled again before the focus returns, since a disabled window cannot
    // take it. If the focus was outside the dialog, as when a search was started from elsewhere,
    // it is not pulled in.
    EnableWindow(dialog, true);
    if (IsChild(dialog, focus))
        SetFocus(focus);
}

// Overwrites choices that have not been used yet: the type, the case and the canonical equivalents
// reach the searcher only with the next operation, whereas the condition for whole matches is
// stored as soon as it is picked.
void SearchDialog::updateControls() {
    const TextSearcher& searcher = textSearcher();
    types_.setCurSel(static_cast<int>(searcher.type()));
    wholeMatches_.setCurSel(static_cast<int>(searcher.wholeMatch()));
    checkItem(IDC_CHECK_IGNORE_CASE, !searcher.isCaseSensitive());
    checkItem(IDC_CHECK_CANONICAL_EQUIVALENTS, searcher.usesCanonicalEquivalents());
    updateHistories();
    updateButtons();
}

void SearchDialog::updateHistories() {
    // The program may have ended while a question was open.
    if (!isWindow())
        return;
    showHistory(patterns_, textSearcher().patternHistory());
    showHistory(replacements_, textSearcher().replacementHistory());
}

void SearchDialog::updateButtons(bool hasPattern) {
    const EditorView* const view = EditorWindows::instance().findActiveView();
    const bool writable = view != nullptr && !view->document().isReadOnly();
    const bool hasSelection = view != nullptr && !view->caret().isSelectionEmpty();
    // Falls back to the whole file when the selection has gone. This must precede `canFind`, which
    // reads the same radio button.
    if (!hasSelection)
        CheckRadioButton(get(), IDC_RADIO_SELECTION, IDC_RADIO_WHOLE_FILE, IDC_RADIO_WHOLE_FILE);
    // Single steps and the interactive replacement are offered for the whole file only. With
    // "selection" chosen, a pattern and a writable buffer, marking all and replacing all are
    // enabled, while both find buttons and Replace are not.
    const bool canFind = hasPattern && !isItemChecked(IDC_RADIO_SELECTION);
    enableItem(IDC_RADIO_SELECTION, hasSelection);
    enableItem(IDC_BUTTON_FIND_FORWARD, canFind);
    enableItem(IDC_BUTTON_FIND_BACKWARD, canFind);
    enableItem(IDC_BUTTON_MARK_ALL, hasPattern);
    enableItem(IDC_BUTTON_REPLACE, canFind && writable);
    enableItem(IDC_BUTTON_REPLACE_ALL, hasPattern && writable);
}

void SearchDialog::takePatternFromEditor() {
    const EditorView* const view = EditorWindows::instance().findActiveView();
    if (view == nullptr || view->caret().isSelectionEmpty())
        return;
    if (const kernel::Region selection = view->caret().selectedRegion(); selection.first.line == selection.second.line)
        patterns_.setText(tessaline::viewers::selectedString(view->caret()).c_str());
}

void SearchDialog::bindControls() {
    bindControl(IDC_COMBO_FIND_WHAT, patterns_);
    bindControl(IDC_COMBO_REPLACE_WITH, replacements_);
    bindControl(IDC_COMBO_SEARCH_TYPE, types_);
    bindControl(IDC_COMBO_WHOLE_MATCH, wholeMatches_);
    bindControl(IDC_COMBO_COLLATION_WEIGHT, collationWeights_);
}

INT_PTR SearchDialog::processWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // `lParam` is 0 when the window is shown by a call, and not when its owner is restored from
    // being minimized. Without this test, restoring the main window could overwrite a pattern
    // already typed.
    if (message == WM_SHOWWINDOW && wParam != FALSE && lParam == 0) {
        if (initializeFromEditor_)
            takePatternFromEditor();
        updateHistories();
        updateButtons();
    } else if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        // The user may have changed the selection, or the buffer, meanwhile.
        updateButtons();
    }
    return FALSE;
}

void SearchDialog::onInitDialog(HWND, bool& focusDefault) {
    focusDefault = false;
    // The layered style has to be set first, or `SetLayeredWindowAttributes` fails.
    setExStyle(getExStyle() | WS_EX_LAYERED);
    SetLayeredWindowAttributes(get(), 0, OPACITY, LWA_ALPHA);
    // Both lists are in the order of the searcher's enumerations.
    for (const DWORD type : {MSG_SEARCH_TYPE_LITERAL, MSG_SEARCH_TYPE_REGEX, MSG_SEARCH_TYPE_MIGEMO})
        types_.addString(Korvo::loadMessage(type).c_str());
    for (const DWORD condition : {MSG_WHOLE_MATCH_NONE, MSG_WHOLE_MATCH_GRAPHEME_CLUSTER, MSG_WHOLE_MATCH_WORD})
        wholeMatches_.addString(Korvo::loadMessage(condition).c_str());
    collationWeights_.setCurSel(collationWeights_.addString(L"15..IDENTICAL"));
    checkItem(IDC_RADIO_WHOLE_FILE, true);
    // Comes last because a type or condition can be selected only once its entry exists.
    updateControls();
}

bool SearchDialog::onCommand(WORD id, WORD notifyCode, HWND) {
    switch (id) {
    case IDC_COMBO_FIND_WHAT:
        // When an entry is picked from the history, the box does not hold its text yet.
        if (notifyCode == CBN_EDITCHANGE || notifyCode == CBN_SELCHANGE)
            updateButtons(notifyCode == CBN_SELCHANGE || !patterns_.getText().empty());
        break;
    case IDC_COMBO_WHOLE_MATCH:
        if (notifyCode == CBN_SELCHANGE)
            textSearcher().setWholeMatch(static_cast<TextSearcher::WholeMatch>(wholeMatches_.getCurSel()));
        break;
    case IDC_RADIO_SELECTION:
    case IDC_RADIO_WHOLE_FILE:
        updateButtons();
        break;
    case IDC_BUTTON_FIND_FORWARD:
    case IDC_BUTTON_FIND_BACKWARD:
        search(patterns_.getText(), id == IDC_BUTTON_FIND_FORWARD ? Direction::FORWARD : Direction::BACKWARD, false);
        break;
    case IDC_BUTTON_MARK_ALL:
        bookmarkAll();
        break;
    case IDC_BUTTON_REPLACE:
    case IDC_BUTTON_REPLACE_ALL:
        // Both buttons run the same replacement; Replace asks about each match, Replace All does
        // not.
        replaceAll(id == IDC_BUTTON_REPLACE);
        break;
    }
    return true;
}

void SearchDialog::onCancel(bool& continueDialog) {
    // The window is hidden and not destroyed, so its text and choices are still there when it is
    // shown again.
    continueDialog = true;
    hide();
}

} // namespace korvo::ui
