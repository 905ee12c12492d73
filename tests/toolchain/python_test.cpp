// The cross-compiled Python and Boost.Python do what the script bridge relies on.

#include <boost/python.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

namespace py = boost::python;

class Python : public testing::Test {
protected:
    // Runs before any fixture object is built, so the interpreter is up when globals_ is created.
    static void SetUpTestSuite() { Py_Initialize(); }

    py::object evaluate(const char* expression) { return py::eval(expression, globals_); }

    py::dict globals_;
};

TEST_F(Python, IsWindowsPythonWithItsLibrary) {
    EXPECT_TRUE(evaluate("__import__('sys').platform == 'win32' and WindowsError is OSError"));
    EXPECT_TRUE(evaluate("__import__('json').loads('[1]') == [1] and 'あ'.encode('shift_jis') == b'\\x82\\xa0'"));
}

TEST_F(Python, PassesSurrogatePairsBothWays) {
    // Three wchar_t units on Windows but two characters in Python, so the pair has to be joined on
    // the way in and split on the way out.
    const std::wstring text = L"a\xD83D\xDE00";
    globals_["text"] = text;
    EXPECT_TRUE(evaluate("text == 'a\\U0001F600'"));
    EXPECT_EQ(py::extract<std::wstring>(evaluate("text * 2"))(), text + text);
}

TEST_F(Python, TranslatesExceptions) {
    // The plus sign turns the lambda into a function pointer, whose signature make_function can
    // deduce.
    globals_["fail"] = py::make_function(+[] { throw std::out_of_range("index"); });
    EXPECT_THROW(evaluate("fail()"), py::error_already_set);
    // The C++ exception leaves the Python error set, so it can be examined here and then has to be
    // cleared.
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_IndexError));
    PyErr_Clear();
}

} // namespace
