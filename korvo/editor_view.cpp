/*
 * Puts the viewer of a buffer into a pane, draws its bookmarks and passes on what happens in it. A
 * view is made by open() or openCopy(), stays hidden until its pane shows it, and ends in close(),
 * which retires it. Messages go through processMessage(), where gaining the focus updates the
 * buffer list and losing it ends a running search. A search reports back through the callback
 * members, which turn its progress into status bar prompts. Caret changes reach the status bar
 * only from the active view, since other panes have views of the same buffer.
 */
#include "korvo/editor_view.hpp"

#include "korvo/buffer_list.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/korvo.hpp"
#include "korvo/retirement.hpp"
#include "tessaline/texteditor/search_commands.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/caret.hpp"

#include <algorithm>

namespace korvo {
namespace {

namespace kernel = tessaline::kernel;
namespace searcher = tessaline::searcher;
using tessaline::Direction;
using tessaline::texteditor::endIncrementalSearch;
using tessaline::viewers::Caret;

DWORD promptFor(searcher::IncrementalSearcher::Result result, Direction direction) {
    using enum searcher::IncrementalSearcher::Result;
    const bool forward = direction == Direction::FORWARD;
    switch (result) {
    case EMPTY_PATTERN:
        return forward ? MSG_ISEARCH_EMPTY_PATTERN : MSG_REVERSE_ISEARCH_EMPTY_PATTERN;
    case FOUND:
        return forward ? MSG_ISEARCH_FOUND : MSG_REVERSE_ISEARCH_FOUND;
    case NOT_FOUND:
        return forward ? MSG_ISEARCH_NOT_FOUND : MSG_REVERSE_ISEARCH_NOT_FOUND;
    // Every result other than the three above is shown as a bad pattern.
    default:
        return forward ? MSG_ISEARCH_BAD_PATTERN : MSG_REVERSE_ISEARCH_BAD_PATTERN;
    }
}

TRIVERTEX vertex(LONG x, LONG y, int systemColor) {
    const COLORREF color = GetSysColor(systemColor);
    // COLOR16 has 16 bits for a channel, so the byte goes into the upper half: 0x80 becomes
    // 0x8000.
    const auto widen = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, widen(GetRValue(color)), widen(GetGValue(color)), widen(GetBValue(color)), 0};
}

} // namespace

EditorView::EditorView(Buffer& buffer) : TextViewer(buffer.presentation()), buffer_(buffer) {
    buffer_.bookmarker().addListener(*this);
}

// The copy registers itself with the bookmarker, as the listener base starts out fresh. The two
// script identities are not copied either, so scripts see a different object.
EditorView::EditorView(const EditorView& other)
    : TextViewer(other), IBookmarkListener(), IIncrementalSearchCallback(), buffer_(other.buffer_) {
    buffer_.bookmarker().addListener(*this);
}

// This reaches into the buffer, which must therefore outlive its views.
EditorView::~EditorView() {
    buffer_.bookmarker().removeListener(*this);
}

std::unique_ptr<EditorView> EditorView::open(Buffer& buffer) {
    auto view = std::make_unique<EditorView>(buffer);
    view->createInSplitter();
    view->useFont(Korvo::instance().font());
    return view;
}

std::unique_ptr<EditorView> EditorView::openCopy() const {
    auto view = std::make_unique<EditorView>(*this);
    view->createInSplitter();
    view->setConfiguration(&configuration(), nullptr);
    return view;
}

// Ownership goes to retirement because the view may still be handling a message further up the
// stack. The window may already be gone, hence the test before hiding.
void EditorView::close(std::unique_ptr<EditorView> view) {
    // A running search may have this view as its callback.
    endIncrementalSearch(*view);
    view->self_.revoke();
    view->caretObject_.revoke();
    if (view->isWindow())
        view->hide();
    retire(std::move(view));
}

void EditorView::useFont(const LOGFONTW& font) {
    textRenderer().setFont(font.lfFaceName, font.lfHeight, nullptr);
}

// The view is passed twice: as the place to search in and as the callback that hears of the
// progress.
bool EditorView::beginIncrementalSearch(searcher::TextSearcher::PatternType type, Direction direction) {
    return tessaline::texteditor::commands::IncrementalFindCommand(*this, type, direction, this).execute();
}

// Without WS_VISIBLE and with an empty rectangle the window stays unseen until the pane shows it.
void EditorView::createInSplitter() {
    const EditorWindows& splitter = EditorWindows::instance();
    if (!splitter.isWindow() ||
        !create(splitter.get(), RECT{}, WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE))
        throw std::runtime_error("the window of a view cannot be created.");
}

bool EditorView::isActive() const {
    return EditorWindows::instance().findActiveView() == this;
}

LRESULT EditorView::processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // The context menu and drag and drop run message loops of their own.
    const RetirementHold hold;
    // Keys reach the viewer only as the commands that they are bound to, and as characters; but any key ends what the
    // mouse is doing, as it does in the viewer's own key handling.
    if (message == WM_KEYDOWN) {
        interruptMouseReaction(true);
        handled = true;
        return 0;
    }
    const LRESULT result = TextViewer::processMessage(message, wParam, lParam, handled);
    // This is also how EditorWindow::show() gets the bars updated when it moves the focus to a
    // view.
    if (message == WM_SETFOCUS)
        BufferList::instance().activeBufferChanged();
    else if (message == WM_KILLFOCUS)
        endIncrementalSearch(*this);
    return result;
}

void EditorView::drawIndicatorMargin(tessaline::Index line, rudik::win32::gdi::DC& dc, const RECT& rect) {
    if (!buffer_.bookmarker().isMarked(line))
        return;
    // The mark fills the middle third of the line, two pixels in from either side. For a line from
    // 30 to 48 it runs from 36 to 42.
    TRIVERTEX corners[] = {vertex(rect.left + 2, (2 * rect.top + rect.bottom) / 3, COLOR_HIGHLIGHT),
                           vertex(rect.right - 2, (rect.top + 2 * rect.bottom) / 3, COLOR_HIGHLIGHTTEXT)};
    GRADIENT_RECT mesh{0, 1};
    GradientFill(dc.get(), corners, 2, &mesh, 1, GRADIENT_FILL_RECT_H);
}

void EditorView::caretMoved(const Caret& caret, const kernel::Region& oldRegion) {
    TextViewer::caretMoved(caret, oldRegion);
    if (isActive())
        Korvo::instance().statusBar().updateCaretPosition();
}

void EditorView::overtypeModeChanged(const Caret&) {
    if (isActive())
        Korvo::instance().statusBar().updateInputMode();
}

void EditorView::lineMarkUpdated(tessaline::Index line) {
    redrawLine(line);
}

void EditorView::allMarksCleared() {
    // A view listens until its destructor runs, so a retired one without a window can still be
    // called.
    if (isWindow())
        invalidateRect();
}

void EditorView::incrementalSearchAborted(const kernel::Position& initialPosition) {
    incrementalSearchCompleted();
    caret().moveTo(initialPosition);
}

void EditorView::incrementalSearchCompleted() {
    Korvo::instance().statusBar().setText();
}

void EditorView::incrementalSearchPatternChanged(SearchResult result, unsigned) {
    const searcher::IncrementalSearcher& search = buffer_.session()->incrementalSearcher();
    tessaline::String prompt = Korvo::loadMessage(promptFor(result, search.direction()), {search.pattern()});
    // The pattern may contain tabs, which a Win32 status bar takes as alignment marks instead of
    // showing them.
    std::ranges::replace(prompt, L'\t', L' ');
    // On the other results the caret stays where it is, and the user hears a beep.
    if (result == SearchResult::EMPTY_PATTERN || result == SearchResult::FOUND)
        caret().select(search.matchedRegion());
    else
        beep();

    Korvo& application = Korvo::instance();
    const bool inEditorFont = application.readIntegerProfile(L"View", L"applyMainFontToSomeControls", 1) != 0;
    application.statusBar().setText(prompt.c_str(), inEditorFont ? textRenderer().primaryFont() : nullptr);
}

} // namespace korvo
