// The modeless dialog that takes the caret of the active view to a line, numbered as the view's ruler numbers it.
#pragma once

#include "resources/resource_ids.hpp"
#include "rudik/win32/ui/dialog.hpp"

namespace korvo::ui {

class GotoLineDialog final : public rudik::win32::ui::FixedIDDialog<IDD_GOTO_LINE> {
private:
    void bindControls() override { bindControl(IDC_SPIN_LINE_NUMBER, spin_); }
    void onInitDialog(HWND, bool&) override;
    void onOK(bool&) override;

    rudik::win32::ui::UpDownCtrl spin_;
};

/// Opens the dialog, or brings the open one forward.
void gotoLineDialog();

} // namespace korvo::ui
