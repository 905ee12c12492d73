// The optional strategy that makes control characters, white space and line ends visible.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"
#include "tessaline/kernel/newline.hpp"
#include "tessaline/layout/layout_settings.hpp"

namespace rudik::win32::gdi {
class DC;
}

namespace tessaline::layout {

/// The C0 and C1 controls.
constexpr bool isControlCharacter(CodePoint c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

class ISpecialCharacterRenderer {
public:
    struct Context {
        rudik::win32::gdi::DC& dc;
        ReadingDirection readingDirection;
        RECT rect = {}; ///< Where to draw; empty when a width is asked for.
    };

    virtual ~ISpecialCharacterRenderer() = default;

    virtual void drawControlCharacter(const Context& context, CodePoint c) const = 0;
    virtual void drawLineTerminator(const Context& context, kernel::Newline newline) const = 0;
    virtual void drawLineWrappingMark(const Context& context) const = 0;
    virtual void drawWhiteSpaceCharacter(const Context& context, CodePoint c) const = 0;
    /// 0 keeps the width that the font gives the character.
    virtual int getControlCharacterWidth(const Context& context, CodePoint c) const = 0;
    virtual int getLineTerminatorWidth(const Context& context, kernel::Newline newline) const = 0;
    virtual int getLineWrappingMarkWidth(const Context& context) const = 0;
};

} // namespace tessaline::layout
