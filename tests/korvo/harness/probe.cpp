// The Python module `probe`, which gives the tests inside the editor two things that scripts lack: calls into Win32,
// and a way to stand aside while the editor's own message loop runs.
#include "rudik/win32/handles.hpp"

#include <Python.h>

#include <array>
#include <cstdint>

namespace {

/// A stack of its own, for both the processor and the interpreter.
struct Strand {
    void* fiber = nullptr;
    PyThreadState* state = nullptr;

    void enter() const {
        PyThreadState_Swap(state);
        SwitchToFiber(fiber);
    }
};

constexpr SIZE_T TEST_STACK_SIZE = 8 << 20;

Strand editor;
Strand tests;
PyObject* posted = nullptr;

/// Like all timers, this fires in any message loop, and only once its queue is empty.
void CALLBACK resumeTests(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    tests.enter();
    if (PyObject* const function = posted) {
        posted = nullptr;
        Py_XDECREF(PyObject_CallNoArgs(function));
        Py_DECREF(function);
        PyErr_Clear();
    }
}

void CALLBACK runTests(void* function) {
    Py_XDECREF(PyObject_CallNoArgs(static_cast<PyObject*>(function)));
    PyErr_Clear();
    editor.enter();
}

PyObject* launch(PyObject*, PyObject* function) {
    editor = {ConvertThreadToFiber(nullptr), PyThreadState_Get()};
    tests = {CreateFiberEx(0, TEST_STACK_SIZE, 0, runTests, Py_NewRef(function)),
             PyThreadState_New(editor.state->interp)};
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, resumeTests);
    Py_RETURN_NONE;
}

PyObject* idle(PyObject*, PyObject* arguments) {
    if (PyThreadState_Get() != tests.state)
        return PyErr_Format(PyExc_RuntimeError, "only a test can idle, not what the editor calls.");
    if (PyTuple_GET_SIZE(arguments) > 0)
        posted = Py_NewRef(PyTuple_GET_ITEM(arguments, 0));
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, resumeTests);
    editor.enter();
    Py_RETURN_NONE;
}

PyObject* address(PyObject*, PyObject* bytes) {
    if (!PyByteArray_Check(bytes))
        return PyErr_Format(PyExc_TypeError, "a bytearray is required.");
    return PyLong_FromVoidPtr(PyByteArray_AS_STRING(bytes));
}

/// On x64 every integer and pointer argument takes one word, and a function ignores those that it does not expect.
PyObject* call(PyObject*, PyObject* arguments) {
    const char *library, *name;
    std::array<std::uint64_t, 12> a{};
    if (!PyArg_ParseTuple(arguments, "ss|KKKKKKKKKKKK", &library, &name, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5],
                          &a[6], &a[7], &a[8], &a[9], &a[10], &a[11]))
        return nullptr;
    const auto function = rudik::win32::findProcedure<std::int64_t (*)(...)>(LoadLibraryA(library), name);
    if (function == nullptr)
        return PyErr_SetFromWindowsErr(0);
    return PyLong_FromLongLong(function(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]));
}

PyObject* heapInUse(PyObject*, PyObject* heap) {
    std::size_t bytes = 0;
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(PyLong_AsVoidPtr(heap), &entry);)
        bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
    return PyLong_FromSize_t(bytes);
}

PyMethodDef methods[] = {
    {"launch", launch, METH_O, "launch(function): runs the tests' main function once a message loop is idle."},
    {"idle", idle, METH_VARARGS, "idle([function]): lets the editor call the function and empty its message queue."},
    {"address", address, METH_O, "address(bytearray): where its bytes are."},
    {"call", call, METH_VARARGS, "call(library, name, *integers): calls a function of a DLL."},
    {"heap_in_use", heapInUse, METH_O, "heap_in_use(handle): how many bytes are allocated from a heap."},
    {}};

PyModuleDef definition = {PyModuleDef_HEAD_INIT, "probe", nullptr, -1, methods, nullptr, nullptr, nullptr, nullptr};

} // namespace

PyMODINIT_FUNC PyInit_probe() {
    return PyModule_Create(&definition);
}
