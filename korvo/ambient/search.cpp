// The search commands of ambient.intrinsics, and ambient.ui.SearchDialog.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/buffer_list.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/korvo.hpp"
#include "korvo/ui/search_dialog.hpp"

namespace korvo::ambient {
namespace {

using py::arg;
using tessaline::Direction;

ui::SearchDialog& dialog() {
    return Korvo::instance().searchDialog();
}

void incrementalSearch(Direction direction) {
    // The type comes from the searcher that the session shares, so the search runs with whatever
    // type was set there last.
    const auto type = BufferList::instance().session().textSearcher().type();
    EditorWindows::instance().activeView().beginIncrementalSearch(type, direction);
}

bool search(const tessaline::String& pattern, Direction direction, bool noerror, int n) {
    return dialog().search(pattern, direction, noerror, n);
}

bool isDialogVisible() {
    // Asks for the window first, so a dialog that has not been created counts as hidden.
    return dialog().isWindow() && dialog().isVisible();
}

/// Scripts know the argument as `hide`, although a true one shows the dialog. None toggles.
void showDialog(const py::object& shown) {
    // Any Python value is judged by its truth, so 0 and an empty string hide the dialog just as
    // False does.
    if (shown.is_none() ? !isDialogVisible() : !!shown)
        dialog().activate();
    else
        dialog().hide();
}

} // namespace

void installSearch() {
    {
        // The inner block ends this scope before the one for `ui` begins, so each definition lands
        // in its own module.
        const py::scope scope(Interpreter::instance().module("intrinsics"));
        py::def("incremental_search", incrementalSearch, arg("direction"));
        py::def(
            "query_replace", +[] { return dialog().replaceAll(true); });
        py::def(
            "replace_string", +[] { return dialog().replaceAll(false); });
        py::def("search", search, (arg("pattern"), arg("direction"), arg("noerror") = true, arg("n") = 1));
    }
    const py::scope scope(Interpreter::instance().module("ui"));
    // With no constructor and static methods alone, the class works as a namespace: scripts call
    // `SearchDialog.show()`, which reaches the one dialog through `dialog()`.
    py::class_<ui::SearchDialog, boost::noncopyable>("SearchDialog", py::no_init)
        .def("is_visible", isDialogVisible)
        .staticmethod("is_visible")
        .def("show", showDialog, arg("hide") = py::object())
        .staticmethod("show");
}

} // namespace korvo::ambient
