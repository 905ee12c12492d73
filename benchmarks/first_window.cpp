// first_window PROGRAM: starts a program, prints the seconds until its window is shown and painted, and closes it.
#include "rudik/win32/windows.hpp"

#include <chrono>
#include <cstdio>

namespace {

constexpr UINT PATIENCE = 20'000; // milliseconds

HWND findShownWindow(DWORD thread) {
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, nullptr, nullptr)) != nullptr;) {
        if (GetWindowThreadProcessId(window, nullptr) == thread && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

bool awaitsPainting(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && awaitsPainting(child))
            return true;
    }
    return GetUpdateRect(window, nullptr, FALSE);
}

/// A message from another process is answered only between two of the window's own.
bool answers(HWND window) {
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, PATIENCE, nullptr) != 0;
}

} // namespace

int wmain(int count, wchar_t* arguments[]) {
    using Clock = std::chrono::steady_clock;
    STARTUPINFOW startUp{};
    startUp.cb = sizeof(startUp);
    PROCESS_INFORMATION program;
    // Wine starts its desktop process when the first program asks for it.
    GetDesktopWindow();
    const auto start = Clock::now();
    if (count != 2 ||
        !CreateProcessW(arguments[1], nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startUp, &program))
        return 2;

    HWND window;
    while (!(window = findShownWindow(program.dwThreadId)) || !answers(window) || awaitsPainting(window)) {
        if (WaitForSingleObject(program.hProcess, 1) != WAIT_TIMEOUT ||
            Clock::now() - start > std::chrono::milliseconds(PATIENCE))
            return 1;
    }
    answers(window);
    std::printf("%f\n", std::chrono::duration<double>(Clock::now() - start).count());

    // A box that reports a failure to start has no menu.
    const bool isMainWindow = GetMenu(window) != nullptr;
    PostMessageW(window, WM_CLOSE, 0, 0);
    return WaitForSingleObject(program.hProcess, PATIENCE) == WAIT_OBJECT_0 && isMainWindow ? 0 : 1;
}
