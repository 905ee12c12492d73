#include "korvo/ambient/interpreter.hpp"

#include "korvo/ambient/runtime.hpp"
#include "korvo/korvo.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korvo::ambient {
namespace {

using tessaline::String;

constexpr char RECOVERABLE_ERROR[] = "RecoverableError";

py::object addModule(const std::string& name) {
    return py::object(py::handle(py::borrowed(PyImport_AddModule(name.c_str()))));
}

void raiseRecoverableError(const py::object& value) {
    PyErr_SetObject(Interpreter::instance().exceptionClass(RECOVERABLE_ERROR).ptr(), value.ptr());
    throw py::error_already_set();
}

std::string readSource(const String& fileName) {
    std::ifstream file(std::filesystem::path(fileName), std::ios::binary);
    if (!file) {
        PyErr_Format(PyExc_IOError, "No such file or directory: '%U'", py::object(fileName).ptr());
        throw py::error_already_set();
    }
    std::string source;
    char previous = 0;
    for (char c; file.get(c) && c != '\0'; previous = c) {
        if (c != '\n' || previous != '\r')
            source += c == '\r' ? '\n' : c;
    }
    return source;
}

/// Gives `sys.argv` one element, and leaves it as [""].
class ScopedArgument {
public:
    explicit ScopedArgument(const py::object& argument) : empty_(py::make_tuple("")) {
        PySys_SetObject("argv", py::list(py::make_tuple(argument)).ptr());
    }
    ~ScopedArgument() { PySys_SetObject("argv", empty_.ptr()); }

private:
    py::list empty_;
};

/// Takes the pending exception, with its traceback, out of Python's hands.
py::object fetchException() {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (traceback != nullptr)
        PyException_SetTraceback(value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    return py::object(py::handle(value));
}

String describe(const py::object& exception, bool withTraceback) {
    try {
        if (!withTraceback)
            return toWideString(exception);
        return toWideString(py::str().join(py::import("traceback").attr("format_exception")(exception)));
    } catch (const py::error_already_set&) {
        PyErr_Clear();
        return toWideString(py::str(Py_TYPE(exception.ptr())->tp_name));
    }
}

} // namespace

Interpreter::Interpreter() = default;

Interpreter& Interpreter::instance() {
    if (!Py_IsInitialized())
        startPython();
    static Interpreter interpreter;
    return interpreter;
}

void Interpreter::addInstaller(Installer installer, std::uint32_t order) {
    if (order != LOWEST_ORDER && installers_.contains(order))
        throw std::invalid_argument("");
    installers_.emplace(order, installer);
}

void Interpreter::install() {
    for (const auto& [order, installer] : std::exchange(installers_, {}))
        installer();
}

py::object Interpreter::toplevelPackage() {
    if (package_.is_none()) {
        package_ = addModule("ambient");
        installException(RECOVERABLE_ERROR, PyExc_Exception);
        const py::scope scope(package_);
        py::def("error", raiseRecoverableError);
    }
    return package_;
}

py::object Interpreter::module(const std::string& name) {
    py::object current = toplevelPackage();
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('.', start), name.size());
        const std::string component = name.substr(start, end - start);
        if (!PyObject_HasAttrString(current.ptr(), component.c_str())) {
            current.attr(component.c_str()) = addModule("ambient." + name.substr(0, end));
            if (end != name.size())
                throw std::runtime_error("failed to initialize the module.");
        }
        current = current.attr(component.c_str());
        start = end + 1;
    }
    return current;
}

void Interpreter::installException(const std::string& name, PyObject* base) {
    const py::object package = toplevelPackage();
    if (exceptionClasses_.contains(name))
        throw std::invalid_argument("the exception with the given name has already been installed.");
    const py::object type(py::handle(PyErr_NewException(("ambient." + name).c_str(), base, nullptr)));
    if (PyModule_AddObjectRef(package.ptr(), name.c_str(), type.ptr()) != 0)
        throw std::runtime_error("PyModule_AddObject failed.");
    exceptionClasses_.emplace(name, type);
}

py::object Interpreter::exceptionClass(const std::string& name) const {
    const auto found = exceptionClasses_.find(name);
    if (found == exceptionClasses_.end())
        throw std::invalid_argument("the exception class with the given name not found.");
    return found->second;
}

py::object Interpreter::executeFile(const String& fileName) {
    const py::object name(fileName);
    const py::handle code(Py_CompileStringObject(readSource(fileName).c_str(), name.ptr(), Py_file_input, nullptr, -1));
    const py::object globals = addModule("__main__").attr("__dict__");
    const ScopedArgument argument(name);
    return py::object(py::handle(PyEval_EvalCode(code.get(), globals.ptr(), globals.ptr())));
}

py::object Interpreter::executeCommand(py::object command) {
    try {
        return command();
    } catch (const py::error_already_set&) {
        handleException();
        return {};
    }
}

void Interpreter::handleException() noexcept {
    if (!PyErr_Occurred())
        return;
    try {
        const bool recoverable = PyErr_ExceptionMatches(exceptionClass(RECOVERABLE_ERROR).ptr());
        Korvo::messageBox(describe(fetchException(), !recoverable), MB_ICONWARNING);
    } catch (...) {
        // Without memory for the report there is nothing left to tell the user with.
        MessageBeep(MB_ICONERROR);
    }
    PyErr_Clear();
}

} // namespace korvo::ambient
