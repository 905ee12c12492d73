// Holders of GDI objects. A factory whose call fails answers an empty holder, which throws on first use.
#pragma once

#include "rudik/win32/object.hpp"

namespace rudik::win32::gdi {

class DC;

template <typename Handle>
using GDIObject = Object<HGDIOBJ, DeleteObject, Handle>;

class Font : public GDIObject<HFONT> {
public:
    using Object::Object;
    static Font create(const LOGFONTW& description) noexcept;
    /// What a font was made from. Throws `InvalidHandleException` for a handle that is not a font.
    static LOGFONTW describe(HFONT font);
};

class Bitmap : public GDIObject<HBITMAP> {
public:
    using Object::Object;
    static Bitmap create(int width, int height, UINT planes, UINT bitCount, const void* bits) noexcept;
    static Bitmap createCompatible(const DC& dc, int width, int height);
    /// 32 bits a pixel in this process's own memory, so that drawing on it involves no display driver.
    static Bitmap createTrueColor(int width, int height) noexcept;
    static Bitmap createDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section = nullptr,
                                   DWORD offset = 0) noexcept;
};

class Brush : public GDIObject<HBRUSH> {
public:
    using Object::Object;
    static Brush createSolid(COLORREF color) noexcept;
    static Brush createPattern(const Bitmap& pattern);
    static Brush getStock(int index) noexcept;
};

class Pen : public GDIObject<HPEN> {
public:
    using Object::Object;
    static Pen create(int style, int width, COLORREF color) noexcept;
    static Pen createExtended(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount = 0,
                              const DWORD* styles = nullptr) noexcept;
};

class Rgn : public GDIObject<HRGN> {
public:
    using Object::Object;
    static Rgn createRect(int left, int top, int right, int bottom) noexcept;
    static Rgn createPolyPolygon(const POINT* points, const int* counts, int polygonCount, int fillMode) noexcept;
};

} // namespace rudik::win32::gdi
