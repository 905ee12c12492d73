/*
 * Joins the application to its scripts in both directions: it registers the installers that build
 * the script modules, and it runs scripts and asks their hooks for decisions.
 * installScriptInterface has to come first, because the other functions rely on the package and
 * classes it sets up. Python errors caught here go to the interpreter's handleException, and
 * reportScriptError does the same for an exception that its caller has caught.
 */
#include "korvo/ambient/hooks.hpp"

#include "korvo/ambient/installers.hpp"
#include "korvo/ambient/interpreter.hpp"
#include "korvo/ambient/link.hpp"
#include "korvo/buffer.hpp"
#include "korvo/korvo.hpp"

namespace korvo::ambient {
namespace {

bool killKorvo(bool callHook) {
    return Korvo::instance().close(callHook);
}

} // namespace

void installApplication() {
    const py::scope scope(Interpreter::instance().toplevelPackage());
    py::def("kill_korvo", killKorvo, py::arg("call_hook") = true);
}

void installScriptInterface() {
    struct Entry {
        Interpreter::Installer installer;
        std::uint32_t order = Interpreter::LOWEST_ORDER;
    };
    // An installer comes after those whose classes it uses for default arguments.
    constexpr Entry INSTALLERS[] = {
        {installBuffers, 1}, {installEditorWindows, 2}, {installIntrinsics, 10}, {installMessageBox, 20},
        {installMenus, 21},  {installApplication},      {installBindings},       {installDialogs},
        {installPrinting},   {installSearch},
    };

    Interpreter& interpreter = Interpreter::instance();
    // An entry without a number gets LOWEST_ORDER, so it cannot count on a place among the others
    // of that order.
    for (const auto& [installer, order] : INSTALLERS)
        interpreter.addInstaller(installer, order);
    interpreter.install();
}

void runStartUpScript(const tessaline::String& fileName) {
    try {
        Interpreter::instance().executeFile(fileName);
    } catch (const py::error_already_set&) {
        // A failing start-up script is reported and the caller carries on.
        Interpreter::instance().handleException();
    }
}

bool askAboutToBeKilledHook() {
    const py::object hook =
        py::getattr(Interpreter::instance().toplevelPackage(), "about_to_be_killed_hook", py::object());
    // A missing hook counts as None and agrees to the closing. Otherwise the truth of the result
    // decides, so a hook that returns nothing refuses.
    return hook.is_none() || hook();
}

bool askTimeStampDirector(const ScriptObject& director, Buffer& buffer,
                          tessaline::kernel::fileio::IUnexpectedFileTimeStampDirector::Context context) noexcept {
    // Python errors are reported inside, where their type is known; the guard stands around that
    // for other exceptions, as none may leave a noexcept function. A failed query answers false.
    return rudik::win32::guard("time-stamp director", false, [&] {
        try {
            return !!toObject(director).attr("query_about_unexpected_time_stamp")(wrap(buffer), context);
        } catch (const py::error_already_set&) {
            Interpreter::instance().handleException();
            return false;
        }
    });
}

// Rethrowing is the way to learn the type of the stored exception, so the pointer must not be
// null. The result false means that the error was not from Python and is still the caller's to
// deal with.
bool reportScriptError(const std::exception_ptr& exception) noexcept {
    try {
        std::rethrow_exception(exception);
    } catch (const py::error_already_set&) {
        Interpreter::instance().handleException();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace korvo::ambient
