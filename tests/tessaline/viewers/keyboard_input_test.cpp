/*
 * Drives a live viewer with keys and characters and compares the resulting text, caret, scroll
 * position and mouse cursor. Some tests call handleKey directly through press, with the modifiers
 * as arguments; others send or post window messages, where the modifiers come from the key state
 * that HeldKeys sets up. Posted keys take effect when the queue runs, so pumpMessages has to come
 * before the check.
 */
#include "tessaline/viewers/key_table.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tests/support/viewer_fixture.hpp"

namespace tessaline::viewers {
namespace {

using kernel::Position;
using test::HeldKeys;

class KeyboardInputTest : public test::ViewerTest {
protected:
    /// `modifiers` holds C for Ctrl, S for Shift and A for Alt.
    bool press(std::string_view modifiers, unsigned key) {
        const auto has = [&](char c) { return modifiers.find(c) != modifiers.npos; };
        return handleKey(viewer, key, has('C'), has('S'), has('A'));
    }

    /// The text with | at the caret, and / for each newline.
    String markedText() const {
        String marked;
        for (Index line = 0; line < document.numberOfLines(); ++line) {
            String piece(document.line(line));
            // The mark goes in before the pieces are joined, so caret.column() is still an index
            // into its own line: with the caret at (1, 5), "ab cdef gh" becomes "ab cd|ef gh".
            marked += (line > 0 ? L"/" : L"") + (line == caret.line() ? piece.insert(caret.column(), L"|") : piece);
        }
        return marked;
    }
};

TEST_F(KeyboardInputTest, KeysRunTheirCommands) {
    const struct {
        const char* modifiers;
        unsigned key;
        const Char* expected;
        bool selects = false;
    } cases[] = {
        {"", VK_BACK, L"top line/ab c|ef gh/last line"},
        {"C", VK_BACK, L"top line/ab |ef gh/last line"},
        {"CS", 'H', L"top line/ab c|ef gh/last line"},
        {"", VK_DELETE, L"top line/ab cd|f gh/last line"},
        {"C", VK_DELETE, L"top line/ab cd|gh/last line"},
        {"", VK_RETURN, L"top line/ab cd/|ef gh/last line"},
        {"C", VK_RETURN, L"top line/|/ab cdef gh/last line"},
        {"C", 'I', L"top line/ab cd\t|ef gh/last line"},
        {"", VK_LEFT, L"top line/ab c|def gh/last line"},
        {"CS", VK_LEFT, L"top line/ab |cdef gh/last line", true},
        {"C", VK_RIGHT, L"top line/ab cdef |gh/last line"},
        {"", VK_UP, L"top l|ine/ab cdef gh/last line"},
        {"CS", VK_UP, L"top l|ine/ab cdef gh/last line", true},
        {"S", VK_DOWN, L"top line/ab cdef gh/last |line", true},
        {"", VK_HOME, L"top line/|ab cdef gh/last line"},
        {"CS", VK_END, L"top line/ab cdef gh/last line|", true},
        {"C", 'A', L"top line/ab cdef gh/last line|", true},
    };
    // Text and caret are set anew for each row, with the caret between d and e. Ctrl+Backspace
    // thus removes "cd" back to column 3, and Ctrl+Delete removes "ef " up to the next word.
    for (const auto& [modifiers, key, expected, selects] : cases) {
        SCOPED_TRACE(testing::Message() << modifiers << '+' << key);
        setText(L"top line\nab cdef gh\nlast line");
        caret.moveTo({1, 5});
        EXPECT_TRUE(press(modifiers, key));
        EXPECT_EQ(markedText(), expected);
        EXPECT_EQ(caret.isSelectionEmpty(), !selects);
    }
    // A key without a command has to come back as false, so that the caller knows it is still
    // unhandled. A plain A is one of these, though Ctrl+A is a command.
    for (const auto& [modifiers, key] : {std::pair<const char*, unsigned>{"CS", VK_INSERT},
                                         {"A", VK_INSERT},
                                         {"CS", VK_DELETE},
                                         {"", 'A'},
                                         {"C", VK_F12},
                                         {"C", 'Q'}})
        EXPECT_FALSE(press(modifiers, key)) << modifiers << '+' << key;
}

TEST_F(KeyboardInputTest, KeysSelectARectangleAndUseTheClipboardAndTheHistory) {
    setText(L"abc\ndef");
    press("AS", VK_DOWN);
    press("AS", VK_RIGHT);
    EXPECT_TRUE(caret.isSelectionRectangle());
    // Leaves the rectangle with the caret at (1, 1), so Shift+Home selects the "d" and
    // Shift+Delete cuts it. Pasted at the end of the line, it turns "ef" into "efd".
    press("", VK_ESCAPE);
    press("S", VK_HOME);
    press("S", VK_DELETE);
    press("", VK_END);
    press("S", VK_INSERT);
    EXPECT_EQ(markedText(), L"abc/efd|");
    press("C", 'Z');
    EXPECT_EQ(text(), L"abc\nef");
    press("C", 'Y');
    EXPECT_EQ(text(), L"abc\nefd");

    document.setReadOnly();
    press("C", 'A');
    // The key counts as handled even though the read-only document refuses the cut.
    EXPECT_TRUE(press("C", 'X'));
    EXPECT_EQ(text(), L"abc\nefd");
}

TEST_F(KeyboardInputTest, CtrlScrollsWithoutTheCaret) {
    setText(test::numberedLines(100));
    press("C", VK_NEXT);
    press("C", VK_UP);
    EXPECT_EQ(viewer.scrollInfo().firstVisibleLine, viewer.numberOfVisibleLines() - 1);
    EXPECT_EQ(caret.position(), Position::ORIGIN);
}

TEST_F(KeyboardInputTest, CtrlWithEitherShiftKeyChoosesTheReadingDirection) {
    // The right key comes twice to show that it sets the direction and does not toggle it.
    for (const int side : {VK_RSHIFT, VK_RSHIFT, VK_LSHIFT}) {
        const HeldKeys held{VK_CONTROL, VK_SHIFT, side};
        // The message names VK_SHIFT for both keys, so the side has to come from the held keys.
        viewer.sendMessage(WM_KEYDOWN, VK_SHIFT);
        const bool right = side == VK_RSHIFT;
        EXPECT_EQ(viewer.configuration().isRightToLeft(), right);
        EXPECT_EQ(viewer.verticalRulerConfiguration().isOnLeft(), !right);
        // A scroll bar on the left pushes the client area away from the window's left edge.
        EXPECT_EQ(viewer.clientToScreen({0, 0}).x > viewer.getWindowRect().left, right) << "The scroll bar's side";
    }
}

TEST_F(KeyboardInputTest, AKeyThatIsAlsoTranslatedIsTypedOnce) {
    PostMessageW(viewer.get(), WM_KEYDOWN, VK_RETURN, 0);
    test::pumpMessages();
    const HeldKeys held{VK_CONTROL};
    PostMessageW(viewer.get(), WM_KEYDOWN, 'I', 0);
    test::pumpMessages();
    EXPECT_EQ(markedText(), L"/\t|");
}

TEST_F(KeyboardInputTest, JoinsSurrogatePairsAndIgnoresLoneHalves) {
    // The literal is split before the a, which would otherwise be read as one more hex digit. The
    // first two units form a pair and so do the last two; those in between lack a partner and are
    // dropped, leaving the a.
    type(L"\xD83D\xDE00\xDE00\xD83D"
         L"a\xDE01\xD800\xD83D\xDE02");
    EXPECT_EQ(viewer.sendMessage(WM_UNICHAR, UNICODE_NOCHAR), TRUE);
    // 0x1F603 becomes the pair D83D DE03. 0x110000 lies past the last code point and 0xDFFF is
    // half a pair, so neither adds text.
    for (const WPARAM c : {0x1F603, 0x110000, 0xDFFF})
        viewer.sendMessage(WM_UNICHAR, c);
    test::pumpMessages();
    EXPECT_EQ(text(), L"\xD83D\xDE00"
                      L"a\xD83D\xDE02\xD83D\xDE03");
}

TEST_F(KeyboardInputTest, CursorVanishesDuringTypingUntilTheMouseMoves) {
    // ShowCursor returns the new display count, so raising and lowering it reads the count without
    // changing it.
    const auto cursorCount = [] {
        ShowCursor(TRUE);
        return ShowCursor(FALSE);
    };
    const int shown = cursorCount();
    configure([](auto& c) { c.vanishesCursor = true; });
    SetCursorPos(100, 100);
    type(L"\b");
    EXPECT_EQ(cursorCount(), shown);
    type(L"ab");
    // Two characters lower the count once; a second decrement would outlast the single increment
    // at the mouse move.
    EXPECT_EQ(cursorCount(), shown - 1);
    viewer.sendMessage(WM_MOUSEMOVE);
    EXPECT_EQ(cursorCount(), shown);
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
} // namespace tessaline::viewers
