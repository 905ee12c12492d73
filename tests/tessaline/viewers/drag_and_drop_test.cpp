/*
 * Plays both sides of an OLE drag without a real mouse. For drops from elsewhere the tests call
 * the strategy's IDropTarget methods directly with data objects made here. For drags of the
 * viewer's own selection they send mouse messages until the drag loop starts, perform the drop
 * from inside that loop, and then let the loop be cancelled. Results are read from the returned
 * effect, the text and the selection; the last test examines the drag image pixel by pixel.
 */
#include "tessaline/viewers/text_drag_and_drop.hpp"

#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/viewers/default_mouse_input_strategy.hpp"
#include "tessaline/viewers/drag_image.hpp"
#include "tessaline/viewers/generic_data_object.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_data_object.hpp"
#include "tests/support/mouse_fixture.hpp"

#include <shlobj.h>

#include <functional>

namespace tessaline::viewers {
namespace {

using kernel::Position;
using kernel::Region;
using rudik::com::ComPtr;

constexpr DWORD COPY_OR_MOVE = DROPEFFECT_COPY | DROPEFFECT_MOVE;

ComPtr<IDataObject> textData(StringView text, bool rectangle = false) {
    ComPtr<IDataObject> data;
    EXPECT_EQ(utils::createTextDataObject(text, rectangle, LOCALE_USER_DEFAULT, *data.address()), S_OK);
    return data;
}

/// Lets a test act in the middle of OLE's drag loop, which it then ends.
struct ScriptedStrategy : DefaultMouseInputStrategy {
    // OLE calls this repeatedly during the drag. The action is taken out before it runs, so it
    // happens once even if OLE asks again. Returning cancel keeps OLE from delivering a drop of
    // its own after the scripted one.
    STDMETHODIMP QueryContinueDrag(BOOL, DWORD) noexcept override {
        if (const auto action = std::exchange(whileDragging, nullptr))
            action();
        return DRAGDROP_S_CANCEL;
    }

    std::function<void()> whileDragging;
};

class DragAndDropTest : public test::MouseTest {
protected:
    DragAndDropTest() { viewer.setMouseInputStrategy(&strategy, false); }
    // The strategy is a member of this class and goes before the viewer, which belongs to the
    // base. Destroying the window first ensures that it no longer uses the strategy by then.
    ~DragAndDropTest() override { viewer.destroy(); }

    POINTL onScreen(POINT p) const {
        p = viewer.clientToScreen(p);
        return {p.x, p.y};
    }
    // `effect` carries the permitted effects in and the chosen one out. Without a modifier key the
    // left button alone is reported, as in an ordinary drag.
    DWORD enter(IDataObject& data, POINT p, DWORD keys = 0, DWORD effect = COPY_OR_MOVE) {
        EXPECT_EQ(target.DragEnter(&data, MK_LBUTTON | keys, onScreen(p), &effect), S_OK);
        return effect;
    }
    DWORD drop(IDataObject& data, POINT p, DWORD keys = 0) {
        // OLE calls DragEnter before Drop, and the target may depend on what it learned there. By
        // the time of the drop the button has been released, so its flag is missing from the keys
        // passed below.
        enter(data, p, keys);
        DWORD effect = COPY_OR_MOVE;
        EXPECT_EQ(target.Drop(&data, keys, onScreen(p), &effect), S_OK);
        return effect;
    }
    /// Takes hold of the selection at its beginning, and lets go at `p`.
    DWORD dragSelectionTo(POINT p, DWORD keys = 0) {
        std::optional<DWORD> effect;
        // The viewer must recognise its own drag and use the selection; if it read this data
        // instead, its words would turn up in the text.
        strategy.whileDragging = [&] { effect = drop(*textData(L"not read"), p, keys); };
        const POINT from = over(caret.beginning().position());
        mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        // Twenty pixels are meant to exceed the system's drag threshold, so that the press becomes
        // a drag.
        mouse(WM_MOUSEMOVE, {from.x + 20, from.y}, MK_LBUTTON);
        // The action refers to locals of this function and must not outlive it. If no drag began,
        // `effect` is still empty and value() throws, which fails the test.
        strategy.whileDragging = nullptr;
        return effect.value();
    }

    ScriptedStrategy strategy;
    IDropTarget& target = strategy;
};

// Targets are given in the coordinates of the text before the move. Taking "bc" out of "abcdef"
// shifts column 5 to 3, so the word lands between "e" and "f" and gives "adebcf". A single undo
// must restore both the removal and the insertion.
TEST_F(DragAndDropTest, MovesAndCopiesItsOwnSelectionAsOneUndoUnit) {
    const String original = L"abcdef\nghijkl\nmnopqr\nstuvwx";
    const Region word{{0, 1}, {0, 3}}, lines{{0, 4}, {1, 2}}, box{{1, 1}, {2, 3}};
    const struct {
        Region selection;
        bool rectangle;
        Position to;
        DWORD keys;
        const wchar_t *expected, *selected;
    } cases[] = {
        {word, false, {0, 5}, 0, L"adebcf\nghijkl\nmnopqr\nstuvwx", L"bc"},
        {word, false, {0, 0}, 0, L"bcadef\nghijkl\nmnopqr\nstuvwx", L"bc"},
        {word, false, {1, 1}, MK_CONTROL, L"abcdef\ngbchijkl\nmnopqr\nstuvwx", L"bc"},
        {lines, false, {2, 1}, 0, L"abcdijkl\nmef\nghnopqr\nstuvwx", L"ef\ngh"},
        {box, true, {1, 5}, 0, L"abcdef\ngjkhil\nmpqnor\nstuvwx", L"hi\nno\n"},
        // The second row lands where the first was taken from.
        {box, true, {0, 2}, 0, L"abhicdef\ngjnokl\nmpqr\nstuvwx", L"hi\nno\n"},
        {box, true, {0, 4}, MK_CONTROL, L"abcdhief\nghijnokl\nmnopqr\nstuvwx", L"hief\nghijno"},
    };
    for (const auto& [selection, rectangle, to, keys, expected, selected] : cases) {
        SCOPED_TRACE(expected);
        setText(original);
        caret.select(selection);
        if (rectangle)
            caret.beginRectangleSelection();
        EXPECT_EQ(dragSelectionTo(over(to), keys), keys == 0 ? DROPEFFECT_MOVE : DROPEFFECT_COPY);
        EXPECT_EQ(text(), expected);
        EXPECT_EQ(selectedString(caret), selected);
        document.undo();
        EXPECT_EQ(text(), original);
    }
}

// Covers moves that must not remove the source: a drop on the selection, which only sets the caret
// there, one just beside it, and one whose source is partly inaccessible.
TEST_F(DragAndDropTest, AMoveThatGoesNowhereLosesNothing) {
    const String original = L"abcdef\nghijkl\nmnopqr";
    setText(original);
    const Region selection{{0, 1}, {1, 4}};
    caret.select(selection);
    EXPECT_EQ(dragSelectionTo(over({1, 2})), DROPEFFECT_NONE);
    EXPECT_EQ(caret.selectedRegion(), Region({1, 2}));

    caret.select(selection);
    dragSelectionTo({2, over({1, 0}).y}); // Beside the selection, at a position inside it.
    EXPECT_EQ(text(), original);

    document.narrowToRegion({{1, 0}, {2, 6}});
    caret.select(selection);
    EXPECT_EQ(dragSelectionTo(over({2, 2})), DROPEFFECT_NONE);
    EXPECT_EQ(text(), original);
    EXPECT_TRUE(caret.isAutoShowEnabled());
}

TEST_F(DragAndDropTest, ADragNeedsTheButtonDownAndAClearMove) {
    setText(L"abcdef");
    caret.select({0, 0}, {0, 6});
    // The strategy runs this action only from the drag loop, so reaching it means that a drag
    // began.
    strategy.whileDragging = [] { ADD_FAILURE() << "A drag began."; };
    const POINT p = over({0, 2});
    mouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
    // Half the threshold is too little to start a drag. The next move goes far enough but reports
    // no button, so it must not start one either.
    mouse(WM_MOUSEMOVE, {p.x + GetSystemMetrics(SM_CXDRAG) / 2, p.y}, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, {p.x + 100, p.y});
    EXPECT_EQ(selectedString(caret), L"abcdef");
}

TEST_F(DragAndDropTest, TellsOleWhereToDropAndWhen) {
    // The viewer's window already has a drop target, which is why a second registration is turned
    // down.
    EXPECT_EQ(RegisterDragDrop(viewer.get(), &target), DRAGDROP_E_ALREADYREGISTERED);
    DefaultMouseInputStrategy source;
    // The plain strategy is asked here because the scripted one cancels regardless. Releasing the
    // left button drops, while Escape or a second button cancels, even with the left one still
    // down.
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_CONTROL), DRAGDROP_S_DROP);
    EXPECT_EQ(source.QueryContinueDrag(TRUE, 0), DRAGDROP_S_CANCEL);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON | MK_RBUTTON), DRAGDROP_S_CANCEL);
}

TEST_F(DragAndDropTest, CopiesForeignTextAndSelectsIt) {
    setText(L"abcd\nefgh");
    caret.select({0, 0}, {0, 2});
    EXPECT_EQ(drop(*textData(L"12\n3"), over({1, 1})), DROPEFFECT_COPY);
    EXPECT_EQ(text(), L"abcd\ne12\n3fgh");
    EXPECT_EQ(selectedString(caret), L"12\n3");

    EXPECT_EQ(drop(*textData(L"x\r\ny\r\n", true), over({0, 2})), DROPEFFECT_COPY);
    EXPECT_EQ(text(), L"abxcd\ne1y2\n3fgh");
    EXPECT_EQ(selectedString(caret), L"x\ny\n");
    document.undo();
    EXPECT_EQ(text(), L"abcd\ne12\n3fgh");
}

TEST_F(DragAndDropTest, ShowsWhatADropWouldDo) {
    // The long line gives room to scroll sideways and the fifty numbered lines room to scroll
    // down, which the last checks need.
    setText(L"top\nlatin\nlatin\nab \x05D0\x05D1\n" + String(200, L'x') + L'\n' + test::numberedLines(50));
    const auto linear = textData(L"a\r\nb"), twoRows = textData(L"a\r\nb\r\n", true);
    EXPECT_EQ(enter(*linear, over({2, 2})), DROPEFFECT_MOVE);
    POINT systemCaret{};
    GetCaretPos(&systemCaret);
    EXPECT_EQ(systemCaret.x, pointAt({2, 2}).x);
    EXPECT_EQ(enter(*linear, over({2, 2}), MK_CONTROL), DROPEFFECT_COPY);
    // The source permits copying only, so the answer changes from move to copy although no key is
    // held.
    EXPECT_EQ(enter(*linear, over({2, 2}), 0, DROPEFFECT_COPY), DROPEFFECT_COPY);
    EXPECT_EQ(enter(*twoRows, over({1, 2})), DROPEFFECT_MOVE);
    EXPECT_EQ(enter(*twoRows, over({2, 2})), DROPEFFECT_NONE) << "The second row would meet right-to-left text.";

    const RECT client = viewer.clientRect();
    // Near an edge the answer gains the scroll flag and the view moves. The first point touches
    // the right edge only, the second the bottom as well, so the vertical position moves by one
    // line.
    EXPECT_EQ(enter(*linear, {client.right - 1, 50}), DROPEFFECT_MOVE | DROPEFFECT_SCROLL);
    EXPECT_EQ(enter(*linear, {client.right - 1, client.bottom - 1}), DROPEFFECT_MOVE | DROPEFFECT_SCROLL);
    EXPECT_EQ(viewer.scrollInfo().horizontal.position, 3);
    EXPECT_EQ(topLine(), 1);
    target.DragLeave();
}

TEST_F(DragAndDropTest, ADragThatPassesOverLeavesTheFocusAndTheCaretAsTheyWere) {
    setText(L"abcd\nefgh");
    for (const auto& data : {textData(L"x"), GenericDataObject::create()}) {
        // The viewer comes second, so it has the focus when the system caret is read after the
        // loop.
        for (const HWND focused : {parent.get(), viewer.get()}) {
            SetFocus(focused);
            enter(*data, over({1, 2}));
            target.DragLeave();
            EXPECT_EQ(GetFocus(), focused);
        }
        POINT systemCaret{};
        GetCaretPos(&systemCaret);
        EXPECT_EQ(systemCaret.x, pointAt(caret.position()).x);
    }
}

TEST_F(DragAndDropTest, RefusesWhatItCannotTake) {
    setText(L"abcd\nefgh");
    const auto empty = GenericDataObject::create();
    EXPECT_EQ(enter(*empty, over({1, 1})), DROPEFFECT_NONE);
    EXPECT_EQ(drop(*empty, over({1, 1})), DROPEFFECT_NONE);

    const auto data = textData(L"x");
    DWORD effect = 0;
    EXPECT_EQ(target.DragEnter(nullptr, 0, {}, &effect), E_INVALIDARG);
    EXPECT_EQ(target.DragOver(0, {}, nullptr), E_POINTER);
    EXPECT_EQ(target.Drop(data.get(), 0, {}, nullptr), E_POINTER);

    document.narrowToRegion({{0, 0}, {0, 4}});
    EXPECT_EQ(drop(*data, over({1, 1})), DROPEFFECT_NONE);
    // The narrowing is lifted first, and read-only later, so that each refusal has a single cause.
    document.widen();
    document.setReadOnly();
    EXPECT_EQ(enter(*data, over({1, 1})), DROPEFFECT_NONE);
    EXPECT_EQ(drop(*data, over({1, 1})), DROPEFFECT_NONE);
    document.setReadOnly(false);
    configure([](auto& c) { c.alignment = layout::Alignment::ALIGN_RIGHT; });
    EXPECT_EQ(drop(*textData(L"x\r\n", true), over({1, 1})), DROPEFFECT_NONE);
    EXPECT_EQ(text(), L"abcd\nefgh");
}

// The selection runs from column 4 of the first line to column 2 of the second. Its bounding box
// is therefore six columns by two lines, with unselected corners at top left and bottom right.
TEST_F(DragAndDropTest, DragImageIsOpaqueOverTheSelectionOnly) {
    setText(L"a     \n      \n" + test::numberedLines(50));
    caret.select({0, 4}, {1, 2});
    SHDRAGIMAGE image{};
    ASSERT_EQ(createSelectionImage(viewer, over({0, 5}), true, image), S_OK);
    const rudik::win32::gdi::Bitmap bitmap(image.hbmpDragImage);
    const int width = pointAt({0, 6}).x - pointAt({0, 0}).x;
    ASSERT_EQ(image.sizeDragImage.cx, width);
    ASSERT_EQ(image.sizeDragImage.cy, 2 * pitch());
    EXPECT_EQ(image.ptOffset.x, over({0, 5}).x - pointAt({0, 0}).x);
    EXPECT_EQ(image.ptOffset.y, pitch() / 2);

    BITMAP description{};
    GetObjectW(bitmap.get(), sizeof description, &description);
    const auto pixel = [&](int x, int y) {
        // The bitmap is stored bottom row first, so y is turned round. With a pitch of 16 the
        // image has 32 rows, and y = 0 is read from row 31.
        return static_cast<const DWORD*>(description.bmBits)[(2 * pitch() - 1 - y) * width + x];
    };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // A COLORREF keeps red in its lowest byte and a 32-bit bitmap keeps blue there, so the two are
    // exchanged. The top byte is full opacity.
    const DWORD selected = 0xFF000000 | RGB(GetBValue(highlight), GetGValue(highlight), GetRValue(highlight));
    EXPECT_EQ(pixel(width - 1, 0), selected);
    EXPECT_EQ(pixel(0, pitch()), selected);
    // Outside the selection the alpha is 1, not 0: almost invisible, yet not fully transparent.
    EXPECT_EQ(pixel(0, 0) >> 24, 1u);
    EXPECT_EQ(pixel(width - 1, pitch()) >> 24, 1u);

    caret.select(document.region());
    // A selection of the whole text, over fifty lines, yields no image, and this is reported as
    // S_FALSE, not as an error.
    EXPECT_EQ(createSelectionImage(viewer, {}, true, image), S_FALSE);
}

} // namespace
} // namespace tessaline::viewers
