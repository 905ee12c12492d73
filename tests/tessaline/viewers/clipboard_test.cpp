/*
 * Checks copying, cutting and pasting through the system clipboard and the session's kill ring,
 * along with the OLE data object that carries the text. The flag given to copySelection() and
 * cutSelection() decides whether the kill ring gets the text too; the flag given to paste()
 * chooses the kill ring as the source. The clipboard carries CR LF line ends and a marker format
 * for rectangles, while the kill ring keeps the document's own newlines. Several tests make an
 * operation fail and check that text, clipboard and kill ring stay consistent.
 */
#include "tessaline/viewers/clipboard.hpp"

#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/generic_data_object.hpp"
#include "tests/support/caret_fixture.hpp"

#include <ole2.h>

#include <cstring>
#include <optional>
#include <semaphore>
#include <thread>

namespace tessaline::viewers {
namespace {

using rudik::com::ComPtr;
using namespace std::string_view_literals;

// An index of -1 asks for the whole content; the object refuses index 0 with DV_E_LINDEX.
FORMATETC formatOf(CLIPFORMAT format, DWORD tymed = TYMED_HGLOBAL, LONG index = -1) {
    return {format, nullptr, DVASPECT_CONTENT, index, tymed};
}

/// Stores exactly these bytes, with no terminator.
void store(IDataObject& object, CLIPFORMAT format, std::string_view bytes) {
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(medium.hGlobal), bytes.data(), bytes.size());
    GlobalUnlock(medium.hGlobal);
    FORMATETC description = formatOf(format);
    // FALSE leaves the medium with the caller, so the object has to make its own copy and the
    // block is freed here.
    EXPECT_EQ(object.SetData(&description, &medium, FALSE), S_OK);
    ReleaseStgMedium(&medium);
}

std::vector<CLIPFORMAT> formatsOf(IDataObject& object) {
    ComPtr<IEnumFORMATETC> enumerator;
    EXPECT_EQ(object.EnumFormatEtc(DATADIR_GET, enumerator.address()), S_OK);
    std::vector<CLIPFORMAT> formats;
    // Next() returns S_FALSE at the end. The count of fetched items may be null because one item
    // is requested at a time. The order is kept, since a test compares it.
    for (FORMATETC format; enumerator->Next(1, &format, nullptr) == S_OK;)
        formats.push_back(format.cfFormat);
    return formats;
}

/// What the clipboard holds in a format, up to the first zero unit.
template <typename Unit>
std::basic_string<Unit> clipboardUnits(CLIPFORMAT format) {
    ComPtr<IDataObject> data;
    EXPECT_EQ(OleGetClipboard(data.address()), S_OK);
    FORMATETC description = formatOf(format);
    STGMEDIUM medium{};
    // A missing format gives an empty string, which makes the comparison in the test fail instead
    // of crashing it.
    if (!data || data->GetData(&description, &medium) != S_OK)
        return {};
    const std::basic_string<Unit> units(static_cast<const Unit*>(GlobalLock(medium.hGlobal)));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return units;
}

/// Keeps the clipboard open from another thread, as another program would.
class BusyClipboard {
public:
    // Returns once the other thread has tried to open the clipboard, so the test cannot run ahead
    // of it.
    BusyClipboard() { opened_.acquire(); }
    ~BusyClipboard() { done_.release(); }

private:
    // Declared before the thread so that they exist when it starts. Members are destroyed in
    // reverse order, so the thread is joined, and the clipboard closed, before the semaphores go.
    std::binary_semaphore opened_{0}, done_{0};
    std::jthread thread_{[this] {
        // Showing a window would send messages to the thread that is waiting for this one.
        const HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        EXPECT_TRUE(OpenClipboard(window));
        opened_.release();
        done_.acquire();
        CloseClipboard();
        DestroyWindow(window);
    }};
};

class Clipboard : public test::CaretTest {
protected:
    static String clipboardText() {
        bool rectangle;
        return utils::readClipboard(rectangle);
    }

    // Also adds an entry to the kill ring, on which the tests of repeated pastes rely.
    void copy(StringView markedText) {
        load(markedText);
        copySelection(caret, true);
    }
};

TEST(DataObject, AnswersOnlyWhatItHolds) {
    const ComPtr<IDataObject> object = GenericDataObject::create();
    store(*object, CF_TEXT, "old");
    // Storing a format again replaces its data rather than adding a second entry.
    store(*object, CF_TEXT, "new");
    EXPECT_EQ(formatsOf(*object), std::vector<CLIPFORMAT>{CF_TEXT});
    EXPECT_EQ(utils::getTextFromDataObject(object.get()), std::pair(S_OK, String(L"new")));
    // The three requests fail for different reasons: a held format in an unsupported medium, a
    // held format with an unsupported index, and a format that is absent.
    for (auto [format, expected] :
         {std::pair(formatOf(CF_TEXT, TYMED_ISTREAM), DV_E_TYMED),
          std::pair(formatOf(CF_TEXT, TYMED_HGLOBAL, 0), DV_E_LINDEX), std::pair(formatOf(CF_DIB), DV_E_FORMATETC)}) {
        STGMEDIUM medium;
        EXPECT_EQ(object->GetData(&format, &medium), expected);
    }
}

TEST(DataObject, ForeignTextIsReadByItsLocaleAndNoFurtherThanItsBlock) {
    const ComPtr<IDataObject> object = GenericDataObject::create();
    EXPECT_EQ(utils::getTextFromDataObject(object.get()).first, DV_E_FORMATETC);
    store(*object, CF_TEXT, "\x93\xFA\x96\x7B");
    // The suffix keeps the trailing zeros; a plain literal would be cut to two bytes. CF_LOCALE
    // decides how the four bytes of CF_TEXT are read, here as two characters.
    store(*object, CF_LOCALE, "\x11\x04\0\0"sv);
    EXPECT_EQ(utils::getTextFromDataObject(object.get()).second, L"日本");
    // Five bytes make two whole units and an odd byte, with no terminator. Reading must stop at
    // the end of the block and drop the odd byte. This format is preferred to the CF_TEXT still
    // held.
    store(*object, CF_UNICODETEXT, "a\0b\0c"sv);
    EXPECT_EQ(utils::getTextFromDataObject(object.get()).second, L"ab");
}

TEST_F(Clipboard, LetsGoOfADataObjectOnceFlushed) {
    load(L"^a\nb|");
    caret.beginRectangleSelection();
    ComPtr<IDataObject> object;
    ASSERT_EQ(caret.createTextObject(true, *object.address()), S_OK);
    const auto marker = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"MSDEVColumnSelect"));
    EXPECT_EQ(formatsOf(*object), (std::vector<CLIPFORMAT>{CF_UNICODETEXT, marker, CF_TEXT, CF_LOCALE}));
    ASSERT_EQ(OleSetClipboard(object.get()), S_OK);
    // Flushing renders the data into the clipboard and makes it drop the object. The reference
    // held here must then be the last, so Release() returns 0.
    ASSERT_EQ(OleFlushClipboard(), S_OK);
    EXPECT_EQ(object.release()->Release(), 0u);
}

TEST_F(Clipboard, CarriesCrLfWhileTheKillRingKeepsTheNewlines) {
    load(L"a^日\n\xD83D\xDE00|b");
    cutSelection(caret, true);
    // An empty selection must leave both stores as the cut filled them, or the checks of the kill
    // ring and the paste below would fail.
    copySelection(caret, true); // Nothing is selected any more.
    EXPECT_EQ(marked(), L"a|b");
    EXPECT_EQ(session.killRing().get().text, L"日\n\xD83D\xDE00");
    EXPECT_TRUE(caret.canPaste(false));
    caret.paste(false);
    // The line break comes back as CR LF because the paste takes the clipboard's text as it is.
    // One undo then removes the whole paste.
    EXPECT_EQ(marked(), L"a日\r\n\xD83D\xDE00|b");
    document.undo();
    EXPECT_EQ(text(), L"ab");
}

TEST_F(Clipboard, CarriesRectangles) {
    // The corners (0, 1) and (1, 3) span columns 1 to 3, so the cut takes "bc" and "fg" and leaves
    // "ad" and "eh". Pasting puts one row on each line, starting at the caret's column.
    load(L"a^bcd\nefg|h");
    caret.beginRectangleSelection();
    cutSelection(caret, true);
    caret.moveTo({0, 2});
    caret.paste(false);
    EXPECT_EQ(marked(), L"adbc\nehfg|");
    caret.moveTo({0, 0});
    caret.paste(true);
    EXPECT_EQ(marked(), L"^bcadbc\nfg|ehfg");
    EXPECT_TRUE(caret.isSelectionRectangle());
}

TEST_F(Clipboard, ARectangleReachesOtherProgramsInRowsEndedByCrLf) {
    const auto marker = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"MSDEVColumnSelect"));
    for (const String newline : {L"\n", L"\r"}) {
        SCOPED_TRACE(newline == L"\n" ? "LF" : "CR");
        const String lines = L"12ab" + newline + L"56cd" + newline + L"90ef";
        // The first 12 characters end after the 90, so the rectangle covers columns 0 to 2 of all
        // three lines.
        load(L"^" + lines.substr(0, 12) + L"|" + lines.substr(12));
        caret.beginRectangleSelection();
        copySelection(caret, true);
        EXPECT_EQ(clipboardUnits<wchar_t>(CF_UNICODETEXT), L"12\r\n56\r\n90\r\n");
        EXPECT_EQ(clipboardUnits<wchar_t>(marker), L"12\r\n56\r\n90\r\n");
        EXPECT_EQ(clipboardUnits<char>(CF_TEXT), "12\r\n56\r\n90\r\n");
        // Every row ends in a newline, even the last, whose line has none of its own in the
        // document; lineNewline(2) tells which one is used.
        EXPECT_EQ(session.killRing().get().text,
                  L"12" + newline + L"56" + newline + L"90" + String(kernel::newlineString(document.lineNewline(2))));

        caret.moveTo({0, 4});
        caret.paste(false);
        // The newline after the last row just ends that row: the paste adds no fourth line.
        EXPECT_EQ(text(), L"12ab12" + newline + L"56cd56" + newline + L"90ef90");
        caret.moveTo({0, 0});
        caret.paste(true);
        EXPECT_EQ(text(), L"1212ab12" + newline + L"5656cd56" + newline + L"9090ef90");
    }
}

TEST_F(Clipboard, ARefusedCutLeavesItAsItWas) {
    copy(L"^old|");
    load(L"^new|");
    rejectChanges();
    // The document refuses the erasure, so the cut must not replace what the clipboard and the
    // kill ring held before.
    EXPECT_THROW(cutSelection(caret, true), kernel::DocumentCantChangeException);
    EXPECT_EQ(clipboardText(), L"old");
    EXPECT_EQ(session.killRing().numberOfEntries(), 1u);
}

TEST_F(Clipboard, LeavesTheTextAloneWhenBusyOrWithoutText) {
    load(L"^text|");
    // False keeps the text out of the kill ring, which is why paste(true) below throws for lack of
    // an entry.
    copySelection(caret, false);
    {
        const BusyClipboard busy;
        EXPECT_THROW(copySelection(caret, false), ClipboardException);
        EXPECT_THROW(cutSelection(caret, false), ClipboardException);
        EXPECT_THROW(caret.paste(false), ClipboardException);
    }
    // Empties the clipboard, so the paste now fails for want of text rather than because another
    // thread has it open.
    ASSERT_EQ(OleSetClipboard(nullptr), S_OK);
    EXPECT_FALSE(caret.canPaste(false));
    EXPECT_THROW(caret.paste(false), ClipboardException);
    EXPECT_THROW(caret.paste(true), IllegalStateException);
    EXPECT_EQ(marked(), L"^text|");
    EXPECT_FALSE(document.isModified());
    // A paste that throws must also undo any freezing of the viewer, or it would stop updating.
    EXPECT_FALSE(viewer.isFrozen());
}

TEST_F(Clipboard, ACutGivesTheTextBackWhenItTurnsBusyMeanwhile) {
    // Occupies the clipboard as soon as the text has been erased. The cut erases first and writes
    // the clipboard afterwards, so its failure comes when the text is already gone and has to be
    // restored.
    struct Intruder : kernel::IDocumentListener {
        void beforeChange(const kernel::Document&) override {}
        void afterChange(const kernel::Document&, const kernel::DocumentEdit&) override {
            // Restoring the text changes the document again. Without this test emplace() would
            // destroy the first holder, letting go of the clipboard, and open it anew.
            if (!busy)
                busy.emplace();
        }
        std::optional<BusyClipboard> busy;
    };
    for (const bool rectangle : {false, true}) {
        // As a rectangle this covers column 1 of three lines, the middle of which is empty, so the
        // rows to restore differ in length.
        load(L"a^bc\n\nde|f");
        if (rectangle)
            caret.beginRectangleSelection();
        Intruder intruder;
        document.addListener(intruder);
        EXPECT_THROW(cutSelection(caret, false), ClipboardException);
        document.removeListener(intruder);
        EXPECT_EQ(text(), L"abc\n\ndef");
    }
}

TEST_F(Clipboard, RepeatedKillRingPastesCycleInPlace) {
    for (const StringView entry : {L"^one|", L"^two\n|", L"^three|"})
        copy(entry);
    load(L"<|old>");
    type(L".");
    caret.extendSelection({0, 5});
    // The first paste replaces the selected "old" with the newest entry. Each repetition swaps the
    // pasted text for the next older entry, and the fourth wraps round to "three".
    for (const StringView expected : {L"<.^three|>", L"<.^two\n|>", L"<.^one|>", L"<.^three|>"}) {
        caret.paste(true);
        EXPECT_EQ(marked(), expected);
    }
    // One undo takes back all four pastes and restores "old", while the dot typed before them
    // stays.
    document.undo();
    EXPECT_EQ(text(), L"<.old>");
}

TEST_F(Clipboard, ARepeatedKillRingPasteUndoesNothingButThePaste) {
    copy(L"^one|");
    copy(L"^two|");
    load(L"|");
    // Joins the typing and the pastes into one undo unit. A repeated paste that simply undid the
    // last unit would therefore take the x with it.
    const kernel::CompoundChangeGuard compound(document);
    type(L"x");
    caret.paste(true);
    caret.paste(true);
    EXPECT_EQ(marked(), L"x^one|");
}

} // namespace
} // namespace tessaline::viewers
