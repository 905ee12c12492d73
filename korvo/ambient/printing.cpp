// The module ambient.printing.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/buffer.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/printing.hpp"

namespace korvo::ambient {
namespace {

bool printBuffer(Buffer* buffer, bool showDialog) {
    // A null `buffer`, which is what None from a script becomes, stands for the active buffer.
    return Printing::instance().print(buffer != nullptr ? *buffer : EditorWindows::instance().activeBuffer(),
                                      showDialog);
}

} // namespace

void installPrinting() {
    // `py::def` adds to the current scope, so this object must live until the last definition. Its
    // destructor gives the caller's scope back.
    const py::scope scope(Interpreter::instance().module("printing"));
    py::def(
        "abort", +[] { Printing::instance().abort(); });
    py::def("print_buffer", printBuffer, (py::arg("buffer") = py::object(), py::arg("show_dialog") = false));
    py::def(
        "setup_pages_dialog", +[] { return Printing::instance().setupPages(false); });
}

} // namespace korvo::ambient
