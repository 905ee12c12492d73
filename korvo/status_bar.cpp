#include "korvo/status_bar.hpp"

#include "korvo/buffer.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/korvo.hpp"
#include "resources/resource_ids.hpp"
#include "tessaline/viewers/caret.hpp"

#include <algorithm>
#include <array>

namespace korvo {
namespace {

namespace gdi = rudik::win32::gdi;

enum Part { MESSAGE, CARET_POSITION, SPACER, INPUT_MODE, NARROWING, NUMBER_OF_PARTS };

constexpr int ICON_SIZE = 16;
constexpr int SIZE_GRIP_WIDTH = 20;
constexpr DWORD MESSAGE_CAPACITY = 256;

} // namespace

bool StatusBar::create(HWND parent) {
    wchar_t format[MESSAGE_CAPACITY];
    positionFormat_.assign(format, FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                                  MSG_CARET_POSITION, 0, format, MESSAGE_CAPACITY, nullptr));
    narrowingIcon_.reset(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_NARROWING), IMAGE_ICON, ICON_SIZE, ICON_SIZE, 0)));
    if (!create(parent, rudik::win32::ui::DEFAULT_RECT, nullptr, IDC_STATUS_BAR,
                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBARS_TOOLTIPS | SBARS_SIZEGRIP |
                    CCS_NODIVIDER | CCS_BOTTOM))
        return false;
    adjustPaneWidths();
    return true;
}

void StatusBar::setText(const wchar_t* text, HFONT font) {
    if (!isWindow())
        return;
    setPartText(MESSAGE, text != nullptr ? text : L"", SBT_NOBORDERS);
    // Every key stroke clears the message; that must not repaint the whole bar.
    if (font == nullptr && !font_)
        return;
    gdi::Font copy = font != nullptr ? gdi::Font::create(gdi::Font::describe(font)) : gdi::Font();
    setFont(copy.peek());
    font_ = std::move(copy);
}

void StatusBar::updateCaretPosition() {
    if (const EditorView* const view = isWindow() ? EditorWindows::instance().findActiveView() : nullptr) {
        const tessaline::viewers::Caret& caret = view->caret();
        const DWORD_PTR line = caret.line() + view->verticalRulerConfiguration().lineNumbers.startValue;
        setPartText(CARET_POSITION, formatPosition(line, caret.visualColumn() + 1, caret.column() + 1).c_str());
    }
}

void StatusBar::updateInputMode() {
    if (const EditorView* const view = isWindow() ? EditorWindows::instance().findActiveView() : nullptr) {
        const DWORD mode = view->caret().isOvertypeMode() ? MSG_OVERTYPE_MODE : MSG_INSERT_MODE;
        setPartText(INPUT_MODE, Korvo::loadMessage(mode).c_str());
    }
}

void StatusBar::updateNarrowingIndicator() {
    if (const EditorView* const view = isWindow() ? EditorWindows::instance().findActiveView() : nullptr) {
        const bool narrowed = view->buffer().isNarrowed();
        setTipText(NARROWING, narrowed ? Korvo::loadMessage(MSG_NARROWING).c_str() : L"");
        setPartIcon(NARROWING, narrowed ? narrowingIcon_.peek() : nullptr);
    }
}

void StatusBar::updateAll() {
    updateCaretPosition();
    updateInputMode();
    updateNarrowingIndicator();
}

void StatusBar::adjustPaneWidths() {
    if (!isWindow())
        return;
    struct {
        int horizontal, vertical, betweenParts;
    } borders{};
    sendMessage(SB_GETBORDERS, 0, &borders);
    const int padding = 2 * (borders.horizontal + borders.betweenParts) + 5;

    const gdi::ClientDC dc = getDC();
    const gdi::ScopedSelection selection(dc, getFont());
    const auto widthOf = [&](const std::wstring& text) { return dc.getTextExtent(text.data(), std::ssize(text)).cx; };
    const int modeWidth =
        std::max(widthOf(Korvo::loadMessage(MSG_OVERTYPE_MODE)), widthOf(Korvo::loadMessage(MSG_INSERT_MODE)));
    constexpr DWORD_PTR WIDE_NUMBER = 88888888;

    const RECT rect = getWindowRect();
    std::array<int, NUMBER_OF_PARTS> rightEdges;
    rightEdges[NARROWING] = rect.right - rect.left - (IsZoomed(getParent().get()) ? 0 : SIZE_GRIP_WIDTH);
    rightEdges[INPUT_MODE] = rightEdges[NARROWING] - padding - ICON_SIZE;
    rightEdges[SPACER] = rightEdges[INPUT_MODE] - padding - modeWidth;
    rightEdges[CARET_POSITION] = rightEdges[SPACER] - padding - ICON_SIZE;
    rightEdges[MESSAGE] =
        rightEdges[CARET_POSITION] - padding - widthOf(formatPosition(WIDE_NUMBER, WIDE_NUMBER, WIDE_NUMBER));
    // In a narrow window an edge could be -1, which the control takes for its own right edge.
    for (int& edge : rightEdges)
        edge = std::max(edge, 0);
    sendMessage(SB_SETPARTS, rightEdges.size(), rightEdges.data());
}

std::wstring StatusBar::formatPosition(DWORD_PTR line, DWORD_PTR column, DWORD_PTR character) const {
    DWORD_PTR inserts[] = {line, column, character};
    wchar_t text[MESSAGE_CAPACITY];
    return {text, FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, positionFormat_.c_str(), 0,
                                 0, text, MESSAGE_CAPACITY, reinterpret_cast<va_list*>(inserts))};
}

} // namespace korvo
