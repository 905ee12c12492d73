// The main window's status bar: a message, the caret's position, the input mode and the narrowing indicator.
#pragma once

#include "rudik/win32/gdi/objects.hpp"
#include "rudik/win32/handles.hpp"
#include "rudik/win32/ui/common_controls.hpp"

#include <string>

namespace korvo {

/// The updates show the state of the active view. Everything does nothing while the bar has no window.
class StatusBar final : public rudik::win32::ui::StatusBar {
public:
    bool create(HWND parent);

    /// Shows a message or a prompt, in a copy of `font` or else in the default font.
    void setText(const wchar_t* text = nullptr, HFONT font = nullptr);
    void updateCaretPosition();
    void updateInputMode();
    void updateNarrowingIndicator();
    void updateAll();
    void adjustPaneWidths();

private:
    using StandardControl::create;
    std::wstring formatPosition(DWORD_PTR line, DWORD_PTR column, DWORD_PTR character) const;

    std::wstring positionFormat_;
    rudik::win32::gdi::Font font_;
    rudik::win32::Icon narrowingIcon_;
};

} // namespace korvo
