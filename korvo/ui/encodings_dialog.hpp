// The dialog in which the user picks an encoding, or a detector, from a list.
#pragma once

#include "korvo/ui/format_lists.hpp"
#include "resources/resource_ids.hpp"
#include "rudik/win32/ui/dialog.hpp"

namespace korvo::ui {

class EncodingsDialog final : public rudik::win32::ui::FixedIDDialog<IDD_ENCODINGS> {
public:
    EncodingsDialog(std::string encoding, Detectors detectors) : result_(std::move(encoding)), detectors_(detectors) {}

    /// The name given at construction, unless the user has confirmed another.
    const std::string& result() const noexcept { return result_; }

private:
    void bindControls() override { bindControl(IDC_LIST_ENCODINGS, list_); }
    void onInitDialog(HWND, bool&) override { fillEncodingList(list_, result_, detectors_); }
    bool onCommand(WORD id, WORD notifyCode, HWND) override;
    void onOK(bool&) override;

    std::string result_;
    Detectors detectors_;
    rudik::win32::ui::ListBox list_;
};

/// Shows it over the main window, and answers its result.
std::string encodingsDialog(const std::string& encoding, bool withDetectors);

} // namespace korvo::ui
