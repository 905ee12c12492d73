/*
 * Maps command numbers to actions on a text viewer and its caret. Fixed commands have their own
 * case in one switch, while the commands that insert a character share a range of numbers and find
 * their code point by index in a table. That same table is handed out with its captions, so its
 * order ties the captions to the numbers. Refusals by the document or the clipboard end in a beep
 * and still count as handled.
 */
#include "tessaline/viewers/menu_commands.hpp"

#include "tessaline/texteditor/commands.hpp"
#include "tessaline/viewers/clipboard.hpp"
#include "tessaline/viewers/pointed_hyperlink.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <iterator>

namespace tessaline::viewers {

namespace {

// An entry's place is part of its command number, so inserting or moving one renumbers those after
// it. The blank lines divide groups of 18, 3, 19 and 3 entries, which match the
// COMMAND_INSERT_FIRST constants: 0x8008 + 18 is 0x801A, the first annotation character.
constexpr InsertableCharacter INSERTABLE_CHARACTERS[] = {
    {0x200E, L"LRM\t&Left-To-Right Mark"},
    {0x200F, L"RLM\t&Right-To-Left Mark"},
    {0x200D, L"ZWJ\t&Zero Width Joiner"},
    {0x200C, L"ZWNJ\tZero Width &Non-Joiner"},
    {0x202A, L"LRE\tLeft-To-Right &Embedding"},
    {0x202B, L"RLE\tRight-To-Left E&mbedding"},
    {0x202D, L"LRO\tLeft-To-Right &Override"},
    {0x202E, L"RLO\tRight-To-Left O&verride"},
    {0x202C, L"PDF\t&Pop Directional Formatting"},
    {0x2060, L"WJ\t&Word Joiner"},
    {0x206E, L"NADS\tN&ational Digit Shapes (deprecated)"},
    {0x206F, L"NODS\tNominal &Digit Shapes (deprecated)"},
    {0x206B, L"ASS\tActivate &Symmetric Swapping (deprecated)"},
    {0x206A, L"ISS\tInhibit S&ymmetric Swapping (deprecated)"},
    {0x206D, L"AAFS\tActivate Arabic &Form Shaping (deprecated)"},
    {0x206C, L"IAFS\tInhibit Arabic Form S&haping (deprecated)"},
    {0x001E, L"RS\tRe&cord Separator"},
    {0x001F, L"US\tUnit &Separator"},

    {0xFFF9, L"IAA\tInterlinear Annotation Anchor"},
    {0xFFFA, L"IAS\tInterlinear Annotation Separator"},
    {0xFFFB, L"IAT\tInterlinear Annotation Terminator"},

    {0x0020, L"U+0020\tSpace"},
    {0x00A0, L"NBSP\tNo-Break Space"},
    {0x1680, L"U+1680\tOgham Space Mark"},
    {0x180E, L"MVS\tMongolian Vowel Separator"},
    {0x2000, L"U+2000\tEn Quad"},
    {0x2001, L"U+2001\tEm Quad"},
    {0x2002, L"U+2002\tEn Space"},
    {0x2003, L"U+2003\tEm Space"},
    {0x2004, L"U+2004\tThree-Per-Em Space"},
    {0x2005, L"U+2005\tFour-Per-Em Space"},
    {0x2006, L"U+2006\tSix-Per-Em Space"},
    {0x2007, L"U+2007\tFigure Space"},
    {0x2008, L"U+2008\tPunctuation Space"},
    {0x2009, L"U+2009\tThin Space"},
    {0x200A, L"U+200A\tHair Space"},
    {0x200B, L"ZWSP\tZero Width Space"},
    {0x202F, L"NNBSP\tNarrow No-Break Space"},
    {0x205F, L"MMSP\tMedium Mathematical Space"},
    {0x3000, L"U+3000\tIdeographic Space"},

    {0x0085, L"NEL\tNext Line"},
    {0x2028, L"LS\tLine Separator"},
    {0x2029, L"PS\tParagraph Separator"},
};
// The 43 entries must end exactly where the hyperlink command begins: 0x8008 + 43 is 0x8033. This
// checks the total alone, so an entry that moves from one group to another needs the constants
// between them changed by hand.
static_assert(COMMAND_INSERT_FIRST_CONTROL + std::size(INSERTABLE_CHARACTERS) == COMMAND_OPEN_HYPERLINK);

// Works on a copy of the configuration and hands the whole of it back, so the other settings keep
// their values.
void toggleShapingControls(TextViewer& viewer) {
    TextViewer::Configuration configuration = viewer.configuration();
    configuration.showsShapingControls = !configuration.showsShapingControls;
    viewer.setConfiguration(&configuration, nullptr);
}

} // namespace

std::span<const InsertableCharacter> insertableCharacters() noexcept {
    return INSERTABLE_CHARACTERS;
}

// The try block spans the whole body, so a refusal thrown by any case reaches the handlers below.
// Both answer true, since the number did name a command; exceptions of other types pass on to the
// caller.
bool performMenuCommand(TextViewer& viewer, UINT id) try {
    using namespace texteditor::commands;
    switch (id) {
    case COMMAND_CUT:
        cutSelection(viewer.caret(), true);
        break;
    case COMMAND_COPY:
        copySelection(viewer.caret(), true);
        break;
    case COMMAND_PASTE:
        PasteCommand(viewer, false).execute();
        break;
    case COMMAND_DELETE:
        CharacterDeletionCommand(viewer, Direction::FORWARD).execute();
        break;
    case COMMAND_UNDO:
    case COMMAND_REDO:
        UndoCommand(viewer, id == COMMAND_REDO).execute();
        break;
    case COMMAND_SELECT_ALL:
        EntireDocumentSelectionCreationCommand(viewer).execute();
        break;
    case COMMAND_SHOW_SHAPING_CONTROLS:
        toggleShapingControls(viewer);
        break;
    case COMMAND_TOGGLE_READING_DIRECTION:
        viewer.toggleReadingDirection();
        break;
    case COMMAND_TOGGLE_INPUT_METHOD:
        InputMethodOpenStatusToggleCommand(viewer).execute();
        break;
    case COMMAND_TOGGLE_SOFT_KEYBOARD:
        InputMethodSoftKeyboardModeToggleCommand(viewer).execute();
        break;
    case COMMAND_RECONVERT:
        ReconversionCommand(viewer).execute();
        break;
    case COMMAND_OPEN_HYPERLINK:
        // The shared pointer keeps the link alive while it is invoked. With no link at the caret
        // nothing happens, but the command still counts as handled.
        if (const auto link = utils::getPointedHyperlink(viewer.presentation(), viewer.caret().position()))
            link->invoke();
        break;
    default:
        // The range check has to come before the subtraction, which is unsigned and would wrap for
        // smaller numbers. For example, 0x801D gives index 21, the plain space.
        if (id < COMMAND_INSERT_FIRST_CONTROL || id >= COMMAND_OPEN_HYPERLINK)
            return false;
        CharacterInputCommand(viewer, INSERTABLE_CHARACTERS[id - COMMAND_INSERT_FIRST_CONTROL].codePoint).execute();
    }
    return true;
} catch (const kernel::DocumentCantChangeException&) {
    viewer.beep();
    return true;
} catch (const ClipboardException&) {
    viewer.beep();
    return true;
}

} // namespace tessaline::viewers
