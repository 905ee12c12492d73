// The script class ambient.ui.MessageBox.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/korvo.hpp"
#include "resources/product.hpp"

namespace korvo::ui {
namespace {

/// The values of the enumerations are the system's `MB_` flags and `ID` results.
struct MessageBoxW {
    enum Buttons : UINT {};
    enum DefaultButton : UINT {};
    enum Icon : UINT {};
    enum Options : UINT {};
    enum Result : UINT {};

    static Result show(const tessaline::String& message, const tessaline::String& caption, Buttons buttons, Icon icon,
                       DefaultButton defaultButton, Options options) {
        const int result = ::MessageBoxW(Korvo::messageBoxOwner(), message.c_str(), caption.c_str(),
                                         UINT{buttons} | icon | defaultButton | options);
        if (result == 0)
            ambient::raiseWindowsError();
        return static_cast<Result>(result);
    }
};

template <typename Enumeration>
void defineEnumeration(const char* name, std::initializer_list<std::pair<const char*, UINT>> members) {
    py::enum_<Enumeration> enumeration(name);
    for (const auto& [member, value] : members)
        enumeration.value(member, Enumeration{value});
}

// clang-format off
void defineMessageBox() {
    using Box = MessageBoxW;
    using py::arg;
    py::class_<Box, boost::noncopyable> box("MessageBox", py::no_init);
    const py::scope scope(box);
    defineEnumeration<Box::Buttons>("Buttons", {
        {"ok", MB_OK}, {"ok_cancel", MB_OKCANCEL}, {"abort_try_ignore", MB_ABORTRETRYIGNORE},
        {"yes_no_cancel", MB_YESNOCANCEL}, {"yes_no", MB_YESNO}, {"retry_cancel", MB_RETRYCANCEL},
        {"cancel_try_continue", MB_CANCELTRYCONTINUE}});
    defineEnumeration<Box::DefaultButton>("DefaultButton", {
        {"button1", MB_DEFBUTTON1}, {"button2", MB_DEFBUTTON2}, {"button3", MB_DEFBUTTON3},
        {"button4", MB_DEFBUTTON4}});
    defineEnumeration<Box::Icon>("Icon", {
        {"none", 0}, {"hand", MB_ICONHAND}, {"stop", MB_ICONSTOP}, {"error", MB_ICONERROR},
        {"question", MB_ICONQUESTION}, {"exclamation", MB_ICONEXCLAMATION}, {"warning", MB_ICONWARNING},
        {"asterisk", MB_ICONASTERISK}, {"information", MB_ICONINFORMATION}});
    defineEnumeration<Box::Options>("Options", {
        {"none", 0}, {"default_desktop_only", MB_DEFAULT_DESKTOP_ONLY}, {"right_align", MB_RIGHT},
        {"rtl_reading", MB_RTLREADING}, {"service_notification", MB_SERVICE_NOTIFICATION}});
    defineEnumeration<Box::Result>("Result", {
        {"ok", IDOK}, {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY}, {"ignore", IDIGNORE},
        {"yes", IDYES}, {"no", IDNO}, {"try_again", IDTRYAGAIN}, {"continue", IDCONTINUE}});
    box.def("show", Box::show,
            (arg("message"), arg("caption") = tessaline::String(KORVO_NAME), arg("buttons") = Box::Buttons{MB_OK},
             arg("icon") = Box::Icon{}, arg("default_button") = Box::DefaultButton{MB_DEFBUTTON1},
             arg("options") = Box::Options{}))
        .staticmethod("show");
}
// clang-format on

} // namespace
} // namespace korvo::ui

void korvo::ambient::installMessageBox() {
    const py::scope scope(Interpreter::instance().module("ui"));
    ui::defineMessageBox();
}
