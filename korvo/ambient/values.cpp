/*
 * Registers the plain values of the script interface with Boost.Python, in whatever scope is
 * current when `defineValueTypes` runs. Registration also sets up the conversions, so functions
 * elsewhere can take and return these types directly. It has to happen before a function is
 * defined with one of the enumerators as a default argument, because Boost.Python converts
 * defaults at the moment of definition.
 */
#include "korvo/ambient/values.hpp"

#include "korvo/ambient/python.hpp"
#include "tessaline/kernel/fileio/text_file_document_input.hpp"
#include "tessaline/kernel/locations.hpp"

namespace korvo::ambient {
namespace {

namespace kernel = tessaline::kernel;
using kernel::Newline;
using kernel::Position;
using kernel::Region;
using kernel::fileio::TextFileDocumentInput;
using kernel::locations::CharacterUnit;
using tessaline::Direction;
using tessaline::Index;
using tessaline::encoding::Encoder;
using TimeStampDirector = kernel::fileio::IUnexpectedFileTimeStampDirector;

// The enumerators are not exported into the surrounding scope, so scripts write
// `Direction.forward`, not plain `forward`. An enumerator without a line here has no name in
// Python.
void defineEnumerations() {
    py::enum_<CharacterUnit>("CharacterUnit")
        .value("utf16_code_unit", CharacterUnit::UTF16_CODE_UNIT)
        .value("utf32_code_unit", CharacterUnit::UTF32_CODE_UNIT)
        .value("grapheme_cluster", CharacterUnit::GRAPHEME_CLUSTER)
        .value("glyph_cluster", CharacterUnit::GLYPH_CLUSTER);
    py::enum_<Direction>("Direction").value("forward", Direction::FORWARD).value("backward", Direction::BACKWARD);
    py::enum_<Encoder::SubstitutionPolicy>("EncodingSubstitutionPolicy")
        .value("dont_substitute", Encoder::DONT_SUBSTITUTE)
        .value("replace_unmappable_characters", Encoder::REPLACE_UNMAPPABLE_CHARACTERS)
        .value("ignore_unmappable_characters", Encoder::IGNORE_UNMAPPABLE_CHARACTERS);
    py::enum_<TextFileDocumentInput::LockType>("FileLockMode")
        .value("no_lock", TextFileDocumentInput::LockType::NO_LOCK)
        .value("shared_lock", TextFileDocumentInput::LockType::SHARED_LOCK)
        .value("exclusive_lock", TextFileDocumentInput::LockType::EXCLUSIVE_LOCK);
    py::enum_<Newline>("Newline")
        .value("line_feed", Newline::LINE_FEED)
        .value("carriage_return", Newline::CARRIAGE_RETURN)
        .value("cr_lf", Newline::CR_LF)
        .value("next_line", Newline::NEXT_LINE)
        .value("line_separator", Newline::LINE_SEPARATOR)
        .value("paragraph_separator", Newline::PARAGRAPH_SEPARATOR)
        .value("raw_value", Newline::RAW_VALUE)
        .value("document_input", Newline::DOCUMENT_INPUT);
    py::enum_<TimeStampDirector::Context>("UnexpectedFileTimeStampContext")
        .value("first_modification", TimeStampDirector::Context::FIRST_MODIFICATION)
        .value("overwrite_file", TimeStampDirector::Context::OVERWRITE_FILE)
        .value("client_invocation", TimeStampDirector::Context::CLIENT_INVOCATION);
}

} // namespace

void defineValueTypes() {
    defineEnumerations();
    // Positions pass by value: a script that changes `line` or `column` changes its own object and
    // moves nothing in a document.
    py::class_<Position>("Position", py::init<Index, Index>(py::args("line", "column")))
        .def_readwrite("line", &Position::line)
        .def_readwrite("column", &Position::column);
    // `first` and `second` refer into the region, so `region.first.line = 3` changes it, whereas
    // `beginning` and `end` return copies. `normalize` works in place and returns the same Python
    // object, which lets calls be chained.
    py::class_<Region>("Region", py::init<Position, Position>(py::args("first", "second")))
        .def(py::init<Position>(py::args("position")))
        .def_readwrite("first", &Region::first)
        .def_readwrite("second", &Region::second)
        .def("beginning", &Region::beginning)
        .def("end", &Region::end)
        .def("encompasses", &Region::encompasses)
        .def("includes", &Region::includes)
        .def("intersection", &Region::intersection)
        .def("intersects_with", &Region::intersectsWith)
        .def("is_empty", &Region::isEmpty)
        .def("is_normalized", &Region::isNormalized)
        .def("normalize", &Region::normalize, py::return_self<>())
        .def("union", &Region::unionWith);
}

} // namespace korvo::ambient
