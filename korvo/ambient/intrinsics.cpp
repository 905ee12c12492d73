// The editor commands as the functions of ambient.intrinsics. Each takes its editor first; None means the active one.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/retirement.hpp"
#include "tessaline/texteditor/commands.hpp"
#include "tessaline/texteditor/transient_modes.hpp"

namespace korvo::ambient {
namespace {

using namespace tessaline::texteditor::commands;
namespace viewers = tessaline::viewers;
namespace logical = tessaline::kernel::locations;
namespace visual = viewers::locations;
using py::arg;
using tessaline::Direction;
using tessaline::texteditor::Command;
using Editor = const py::object&;

EditorView& resolveEditor(Editor ed) {
    return ed.is_none() ? EditorWindows::instance().activeView() : py::extract<EditorView&>(ed)();
}

bool perform(Command& command, int n = 1) {
    // An edit may ask a script's time-stamp director, which may close the view.
    const RetirementHold hold;
    return command.setNumericPrefix(n).execute();
}

/// Performs a `C`, made from the editor and the arguments, with the numeric prefix `n`.
template <typename C, typename... Arguments>
bool run(Editor ed, int n, const Arguments&... arguments) {
    C command(resolveEditor(ed), arguments...);
    return perform(command, n);
}

template <typename C, auto... arguments>
bool counted(Editor ed, int n) {
    return run<C>(ed, n, arguments...);
}

template <typename C, auto... arguments>
bool once(Editor ed) {
    return run<C>(ed, 1, arguments...);
}

template <typename C, typename Argument>
bool onceWith(Editor ed, Argument argument) {
    return run<C>(ed, 1, argument);
}

template <typename C>
void withoutResult(Editor ed) {
    run<C>(ed, 1);
}

template <auto motion>
void moveBy(Editor ed, bool extendSelection, int n) {
    run<CaretMovementCommand>(ed, n, Motion(motion), extendSelection);
}

template <auto motion>
void moveTo(Editor ed, bool extendSelection) {
    moveBy<motion>(ed, extendSelection, 1);
}

bool insertString(Editor ed, const tessaline::String& text, int n) {
    return run<TextInputCommand>(ed, n, text);
}

tessaline::Index bookmarkMatchLines(Editor ed, bool onlySelection) {
    EditorView& view = resolveEditor(ed);
    BookmarkMatchLinesCommand command(view,
                                      onlySelection ? view.caret().selectedRegion() : tessaline::kernel::Region());
    perform(command);
    return command.numberOfMarkedLines();
}

void tryToBeginRectangleSelection(Editor ed) {
    EditorView& view = resolveEditor(ed);
    viewers::utils::closeCompletionProposalsPopup(view);
    tessaline::texteditor::endIncrementalSearch(view);
    if (view.caret().isSelectionEmpty() && !view.caret().isSelectionRectangle())
        view.caret().beginRectangleSelection();
}

template <typename Signature>
struct Intrinsic {
    const char* name;
    Signature* function;
};

constexpr Intrinsic<void(Editor, bool, int)> COUNTED_MOTIONS[] = {
    {"backward_bookmark", moveBy<logical::backwardBookmark>},
    {"forward_bookmark", moveBy<logical::forwardBookmark>},
    {"backward_character", moveBy<logical::backwardCharacter>},
    {"forward_character", moveBy<logical::forwardCharacter>},
    {"backward_line", moveBy<logical::backwardLine>},
    {"forward_line", moveBy<logical::forwardLine>},
    {"backward_word", moveBy<logical::backwardWord>},
    {"forward_word", moveBy<logical::forwardWord>},
    {"backward_word_end", moveBy<logical::backwardWordEnd>},
    {"forward_word_end", moveBy<logical::forwardWordEnd>},
    {"backward_page", moveBy<visual::backwardPage>},
    {"forward_page", moveBy<visual::forwardPage>},
    {"backward_visual_line", moveBy<visual::backwardVisualLine>},
    {"forward_visual_line", moveBy<visual::forwardVisualLine>},
    {"left_character", moveBy<visual::leftCharacter>},
    {"right_character", moveBy<visual::rightCharacter>},
    {"left_word", moveBy<visual::leftWord>},
    {"right_word", moveBy<visual::rightWord>},
    {"left_word_end", moveBy<visual::leftWordEnd>},
    {"right_word_end", moveBy<visual::rightWordEnd>},
};

constexpr Intrinsic<void(Editor, bool)> MOTIONS_TO_PLACES[] = {
    {"beginning_of_buffer", moveTo<logical::beginningOfDocument>},
    {"end_of_buffer", moveTo<logical::endOfDocument>},
    {"beginning_of_line", moveTo<logical::beginningOfLine>},
    {"end_of_line", moveTo<logical::endOfLine>},
    {"beginning_of_visual_line", moveTo<visual::beginningOfVisualLine>},
    {"end_of_visual_line", moveTo<visual::endOfVisualLine>},
    {"contextual_beginning_of_line", moveTo<visual::contextualBeginningOfLine>},
    {"contextual_end_of_line", moveTo<visual::contextualEndOfLine>},
    {"contextual_beginning_of_visual_line", moveTo<visual::contextualBeginningOfVisualLine>},
    {"contextual_end_of_visual_line", moveTo<visual::contextualEndOfVisualLine>},
    {"first_printable_character_of_line", moveTo<visual::firstPrintableCharacterOfLine>},
    {"last_printable_character_of_line", moveTo<visual::lastPrintableCharacterOfLine>},
    {"first_printable_character_of_visual_line", moveTo<visual::firstPrintableCharacterOfVisualLine>},
    {"last_printable_character_of_visual_line", moveTo<visual::lastPrintableCharacterOfVisualLine>},
};

constexpr Intrinsic<bool(Editor, int)> COUNTED_COMMANDS[] = {
    {"delete_backward_character", counted<CharacterDeletionCommand, Direction::BACKWARD>},
    {"delete_forward_character", counted<CharacterDeletionCommand, Direction::FORWARD>},
    {"delete_backward_word", counted<WordDeletionCommand, Direction::BACKWARD>},
    {"delete_forward_word", counted<WordDeletionCommand, Direction::FORWARD>},
    {"find_next", counted<FindNextCommand, Direction::FORWARD>},
    {"find_previous", counted<FindNextCommand, Direction::BACKWARD>},
    {"newline", counted<NewlineCommand, false>},
    {"insert_previous_line", counted<NewlineCommand, true>},
    {"undo", counted<UndoCommand, false>},
    {"redo", counted<UndoCommand, true>},
};

constexpr Intrinsic<bool(Editor)> PLAIN_COMMANDS[] = {
    {"input_character_from_next_line", once<CharacterInputFromNextLineCommand, false>},
    {"input_character_from_previous_line", once<CharacterInputFromNextLineCommand, true>},
    {"convert_character_to_code_point", once<CharacterToCodePointConversionCommand>},
    {"convert_code_point_to_character", once<CodePointToCharacterConversionCommand>},
    {"reconvert", once<ReconversionCommand>},
    {"show_completion_proposals_popup", once<CompletionProposalPopupCommand>},
    {"toggle_ime_status", once<InputMethodOpenStatusToggleCommand>},
    {"toggle_overtype_mode", once<OvertypeModeToggleCommand>},
    {"toggle_soft_keyboard_mode", once<InputMethodSoftKeyboardModeToggleCommand>},
};

constexpr Intrinsic<bool(Editor)> TRANSPOSITIONS[] = {
    {"transpose_characters", once<TranspositionCommand, viewers::transposeCharacters>},
    {"transpose_lines", once<TranspositionCommand, viewers::transposeLines>},
    {"transpose_words", once<TranspositionCommand, viewers::transposeWords>},
};

constexpr Intrinsic<void(Editor)> SELECTION_COMMANDS[] = {
    {"cancel", withoutResult<CancelCommand>},
    {"select_all", withoutResult<EntireDocumentSelectionCreationCommand>},
    {"select_word", withoutResult<WordSelectionCreationCommand>},
    {"try_to_begin_rectangle_selection", tryToBeginRectangleSelection},
};

void defineAll(const auto& intrinsics, const auto&... keywords) {
    for (const auto& [name, function] : intrinsics)
        py::def(name, function, keywords...);
}

} // namespace

void installIntrinsics() {
    const py::scope scope(Interpreter::instance().module("intrinsics"));
    const auto ed = arg("ed") = py::object();
    const auto extendSelection = arg("extend_selection") = false;
    const auto n = arg("n") = 1;

    defineAll(COUNTED_MOTIONS, (ed, extendSelection, n));
    defineAll(MOTIONS_TO_PLACES, (ed, extendSelection));
    defineAll(COUNTED_COMMANDS, (ed, n));
    defineAll(PLAIN_COMMANDS, ed);
    defineAll(TRANSPOSITIONS);
    defineAll(SELECTION_COMMANDS, ed);
    py::def("bookmark_match_lines", bookmarkMatchLines, (ed, arg("only_selection") = false));
    py::def("input_character", onceWith<CharacterInputCommand, tessaline::CodePoint>, (ed, arg("character")));
    py::def("insert_string", insertString, (ed, arg("string"), n));
    py::def("matching_paren", onceWith<MatchBracketCommand, bool>, (ed, extendSelection));
    py::def("paste", onceWith<PasteCommand, bool>, (ed, arg("use_killring") = true));
}

} // namespace korvo::ambient
