#include "tessaline/viewers/key_table.hpp"

#include "tessaline/texteditor/commands.hpp"
#include "tessaline/viewers/menu_commands.hpp"
#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::viewers {

namespace {

using namespace texteditor::commands;
using namespace locations;

enum Modifiers : unsigned { ANY = 0, CTRL = 1, SHIFT = 2, ALT = 4 };

using Action = void (*)(TextViewer& viewer, bool shift);

template <typename Command, auto... arguments>
void run(TextViewer& viewer, bool) {
    Command(viewer, arguments...).execute();
}

template <auto motion>
void move(TextViewer& viewer, bool shift) {
    CaretMovementCommand(viewer, motion, shift).execute();
}

template <UINT id>
void choose(TextViewer& viewer, bool) {
    performMenuCommand(viewer, id);
}

template <UINT code>
void scroll(TextViewer& viewer, bool) {
    viewer.onVScroll(code);
}

struct Binding {
    unsigned key;
    unsigned held; ///< The modifiers that must be down.
    Action action; ///< Null keeps the key from the rows below.
};

/// The first row that matches wins, so those with more modifiers come first.
constexpr Binding BINDINGS[] = {
    {VK_BACK, CTRL, run<WordDeletionCommand, Direction::BACKWARD>},
    {VK_BACK, ANY, run<CharacterDeletionCommand, Direction::BACKWARD>},
    {VK_F16, CTRL, run<WordDeletionCommand, Direction::BACKWARD>},
    {VK_F16, ANY, run<CharacterDeletionCommand, Direction::BACKWARD>},
    {VK_RETURN, CTRL, run<NewlineCommand, true>},
    {VK_RETURN, ANY, run<NewlineCommand, false>},
    {VK_ESCAPE, ANY, run<CancelCommand>},
    {VK_PRIOR, CTRL, scroll<SB_PAGEUP>},
    {VK_PRIOR, ANY, move<backwardPage>},
    {VK_NEXT, CTRL, scroll<SB_PAGEDOWN>},
    {VK_NEXT, ANY, move<forwardPage>},
    {VK_HOME, CTRL, move<kernel::locations::beginningOfDocument>},
    {VK_HOME, ANY, move<beginningOfVisualLine>},
    {VK_END, CTRL, move<kernel::locations::endOfDocument>},
    {VK_END, ANY, move<endOfVisualLine>},
    {VK_LEFT, ALT | SHIFT | CTRL, run<RowSelectionExtensionCommand, leftWord>},
    {VK_LEFT, ALT | SHIFT, run<RowSelectionExtensionCommand, leftCharacter>},
    {VK_LEFT, CTRL, move<leftWord>},
    {VK_LEFT, ANY, move<leftCharacter>},
    {VK_RIGHT, ALT | SHIFT | CTRL, run<RowSelectionExtensionCommand, rightWord>},
    {VK_RIGHT, ALT | SHIFT, run<RowSelectionExtensionCommand, rightCharacter>},
    {VK_RIGHT, ALT, run<CompletionProposalPopupCommand>},
    {VK_RIGHT, CTRL, move<rightWord>},
    {VK_RIGHT, ANY, move<rightCharacter>},
    {VK_UP, CTRL | SHIFT, move<backwardVisualLine>},
    {VK_UP, CTRL, scroll<SB_LINEUP>},
    {VK_UP, ALT | SHIFT, run<RowSelectionExtensionCommand, backwardVisualLine>},
    {VK_UP, ANY, move<backwardVisualLine>},
    {VK_DOWN, CTRL | SHIFT, move<forwardVisualLine>},
    {VK_DOWN, CTRL, scroll<SB_LINEDOWN>},
    {VK_DOWN, ALT | SHIFT, run<RowSelectionExtensionCommand, forwardVisualLine>},
    {VK_DOWN, ANY, move<forwardVisualLine>},
    {VK_INSERT, ALT, nullptr},
    {VK_INSERT, CTRL | SHIFT, nullptr},
    {VK_INSERT, CTRL, choose<COMMAND_COPY>},
    {VK_INSERT, SHIFT, choose<COMMAND_PASTE>},
    {VK_INSERT, ANY, run<OvertypeModeToggleCommand>},
    {VK_DELETE, CTRL | SHIFT, nullptr},
    {VK_DELETE, CTRL, run<WordDeletionCommand, Direction::FORWARD>},
    {VK_DELETE, SHIFT, choose<COMMAND_CUT>},
    {VK_DELETE, ANY, choose<COMMAND_DELETE>},
    {VK_CLEAR, CTRL, choose<COMMAND_SELECT_ALL>},
    {VK_NUMPAD5, CTRL, choose<COMMAND_SELECT_ALL>},
    {VK_F12, CTRL | SHIFT, run<CodePointToCharacterConversionCommand>},
    {'A', CTRL, choose<COMMAND_SELECT_ALL>},
    {'C', CTRL, choose<COMMAND_COPY>},
    {'H', CTRL, run<CharacterDeletionCommand, Direction::BACKWARD>},
    {'I', CTRL, run<CharacterInputCommand, CodePoint{'\t'}>},
    {'J', CTRL, run<NewlineCommand, false>},
    {'M', CTRL, run<NewlineCommand, false>},
    {'V', CTRL, choose<COMMAND_PASTE>},
    {'X', CTRL, choose<COMMAND_CUT>},
    {'Y', CTRL, choose<COMMAND_REDO>},
    {'Z', CTRL, choose<COMMAND_UNDO>},
};

/// Ctrl with the Shift key of one side makes the lines start on that side.
bool turnToShiftKey(TextViewer& viewer) {
    if (GetKeyState(viewer.configuration().isRightToLeft() ? VK_LSHIFT : VK_RSHIFT) >= 0)
        return false;
    viewer.toggleReadingDirection();
    return true;
}

} // namespace

bool handleKey(TextViewer& viewer, unsigned key, bool ctrl, bool shift, bool alt) {
    if (key == VK_SHIFT)
        return ctrl && turnToShiftKey(viewer);
    const unsigned held = (ctrl ? CTRL : ANY) | (shift ? SHIFT : ANY) | (alt ? ALT : ANY);
    for (const Binding& binding : BINDINGS) {
        if (binding.key != key || (held & binding.held) != binding.held)
            continue;
        if (binding.action != nullptr)
            binding.action(viewer, shift);
        return binding.action != nullptr;
    }
    return false;
}

} // namespace tessaline::viewers
