// The dialog that shows the program's name, its version and links to its web pages.
#pragma once

#include "resources/resource_ids.hpp"
#include "rudik/win32/ui/dialog.hpp"
#include "rudik/win32/ui/link_label.hpp"

namespace korvo::ui {

class AboutDialog final : public rudik::win32::ui::FixedIDDialog<IDD_ABOUT> {
private:
    INT_PTR processWindowMessage(UINT message, WPARAM, LPARAM) override;
    void onInitDialog(HWND, bool&) override;
    bool onCommand(WORD id, WORD, HWND) override;

    rudik::win32::ui::LinkLabel homePage_, projectPage_;
};

/// Shows it over the main window.
void aboutDialog();

} // namespace korvo::ui
