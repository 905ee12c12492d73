"""Script menus and the script message box."""

import weakref

import ambient
from ambient.bindings import InputMappingScheme, KeyStroke
from ambient.ui import MenuBar, MessageBox, PopupMenu
from editor import *
from win32 import IDNO


class Command:
    def __init__(self, action=lambda: None):
        self.action = action

    def __call__(self):
        self.action()


def identifiers(menu):
    return [menu.identifier(position) for position in range(menu.number_of_items())]


class Building(EditorTest):
    def test_items(self):
        menu = PopupMenu().append(1, "One", None).append_separator().append(-5, "\u4e94", print, alternative=True)
        self.assertIs(menu.insert(-5, 2, "Two", None), menu)
        self.assertEqual((identifiers(menu), menu.find(2), menu.find(9)), ([1, 0, 2, -5], 2, -1))
        self.assertEqual([menu.caption(-5), menu.set_caption(1, "Uno").caption(1)], ["\u4e94", "Uno"])

        menu.check(1, True).enable(1, False).check(2, True).enable(2, False).enable(2, True).check(2, False)
        menu.set_alternative(2, True)
        for query, expected in ("checked", [1]), ("disabled", [1]), ("alternative", [2, -5]):
            self.assertEqual([i for i in (1, 2, -5) if getattr(menu, "is_" + query)(i)], expected)
        self.assertEqual((menu.is_separator(0), menu.is_separator(1)), (True, False))
        self.assertEqual([menu.set_default(i).default() for i in (-5, 1, 9)], [-5, 1, -32768])
        self.assertEqual(identifiers(menu.erase(2)), [1, 0, -5])
        self.assertEqual(identifiers(menu.clear()), [])

    def test_refusals(self):
        child = PopupMenu().append(3, "Inner", None)
        menu = PopupMenu().append(1, "Command", print).append(2, "Child", None).set_child(2, child)
        for error, method, *arguments in [
            (ValueError, menu.append, 4, "", None),
            (ValueError, menu.set_caption, 1, ""),
            (TypeError, menu.append, 4, "Four", "print"),
            (TypeError, menu.set_command, 2, print),
            (TypeError, menu.set_child, 1, PopupMenu()),
            (TypeError, menu.set_child, 2, child),
            (TypeError, menu.set_child, 2, MenuBar()),
            (TypeError, child.set_child, 3, menu),
            (TypeError, PopupMenu, 42),
            (TypeError, MenuBar.set_as_menu_bar, menu),
            (IndexError, menu.insert, 3, 4, "Four", None),
            (IndexError, menu.identifier, 2),
            (IndexError, menu.identifier, -1),
            (OSError, menu.caption, 9),
            (OSError, menu.erase, 9),
        ]:
            with self.subTest(method=method.__name__, arguments=arguments):
                self.assertRaises(error, method, *arguments)
        self.assertEqual((identifiers(menu), menu.child(1), menu.child(2)), ([1, 2], None, child))

    def test_dropped_commands_are_released(self):
        for drop in (
            lambda menu: menu.erase(2),
            lambda menu: menu.set_command(2, None),
            lambda menu: menu.child(1).clear(),
            lambda menu: menu.set_child(1, PopupMenu()),
            lambda menu: menu.erase(1),
        ):
            command = Command()
            menu = MenuBar().append(1, "Child", None).set_child(1, PopupMenu().append(2, "Item", command))
            command = weakref.ref(command)
            self.assertIsNotNone(command())
            drop(menu)
            self.assertIsNone(command())

    def test_a_child_outlives_its_parent_and_its_place(self):
        first, second = (PopupMenu().append(2, caption, None) for caption in "AB")
        MenuBar().append(1, "Child", None).set_child(1, first).set_child(1, second)
        self.assertEqual(first.caption(2) + second.caption(2), "AB")


class Using(EditorTest):
    def show(self, popup):
        self.scheme = InputMappingScheme("test")
        self.scheme.set_as_mapping_scheme()
        self.bar = MenuBar().append(7, "&File", None).set_child(7, popup)
        MenuBar.set_as_menu_bar(self.bar)

    def test_opening_calls_the_handlers_and_choosing_runs_the_command(self):
        log = []
        handler = lambda identifier, menu: log.append((identifier, menu))
        child = PopupMenu(handler).append(1, "&Run", lambda: log.append("run"))
        popup = PopupMenu(handler).append(1, "&Nothing", None).append(8, "&More", None).set_child(8, child)
        self.show(popup)
        press("alt+f", "m", "r")
        self.assertEqual(log, [(7, popup), (8, child), (8, child), "run"])
        self.assertIs(MenuBar.set_as_menu_bar(MenuBar()), self.bar)

    def test_captions_follow_the_bindings(self):
        command = Command()
        popup = PopupMenu().append(1, "&Open\tstale", command).append(-1, "Fixed\ttext", command)
        self.show(popup)
        chord = [KeyStroke("x"), KeyStroke("f")]
        single = KeyStroke("a")
        for keys, bound, text in [
            (chord, command, "\tX F"),
            (single, command, "\tA"),
            (single, None, "\tX F"),
            (chord, None, ""),
        ]:
            self.scheme.define(keys, bound)
            press("alt+f", "o")
            self.assertEqual((popup.caption(1), popup.caption(-1)), ("&Open" + text, "Fixed\ttext"))

    def test_scripts_that_run_during_the_refresh_cannot_break_it(self):
        class Meddler(Command):
            def __eq__(_, other):
                self.scheme.define(KeyStroke("a"), None)

        command = Command()
        popup = PopupMenu(lambda *_: ambient.error("Handler.")).append(1, "&Item", command).append(2, "Other", print)
        self.show(popup)
        self.scheme.define(KeyStroke("a"), command)
        self.scheme.define(KeyStroke("b"), Meddler())
        WM_INITMENUPOPUP = 0x117
        call = Call(main_window().send, WM_INITMENUPOPUP, user32.GetSubMenu(user32.GetMenu(main_window()), 0))
        self.assertEqual(answer_message_box(), "Handler.")
        self.assertIn("being searched", answer_message_box())
        call.result()
        self.assertEqual(popup.caption(1), "&Item\tA")

    def test_a_command_may_destroy_its_own_menu(self):
        self.show(PopupMenu().append(1, "&Item", Command(lambda: self.bar.clear())))
        press("alt+f", "i")
        self.assertEqual(self.bar.number_of_items(), 0)


class MessageBoxes(EditorTest):
    def test_it_shows_what_is_asked_and_answers_the_button(self):
        call = Call(MessageBox.show, "Plain \u3042")
        self.assertEqual(answer_message_box(), "Plain \u3042")
        self.assertIs(call.result(), MessageBox.Result.ok)

        buttons, default = MessageBox.Buttons.yes_no_cancel, MessageBox.DefaultButton.button2
        call = Call(MessageBox.show, "Save?", "Question", buttons, MessageBox.Icon.question, default_button=default)
        box = wait_for_dialog("Question")
        self.assertEqual((user32.GetFocus(), main_window().enabled), (box.item(IDNO), False))
        press("escape")
        self.assertIs(call.result(), MessageBox.Result.cancel)

    def test_flags_must_be_of_their_own_enumeration(self):
        self.assertRaises(TypeError, MessageBox.show, "Text", buttons=MessageBox.Icon.error)
        self.assertRaises(TypeError, MessageBox.show, "Text", icon=0x10)
