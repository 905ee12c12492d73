// The general-purpose exceptions of the framework.
#pragma once

#include <stdexcept>

namespace tessaline {

/// An argument was null; the text is its name.
class NullPointerException : public std::invalid_argument {
public:
    using invalid_argument::invalid_argument;
};

/// An enumeration value was out of range; the text is the argument's name.
class UnknownValueException : public std::invalid_argument {
public:
    using invalid_argument::invalid_argument;
};

/// The object cannot do this in its present state.
class IllegalStateException : public std::logic_error {
public:
    using logic_error::logic_error;
};

class IndexOutOfBoundsException : public std::out_of_range {
public:
    using out_of_range::out_of_range;
    IndexOutOfBoundsException() : out_of_range("the index is out of range.") {}
};

} // namespace tessaline
