// The modeless dialog that shows how far a print job has come, and lets the user cancel it.
#pragma once

#include "resources/resource_ids.hpp"
#include "rudik/win32/ui/dialog.hpp"

#include <functional>
#include <string>

namespace korvo::ui {

class PrintingPrompt final : public rudik::win32::ui::FixedIDDialog<IDD_PRINTING> {
public:
    PrintingPrompt(std::wstring documentName, std::function<void()> cancel)
        : documentName_(std::move(documentName)), cancel_(std::move(cancel)) {}

    void setPageNumber(unsigned long page) {
        if (isWindow())
            setItemText(IDC_STATIC_2, std::to_wstring(page).c_str());
    }

private:
    void onInitDialog(HWND, bool&) override {
        setItemText(IDC_STATIC_1, documentName_.c_str());
        setPageNumber(0);
    }
    /// The prompt stays until the job has stopped, for the main window cannot take the activation before that.
    void onCancel(bool& continueDialog) override {
        continueDialog = true;
        cancel_();
    }
    void onClose(bool& continueDialog) override { onCancel(continueDialog); }

    std::wstring documentName_;
    std::function<void()> cancel_;
};

} // namespace korvo::ui
