#include "rudik/win32/application.hpp"

#include "tests/support/windows.hpp"

namespace rudik::win32 {
namespace {

using RunLoop = test::WindowTest;

/// Consumes the key B, fails on the key C, and quits at `WM_APP` once everything before it has been translated.
struct Probe : Application<ui::Window> {
    LRESULT mainWindowProcedure(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    bool initInstance(int showCommand) override { return showCommand != SW_HIDE; }
    bool preTranslateMessage(const MSG& message) override {
        if (message.message == WM_APP)
            PostQuitMessage(42);
        if (message.message == WM_CHAR)
            characters += static_cast<char>(message.wParam);
        if (message.message != WM_KEYDOWN)
            return false;
        keys += static_cast<char>(message.wParam);
        if (message.wParam == 'C')
            throw std::runtime_error("failed");
        return message.wParam == 'B';
    }

    std::string keys, characters;
};

TEST_F(RunLoop, OffersMessagesToDialogsThenTheHookThenTranslation) {
    test::ParentWindow dialog, dead;
    Probe application;
    application.addModelessDialog(dead.get());
    application.addModelessDialog(dialog.get());
    dead.destroy();
    PostMessageW(dialog.get(), WM_KEYDOWN, 'D', 0);
    for (WPARAM key : {'A', 'B', 'C'})
        PostMessageW(parent.get(), WM_KEYDOWN, key, 0);
    PostMessageW(parent.get(), WM_APP, 0, 0);

    EXPECT_EQ(application.run(SW_HIDE), -1);
    EXPECT_EQ(application.keys, "");
    EXPECT_EQ(application.run(SW_SHOW), 42);
    EXPECT_EQ(application.keys, "ABC");
    EXPECT_EQ(application.characters, "a");
    EXPECT_EQ(faults.take().size(), 1u);
    EXPECT_EQ(application.run(SW_SHOW), -1);
    EXPECT_THROW(application.getMainWindow(), std::logic_error);
}

TEST(Application, AFailureToGetAMessageEndsTheLoop) {
    struct Failing : Application<ui::Window> {
        LRESULT mainWindowProcedure(HWND, UINT, WPARAM, LPARAM) override { return 0; }
        bool initInstance(int) override { return true; }
        // Quits in the end, so that a loop that goes on after a failure is seen without hanging.
        BOOL getMessage(MSG& message) override {
            message = {};
            return ++calls < 3 ? -1 : 0;
        }
        int calls = 0;
    } application;
    EXPECT_EQ(application.run(SW_SHOW), -1);
    EXPECT_EQ(application.calls, 1);
}

TEST(Application, KeepsItsSettingsBesideTheExecutable) {
    struct Profilable : ProfilableApplication<ui::Window> {
        LRESULT mainWindowProcedure(HWND, UINT, WPARAM, LPARAM) override { return 0; }
        bool initInstance(int) override { return false; }
    } application;
    const std::wstring executable = application.getModuleFileName();
    ASSERT_TRUE(executable.ends_with(L"_test.exe"));
    EXPECT_EQ(application.getINIFileName(), executable.substr(0, executable.size() - 3) + L"ini");
    DeleteFileW(application.getINIFileName());
}

} // namespace
} // namespace rudik::win32
