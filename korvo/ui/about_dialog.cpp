#include "korvo/ui/about_dialog.hpp"

#include "korvo/korvo.hpp"

#include <shellapi.h>

namespace korvo::ui {
namespace {

constexpr wchar_t HOME_PAGE[] = L"https://korvo.example.org/";
constexpr wchar_t PROJECT_PAGE[] = L"https://korvo.example.org/project/";

} // namespace

INT_PTR AboutDialog::processWindowMessage(UINT message, WPARAM, LPARAM) {
    // A static control does not free the picture that it has loaded.
    if (message == WM_DESTROY)
        DeleteObject(reinterpret_cast<HBITMAP>(SendMessageW(getItem(IDC_STATIC_1), STM_SETIMAGE, IMAGE_BITMAP, 0)));
    return FALSE;
}

void AboutDialog::onInitDialog(HWND, bool&) {
    if (homePage_.create(get(), IDC_LINK_HOME_PAGE, mapDialogPoint({59, 51}), HOME_PAGE))
        toolTip().addTool(homePage_.get(), TTF_SUBCLASS, L"Home page");
    if (projectPage_.create(get(), IDC_LINK_PROJECT_PAGE, mapDialogPoint({59, 61}), PROJECT_PAGE))
        toolTip().addTool(projectPage_.get(), TTF_SUBCLASS, L"Project page");
}

bool AboutDialog::onCommand(WORD id, WORD, HWND) {
    if (id == IDC_LINK_HOME_PAGE || id == IDC_LINK_PROJECT_PAGE)
        ShellExecuteW(get(), nullptr, id == IDC_LINK_HOME_PAGE ? HOME_PAGE : PROJECT_PAGE, nullptr, nullptr,
                      SW_SHOWNORMAL);
    return true;
}

void aboutDialog() {
    AboutDialog().doModal(Korvo::instance().getMainWindow());
}

} // namespace korvo::ui
