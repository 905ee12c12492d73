#include "korvo/single_instance.hpp"

#include "korvo/korvo.hpp"
#include "resources/product.hpp"

#include <string>

namespace korvo {
namespace {

constexpr DWORD POLLING_INTERVAL = 1000;
constexpr DWORD ANSWER_TIME_LIMIT = 5000;
constexpr DWORD ACTIVATION_DELAY = 300;

/// Sends the current directory, in a field of `MAX_PATH` units, and then the command line. False if the window has
/// gone.
bool handOver(HWND window) {
    std::wstring data(MAX_PATH, L'\0');
    GetCurrentDirectoryW(MAX_PATH, data.data());
    data += GetCommandLineW();
    COPYDATASTRUCT message{0, static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)), data.data()};
    SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message), SMTO_NORMAL, ANSWER_TIME_LIMIT,
                        nullptr);
    Sleep(ACTIVATION_DELAY);
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    SetForegroundWindow(window);
    return IsWindow(window);
}

} // namespace

std::optional<rudik::win32::KernelHandle> claimInstanceOrHandOver() {
    const bool independent = GetAsyncKeyState(VK_CONTROL) < 0;
    for (;; Sleep(POLLING_INTERVAL)) {
        rudik::win32::KernelHandle mutex(CreateMutexW(nullptr, FALSE, KORVO_NAME L" " KORVO_VERSION));
        if (GetLastError() != ERROR_ALREADY_EXISTS || independent)
            return mutex;
        // Held while waiting, the mutex would outlive the other editor and hide its end.
        mutex.reset();
        if (const HWND window = FindWindowW(Korvo::WINDOW_CLASS, nullptr); window != nullptr && handOver(window))
            return std::nullopt;
    }
}

} // namespace korvo
