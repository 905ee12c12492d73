/*
 * Runs dialogs made from a system template through their whole life, modal and modeless, and
 * checks what the handlers hear and what the caller gets back. A test sets the probe's script and
 * the events on which it stays open or throws, then opens it; initialisation posts the script, and
 * the message loop feeds it to the handlers. Each handler goes through one function that logs the
 * event, may throw, and otherwise decides whether the dialog goes on. Exceptions are expected to
 * end up in the fixture's list of faults, not in the caller.
 */
#include "rudik/win32/ui/dialog.hpp"

#include "rudik/win32/handles.hpp"
#include "tests/support/windows.hpp"

#include <dlgs.h>

#include <optional>

namespace rudik::win32::ui {
namespace {

/// Borrows the template of the system's Find dialog, which has an edit control, `IDOK` and `IDCANCEL`.
struct Probe : Dialog {
    explicit Probe(const Library& library) : Dialog(library.get(), MAKEINTRESOURCEW(FINDDLGORD)) {}

    void bindControls() override { bindControl(edt1, edit); }
    void onInitDialog(HWND, bool&) override {
        setItemText(edt1, L"text");
        hear("init " + std::to_string(edit.getText().size() + toolTip().isWindow()));
        // Posted messages wait in the queue until initialisation has returned and the message loop
        // runs; sent ones would reach the handlers from inside this one. If hear() throws above,
        // nothing is posted.
        for (const auto& [message, wParam] : script)
            PostMessageW(get(), message, wParam, 0);
    }
    // Ends the dialog without logging an event, so a script can leave a dialog that an earlier
    // handler kept open.
    bool onCommand(WORD id, WORD, HWND) override {
        if (id == 99)
            end(99);
        return true;
    }
    void onOK(bool& continueDialog) override { continueDialog = hear("ok"); }
    void onCancel(bool& continueDialog) override { continueDialog = hear("cancel"); }
    void onClose(bool& continueDialog) override { continueDialog = hear("close"); }

    // Logs before it throws, so a failing event still shows in `events`. True keeps the dialog
    // open, as the result goes straight into `continueDialog`.
    bool hear(const std::string& event) {
        events += event + ";";
        if (event == failsOn)
            throw std::runtime_error(event);
        return event == staysOn;
    }

    Window edit;
    std::vector<std::pair<UINT, WPARAM>> script;
    std::string events, staysOn, failsOn;
};

class Dialogs : public test::WindowTest {
protected:
    Dialogs() { InitCommonControls(); }
    // Holds the module with the template for as long as a test may open dialogs from it.
    const Library library{LoadLibraryW(L"comdlg32.dll")};
};

TEST_F(Dialogs, AModalRunEndsAsItsHandlersDecide) {
    const std::pair<UINT, WPARAM> ok{WM_COMMAND, IDOK}, cancel{WM_COMMAND, IDCANCEL}, other{WM_COMMAND, 99},
        close{WM_CLOSE, 0};
    // Row four, for example: the cancel handler returns true, so the dialog stays and command 99
    // ends it with 99, leaving just "cancel;". A handler that throws leaves the dialog open in the
    // same way, while a throw during initialisation makes doModal() return -1.
    const struct {
        std::vector<std::pair<UINT, WPARAM>> script;
        const char *staysOn, *failsOn, *events;
        INT_PTR result;
    } cases[] = {
        {{ok}, "", "", "ok;", IDOK},
        {{close}, "", "", "close;", IDCANCEL},
        {{ok, cancel}, "ok", "", "ok;cancel;", IDCANCEL},
        {{cancel, other}, "cancel", "", "cancel;", 99},
        {{close, ok}, "close", "", "close;ok;", IDOK},
        {{ok, other}, "", "ok", "ok;", 99},
        {{close, other}, "", "close", "close;", 99},
        {{}, "", "init 5", "", -1},
    };
    Probe dialog(library);
    for (const auto& c : cases) {
        dialog.script = c.script;
        dialog.staysOn = c.staysOn;
        dialog.failsOn = c.failsOn;
        dialog.events.clear();
        EXPECT_EQ(dialog.doModal(parent), c.result) << c.events;
        // The 5 is the four characters of "text" read through the bound `edit`, plus one for the
        // tooltip window, so the controls must be bound before onInitDialog() runs.
        EXPECT_EQ(dialog.events, std::string("init 5;") + c.events);
        EXPECT_EQ(faults.take().size(), *c.failsOn ? 1u : 0u);
        EXPECT_FALSE(dialog.isWindow());
        EXPECT_TRUE(parent.isEnabled());
    }
}

TEST_F(Dialogs, ADialogAboveFourGigabytesRuns) {
    // An address above four gigabytes does not fit in 32 bits, so a window procedure that got the
    // object through a narrowed value would miss it.
    const test::HighObject<Probe> dialog(library);
    ASSERT_TRUE(dialog.isHigh());
    dialog->script = {{WM_COMMAND, IDOK}};
    EXPECT_EQ(dialog->doModal(parent), IDOK);
    EXPECT_EQ(dialog->events, "init 5;ok;");
}

TEST_F(Dialogs, AModelessDialogHasOneWindowUntilItEndsOrItsObjectGoes) {
    std::optional<Probe> dialog(library);
    ASSERT_TRUE(dialog->doModeless(parent, false));
    const HWND first = dialog->get();
    // A second call on an open dialog succeeds without making another window: the handle stays and
    // the dialog is shown.
    EXPECT_TRUE(dialog->doModeless(parent, true));
    EXPECT_EQ(dialog->get(), first);
    EXPECT_TRUE(dialog->isVisible());
    dialog->sendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(IsWindow(first));

    ASSERT_TRUE(dialog->doModeless(parent, true));
    const HWND second = dialog->get();
    // The dialog is still open here, so the object's destructor has to take the window with it.
    dialog.reset();
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(Dialogs, OneThatCannotBeOpenedSaysSo) {
    FixedIDDialog<9999> missing;
    EXPECT_FALSE(missing.doModeless(parent));
    EXPECT_EQ(missing.doModal(parent), -1);

    Probe failing(library);
    // The exception from onInitDialog() comes back as a plain false and one recorded fault.
    failing.failsOn = "init 5";
    EXPECT_FALSE(failing.doModeless(parent));
    EXPECT_EQ(faults.take().size(), 1u);
}

} // namespace
} // namespace rudik::win32::ui
