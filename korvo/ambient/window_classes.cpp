// The script classes Point, _Caret, _TextEditor, _Window and _WindowList.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/ambient/link.hpp"
#include "korvo/buffer_list.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "korvo/retirement.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/clipboard.hpp"
#include "tessaline/viewers/selection.hpp"

namespace korvo::ambient {
namespace {

namespace kernel = tessaline::kernel;
namespace viewers = tessaline::viewers;
using kernel::Point;
using kernel::Position;
using py::arg;
using tessaline::Direction;
using tessaline::String;
using viewers::Caret;
using viewers::VerticalDestinationProxy;

/// A buffer that is closed counts as deleted, even while it waits to be destroyed.
bool pointIsBufferDeleted(const Point& point) {
    // Disposal is tested first, so `document()` is asked only of a point whose document still
    // exists.
    return point.isDocumentDisposed() || BufferList::instance().find(point.document()) < 0;
}

py::object pointBuffer(const Point& point) {
    // A closed buffer is refused here although its object may still exist; otherwise a script
    // could get hold of a buffer that has left the list.
    if (pointIsBufferDeleted(point))
        throw kernel::DocumentDisposedException();
    return wrap(BufferList::instance().at(point.document()));
}

// Stands in for three C++ overloads by trying the types in turn: a position, a vertical
// destination, then a point, whose position is read at the time of the call. None, like any other
// object, fails all three tests and ends in TypeError.
void caretExtendSelection(Caret& caret, const py::object& to) {
    if (const py::extract<Position> position(to); position.check())
        caret.extendSelection(position());
    else if (const py::extract<const VerticalDestinationProxy&> destination(to); destination.check())
        caret.extendSelection(destination());
    else if (const py::extract<const Point&> point(to); point.check())
        caret.extendSelection(point().position());
    else
        raiseBadArgument();
}

void windowActivate(EditorWindow& window) {
    EditorView& view = window.visibleView();
    // The answer is the window that had the focus before, so null alone does not mean failure.
    if (!view.setFocus() && !view.hasFocus())
        raiseWindowsError();
}

// The pane's view gets the focus before the pane goes, if it shows one; `findVisibleView` may
// answer null, unlike `visibleView`. The buffer list is told of the change once the panes are
// settled. `destroyRetired` stays last, after the final use of `window`.
void windowClose(EditorWindow& window) {
    EditorWindows& splitter = EditorWindows::instance();
    if (EditorView* const view = window.findVisibleView())
        view->setFocus();
    splitter.unsplit(window);
    BufferList::instance().activeBufferChanged();
    destroyRetired();
}

void windowSelect(EditorWindow& window, const py::object& object) {
    // None needs its own test because Boost.Python would extract it as a null `Buffer*`.
    // Boost.Python turns this exception into ValueError, where the other bad arguments give
    // TypeError.
    if (object.is_none())
        throw std::invalid_argument("Specified buffer is not contained in the pane.");
    const Buffer* buffer = nullptr;
    // A string is looked up as a file name, and an editor stands for the buffer it shows. A name
    // that matches no open buffer leaves null and so ends in TypeError below.
    if (PyUnicode_Check(object.ptr()))
        buffer = BufferList::instance().forFileName(toWideString(object));
    else if (const py::extract<Buffer*> given(object); given.check())
        buffer = given();
    else if (const py::extract<EditorView&> view(object); view.check())
        buffer = &view().buffer();
    if (buffer == nullptr)
        raiseBadArgument();
    window.select(*buffer);
}

// Indices do not count from the end as in a Python list: with three panes, 0 to 2 are accepted,
// while -1 and 3 raise TypeError.
py::object windowListItem(const EditorWindows& windows, std::ptrdiff_t index) {
    const std::vector<EditorWindow*> panes = windows.panes();
    if (index < 0 || index >= std::ssize(panes))
        raiseBadArgument();
    return wrap(*panes[index]);
}

void windowListUnsplitAll(EditorWindows& windows) {
    // Unsplitting comes first, so that what it retires is destroyed before control returns to the
    // script.
    windows.unsplitAll();
    destroyRetired();
}

// clang-format off
void definePoint() {
    // Scripts cannot make one of these, only pass on one they were given, as to
    // `extend_selection`. It must be registered for that argument to be recognized.
    py::class_<VerticalDestinationProxy>("_VerticalDestinationProxy", py::no_init);
    // A point does not keep its buffer open: once the buffer is closed, `buffer` raises, and
    // `is_buffer_deleted` lets a script ask beforehand. `position` is a copy, so assigning to
    // `point.position.line` moves nothing; `move_to` does. The unary plus makes a function pointer
    // of each lambda, from which Boost.Python can read the signature.
    py::class_<Point, boost::noncopyable>("Point", py::init<Buffer&, Position>(py::args("buffer", "position")))
        .add_property("adapts_to_buffer", &Point::adaptsToDocument,
                      +[](Point& p, bool adapt) { p.adaptToDocument(adapt); })
        .add_property("buffer", pointBuffer)
        .add_property("column", &Point::column)
        .add_property("gravity", &Point::gravity, +[](Point& p, Direction gravity) { p.setGravity(gravity); })
        .add_property("line", &Point::line)
        .add_property("position", +[](Point& p) { return p.position(); })
        .def("is_buffer_deleted", pointIsBufferDeleted)
        .def("move_to", &Point::moveTo, arg("position"));
}

// `anchor`, `beginning` and `end` are handed out as copied positions, not as the caret's live
// points, so a stored one stays put when the caret moves. The default of `selected_string` is
// converted to Python right here, which requires `Newline` to be registered already. `can_paste`
// answers for `paste` only when both get the same `use_killring`.
void defineCaret() {
    LinkedClass<Caret>("_Caret", py::no_init)
        .add_property("anchor", +[](Caret& c) { return c.anchor().position(); })
        .add_property("beginning", +[](Caret& c) { return c.beginning().position(); })
        .add_property("end", +[](Caret& c) { return c.end().position(); })
        .add_property("selected_region", &Caret::selectedRegion)
        .def("begin_rectangle_selection", &Caret::beginRectangleSelection)
        .def("can_paste", &Caret::canPaste, arg("use_killring") = false)
        .def("clear_selection", +[](Caret& c) { c.clearSelection(); })
        .def("copy_selection", viewers::copySelection)
        .def("cut_selection", viewers::cutSelection)
        .def("delete_selection", viewers::eraseSelection)
        .def("end_rectangle_selection", &Caret::endRectangleSelection)
        .def("extend_selection", caretExtendSelection, arg("to"))
        .def("input_character", &Caret::inputCharacter,
             (arg("character"), arg("validate_sequence") = true, arg("block_controls") = true))
        .def("is_overtype_mode", &Caret::isOvertypeMode)
        .def("is_selection_empty", &Caret::isSelectionEmpty)
        .def("is_selection_rectangle", &Caret::isSelectionRectangle)
        .def("paste", &Caret::paste, arg("use_killring") = false)
        .def("replace_selection",
             +[](Caret& c, const String& text, bool rectangle) { viewers::replaceSelection(c, text, rectangle); },
             (arg("text"), arg("rectangle_insertion") = false))
        .def("select", +[](Caret& c, const kernel::Region& region) { c.select(region); }, arg("region"))
        .def("select_word", viewers::selectWord)
        .def("selected_string", viewers::selectedString, arg("newline") = kernel::Newline::RAW_VALUE)
        .def("set_overtype_mode", +[](Caret& c, bool set) { c.setOvertypeMode(set); }, arg("set") = true);
}

void defineWindows() {
    // The caret is wrapped with an identity that the view holds for it, whereas the buffer is
    // wrapped by itself.
    LinkedClass<EditorView>("_TextEditor", py::no_init)
        .add_property("buffer", +[](EditorView& v) { return wrap(v.buffer()); })
        .add_property("caret", +[](EditorView& v) { return wrap(v.caret(), v.caretObject()); });

    // Each property asks for the visible view anew, so a stored `_Window` follows the pane when
    // another buffer is selected in it. `scroll` takes lines first but the view takes columns
    // first: `scroll(3, 0)` becomes `scroll(0, 3, true)`.
    LinkedClass<EditorWindow>("_Window", py::no_init)
        .add_property("number_of_visible_columns",
                      +[](EditorWindow& w) { return w.visibleView().numberOfVisibleColumns(); })
        .add_property("number_of_visible_lines",
                      +[](EditorWindow& w) { return w.visibleView().numberOfVisibleLines(); })
        .add_property("selected_buffer", +[](EditorWindow& w) { return wrap(w.visibleView().buffer()); })
        .add_property("selected_editor", +[](EditorWindow& w) { return wrap(w.visibleView()); })
        .def("activate", windowActivate)
        .def("close", windowClose)
        .def("scroll", +[](EditorWindow& w, int lines, int columns) { w.visibleView().scroll(columns, lines, true); },
             (arg("lines"), arg("columns")))
        .def("select", windowSelect)
        .def("split", &EditorWindow::split)
        .def("split_side_by_side", &EditorWindow::splitSideBySide);

    // `__len__` and `__getitem__` both look at the panes of the moment, so an index found earlier
    // may mean another pane after a split or a close.
    LinkedClass<EditorWindows>("_WindowList", py::no_init)
        .def("__getitem__", windowListItem)
        .def("__len__", &EditorWindows::numberOfPanes)
        .def("activate_next", &EditorWindows::activateNextPane)
        .def("activate_previous", &EditorWindows::activatePreviousPane)
        .def("unsplit_all", windowListUnsplitAll);
}
// clang-format on

} // namespace

void installEditorWindows() {
    // The classes and functions go into the top-level package itself, not into a module below it.
    // `defineValueTypes` must have run before, since `defineCaret` uses an enumerator as a
    // default.
    const py::scope scope(Interpreter::instance().toplevelPackage());
    definePoint();
    defineCaret();
    defineWindows();
    py::def(
        "active_window", +[] { return wrap(EditorWindows::instance().getActivePane()); });
    py::def(
        "windows", +[] { return wrap(EditorWindows::instance()); });
}

} // namespace korvo::ambient
