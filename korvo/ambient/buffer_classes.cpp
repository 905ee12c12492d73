// The script classes _Bookmarker, _Buffer and _BufferList.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/ambient/link.hpp"
#include "korvo/ambient/values.hpp"
#include "korvo/buffer_list.hpp"
#include "korvo/editor_view.hpp"
#include "korvo/editor_windows.hpp"
#include "tessaline/kernel/fileio/io_exceptions.hpp"

namespace korvo::ambient {
namespace {

namespace kernel = tessaline::kernel;
namespace fileio = kernel::fileio;
using kernel::Bookmarker;
using kernel::Newline;
using kernel::Position;
using kernel::Region;
using py::arg;
using tessaline::Index;
using tessaline::String;
using Policy = tessaline::encoding::Encoder::SubstitutionPolicy;

/// Makes `Exception` leave bound functions as a new subclass of IOError.
template <typename Exception>
void installFileError(const char* name) {
    // The class has to be installed before the next line can look it up by name.
    Interpreter::instance().installException(name, PyExc_IOError);
    // The translator keeps this bare pointer and counts no reference of its own, so the class must
    // stay alive for as long as a bound function can throw.
    PyObject* const type = Interpreter::instance().exceptionClass(name).ptr();
    py::register_exception_translator<Exception>([type](const Exception& e) { PyErr_SetString(type, e.what()); });
}

// Boost.Python calls these translators when a C++ exception leaves a bound function, so the
// wrappers below need no try blocks of their own.
void installExceptions() {
    installFileError<fileio::UnmappableCharacterException>("UnmappableCharacterError");
    installFileError<fileio::MalformedInputException>("MalformedInputError");
    // The script gets the system's message for the error code. A code of 0 would make
    // PyErr_SetFromWindowsErr use GetLastError instead.
    py::register_exception_translator<fileio::IOException>(
        [](const fileio::IOException& e) { PyErr_SetFromWindowsErr(static_cast<int>(e.code())); });
    py::register_exception_translator<kernel::IDocumentInput::ChangeRejectedException>([](const auto&) {
        PyErr_SetString(PyExc_RuntimeError, "the change was rejected, because the file has been changed elsewhere.");
    });
}

// This serves both replace and insert, which passes the empty region Region(at). The position
// starts as the region's beginning, so it has a defined value before the buffer's replace receives
// its address.
Position bufferReplace(Buffer& buffer, Region region, const String& text) {
    Position end = region.beginning();
    buffer.replace(region, text, &end);
    return end;
}

// The script gets a pair: the encoding that was used, which can differ from the name it passed,
// and whether there was a byte order mark. Boost.Python passes None for `end` as a null pointer,
// while a Position object is passed by its address.
py::tuple bufferInsertFileContents(Buffer& buffer, Position at, const String& fileName, const std::string& encoding,
                                   Policy policy, Position* end) {
    const auto [usedEncoding, hadByteOrderMark] =
        fileio::insertFileContents(buffer, at, fileName, buffer.resolveEncoding(encoding), policy, end);
    return py::make_tuple(usedEncoding, hadByteOrderMark);
}

// Buffers are compared by address, so another buffer with the same text does not count. Without an
// active view the answer is False for every buffer.
bool bufferIsActive(const Buffer& buffer) {
    const EditorView* const view = EditorWindows::instance().findActiveView();
    return view != nullptr && &view->buffer() == &buffer;
}

void bufferLockFile(Buffer& buffer, Buffer::TextFile::LockType type, bool onlyAsEditing) {
    buffer.textFile().lockFile({type, onlyAsEditing});
}

// Reverting goes through the BufferList, as closing does, and not straight to the buffer's text
// file.
void bufferRevertToFile(Buffer& buffer, const std::string& encoding, Policy policy) {
    BufferList::instance().revert(buffer, encoding, policy);
}

// The encoding name is handed over as the script gave it. The functions that call fileio directly
// pass it through resolveEncoding first.
void bufferSave(Buffer& buffer, const std::string& encoding, Newline newlines, Policy policy, bool byteOrderMark) {
    buffer.save({encoding, newlines, policy, byteOrderMark});
}

// The braces fill the format by position, so the order must stay encoding, newlines, policy, byte
// order mark.
void bufferWriteRegion(const Buffer& buffer, const Region& region, const String& fileName, bool append,
                       const std::string& encoding, Newline newlines, Policy policy, bool byteOrderMark) {
    fileio::writeRegion(buffer, region, fileName, {buffer.resolveEncoding(encoding), newlines, policy, byteOrderMark},
                        append);
}

// Every element is converted before the dialog is called, so a tuple with something other than a
// buffer in it raises a TypeError and no dialog appears. The pointers are borrowed from the
// script's objects. An empty tuple, the default, passes an empty list on.
bool saveSomeDialog(BufferList& list, const py::tuple& buffers) {
    std::vector<Buffer*> candidates;
    for (py::ssize_t i = 0; i < py::len(buffers); ++i)
        candidates.push_back(&py::extract<Buffer&>(buffers[i])());
    return list.saveSomeDialog(candidates);
}

void defineBookmarker() {
    // With no_init a script cannot make a bookmarker; it gets one from the bookmarker property of
    // a buffer.
    LinkedClass<Bookmarker>("_Bookmarker", py::no_init)
        .def("__len__", &Bookmarker::numberOfMarks)
        .def("clear", &Bookmarker::clear)
        .def("is_marked", &Bookmarker::isMarked, arg("line"))
        .def("mark", &Bookmarker::mark, (arg("line"), arg("set") = true))
        .def("next", &Bookmarker::next, (arg("from"), arg("direction"), arg("wrap_around") = true, arg("marks") = 1))
        .def("toggle", &Bookmarker::toggle, arg("line"));
}

// clang-format off
void defineBuffer() {
    // These four keywords are shared by revert_to_file, save and write_region, so that their
    // defaults agree. Each default becomes a Python object right here, which fails unless the
    // types Newline and Policy have been registered before.
    const auto encoding = arg("encoding") = std::string();
    const auto newlines = arg("newlines") = Newline::RAW_VALUE;
    const auto policy = arg("encoding_substitution_policy") = Policy::DONT_SUBSTITUTE;
    const auto byteOrderMark = arg("write_unicode_byte_order_mark") = false;

    // The plus sign before a lambda turns it into a function pointer, from which Boost.Python can
    // read the signature; it cannot do so from the closure itself. A method defined here without
    // arg names, such as insert_file_contents or lock_file, takes its arguments by position only
    // and has no defaults, so a script must pass them all.
    LinkedClass<Buffer>("_Buffer", py::no_init)
        .add_property("accessible_region", &Buffer::accessibleRegion)
        .add_property("bookmarker", +[](Buffer& b) { return wrap(b.bookmarker(), b.bookmarkerObject()); })
        .add_property("encoding", +[](Buffer& b) { return b.textFile().encoding(); },
                      +[](Buffer& b, const std::string& name) { b.textFile().setEncoding(name); })
        .add_property("location", +[](Buffer& b) -> String { return b.textFile().fileName(); })
        .add_property("name", &Buffer::name)
        .add_property("newline", +[](Buffer& b) { return b.textFile().newline(); },
                      +[](Buffer& b, Newline newline) { b.textFile().setNewline(newline); })
        .add_property("number_of_lines", &Buffer::numberOfLines)
        .add_property("number_of_redoable_changes", &Buffer::numberOfRedoableChanges)
        .add_property("number_of_undoable_changes", &Buffer::numberOfUndoableChanges)
        .add_property("read_only", &Buffer::isReadOnly, &Buffer::setReadOnly)
        .add_property("records_changes", &Buffer::recordsChanges, &Buffer::recordChanges)
        .add_property("region", &Buffer::region)
        .add_property("revision_number", &Buffer::revisionNumber)
        .add_property("unicode_byte_order_mark", +[](Buffer& b) { return b.textFile().unicodeByteOrderMark(); })
        .def("begin_compound_change", &Buffer::beginCompoundChange)
        .def("bind_file", +[](Buffer& b, const String& name) { b.textFile().bind(name); }, arg("filename"))
        .def("clear_undo_buffer", &Buffer::clearUndoBuffer)
        .def("close", +[](Buffer& b) { BufferList::instance().close(b); })
        .def("end_compound_change", &Buffer::endCompoundChange)
        .def("erase", +[](Buffer& b, Region region) { kernel::erase(b, region); }, arg("region"))
        .def("insert", +[](Buffer& b, Position at, const String& text) { return bufferReplace(b, Region(at), text); },
             (arg("position"), arg("text")))
        .def("insert_file_contents", bufferInsertFileContents)
        .def("insert_undo_boundary", &Buffer::insertUndoBoundary)
        .def("is_active", bufferIsActive)
        .def("is_bound_to_file", +[](Buffer& b) { return b.textFile().isBoundToFile(); })
        .def("is_compound_changing", &Buffer::isCompoundChanging)
        .def("is_modified", &Buffer::isModified)
        .def("is_narrowed", &Buffer::isNarrowed)
        .def("length", &Buffer::length, arg("newline") = Newline::RAW_VALUE)
        .def("line", +[](Buffer& b, Index line) { return String(b.line(line)); })
        .def("lock_file", bufferLockFile)
        .def("mark_unmodified", &Buffer::markUnmodified)
        .def("narrow_to_region", &Buffer::narrowToRegion, arg("region"))
        .def("redo", &Buffer::redo, arg("n") = 1)
        .def("replace", bufferReplace, (arg("region"), arg("text")))
        .def("reset_content", &Buffer::resetContent)
        .def("revert_to_file", bufferRevertToFile, (encoding, policy))
        .def("save", bufferSave, (encoding, newlines, policy, byteOrderMark))
        .def("set_modified", &Buffer::setModified)
        .def("unbind_file", +[](Buffer& b) { b.textFile().unbind(); })
        .def("undo", &Buffer::undo, arg("n") = 1)
        .def("unlock_file", +[](Buffer& b) { return b.textFile().unlockFile(); })
        .def("widen", &Buffer::widen)
        .def("write_region", bufferWriteRegion,
             (arg("region"), arg("filename"), arg("append") = false, encoding, newlines, policy, byteOrderMark));
}

// No __iter__ is defined here, so a Python loop over the list calls __getitem__ with 0, 1, 2 and
// so on until an IndexError ends it. Whatever at() throws past the last buffer has to reach the
// script as that error.
void defineBufferList() {
    LinkedClass<BufferList>("_BufferList", py::no_init)
        .add_property("unexpected_file_time_stamp_director",
                      +[](BufferList& list) { return toObject(list.timeStampDirector()); },
                      +[](BufferList& list, const py::object& o) { list.setTimeStampDirector(toScriptObject(o)); })
        .def("__getitem__", +[](BufferList& list, std::ptrdiff_t index) { return wrap(list.at(index)); })
        .def("__len__", &BufferList::numberOfBuffers)
        .def("add_new",
             +[](BufferList& list, const String& name, const std::string& encoding, Newline newline) {
                 // A new buffer is wrapped directly, whereas add_new_dialog and for_filename use
                 // wrapOrNone, because they may have no buffer to give.
                 return wrap(list.addNew(name, encoding, newline));
             },
             (arg("name") = String(), arg("encoding") = "UTF-8", arg("newline") = Newline::RAW_VALUE))
        .def("add_new_dialog", +[](BufferList& list, const String& name) { return wrapOrNone(list.addNewDialog(name)); },
             arg("name") = String())
        .def("for_filename", +[](BufferList& list, const String& name) { return wrapOrNone(list.forFileName(name)); },
             arg("name"))
        .def("move", &BufferList::move)
        .def("save_some_dialog", saveSomeDialog, arg("buffers_to_save") = py::tuple());
}
// clang-format on

} // namespace

// The scope comes first, so that the classes and functions below become attributes of the
// top-level package.
void installBuffers() {
    const py::scope scope(Interpreter::instance().toplevelPackage());
    installExceptions();
    // The value types must precede the classes, whose default arguments, such as
    // Newline::RAW_VALUE, are converted to Python objects while the classes are being defined.
    defineValueTypes();
    defineBookmarker();
    defineBuffer();
    defineBufferList();
    // Both functions look the object up anew at each call, so a script that stores the result of
    // active_buffer does not follow later changes of the active buffer.
    py::def(
        "active_buffer", +[] { return wrap(EditorWindows::instance().activeBuffer()); });
    py::def(
        "buffers", +[] { return wrap(BufferList::instance()); });
}

} // namespace korvo::ambient
