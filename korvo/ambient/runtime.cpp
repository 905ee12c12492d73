#include "korvo/ambient/runtime.hpp"

#include "korvo/program_files.hpp"
#include "rudik/win32/handles.hpp"

#include <Python.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace korvo::ambient {
namespace {

void check(const PyStatus& status) {
    if (PyStatus_Exception(status))
        throw std::runtime_error(std::string("Python cannot start: ") + (status.err_msg ? status.err_msg : ""));
}

/// Python refuses to start over a standard stream that it cannot open, but makes None of one that is closed.
/// Its streams belong to the Universal CRT, which is not the C runtime of this program.
void closeUnusableStandardStreams() {
    const auto close = rudik::win32::findProcedure<int (*)(int)>(GetModuleHandleW(L"ucrtbase.dll"), "_close");
    int descriptor = 0;
    for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = GetStdHandle(stream);
        BY_HANDLE_FILE_INFORMATION file;
        if (close != nullptr && GetFileType(handle) == FILE_TYPE_DISK &&
            (!GetFileInformationByHandle(handle, &file) || (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0))
            close(descriptor);
        ++descriptor;
    }
}

} // namespace

void startPython() {
    closeUnusableStandardStreams();

    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    const std::unique_ptr<PyConfig, decltype(&PyConfig_Clear)> clear(&config, PyConfig_Clear);
    config.site_import = 0;
    config.write_bytecode = 0;
    config.module_search_paths_set = 1;
    check(PyConfig_SetString(&config, &config.home, programFolder().c_str()));
    check(PyConfig_SetString(&config, &config.stdio_encoding, L"utf-8"));
    check(PyWideStringList_Append(&config.module_search_paths, programFile(L"Lib").c_str()));
    check(PyWideStringList_Append(&config.module_search_paths, programFolder().c_str()));
    check(Py_InitializeFromConfig(&config));
}

} // namespace korvo::ambient
