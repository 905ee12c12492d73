// What the system caret looks like.
#pragma once

#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/layout/layout_settings.hpp"

namespace tessaline::viewers {

class Caret;

class ICaretShapeProvider {
public:
    virtual ~ICaretShapeProvider() = default;

    /// Gives a bitmap, or leaves it empty and gives the size of a solid caret. A right-to-left caret extends to the
    /// left.
    virtual void getCaretShape(rudik::win32::gdi::Bitmap& bitmap, SIZE& solidSize,
                               layout::ReadingDirection& orientation) = 0;
    virtual void install(const Caret& caret) = 0;
    virtual void uninstall() = 0;
};

/// A bar as wide as the system asks for and as high as the text.
class DefaultCaretShaper final : public ICaretShapeProvider {
public:
    void getCaretShape(rudik::win32::gdi::Bitmap& bitmap, SIZE& solidSize,
                       layout::ReadingDirection& orientation) override;
    void install(const Caret& caret) override { caret_ = &caret; }
    void uninstall() override { caret_ = nullptr; }

private:
    const Caret* caret_ = nullptr;
};

} // namespace tessaline::viewers
