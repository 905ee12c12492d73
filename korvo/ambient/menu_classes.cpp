// The script classes _Menu, PopupMenu and MenuBar of ambient.ui.
#include "korvo/ambient/installers.hpp"

#include "korvo/ambient/interpreter.hpp"
#include "korvo/ambient/menu.hpp"

namespace korvo::ambient {
namespace {

using py::arg;
using tessaline::String;
using ui::Menu;
using ui::MenuBar;
using ui::PopupMenu;
using Identifier = Menu::Identifier;

void menuAppend(Menu& menu, Identifier identifier, const String& caption, const py::object& command, bool alternative) {
    menu.append(identifier, caption, toScriptObject(command), alternative);
}

void menuInsert(Menu& menu, Identifier at, Identifier identifier, const String& caption, const py::object& command,
                bool alternative) {
    menu.insert(at, identifier, caption, toScriptObject(command), alternative);
}

std::shared_ptr<PopupMenu> makePopupMenu(const py::object& popupHandler) {
    return std::make_shared<PopupMenu>(toScriptObject(popupHandler));
}

} // namespace

// clang-format off
void installMenus() {
    const py::scope scope(Interpreter::instance().module("ui"));
    // Whatever changes a menu answers the very object that owns it, so a chain of calls keeps the menu alive.
    const py::return_self<> self;
    const arg id("identifier");
    const auto alternative = arg("alternative") = false;

    py::class_<Menu, boost::noncopyable>("_Menu", py::no_init)
        .def("append", menuAppend, (id, arg("caption"), arg("command"), alternative), self)
        .def("append_separator", &Menu::appendSeparator, self)
        .def("caption", &Menu::caption, id)
        .def("check", +[](Menu& m, Identifier i, bool set) { m.setState(i, MFS_CHECKED, set); }, self)
        .def("child", +[](Menu& m, Identifier i) { return toObject(m.child(i)); }, id)
        .def("clear", &Menu::clear, self)
        .def("default", &Menu::defaultItem)
        .def("enable", +[](Menu& m, Identifier i, bool set) { m.setState(i, MFS_DISABLED, !set); }, self)
        .def("erase", &Menu::erase, id, self)
        .def("find", &Menu::find, id)
        .def("has_child", +[](Menu& m, Identifier i) { return !!m.child(i); }, id)
        .def("identifier", &Menu::identifier, arg("position"))
        .def("insert", menuInsert, (arg("at"), id, arg("caption"), arg("command"), alternative), self)
        .def("is_alternative", +[](Menu& m, Identifier i) { return m.hasType(i, MFT_RADIOCHECK); }, id)
        .def("is_checked", +[](Menu& m, Identifier i) { return m.hasState(i, MFS_CHECKED); }, id)
        .def("is_disabled", +[](Menu& m, Identifier i) { return m.hasState(i, MFS_DISABLED); }, id)
        .def("is_separator", +[](Menu& m, Identifier i) { return m.hasType(i, MFT_SEPARATOR); }, id)
        .def("number_of_items", &Menu::numberOfItems)
        .def("set_alternative", +[](Menu& m, Identifier i, bool set) { m.setType(i, MFT_RADIOCHECK, set); }, self)
        .def("set_caption", &Menu::setCaption, (id, arg("caption")), self)
        .def("set_child", +[](Menu& m, Identifier i, const py::object& o) { m.setChild(i, toScriptObject(o)); },
             (id, arg("child")), self)
        .def("set_command", +[](Menu& m, Identifier i, const py::object& o) { m.setCommand(i, toScriptObject(o)); },
             (id, arg("command")), self)
        .def("set_default", &Menu::setDefault, id, self);

    py::class_<PopupMenu, py::bases<Menu>, boost::noncopyable>("PopupMenu", py::no_init)
        .def("__init__",
             py::make_constructor(makePopupMenu, py::default_call_policies(), arg("popup_handler") = py::object()));

    py::class_<MenuBar, py::bases<Menu>, boost::noncopyable>("MenuBar")
        .def("set_as_menu_bar", +[](const py::object& o) { return toObject(MenuBar::setAsMenuBar(toScriptObject(o))); },
             arg("menubar"))
        .staticmethod("set_as_menu_bar");
}
// clang-format on

} // namespace korvo::ambient
