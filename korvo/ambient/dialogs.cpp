// The functions of ambient.ui that show the about, encodings, file and go-to-line dialogs.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/ui/about_dialog.hpp"
#include "korvo/ui/encodings_dialog.hpp"
#include "korvo/ui/file_dialogs.hpp"
#include "korvo/ui/goto_line_dialog.hpp"

namespace korvo::ambient {
namespace {

using tessaline::String;

py::list openFileDialog(const String& initialDirectory, const py::tuple& filters) {
    std::vector<ui::FileFilter> pairs;
    // Each filter must have at least two items, both strings. A shorter one raises an IndexError
    // before the dialog is called, and items after the second are ignored.
    for (py::ssize_t i = 0; i < py::len(filters); ++i)
        pairs.push_back({py::extract<String>(filters[i][0]), py::extract<String>(filters[i][1])});
    const ui::FilesToOpen chosen = ui::openFileDialog(initialDirectory, pairs);
    py::list files;
    // The encoding and the read-only choice belong to the dialog as a whole, so two chosen files
    // give two dictionaries with the same values for both. With no file names the script gets an
    // empty list, not None.
    for (const String& fileName : chosen.fileNames) {
        // The list stores a reference, so each file needs a dictionary of its own.
        py::dict file;
        file["filename"] = fileName;
        file["encoding"] = chosen.encoding;
        file["read_only"] = chosen.readOnly;
        files.append(file);
    }
    return files;
}

py::object saveFileDialog(const String& fileName, const std::string& encoding, tessaline::kernel::Newline newline) {
    const std::optional<ui::FileToSave> chosen = ui::saveFileDialog(fileName, {encoding, newline});
    // The empty braces make a default py::object, which is None in the script.
    if (!chosen)
        return {};
    py::dict file;
    file["filename"] = chosen->fileName;
    file["encoding"] = chosen->format.encoding;
    file["newline"] = chosen->format.newline;
    return file;
}

} // namespace

void installDialogs() {
    // The script sees a WindowsError that carries only the message, without an error number.
    py::register_exception_translator<ui::FileDialogException>(
        [](const ui::FileDialogException& e) { PyErr_SetString(PyExc_WindowsError, e.what()); });
    const py::scope scope(Interpreter::instance().module("ui"));
    py::def("about_dialog", ui::aboutDialog);
    py::def("encodings_dialog", ui::encodingsDialog);
    py::def("goto_line_dialog", ui::gotoLineDialog);
    py::def("open_file_dialog", openFileDialog,
            (py::arg("initial_directory") = String(), py::arg("filters") = py::tuple()));
    py::def("save_file_dialog", saveFileDialog);
}

} // namespace korvo::ambient
