// The one way in to Python's and Boost.Python's headers. They are slow to compile, so only korvo/ambient includes this.
#pragma once

#include "korvo/script_object.hpp"
#include "tessaline/common/types.hpp"

#include "rudik/win32/windows.hpp"
#include <boost/python.hpp>

namespace korvo {
namespace py = boost::python;
}

namespace korvo::ambient {

/// The text of a `str`, or of `str(object)` for any other object.
tessaline::String toWideString(const py::object& object);

/// Raises an exception of a Python class, such as `PyExc_TypeError`.
[[noreturn]] void raiseError(PyObject* type, const char* message);
/// Raises Python's own TypeError for an argument of the wrong type.
[[noreturn]] void raiseBadArgument();
/// Raises WindowsError with the calling thread's last Win32 error.
[[noreturn]] void raiseWindowsError();

py::object toObject(const ScriptObject& object);
ScriptObject toScriptObject(const py::object& object);

} // namespace korvo::ambient
