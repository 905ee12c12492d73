// The application object: the main window with its bars and panes, the settings, and the message table.
#pragma once

#include "korvo/status_bar.hpp"
#include "rudik/win32/application.hpp"
#include "tessaline/common/types.hpp"

#include "messages.h"

#include <memory>
#include <vector>

namespace korvo {

class BufferList;
class EditorWindows;

namespace ui {
class SearchDialog;
}

class Korvo final : public rudik::win32::ProfilableApplication<> {
public:
    static constexpr const wchar_t* WINDOW_CLASS = L"Korvo";

    Korvo();
    ~Korvo() override;
    /// Throws `std::logic_error` before the entry routine has made the object and after it has destroyed it.
    static Korvo& instance();

    /// A text of the message table (a `MSG_` constant), with `inserts` for %1, %2 and so on; empty when there is none.
    static tessaline::String loadMessage(DWORD id, const std::vector<tessaline::String>& inserts = {});
    /// Shows a message over `messageBoxOwner`, and answers the button that was pressed.
    static int messageBox(DWORD id, UINT type, const std::vector<tessaline::String>& inserts = {});
    static int messageBox(const tessaline::String& text, UINT type);
    /// The window that a message box belongs to: the main window, or the dialog that runs modally over it.
    static HWND messageBoxOwner() noexcept;

    BufferList& buffers() const;
    EditorWindows& windows() const;
    /// Safe to use before its window exists, when it does nothing.
    StatusBar& statusBar() noexcept { return statusBar_; }
    /// Its window is made after the start-up script has run.
    ui::SearchDialog& searchDialog() const noexcept { return *searchDialog_; }

    /// The font of every view.
    const LOGFONTW& font() const noexcept { return font_; }
    /// Only the face and the height count. The font is stored in the settings at once.
    void setFont(const LOGFONTW& font);

    /// Ends the program, unless `callHook` is set and the scripts' hook objects or raises.
    bool close(bool callHook);

private:
    bool initInstance(int showCommand) override;
    bool preTranslateMessage(const MSG& message) override;
    LRESULT mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    bool createMainWindow();
    void loadSettings();
    void saveSettings();
    void applyBarSettings();
    void refreshSystemSettings();
    void layOutChildren();
    bool showSizingCursor() const;
    void onNotify(NMHDR& header);

    rudik::win32::ui::Window mainWindow_;
    rudik::win32::ui::Rebar rebar_;
    StatusBar statusBar_;
    LOGFONTW font_{};
    std::unique_ptr<BufferList> buffers_;
    std::unique_ptr<EditorWindows> windows_;
    std::unique_ptr<ui::SearchDialog> searchDialog_;
};

} // namespace korvo
