// The entry routine.
#include "korvo/ambient/hooks.hpp"
#include "korvo/korvo.hpp"
#include "korvo/single_instance.hpp"

#include <ole2.h>

namespace {

using korvo::Korvo;

constexpr int FAILURE = -1;

void switchToEnglish() {
    constexpr LANGID ENGLISH = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    MessageBeep(MB_OK);
    SetThreadLocale(MAKELCID(ENGLISH, SORT_DEFAULT));
    // Since Vista it is this language, not the locale, by which resources are chosen.
    SetThreadUILanguage(ENGLISH);
    // Sets the language of the common controls, so it comes before start initializes them.
    InitMUILanguage(ENGLISH);
}

bool isWindowsNT() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    // The platform is 2 on NT systems and 1 on Windows 95 and its successors, so the mask rejects
    // the latter. A failed call counts as unsupported.
    return GetVersionExW(&version) && (version.dwPlatformId & VER_PLATFORM_WIN32_NT) != 0;
}

void reportFault(const rudik::win32::Fault& fault) {
    if (korvo::ambient::reportScriptError(fault.exception))
        return;
    const int length = static_cast<int>(fault.cause.size());
    std::wstring text(length, L'\0');
    // UTF-8 never has fewer bytes than UTF-16 has units, so length is room enough. An é takes two
    // bytes but one unit, and the outer resize cuts the rest.
    text.resize(MultiByteToWideChar(CP_UTF8, 0, fault.cause.data(), length, text.data(), length));
    Korvo::messageBox(text, MB_ICONERROR);
}

class OleSession {
public:
    OleSession() noexcept { OleInitialize(nullptr); }
    ~OleSession() {
        // What was copied stays on the clipboard after the editor has ended.
        OleFlushClipboard();
        OleUninitialize();
    }
};

int start(int showCommand) {
    // The result is negative while the key is down. Tested first, so that even the platform
    // message follows the language.
    if (GetAsyncKeyState(VK_SHIFT) < 0)
        switchToEnglish();
    if (!isWindowsNT()) {
        Korvo::messageBox(MSG_UNSUPPORTED_PLATFORM, MB_ICONERROR);
        return FAILURE;
    }
    const auto instance = korvo::claimInstanceOrHandOver();
    if (!instance)
        return 0;

    // Declared before the application is made, so OLE ends after it.
    const OleSession ole;
    const INITCOMMONCONTROLSEX controls{sizeof(controls),
                                        ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_PAGESCROLLER_CLASS};
    InitCommonControlsEx(&controls);
    // Must precede run, which leads to the start-up script.
    korvo::ambient::installScriptInterface();
    return Korvo().run(showCommand);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int showCommand) {
    rudik::win32::setFaultReporter(reportFault);
    return rudik::win32::guard("start", FAILURE, [&] { return start(showCommand); });
}
