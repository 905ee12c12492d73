// The application object: its main window, its modeless dialogs and the message loop.
#pragma once

#include "rudik/win32/guard.hpp"
#include "rudik/win32/module.hpp"
#include "rudik/win32/profile.hpp"
#include "rudik/win32/ui/window.hpp"

#include <set>

namespace rudik::win32 {

template <typename MainWindow = ui::Window>
class Application : public Module {
public:
    explicit Application(MainWindow* mainWindow = nullptr) : mainWindow_(mainWindow) {}

    MainWindow& getMainWindow() const {
        if (!mainWindow_)
            throw std::logic_error("The application does not have a window.");
        return *mainWindow_;
    }

    /// Gives the dialog its keyboard handling for as long as its window lives.
    void addModelessDialog(HWND dialog) { modelessDialogs_.insert(dialog); }

    /// Initialises, then runs the message loop. Answers the code given to `PostQuitMessage`, or -1 on failure and when
    /// the loop has run before.
    virtual int run(int showCommand) {
        if (running_ || !initInstance(showCommand))
            return -1;
        running_ = true;
        for (MSG message;;) {
            // A failure would come back at once for ever, so it ends the loop like a quit.
            const BOOL status = getMessage(message);
            if (status == 0 || status == -1)
                return status == 0 ? static_cast<int>(message.wParam) : -1;
            if (offerToDialogs(message) || offerToHook(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

protected:
    void setMainWindow(MainWindow& mainWindow) noexcept { mainWindow_ = &mainWindow; }

    /// The procedure that the derived class registers for its main window calls this, under `guardMessage`.
    virtual LRESULT mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool initInstance(int showCommand) = 0;
    /// Answers true to consume a queued message before it is translated and dispatched.
    virtual bool preTranslateMessage(const MSG&) { return false; }
    /// Waits for the thread's next message, and answers as `GetMessageW` does.
    virtual BOOL getMessage(MSG& message) { return GetMessageW(&message, nullptr, 0, 0); }

private:
    bool offerToDialogs(MSG& message) {
        for (auto i = modelessDialogs_.begin(); i != modelessDialogs_.end();) {
            if (!IsWindow(*i))
                i = modelessDialogs_.erase(i);
            else if (IsDialogMessageW(*i++, &message))
                return true;
        }
        return false;
    }

    /// A key whose command failed is consumed, not typed.
    bool offerToHook(const MSG& message) noexcept {
        bool consumed = true;
        guardMessage(message.hwnd, message.message, [&] { return consumed = preTranslateMessage(message); });
        return consumed;
    }

    MainWindow* mainWindow_;
    std::set<HWND> modelessDialogs_;
    bool running_ = false;
};

/// An application with a settings file, which lies beside the executable unless another is named.
template <typename MainWindow = ui::Window>
class ProfilableApplication : public Application<MainWindow>, public Profile {
public:
    explicit ProfilableApplication(MainWindow* mainWindow = nullptr, const wchar_t* profileFileName = nullptr)
        : Application<MainWindow>(mainWindow),
          Profile(profileFileName ? profileFileName : fileNameBeside(this->getModuleFileName())) {}
};

} // namespace rudik::win32
