// The embedded Python interpreter: the `ambient` package, running scripts, and reporting their errors.
#pragma once

#include "korvo/ambient/python.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace korvo::ambient {

/// Python starts on first use and is never finalised. Only the GUI thread enters it.
class Interpreter {
public:
    using Installer = void (*)();
    /// Installers of this order run last, in the order in which they were added.
    static constexpr std::uint32_t LOWEST_ORDER = 0xFFFFFFFF;

    static Interpreter& instance();

    /// Two installers cannot share an order other than `LOWEST_ORDER`.
    void addInstaller(Installer installer, std::uint32_t order);
    /// Runs the installers by ascending order, and forgets them.
    void install();

    /// The package `ambient`.
    py::object toplevelPackage();
    /// The module "ambient." + `name`. Only the last component of a dotted name may be new.
    py::object module(const std::string& name);

    /// Makes the exception class "ambient." + `name`.
    void installException(const std::string& name, PyObject* base);
    py::object exceptionClass(const std::string& name) const;

    /// Runs a source file in the namespace of `__main__`.
    py::object executeFile(const tessaline::String& fileName);
    /// Calls `command` without arguments. A failure is reported to the user and gives None.
    py::object executeCommand(py::object command);
    /// Shows the pending Python error, if there is one, and clears it: the text of a `RecoverableError`, the traceback
    /// of any other.
    void handleException() noexcept;

private:
    Interpreter();

    py::object package_;
    std::multimap<std::uint32_t, Installer> installers_;
    std::map<std::string, py::object> exceptionClasses_;
};

} // namespace korvo::ambient
