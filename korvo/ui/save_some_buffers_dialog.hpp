// The dialog that asks which of several buffers to save.
#pragma once

#include "resources/resource_ids.hpp"
#include "rudik/win32/ui/controls.hpp"
#include "rudik/win32/ui/dialog.hpp"
#include "rudik/win32/ui/link_label.hpp"

#include <string>
#include <vector>

namespace korvo::ui {

class SaveSomeBuffersDialog final : public rudik::win32::ui::FixedIDDialog<IDD_SAVE_SOME_BUFFERS> {
public:
    struct Item {
        std::wstring name;
        bool save = true;
    };

    /// Fill it before the dialog runs; OK sets the flags.
    std::vector<Item>& items() noexcept { return items_; }

private:
    void bindControls() override { bindControl(IDC_LIST_BUFFERS, list_); }
    void onInitDialog(HWND, bool&) override;
    bool onCommand(WORD id, WORD, HWND) override;
    void onOK(bool&) override;

    std::vector<Item> items_;
    rudik::win32::ui::ListBox list_;
    rudik::win32::ui::LinkLabel selectAll_, cancelAll_;
};

} // namespace korvo::ui
