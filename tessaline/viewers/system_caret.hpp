// The blinking caret of the system, shaped and placed to show a text viewer's own.
#pragma once

#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/layout/layout_settings.hpp"

namespace tessaline::viewers {

class TextViewer;

/// A thread has one system caret, so nothing here acts unless the viewer has the focus.
class SystemCaret {
public:
    /// What an input method is doing. Its own window shrinks the caret to a dot; a character that is composed in the
    /// document is covered by it.
    enum class Composition { NONE, IN_WINDOW, IN_PLACE };

    explicit SystemCaret(const TextViewer& viewer) noexcept : viewer_(viewer) {}

    /// Takes effect at the next `recreate`.
    void setComposition(Composition composition) noexcept { composition_ = composition; }
    void recreate();
    /// A caret that is scrolled out of sight is parked above the window.
    void updatePosition();
    /// For the viewer that is losing the focus.
    void destroy();

private:
    SIZE chooseShape();

    const TextViewer& viewer_;
    Composition composition_ = Composition::NONE;
    rudik::win32::gdi::Bitmap bitmap_;
    layout::ReadingDirection orientation_ = layout::ReadingDirection::LEFT_TO_RIGHT;
    int width_ = 0;
    bool exists_ = false;
};

} // namespace tessaline::viewers
