// Script objects that stand for one of the program's objects without owning it, and that know when it has gone.
#pragma once

#include "korvo/ambient/python.hpp"

#include <memory>

namespace korvo::ambient {

/// What such a script object holds in place of a bare pointer.
template <typename T>
struct Link {
    using element_type = T;
    T* target;
    std::shared_ptr<const bool> alive;
};

/// Boost.Python calls this whenever it takes a `T` out of a script object, whether as `self`, as an argument or through
/// `extract`. So no bound function ever sees an object that has gone.
template <typename T>
T* get_pointer(const Link<T>& link) {
    if (!*link.alive)
        raiseError(PyExc_RuntimeError, "the object has already been closed.");
    return link.target;
}

/// The script class of a `T` that the program owns. Declare it with `py::no_init`.
template <typename T>
using LinkedClass = py::class_<T, Link<T>, boost::noncopyable>;

/// The script object of `target`, good until `identity` is revoked or destroyed. `T` must have a `LinkedClass`.
template <typename T>
py::object wrap(T& target, ScriptIdentity& identity) {
    if (!identity.wrapper())
        identity.wrapper() = toScriptObject(py::object(Link<T>{&target, identity.alive()}));
    return toObject(identity.wrapper());
}

/// The script object of an object that offers its identity as `self()`.
template <typename T>
py::object wrap(T& target) {
    return wrap(target, target.self());
}

template <typename T>
py::object wrapOrNone(T* target) {
    return target != nullptr ? wrap(*target) : py::object();
}

} // namespace korvo::ambient
