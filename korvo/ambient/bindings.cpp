// The module ambient.bindings, and the command that stands for typing a character.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/input_mapping_scheme.hpp"
#include "korvo/ambient/input_state.hpp"
#include "korvo/ambient/interpreter.hpp"
#include "korvo/ambient/key_names.hpp"

#include <boost/python/stl_iterator.hpp>

namespace korvo::ui {

// A string must hold exactly one UTF-16 unit: "a" is accepted, while "", "ab" and a character
// beyond U+FFFF, which takes two units, are refused. The unit 0xFFFF is refused too.
KeyStroke KeyStroke::fromPython(const ScriptObject& object) {
    const py::object key = ambient::toObject(object);
    // This accepts only members of the NaturalKey enumeration. A plain integer such as 65 fails
    // the check, is no string either, and ends as a bad argument.
    if (py::extract<NaturalKey>(key).check())
        return {NONE, static_cast<unsigned>(py::extract<int>(key))};
    if (PyUnicode_Check(key.ptr())) {
        if (const tessaline::String text = ambient::toWideString(key); text.size() == 1 && text[0] != 0xFFFF)
            return forCharacter(text[0]);
    }
    // Control must not come back from this call, as there is no stroke left to return.
    ambient::raiseBadArgument();
}

} // namespace korvo::ui

namespace korvo::ambient {
namespace {

using py::arg;
using ui::InputMappingScheme;
using ui::InputState;
using ui::KeySequence;
using ui::KeyStroke;

// make_constructor needs a function that returns a pointer to the new object, hence the shared_ptr
// instead of a plain KeyStroke.
std::shared_ptr<KeyStroke> makeStroke(const py::object& key) {
    return std::make_shared<KeyStroke>(KeyStroke::fromPython(toScriptObject(key)));
}

bool isModifierKey(const py::object& object) {
    return py::extract<KeyStroke::ModifierKey>(object).check();
}

// The key and the modifiers may come in either order. Two modifiers are swapped and then refused
// by fromPython, since neither is a key; two keys are refused by the second test here.
std::shared_ptr<KeyStroke> makeModifiedStroke(py::object key, py::object modifiers) {
    if (isModifierKey(key))
        std::swap(key, modifiers);
    if (!isModifierKey(modifiers))
        raiseBadArgument();
    const KeyStroke bare = KeyStroke::fromPython(toScriptObject(key));
    const KeyStroke given(py::extract<int>(modifiers)(), bare.naturalKey);
    // The bare stroke can bring modifiers of its own, and naming one of them again is an error.
    // With shift (2) in the bare stroke, ctrl (1) gives 2 | 1 = 3, which is ctrl_shift, but
    // ctrl_shift (3) is refused because 2 & 3 is not 0.
    if ((bare.modifierKeys & given.modifierKeys) != 0)
        raiseBadArgument();
    return std::make_shared<KeyStroke>(bare.modifierKeys | given.modifierKeys, bare.naturalKey);
}

/// `input` is a `KeyStroke` or an iterable of them.
KeySequence toKeySequence(const py::object& input) {
    if (const py::extract<const KeyStroke&> stroke(input); stroke.check())
        return {stroke()};
    // PyObject_GetIter returns a new reference, which the handle takes over. For an object that
    // cannot be iterated it returns null, and the handle then throws with Python's TypeError still
    // set.
    const py::object iterator(py::handle(PyObject_GetIter(input.ptr())));
    // An iterable without elements gives an empty sequence, so callers that need a stroke go
    // through toNonEmptyKeySequence.
    return KeySequence(py::stl_input_iterator<KeyStroke>(iterator), py::stl_input_iterator<KeyStroke>());
}

KeySequence toNonEmptyKeySequence(const py::object& input) {
    KeySequence sequence = toKeySequence(input);
    // Boost.Python turns std::invalid_argument into a ValueError for the script.
    if (sequence.empty())
        throw std::invalid_argument("the input sequence is empty.");
    return sequence;
}

py::object schemeCommand(const InputMappingScheme& scheme, const py::object& input) {
    return toObject(scheme.lookup(toNonEmptyKeySequence(input)).command);
}

// Unlike schemeCommand, this passes an empty sequence on to the scheme instead of refusing it
// here.
void schemeDefine(InputMappingScheme& scheme, const py::object& input, const py::object& command, bool /*force*/) {
    scheme.define(toKeySequence(input), toScriptObject(command));
}

py::object emptyFrozenSet(const InputMappingScheme&) {
    return py::object(py::handle(PyFrozenSet_New(nullptr)));
}

// Both parameters have defaults where the function is installed, so even a call without arguments
// reaches this error and not a TypeError about missing ones.
void inputTypedCharacter(const py::object&, int) {
    raiseError(PyExc_NotImplementedError, "This command is not callable.");
}

void defineKeys() {
    py::enum_<KeyStroke::NaturalKey> keys("NaturalKey");
    for (const KeyName& key : KEY_NAMES) {
        // A value goes by the name that it was given last.
        for (const char* name : {key.secondAlias, key.alias, key.name}) {
            // A key without an alias has null in its place, which is passed over.
            if (name != nullptr)
                keys.value(name, KeyStroke::NaturalKey{key.key});
        }
    }

    py::enum_<KeyStroke::ModifierKey> modifiers("ModifierKey");
    // The values are bit sets that follow from the order of the names: ctrl is 1, shift is 2 and
    // alt is 4, so shift_alt, the seventh name, gets 6. Moving a name would break the masks that
    // makeModifiedStroke combines.
    std::uint8_t set = 0;
    for (const char* name : {"none", "ctrl", "shift", "ctrl_shift", "alt", "ctrl_alt", "shift_alt", "ctrl_shift_alt"})
        modifiers.value(name, KeyStroke::ModifierKey{set++});
}

// clang-format off
void defineKeyStroke() {
    py::class_<KeyStroke>("KeyStroke", py::no_init)
        .def("__init__", py::make_constructor(makeStroke, py::default_call_policies(), arg("key")))
        .def("__init__", py::make_constructor(makeModifiedStroke, py::default_call_policies(),
                                              (arg("key"), arg("modifiers"))))
        .add_property("modifier_keys", +[](const KeyStroke& s) { return s.modifierKeys; })
        .add_property("natural_key", +[](const KeyStroke& s) { return s.naturalKey; })
        .def("format", +[](const py::object& input) { return ui::formatKeySequence(toNonEmptyKeySequence(input)); },
             arg("input"))
        .staticmethod("format");
}

void defineScheme() {
    using Self = py::back_reference<InputMappingScheme&>;
    // The two setters take a back_reference because InputState is given the Python object itself.
    // A plain reference to the scheme would offer no way back to that object.
    py::class_<InputMappingScheme, boost::noncopyable>("InputMappingScheme", py::init<tessaline::String>(arg("name")))
        .def("command", schemeCommand, arg("input"))
        .def("define", schemeDefine, (arg("input"), arg("command"), arg("force") = true))
        .def("get", +[] { return toObject(InputState::instance().mappingScheme()); })
        .staticmethod("get")
        .def("get_modal", +[] { return toObject(InputState::instance().modalMappingScheme()); })
        .staticmethod("get_modal")
        .def("set_as_mapping_scheme",
             +[](Self self) { InputState::instance().setMappingScheme(toScriptObject(self.source())); })
        .def("set_as_modal_mapping_scheme",
             +[](Self self) { InputState::instance().setModalMappingScheme(toScriptObject(self.source())); })
        // These names are reserved: none of them reads or changes the bindings.
        .def("all_definitions", +[](const InputMappingScheme&) { return py::dict(); })
        .def("bound_commands", emptyFrozenSet)
        .def("defined_input_sequences", emptyFrozenSet)
        .def("is_locally_defined", +[](const InputMappingScheme&, const py::object&) { return false; }, arg("input"))
        .def("reset", +[](const InputMappingScheme&) {})
        .def("undefine", +[](const InputMappingScheme&, const py::object&) {}, arg("input"));
}
// clang-format on

} // namespace

void installBindings() {
    {
        // Definitions go into the module of the living py::scope, and its end restores the scope
        // before it. The block therefore closes the bindings module before the command is put into
        // intrinsics.
        const py::scope scope(Interpreter::instance().module("bindings"));
        defineKeys();
        defineKeyStroke();
        defineScheme();
    }
    const py::scope scope(Interpreter::instance().module("intrinsics"));
    py::def("input_typed_character", inputTypedCharacter, (arg("ed") = py::object(), arg("n") = 1));
}

} // namespace korvo::ambient
