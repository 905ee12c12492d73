// Device contexts, and scope objects that put their state back.
#pragma once

#include "rudik/win32/object.hpp"

#include <memory>

namespace rudik::win32::gdi {

/// Any device context. `DC(handle, Ownership::ATTACHED)` draws on one that belongs to someone else.
class DC : public Object<HDC, DeleteDC> {
public:
    using Object::Object;

    DC createCompatibleDC() const { return DC(CreateCompatibleDC(get())); }

    int saveDC() { return SaveDC(get()); }
    bool restoreDC(int saved) { return RestoreDC(get(), saved); }
    HGDIOBJ selectObject(HGDIOBJ object) { return SelectObject(get(), object); }
    COLORREF setTextColor(COLORREF color) { return SetTextColor(get(), color); }
    COLORREF setBkColor(COLORREF color) { return SetBkColor(get(), color); }
    int setBkMode(int mode) { return SetBkMode(get(), mode); }
    UINT setTextAlign(UINT alignment) { return SetTextAlign(get(), alignment); }

    int getDeviceCaps(int index) const { return GetDeviceCaps(get(), index); }
    /// The metrics of the selected font.
    TEXTMETRICW getTextMetrics() const;
    SIZE getTextExtent(const wchar_t* text, int length) const;

    /// Answers the previous position.
    POINT moveTo(int x, int y);
    bool lineTo(int x, int y) { return LineTo(get(), x, y); }
    bool rectangle(int left, int top, int right, int bottom) { return Rectangle(get(), left, top, right, bottom); }
    void fillSolidRect(int x, int y, int width, int height, COLORREF color);
    void fillSolidRect(const RECT& rect, COLORREF color);
    bool patBlt(int x, int y, int width, int height, DWORD operation) {
        return PatBlt(get(), x, y, width, height, operation);
    }
    bool bitBlt(int x, int y, int width, int height, const DC& source, int sourceX, int sourceY, DWORD operation) {
        return BitBlt(get(), x, y, width, height, source.get(), sourceX, sourceY, operation);
    }

    int drawText(const wchar_t* text, int length, RECT& rect, UINT format) {
        return DrawTextW(get(), text, length, &rect, format);
    }
    bool textOut(int x, int y, const wchar_t* text, int length) { return TextOutW(get(), x, y, text, length); }
    bool extTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text, UINT length, const int* dx) {
        return ExtTextOutW(get(), x, y, options, rect, text, length, dx);
    }
    bool grayString(HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width, int height) {
        return GrayStringW(get(), brush, output, data, count, x, y, width, height);
    }
    SIZE tabbedTextOut(int x, int y, const wchar_t* text, int length, int tabCount, const int* tabStops, int tabOrigin);
};

/// The context of one `WM_PAINT`.
class PaintDC : public DC {
public:
    explicit PaintDC(HWND window);
    ~PaintDC() override { EndPaint(window_, &paint_); }

    const PAINTSTRUCT& getPaintStruct() const noexcept { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

namespace internal {

/// A context lent by a window or the screen. It is given back when its last copy goes.
class WindowRelatedDC : public DC {
public:
    WindowRelatedDC(const WindowRelatedDC& other) noexcept
        : DC(other.peek(), Ownership::ATTACHED), loan_(other.loan_) {}
    WindowRelatedDC& operator=(const WindowRelatedDC&) = delete;

protected:
    WindowRelatedDC(HWND window, HDC dc);

private:
    std::shared_ptr<void> loan_;
};

} // namespace internal

class ClientDC : public internal::WindowRelatedDC {
public:
    explicit ClientDC(HWND window) : WindowRelatedDC(window, GetDC(window)) {}
};

class WindowDC : public internal::WindowRelatedDC {
public:
    explicit WindowDC(HWND window) : WindowRelatedDC(window, GetWindowDC(window)) {}
};

class ScreenDC : public internal::WindowRelatedDC {
public:
    ScreenDC() : WindowRelatedDC(nullptr, GetDC(nullptr)) {}
};

/// Keeps a font, pen, brush or bitmap selected for a scope.
class ScopedSelection {
public:
    ScopedSelection(const DC& dc, HGDIOBJ object) : dc_(dc.get()), previous_(SelectObject(dc_, object)) {}
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ~ScopedSelection() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

/// Puts the whole state of a context back at the end of a scope.
class ScopedState {
public:
    explicit ScopedState(const DC& dc) : dc_(dc.get()), saved_(SaveDC(dc_)) {}
    ScopedState(const ScopedState&) = delete;
    ScopedState& operator=(const ScopedState&) = delete;
    ~ScopedState() { RestoreDC(dc_, saved_); }

private:
    HDC dc_;
    int saved_;
};

} // namespace rudik::win32::gdi
