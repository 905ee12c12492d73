// A dialog template of the resources as an object with handlers, run modally or modeless.
#pragma once

#include "rudik/win32/ui/common_controls.hpp"
#include "rudik/win32/ui/window.hpp"

namespace rudik::win32::ui {

class BaseDialog {
protected:
    ~BaseDialog() = default;
    /// Attaches the control wrappers to their items, just before the dialog is initialised.
    virtual void bindControls() {}
};

class Dialog : public Window, public BaseDialog {
public:
    /// `templateName` is a name that outlives the object, or `MAKEINTRESOURCEW` of an identifier.
    Dialog(HINSTANCE module, const wchar_t* templateName) noexcept : module_(module), template_(templateName) {}
    ~Dialog() override;

    /// Answers the value given to `end`, or -1 when the dialog could not be opened.
    INT_PTR doModal(const Window& parent);
    /// A dialog that is open already keeps its window.
    bool doModeless(const Window& parent, bool show = true);
    /// Ends a modal run, or destroys a modeless dialog's window.
    void end(int result);

    HWND getItem(int id) const { return GetDlgItem(get(), id); }
    std::wstring getItemText(int id) const { return Window(getItem(id)).getText(); }
    bool setItemText(int id, const wchar_t* text) { return SetDlgItemTextW(get(), id, text); }
    void enableItem(int id, bool enabled) { EnableWindow(getItem(id), enabled); }
    bool isItemChecked(int id) const { return IsDlgButtonChecked(get(), id) == BST_CHECKED; }
    void checkItem(int id, bool checked) { CheckDlgButton(get(), id, checked ? BST_CHECKED : BST_UNCHECKED); }
    /// Converts dialog units to client pixels.
    POINT mapDialogPoint(POINT units) const;

protected:
    void bindControl(int id, Window& control) { control.reset(getItem(id), Ownership::ATTACHED); }
    ToolTipCtrl& toolTip() noexcept { return toolTip_; }

    /// Gets the messages that have no handler below, and answers as a dialog procedure does.
    virtual INT_PTR processWindowMessage(UINT /*message*/, WPARAM, LPARAM) { return FALSE; }
    /// Clearing `focusDefault` keeps the system from giving `focusWindow` the focus.
    virtual void onInitDialog(HWND /*focusWindow*/, bool& /*focusDefault*/) {}
    /// Gets every command but `IDOK` and `IDCANCEL`, and answers whether it was handled.
    virtual bool onCommand(WORD /*id*/, WORD /*notifyCode*/, HWND /*control*/) { return true; }
    /// After each of these three the dialog ends, unless `continueDialog` is set or the handler throws.
    virtual void onOK(bool& /*continueDialog*/) {}
    virtual void onCancel(bool& /*continueDialog*/) {}
    virtual void onClose(bool& /*continueDialog*/) {}

private:
    static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    bool initialize(HWND window, HWND focusWindow);
    INT_PTR receive(UINT message, WPARAM wParam, LPARAM lParam);
    bool endUnlessContinued(void (Dialog::*handler)(bool&), int result);

    HINSTANCE module_;
    const wchar_t* template_;
    bool modeless_ = false;
    ToolTipCtrl toolTip_;
};

/// The dialog whose template is the executable's resource `id`.
template <WORD id>
class FixedIDDialog : public Dialog {
public:
    FixedIDDialog() noexcept : Dialog(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)) {}
};

} // namespace rudik::win32::ui
