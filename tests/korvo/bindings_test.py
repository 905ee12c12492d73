"""Key strokes, input mapping schemes and the key dispatcher."""

import sys
import time
import weakref

import ambient
from ambient.bindings import InputMappingScheme, KeyStroke, ModifierKey, NaturalKey
from ambient.intrinsics import input_typed_character
from editor import *
from win32 import WM_CHAR, WM_KEYDOWN, Window, top_level_windows, user32

X, F, G = (KeyStroke(letter, ModifierKey.ctrl) for letter in "xfg")
CTRL = "(Ctrl|Control_L)"  # Wine takes its names from X.
WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, SB_VERT = 0x207, 0x208, 0x10, 1


class Strokes(EditorTest):
    def test_keys_and_modifiers(self):
        for arguments, expected in [
            (["a"], (65, 0)),
            (["A"], (65, 0)),
            (["!"], (NaturalKey.one, ModifierKey.shift)),
            (["!", ModifierKey.ctrl], (NaturalKey.one, ModifierKey.ctrl_shift)),
            ([ModifierKey.ctrl_alt, NaturalKey.bs], (8, 5)),
            (["\u3042"], (255, ModifierKey.ctrl_shift_alt)),
        ]:
            with self.subTest(arguments):
                stroke = KeyStroke(*arguments)
                self.assertEqual((stroke.natural_key, stroke.modifier_keys), expected)
        self.assertIs(KeyStroke(NaturalKey.f24).natural_key, NaturalKey.f24)

    def test_what_is_no_stroke(self):
        for arguments in [65], [""], ["ab"], ["\uffff"], ["\U0001f600"], ["a", 1], ["!", ModifierKey.shift]:
            self.assertRaises(TypeError, KeyStroke, *arguments)
        for arguments in ["a", ModifierKey(16)], ["a", ModifierKey(256)], ["a", ModifierKey(-1)], [NaturalKey(256)]:
            self.assertRaises(ValueError, KeyStroke, *arguments)

    def test_texts(self):
        home = KeyStroke(NaturalKey.home, ModifierKey.ctrl_shift_alt)
        self.assertRegex(KeyStroke.format(home), rf"^{CTRL}\+Shift\w*\+Alt\w*\+Home$")
        self.assertRegex(KeyStroke.format(iter([X, F])), rf"^{CTRL}\+X {CTRL}\+F$")
        self.assertEqual(KeyStroke.format(KeyStroke(NaturalKey.left_mouse_button)), "(unknown)")
        self.assertRaises(TypeError, KeyStroke.format, [X, "f"])
        self.assertRaises(ValueError, KeyStroke.format, [])


class SchemeTest(EditorTest):
    def setUp(self):
        super().setUp()
        self.scheme = InputMappingScheme("test")
        self.scheme.set_as_mapping_scheme()


class Schemes(SchemeTest):
    def commands(self):
        return [self.scheme.command(sequence) for sequence in (X, [X, F], [X, G], [X, G, F])]

    def test_defining_replacing_and_removing(self):
        for sequence, command, expected in [
            ([X, F], 1, [None, 1, None, None]),
            ([X, G, F], 2, [None, 1, None, 2]),
            ([X, F, G], 3, [None, 1, None, 2]),
            ([], 4, [None, 1, None, 2]),
            ([X, F], 5, [None, 5, None, 2]),
            ([X, F], None, [None, None, None, 2]),
            ([X, G], 6, [None, None, 6, None]),
            (X, 7, [7, None, None, None]),
            ([X, F], None, [7, None, None, None]),
            (X, None, [None, None, None, None]),
        ]:
            self.scheme.define(sequence, command, force=False)
            self.assertEqual(self.commands(), expected, command)
        self.assertRaises(TypeError, self.scheme.define, 42, 1)
        self.assertRaises(ValueError, self.scheme.command, [])
        self.assertRaises(ValueError, self.scheme.define, [F] * 200_000, 1)

    def test_a_dropped_command_is_released_and_may_change_the_scheme_as_it_goes(self):
        class Command:
            pass

        command = Command()
        weakref.finalize(command, self.scheme.define, X, "last will")
        self.scheme.define([X, G, F], command)
        del command
        self.scheme.define([X, G, F], None)
        self.assertEqual(self.scheme.command(X), "last will")

    def test_a_scheme_has_one_role(self):
        modal = InputMappingScheme("modal")
        modal.set_as_modal_mapping_scheme()
        self.assertRaises(TypeError, modal.set_as_mapping_scheme)
        self.assertRaises(TypeError, self.scheme.set_as_modal_mapping_scheme)
        self.assertEqual((InputMappingScheme.get(), InputMappingScheme.get_modal()), (self.scheme, modal))


class Dispatcher(SchemeTest):
    def test_a_prefix_waits_in_the_status_bar(self):
        calls = []
        self.scheme.define([X, F], lambda: calls.append(status_text()))
        press("ctrl+x", "shift")
        main_window().post(WM_KEYDOWN, NaturalKey.process)
        idle()
        self.assertEqual(status_text(), KeyStroke.format(X))
        press("ctrl+f", "ctrl+x", "ctrl+g", "ctrl+f")
        self.assertEqual((calls, status_text()), ([""], ""))

        self.scheme.define([X, F], None)
        press("ctrl+x")
        self.assertEqual(status_text(), "")

    def test_only_the_placeholder_lets_a_key_type(self):
        self.scheme.define(KeyStroke("a"), input_typed_character)
        self.scheme.define(KeyStroke("b"), lambda: None)
        self.scheme.define([X, KeyStroke("d")], input_typed_character)
        press("a", "b", "c", "shift+a", "ctrl+x", "a", "ctrl+x", "d")
        self.assertEqual(text_of(self.buffer), "ad")
        self.assertRaises(NotImplementedError, input_typed_character)

    def test_an_unbound_alt_key_reaches_the_menu_bar_unless_it_ends_a_sequence(self):
        opened = []
        popup = ambient.ui.PopupMenu(lambda *_: opened.append(True)).append(2, "&Item", None)
        ambient.ui.MenuBar.set_as_menu_bar(ambient.ui.MenuBar().append(1, "&File", None).set_child(1, popup))
        self.scheme.define([X, F], print)
        press("ctrl+x", "alt+f")
        self.assertEqual(opened, [])
        press("alt+f", "i")
        self.assertEqual(opened, [True])

    def test_a_failing_command_is_reported_and_the_next_key_starts_afresh(self):
        self.scheme.define([X, F], lambda: ambient.error("Not now."))
        self.scheme.define(G, lambda: 1 / 0)
        press("ctrl+x", "ctrl+f")
        self.assertEqual(answer_message_box(), "Not now.")
        press("ctrl+g")
        self.assertIn("ZeroDivisionError", answer_message_box())
        self.scheme.define(G, sys.exit)
        press("ctrl+g")
        self.assertIn("SystemExit", answer_message_box())
        self.assertTrue(main_window().visible)

    def test_a_command_may_drop_its_own_scheme_and_pane(self):
        def command():
            InputMappingScheme("other").set_as_mapping_scheme()
            ambient.active_window().close()

        ambient.active_window().split()
        self.scheme.define(X, command)
        del self.scheme, command
        press("ctrl+x")
        self.assertEqual(len(ambient.windows()), 1)


def auto_scrolling():
    return any(mark.visible for mark in top_level_windows("AutoScrollOriginMark"))


class AutoScroll(SchemeTest):
    """A click of the middle button scrolls towards the mouse until the next click or key."""

    def scroll_position(self):
        return user32.GetScrollPos(self.view, SB_VERT)

    def start(self):
        self.fill("\n".join(map(str, range(500))))
        self.view = Window(user32.GetFocus())
        left, top, _, _ = self.view.rect
        for message, keys in (WM_MBUTTONDOWN, MK_MBUTTON), (WM_MBUTTONUP, 0):
            self.view.send(message, keys, 20 << 16 | 40)
        user32.SetCursorPos(left + 40, top + 300)
        wait_for(lambda: self.scroll_position() > 10)

    def assert_ended(self):
        self.assertFalse(auto_scrolling())
        settled = self.scroll_position()
        time.sleep(0.3)
        idle()
        self.assertEqual(self.scroll_position(), settled)

    def test_a_key_that_reaches_the_view_ends_it_and_types_at_the_caret(self):
        self.start()
        self.view.send(WM_KEYDOWN, ord("X"))
        self.view.send(WM_CHAR, ord("x"))
        self.assert_ended()
        self.assertEqual((self.buffer.line(0), at(self.caret.end)), ("x0", (0, 1)))
        self.assertEqual(self.scroll_position(), 0)

    def test_a_key_ends_it_before_its_command_runs(self):
        seen = []
        self.scheme.define(KeyStroke("x"), input_typed_character)
        self.scheme.define(KeyStroke(NaturalKey.f5), lambda: seen.append(auto_scrolling()))
        for key, line in ("x", "x0"), ("f5", "0"):
            with self.subTest(key):
                self.start()
                press(key)
                self.assert_ended()
                self.assertEqual(self.buffer.line(0), line)
        self.assertEqual(seen, [False])
