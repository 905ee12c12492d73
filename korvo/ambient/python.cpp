/*
 * Carries values and failures between C++ and Python: `ScriptObject` owns one reference, the
 * converters map an empty one to None and back, and the raise functions set Python's error before
 * they throw.
 */
#include "korvo/ambient/python.hpp"

namespace korvo {

ScriptObject::ScriptObject(PyObject* object) noexcept : object_(object) {
    Py_XINCREF(object_);
}

ScriptObject::~ScriptObject() {
    // The member is null before the reference goes, since the release can run Python code.
    Py_XDECREF(std::exchange(object_, nullptr));
}

bool ScriptObject::equals(const ScriptObject& other) const {
    return !!(ambient::toObject(*this) == ambient::toObject(other));
}

} // namespace korvo

namespace korvo::ambient {

tessaline::String toWideString(const py::object& object) {
    const py::object text = PyUnicode_Check(object.ptr()) ? object : py::object(py::handle(PyObject_Str(object.ptr())));
    // Without a buffer, the call counts the terminator too: "abc" gives 4, and the result is made
    // 3 long.
    const Py_ssize_t sizeWithTerminator = PyUnicode_AsWideChar(text.ptr(), nullptr, 0);
    if (sizeWithTerminator < 0)
        throw py::error_already_set();
    tessaline::String result(sizeWithTerminator - 1, L'\0');
    PyUnicode_AsWideChar(text.ptr(), result.data(), std::ssize(result));
    return result;
}

void raiseError(PyObject* type, const char* message) {
    PyErr_SetString(type, message);
    throw py::error_already_set();
}

void raiseBadArgument() {
    PyErr_BadArgument();
    throw py::error_already_set();
}

void raiseWindowsError() {
    PyErr_SetFromWindowsErr(0);
    throw py::error_already_set();
}

py::object toObject(const ScriptObject& object) {
    return object ? py::object(py::handle(py::borrowed(object.get()))) : py::object();
}

// The constructor takes a reference of its own, so the result may outlive `object`.
ScriptObject toScriptObject(const py::object& object) {
    return object.is_none() ? ScriptObject() : ScriptObject(object.ptr());
}

} // namespace korvo::ambient
