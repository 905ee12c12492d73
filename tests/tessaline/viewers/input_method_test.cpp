/*
 * Plays the part of an input method towards the viewer. Composition messages carry unfinished
 * syllables in WPARAM, while finished results are written into the window's real input context and
 * then announced, so the viewer fetches them as it would in use. Requests go through
 * WM_IME_REQUEST with a record that the viewer fills or corrects. The checks look at the text, the
 * caret, the composition window and the record itself.
 */
#include "tessaline/viewers/input_method_handler.hpp"

#include "tessaline/viewers/input_context.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tests/support/viewer_fixture.hpp"

#include <algorithm>

// What input methods write their results with; the public headers leave these out.
extern "C" {
// The lock functions turn a handle into a pointer that is valid until the matching unlock.
void* WINAPI ImmLockIMC(HIMC);
BOOL WINAPI ImmUnlockIMC(HIMC);
void* WINAPI ImmLockIMCC(HIMCC);
BOOL WINAPI ImmUnlockIMCC(HIMCC);
HIMCC WINAPI ImmReSizeIMCC(HIMCC, DWORD);
}

namespace tessaline::viewers {
namespace {

using kernel::Position;
using kernel::Region;

/// A request's record, with room behind it that is full of '#'.
struct Record : RECONVERTSTRING {
    explicit Record(std::size_t room = 15) : RECONVERTSTRING{} {
        dwSize = static_cast<DWORD>(sizeFor(room));
        std::ranges::fill(units, L'#');
    }
    // The header's size plus the characters in bytes: with a 32-byte header and 2-byte characters,
    // "abcde" needs 42.
    static LRESULT sizeFor(std::size_t length) { return sizeof(RECONVERTSTRING) + length * sizeof(Char); }
    StringView text(std::size_t length) const { return {units, length}; }

    Char units[16];
};

class InputMethodTest : public test::ViewerTest {
protected:
    LRESULT request(WPARAM kind, RECONVERTSTRING* record) { return viewer.sendMessage(WM_IME_REQUEST, kind, record); }

    // CS_INSERTCHAR asks for the character to be shown in the text itself, and CS_NOMOVECARET for
    // the caret to stay in front of it.
    void composeInPlace(Char c, LPARAM flags = CS_NOMOVECARET) {
        viewer.sendMessage(WM_IME_COMPOSITION, c, GCS_COMPSTR | CS_INSERTCHAR | flags);
    }

    /// Puts a result into the window's input context, as an input method does, and announces it.
    void finish(StringView result) {
        const InputContext context(viewer.get());
        ASSERT_TRUE(context);
        // These two structures repeat the system's layout of an input context and of its
        // composition strings, so the order and sizes of the members must not change.
        struct Context {
            HWND window;
            BOOL open;
            POINT status, softKeyboard;
            DWORD conversion, sentence;
            LOGFONTW font;
            COMPOSITIONFORM form;
            CANDIDATEFORM candidates[4];
            HIMCC strings;
        };
        struct Strings {
            DWORD size, unused[20], resultLength, resultOffset, trailing[2];
            Char result[8];
        };
        auto& locked = *static_cast<Context*>(ImmLockIMC(context.get()));
        // Resizing may yield a different handle, so it is stored back in the context and only then
        // locked.
        locked.strings = ImmReSizeIMCC(locked.strings, sizeof(Strings));
        auto& strings = *static_cast<Strings*>(ImmLockIMCC(locked.strings));
        // The offset counts bytes from the start of the block, whereas the length counts
        // characters.
        strings = {sizeof strings, {}, static_cast<DWORD>(result.size()), offsetof(Strings, result), {}, {}};
        std::ranges::copy(result, strings.result);
        ImmUnlockIMCC(locked.strings);
        ImmUnlockIMC(context.get());
        // Both locks are released before the message, during which the viewer reads the context
        // itself.
        viewer.sendMessage(WM_IME_COMPOSITION, result.front(), GCS_RESULTSTR);
    }

    POINT compositionWindowPosition() {
        COMPOSITIONFORM form{};
        EXPECT_TRUE(ImmGetCompositionWindow(InputContext(viewer.get()).get(), &form));
        return form.ptCurrentPos;
    }
};

TEST_F(InputMethodTest, AResultReplacesTheSelectionOnce) {
    setText(L"abc");
    caret.select({0, 1}, {0, 2});
    finish(L"日本語");
    // Default handling of a result would post its characters as further messages. Pumping the
    // queue lets such a second insertion show up.
    test::pumpMessages();
    EXPECT_EQ(text(), L"a日本語c");
    EXPECT_EQ(caret.position(), Position(0, 4));

    document.setReadOnly();
    composeInPlace(L'하');
    EXPECT_EQ(text(), L"a日本語c");
}

TEST_F(InputMethodTest, ComposesSyllablesInPlaceWithoutTouchingTheirNeighbours) {
    // Runs once with the caret held before the syllable and once with it moved past, hence column
    // 1 or 2. The finished text and the final caret must be the same in both.
    for (const LPARAM flags : {CS_NOMOVECARET, 0}) {
        setText(L"ab");
        caret.moveTo({0, 1});
        viewer.sendMessage(WM_IME_STARTCOMPOSITION);
        composeInPlace(L'ㅎ', flags);
        composeInPlace(L'하', flags);
        EXPECT_EQ(text(), L"a하b");
        EXPECT_EQ(caret.column(), flags != 0 ? 1u : 2u);
        finish(L"한");
        composeInPlace(L'ㄱ', flags);
        viewer.sendMessage(WM_IME_ENDCOMPOSITION);
        // This result arrives after the end of the composition and still has to replace "ㄱ", so
        // the viewer must remember the unfinished syllable beyond that message.
        finish(L"글!");
        EXPECT_EQ(text(), L"a한글!b");
        EXPECT_EQ(caret.position(), Position(0, 4));
    }
}

TEST_F(InputMethodTest, AnUnfinishedSyllableCostsNoText) {
    setText(L"ab");
    // Three forms of cancelling: an empty character with the insert flag, an empty composition
    // string, and no flags whatever. Each must remove the syllable and nothing else.
    for (const LPARAM cancellation : {GCS_COMPSTR | CS_INSERTCHAR, GCS_COMPSTR, 0}) {
        composeInPlace(L'ㅎ');
        viewer.sendMessage(WM_IME_COMPOSITION, 0, cancellation);
        EXPECT_EQ(text(), L"ab") << cancellation;
    }

    composeInPlace(L'ㅎ');
    // Something else erases the syllable in mid-composition. The next one must then be inserted,
    // not put in place of the "a" that moved to its position.
    kernel::erase(document, {{0, 0}, {0, 1}});
    composeInPlace(L'하');
    EXPECT_EQ(text(), L"하ab");

    viewer.sendMessage(WM_IME_ENDCOMPOSITION);
    viewer.sendMessage(WM_IME_STARTCOMPOSITION);
    composeInPlace(L'ㄱ');
    // The caret leaves the composition, yet the result must replace "ㄱ" at column 0, and the caret
    // stays at column 3.
    caret.moveTo({0, 3});
    finish(L"가");
    EXPECT_EQ(text(), L"가하ab");
    EXPECT_EQ(caret.column(), 3u);
}

TEST_F(InputMethodTest, ASyllableOutlastsTheLossOfTheFocus) {
    viewer.sendMessage(WM_IME_STARTCOMPOSITION);
    composeInPlace(L'한');
    parent.setFocus();
    // Without flags this message cancels a composition, as tested above, but after the loss of the
    // focus the syllable has to stay.
    viewer.sendMessage(WM_IME_COMPOSITION);
    viewer.sendMessage(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(text(), L"한");

    viewer.setFocus();
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
    EXPECT_LE(thread.rcCaret.right - thread.rcCaret.left, 2) << "The caret no longer covers it.";
}

TEST_F(InputMethodTest, CompositionWindowFollowsTheSelectionWithinTheTextArea) {
    setText(test::numberedLines(100));
    caret.select({2, 1}, {3, 4});
    viewer.sendMessage(WM_IME_STARTCOMPOSITION);
    const POINT expected = viewer.clientXYForCharacter({2, 1}, true);
    EXPECT_EQ(compositionWindowPosition().x, expected.x);
    EXPECT_EQ(compositionWindowPosition().y, expected.y);
    LOGFONTW font{};
    ImmGetCompositionFontW(InputContext(viewer.get()).get(), &font);
    EXPECT_EQ(font.lfFaceName, viewer.textRenderer().faceName());

    viewer.scrollTo(0, 50, true);
    EXPECT_EQ(compositionWindowPosition().y, viewer.textArea().top);
    caret.moveTo({90, 0});
    viewer.scrollTo(0, 0, true);
    EXPECT_EQ(compositionWindowPosition().y, viewer.textArea().bottom);
    viewer.sendMessage(WM_IME_ENDCOMPOSITION);
}

TEST_F(InputMethodTest, OffersTextAndNeverWritesPastTheRecord) {
    setText(L"abcde\nfg");
    const struct {
        WPARAM kind;
        Region selection;
        String text;
        // Offsets are in bytes and lengths in characters: column 2 gives offset 4. The document
        // feed reports length 0 even though three characters are selected.
        DWORD offset, length;
    } cases[] = {{IMR_RECONVERTSTRING, Region({0, 2}), L"abcde", 4, 0},
                 {IMR_RECONVERTSTRING, {{1, 1}, {0, 3}}, L"de\nf", 0, 4},
                 {IMR_DOCUMENTFEED, {{0, 1}, {0, 4}}, L"abcde", 2, 0}};
    for (const auto& [kind, selection, offered, offset, length] : cases) {
        SCOPED_TRACE(selection);
        caret.select(selection);
        EXPECT_EQ(request(kind, nullptr), Record::sizeFor(offered.size()));

        // The first record fits exactly, and the "#" after its text must survive, so not even a
        // terminator may be added. The second is one character short and must be refused with its
        // characters untouched.
        Record exact(offered.size()), small(offered.size() - 1);
        EXPECT_EQ(request(kind, &exact), Record::sizeFor(offered.size()));
        EXPECT_EQ(exact.text(exact.dwStrLen + 1), offered + L'#');
        EXPECT_EQ(exact.dwStrOffset, sizeof(RECONVERTSTRING));
        EXPECT_EQ(std::pair(exact.dwCompStrOffset, exact.dwCompStrLen), std::pair(offset, length));
        EXPECT_EQ(std::pair(exact.dwTargetStrOffset, exact.dwTargetStrLen), std::pair(offset, length));
        EXPECT_EQ(request(kind, &small), 0);
        EXPECT_EQ(small.text(offered.size()), String(offered.size(), L'#'));
    }

    caret.select({0, 1}, {1, 2});
    EXPECT_EQ(request(IMR_DOCUMENTFEED, nullptr), 0);
    caret.beginRectangleSelection();
    EXPECT_EQ(request(IMR_RECONVERTSTRING, nullptr), 0);
    caret.clearSelection();
    document.setReadOnly();
    EXPECT_EQ(request(IMR_RECONVERTSTRING, nullptr), 0);
    // The count covers the whole test: of the refusals above, exactly two beep.
    EXPECT_EQ(viewer.beeps, 2);
}

TEST_F(InputMethodTest, SelectsAsMuchOfAConfirmedRangeAsItMay) {
    setText(L"abcdef");
    const Region wide = document.region(), narrow{{0, 2}, {0, 4}};
    const struct {
        Region accessible;
        DWORD first, length;
        const wchar_t* expected;
    } cases[] = {{wide, 1, 2, L"bc"},  {wide, 4, 0xFFFFFFFF, L"ef"}, {wide, 50, 1, L""},
                 {narrow, 0, 3, L"c"}, {narrow, 3, 3, L"d"},         {narrow, 5, 1, L""}};
    for (const auto& [accessible, first, length, expected] : cases) {
        document.widen();
        document.narrowToRegion(accessible);
        caret.moveTo({0, 3});
        Record record;
        record.dwCompStrOffset = first * sizeof(Char);
        record.dwCompStrLen = length;
        EXPECT_EQ(request(IMR_CONFIRMRECONVERTSTRING, &record), TRUE);
        EXPECT_EQ(selectedString(caret), expected);
        // The viewer writes the range it really took back into the record. Even for a start of 50
        // the offset must come back within the line, as substr throws beyond its end.
        EXPECT_EQ(document.line(0).substr(record.dwCompStrOffset / sizeof(Char), record.dwCompStrLen), expected);
    }

    caret.select(narrow);
    Record record;
    request(IMR_RECONVERTSTRING, &record);
    // A shorter range is proposed while two characters are selected. The selection wins: it stays
    // as it is, and the record's length is set back to 2.
    record.dwCompStrLen = 1;
    request(IMR_CONFIRMRECONVERTSTRING, &record);
    EXPECT_EQ(record.dwCompStrLen, 2u);
    EXPECT_EQ(caret.selectedRegion(), narrow);
}

} // namespace
} // namespace tessaline::viewers
