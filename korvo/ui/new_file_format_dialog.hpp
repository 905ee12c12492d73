// The dialog that asks for the encoding and the newline of a new buffer.
#pragma once

#include "resources/resource_ids.hpp"
#include "rudik/win32/ui/controls.hpp"
#include "rudik/win32/ui/dialog.hpp"
#include "tessaline/kernel/newline.hpp"

#include <string>

namespace korvo::ui {

/// After OK the encoding is a canonical name and the newline is literal, whatever they were before.
class NewFileFormatDialog final : public rudik::win32::ui::FixedIDDialog<IDD_NEW_FILE_FORMAT> {
public:
    NewFileFormatDialog(std::string encoding, tessaline::kernel::Newline newline)
        : encoding_(std::move(encoding)), newline_(newline) {}

    const std::string& encoding() const noexcept { return encoding_; }
    tessaline::kernel::Newline newline() const noexcept { return newline_; }

private:
    void bindControls() override;
    void onInitDialog(HWND, bool&) override;
    bool onCommand(WORD id, WORD notifyCode, HWND) override;
    void onOK(bool&) override;

    std::string encoding_;
    tessaline::kernel::Newline newline_;
    rudik::win32::ui::ComboBox encodings_, newlines_;
};

} // namespace korvo::ui
