/*
 * Builds the viewer's context menu afresh each time it is shown, so that its items reflect the
 * document, selection, settings and input method of that moment. showContextMenu ends the
 * transient modes, settles the place and then tracks what MenuBuilder assembled. The builder notes
 * language, writability and selection once, and its groups of items are appended in a fixed order,
 * with the input method and hyperlink groups left out when they do not apply.
 */
#include "tessaline/viewers/context_menu.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/input_context.hpp"
#include "tessaline/viewers/menu_commands.hpp"
#include "tessaline/viewers/pointed_hyperlink.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <utility>

namespace tessaline::viewers {

namespace {

using rudik::win32::ui::Menu;
using rudik::win32::ui::PopupMenu;

constexpr UINT enabledIf(bool condition) {
    return condition ? MFS_ENABLED : MFS_GRAYED;
}

constexpr UINT checkedIf(bool condition) {
    return condition ? MFS_CHECKED : MFS_UNCHECKED;
}

/// The commands [first, last), with a separator before `secondGroup`.
Menu makeCharacterMenu(UINT first, UINT secondGroup, UINT last) {
    Menu menu = PopupMenu();
    for (UINT id = first; id < last; ++id) {
        if (id == secondGroup)
            menu.appendSeparator();
        // The id's distance from the first control command is the index into the character table,
        // so the ids must be consecutive and in the order of the table.
        menu.appendItem(id, insertableCharacters()[id - COMMAND_INSERT_FIRST_CONTROL].caption);
    }
    return menu;
}

class MenuBuilder {
public:
    MenuBuilder(const TextViewer& viewer, LANGID language)
        : viewer_(viewer),
          japanese_(PRIMARYLANGID(language) == LANG_JAPANESE),
          writable_(!viewer.document().isReadOnly()),
          selected_(!viewer.caret().isSelectionEmpty()) {}

    // Gives its menu away, so it can be called only on an expiring builder, and once.
    Menu build() && {
        addEditItems();
        addUnicodeItems();
        addInputMethodItems();
        addHyperlinkItem();
        return std::move(menu_);
    }

private:
    const Char* caption(const Char* english, const Char* japanese) const { return japanese_ ? japanese : english; }

    void add(UINT id, const Char* english, const Char* japanese, UINT state = MFS_ENABLED) {
        menu_.appendItem(id, caption(english, japanese), state);
    }

    void addEditItems() {
        const kernel::Document& document = viewer_.document();
        add(COMMAND_UNDO, L"&Undo", L"元に戻す(&U)", enabledIf(writable_ && document.numberOfUndoableChanges() > 0));
        add(COMMAND_REDO, L"&Redo", L"やり直し(&R)", enabledIf(writable_ && document.numberOfRedoableChanges() > 0));
        menu_.appendSeparator();
        add(COMMAND_CUT, L"Cu&t", L"切り取り(&T)", enabledIf(writable_ && selected_));
        add(COMMAND_COPY, L"&Copy", L"コピー(&C)", enabledIf(selected_));
        // Asks about the clipboard and not the kill ring, since this command pastes from the
        // former.
        add(COMMAND_PASTE, L"&Paste", L"貼り付け(&P)", enabledIf(writable_ && viewer_.caret().canPaste(false)));
        add(COMMAND_DELETE, L"&Delete", L"削除(&D)", enabledIf(writable_ && selected_));
        menu_.appendSeparator();
        add(COMMAND_SELECT_ALL, L"Select &All", L"すべて選択(&A)", enabledIf(!document.region().isEmpty()));
    }

    void addUnicodeItems() {
        menu_.appendSeparator();
        add(COMMAND_TOGGLE_READING_DIRECTION, L"&Right to left Reading order", L"右から左に読む(&R)",
            checkedIf(viewer_.configuration().isRightToLeft()));
        add(COMMAND_SHOW_SHAPING_CONTROLS, L"&Show Unicode control characters", L"Unicode 制御文字の表示(&S)",
            checkedIf(viewer_.configuration().showsShapingControls));
        menu_.appendSubMenu(caption(L"&Insert Unicode control character", L"Unicode 制御文字の挿入(&I)"),
                            makeCharacterMenu(COMMAND_INSERT_FIRST_CONTROL, COMMAND_INSERT_FIRST_ANNOTATION,
                                              COMMAND_INSERT_FIRST_SPACE));
        // The last argument is only the end of the range: the newline characters form the second
        // group, and the hyperlink command after them is not included.
        menu_.appendSubMenu(
            caption(L"Insert Unicode &white space character", L"Unicode 空白文字の挿入(&W)"),
            makeCharacterMenu(COMMAND_INSERT_FIRST_SPACE, COMMAND_INSERT_FIRST_NEWLINE, COMMAND_OPEN_HYPERLINK));
    }

    void addInputMethodItems() {
        const HKL keyboard = GetKeyboardLayout(0);
        // A keyboard layout without sentence modes is taken to have no input method worth
        // offering, and not even the separator is added.
        if (ImmGetProperty(keyboard, IGP_SENTENCE) == 0)
            return;
        const InputContext context(viewer_.peek());
        menu_.appendSeparator();
        if (ImmGetOpenStatus(context.get()))
            add(COMMAND_TOGGLE_INPUT_METHOD, L"C&lose IME", L"IME を閉じる(&L)");
        else
            add(COMMAND_TOGGLE_INPUT_METHOD, L"&Open IME", L"IME を開く(&O)");

        // The property tells whether the input method can show a soft keyboard at all; the
        // conversion status below tells whether it is showing one now, which picks the caption.
        if (ImmGetProperty(keyboard, IGP_CONVERSION) & IME_CMODE_SOFTKBD) {
            DWORD conversion = 0, sentence = 0;
            ImmGetConversionStatus(context.get(), &conversion, &sentence);
            if (conversion & IME_CMODE_SOFTKBD)
                add(COMMAND_TOGGLE_SOFT_KEYBOARD, L"Close so&ft keyboard", L"ソフトキーボードを閉じる(&F)");
            else
                add(COMMAND_TOGGLE_SOFT_KEYBOARD, L"Op&en soft keyboard", L"ソフトキーボードを開く(&E)");
        }
        // Reconversion hands selected text back to the input method, so it needs the method's
        // support, a selection and a writable document.
        if (ImmGetProperty(keyboard, IGP_SETCOMPSTR) & SCS_CAP_SETRECONVERTSTRING)
            add(COMMAND_RECONVERT, L"&Reconvert", L"再変換(&R)", enabledIf(writable_ && selected_));
    }

    void addHyperlinkItem() {
        // The link is looked up at the caret, not at the place where the mouse was clicked.
        const kernel::Position at = viewer_.caret().position();
        const auto link = utils::getPointedHyperlink(viewer_.presentation(), at);
        if (link == nullptr)
            return;
        // The embedding keeps the address left to right whatever surrounds it.
        String address = L"\x202A";
        const auto [beginning, end] = link->region();
        // A menu takes a single ampersand for the mark of an access key, so each is doubled: "a&b"
        // is passed as "a&&b" and shows as "a&b".
        for (const Char c : viewer_.document().line(at.line).substr(beginning, end - beginning))
            address.append(c == L'&' ? 2 : 1, c);
        address += L"\x202C";
        menu_.appendSeparator();
        // Both captions are built although one is used; the temporary strings live until the call
        // returns, which keeps their pointers valid.
        add(COMMAND_OPEN_HYPERLINK, (L"Open " + address).c_str(), (address + L" を開く").c_str());
    }

    const TextViewer& viewer_;
    const bool japanese_, writable_, selected_;
    Menu menu_ = PopupMenu();
};

/// In client coordinates.
POINT placeForKeyboard(const TextViewer& viewer) {
    POINT p = viewer.clientXYForCharacter(viewer.caret().position(), false);
    // One pixel below the text, so that the menu does not cover the caret's line.
    p.y += viewer.textRenderer().textHeight() + 1;
    const RECT area = viewer.caretArea();
    // A caret scrolled out of sight would put the menu outside the text, so the area's upper left
    // corner serves instead.
    return PtInRect(&area, p) ? p : POINT{1, 1};
}

} // namespace

Menu makeContextMenu(const TextViewer& viewer, LANGID language) {
    return MenuBuilder(viewer, language).build();
}

bool showContextMenu(TextViewer& viewer, POINT screenPoint) {
    // These come before the hit test, so the popup and the search end even when no menu is shown.
    utils::closeCompletionProposalsPopup(viewer);
    texteditor::abortIncrementalSearch(viewer);
    // WM_CONTEXTMENU passes -1 for both coordinates when the menu was asked for by keyboard; the
    // menu then opens at the caret.
    if (screenPoint.x == -1 && screenPoint.y == -1)
        screenPoint = viewer.clientToScreen(placeForKeyboard(viewer));
    else if (viewer.hitTest(viewer.screenToClient(screenPoint)) == HitTestResult::NOWHERE)
        return false;
    makeContextMenu(viewer, layout::userInterfaceLanguage()).trackPopup(0, screenPoint, viewer.get());
    return true;
}

} // namespace tessaline::viewers
