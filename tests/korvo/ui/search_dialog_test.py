"""The find-and-replace dialog, its query menu and its script commands."""

import os

import ambient
from ambient import Direction, intrinsics
from ambient.ui import SearchDialog
from controls import List, click, is_checked
from editor import *
from win32 import *

FORWARD, BACKWARD, MARK_ALL, REPLACE, REPLACE_ALL = range(1508, 1513)
IGNORE_CASE, CLOSE_AUTOMATICALLY, ONLY_SELECTION, WHOLE_FILE = 1201, 1203, 1301, 1302
NOT_FOUND = "Specified string was not found."
SB_VERT = 1


def query_menu():
    return next((menu for menu in top_level_windows("#32768") if menu.visible), None)


def answer(*keys):
    for key in keys:
        wait_for(query_menu)
        press(key)


class Search(EditorTest):
    def setUp(self):
        super().setUp()
        SearchDialog.show(True)
        self.addCleanup(SearchDialog.show, False)
        self.dialog = wait_for_dialog("Search and Replace")
        self.patterns, self.replacements = List(self.dialog.item(1103)), List(self.dialog.item(1104))
        self.types, self.whole_matches = List(self.dialog.item(1108)), List(self.dialog.item(1109))
        self.types.choose("Literal")
        self.whole_matches.choose("None")
        for box in IGNORE_CASE, CLOSE_AUTOMATICALLY:
            user32.CheckDlgButton(self.dialog, box, False)

    def click(self, button):
        click(self.dialog.item(button))

    def enter(self, pattern, replacement=""):
        """Leaves the searcher with another pattern than the dialog's."""
        intrinsics.search("stale", Direction.forward, n=0)
        self.patterns.enter(pattern)
        self.replacements.enter(replacement)

    def select(self, first, second):
        """Selects in the text, and comes back to the dialog."""
        user32.SetActiveWindow(main_window())
        self.caret.select(region(first, second))
        SearchDialog.show(True)

    def selection(self):
        return at(self.caret.anchor), at(self.caret.selected_region.second)

    def enabled_buttons(self):
        return [button for button in range(FORWARD, REPLACE_ALL + 1) if self.dialog.item(button).enabled]

    def assert_balanced(self):
        """A frozen view would not scroll to its caret."""
        self.assertFalse(self.buffer.is_compound_changing())
        ambient.buffers().unexpected_file_time_stamp_director = None
        self.buffer.read_only = False
        end = self.buffer.insert(ambient.Position(0, 0), "\n" * 500)
        self.caret.select(ambient.Region(end))
        view = next(view for view in main_window().descendants("tessaline:text-viewer") if view.visible)
        self.assertGreater(user32.GetScrollPos(view, SB_VERT), 400)

    def test_finding_with_the_keyboard(self):
        self.fill("ab AB abc ab")
        self.patterns.enter("to be typed over")
        SearchDialog.show(True)
        press("a", "b", "enter", "enter")
        self.assertEqual(self.selection(), ((0, 6), (0, 8)))
        press("alt+c", "alt+b")
        self.assertEqual(self.selection(), ((0, 3), (0, 5)))
        self.whole_matches.choose("Word")
        press("alt+f")
        self.assertEqual(self.selection(), ((0, 10), (0, 12)))
        self.assertEqual((self.patterns.entries[0], self.patterns.entries.count("ab")), ("ab", 1))
        press("alt+n", "enter")
        self.assertEqual(answer_message_box(), NOT_FOUND)
        press("escape")
        self.assertFalse(SearchDialog.is_visible())
        self.assertEqual(Window(user32.GetFocus()).class_name, "tessaline:text-viewer")

    def test_the_search_command(self):
        self.fill("x1 x2 x3")
        self.types.choose("Regular")
        self.assertTrue(intrinsics.search(r"x\d", Direction.forward, n=2))
        self.assertEqual(self.selection(), ((0, 3), (0, 5)))
        for pattern in "y", "(", "":
            self.assertFalse(intrinsics.search(pattern, Direction.forward))

    def test_an_incremental_search_leaves_no_pattern_behind_for_the_dialog(self):
        self.fill("a b a")
        intrinsics.search("a", Direction.forward)
        SearchDialog.show(False)
        intrinsics.incremental_search(Direction.forward)
        press("b")
        self.assertEqual(status_text(), "Incremental search : b")
        intrinsics.cancel()
        intrinsics.search("a", Direction.forward)
        self.assertEqual(self.selection(), ((0, 4), (0, 5)))

    def test_showing_takes_a_selection_on_one_line(self):
        self.fill("one two\nthree")
        for selection in ((0, 7), (0, 4)), ((0, 0), (1, 2)):
            SearchDialog.show()
            self.assertFalse(SearchDialog.is_visible())
            self.caret.select(region(*selection))
            SearchDialog.show()
            self.assertEqual(self.patterns.control.text, "two")

    def test_the_buttons_follow_the_pattern_the_scope_and_the_buffer(self):
        self.fill("text")
        self.patterns.enter("")
        self.assertEqual(self.enabled_buttons(), [])
        self.patterns.enter("t")
        self.assertEqual(self.enabled_buttons(), [FORWARD, BACKWARD, MARK_ALL, REPLACE, REPLACE_ALL])
        self.select((0, 0), (0, 2))
        self.click(ONLY_SELECTION)
        self.assertEqual(self.enabled_buttons(), [MARK_ALL, REPLACE_ALL])
        self.buffer.read_only = True
        self.select((0, 0), (0, 0))
        self.assertTrue(is_checked(self.dialog.item(WHOLE_FILE)))
        self.assertEqual(self.enabled_buttons(), [FORWARD, BACKWARD, MARK_ALL])

    def test_mark_all(self):
        self.fill("a\nstale\nxb\nb\nb")
        self.enter("b")
        self.select((3, 0), (3, 1))
        for scope, lines in [(ONLY_SELECTION, [3]), (WHOLE_FILE, [2, 3, 4])]:
            self.click(scope)
            self.click(MARK_ALL)
            self.assertEqual([line for line in range(5) if self.buffer.bookmarker.is_marked(line)], lines)

    def test_replace_all_is_one_step_of_undo(self):
        self.fill("a1 stale a2")
        self.types.choose("Regular")
        self.enter(r"a(\d)", "<$1>")
        self.click(REPLACE_ALL)
        self.assertEqual(answer_message_box(), "Replaced 2 string(s).")
        self.assertEqual(text_of(self.buffer), "<1> stale <2>")
        self.assertEqual((user32.GetActiveWindow(), self.replacements.entries[0]), (self.dialog, "<$1>"))
        self.buffer.undo()
        self.assertEqual(text_of(self.buffer), "a1 stale a2")
        self.assert_balanced()

    def test_replace_all_in_the_selection_and_closing_automatically(self):
        self.fill("b b b")
        self.enter("b", "cc")
        self.select((0, 2), (0, 4))
        for button in ONLY_SELECTION, CLOSE_AUTOMATICALLY, REPLACE_ALL:
            self.click(button)
        answer_message_box()
        self.assertEqual((text_of(self.buffer), SearchDialog.is_visible()), ("b cc b", False))

    def test_replacing_with_questions(self):
        cases = [
            (["y", "n", "y", "n"], "c b c b", 2),
            (["y", "u", "n", "shift+1"], "b c c c", 3),
            (["."], "c b b b", 1),
            (["n", "escape"], "b b b b", 0),
        ]
        for keys, text, count in cases:
            with self.subTest(keys):
                self.fill("b b b b")
                self.enter("b", "c")
                self.click(REPLACE)
                answer(*keys)
                self.assertEqual(answer_message_box(), f"Replaced {count} string(s).")
                self.assertEqual((text_of(self.buffer), self.patterns.control.text), (text, "b"))
                self.assert_balanced()

    def test_the_question_stands_beneath_a_match_that_was_out_of_sight(self):
        self.fill("\n" * 300 + "b" + "\n" * 300)
        self.enter("b", "c")
        call = Call(intrinsics.query_replace)
        menu = wait_for(query_menu)
        view = next(view for view in main_window().descendants("tessaline:text-viewer") if view.visible)
        self.assertGreater(user32.GetScrollPos(view, SB_VERT), 250)
        self.assertGreater(menu.rect[1], view.rect[1])
        answer("y")
        answer_message_box()
        self.assertEqual(call.result(), 1)

    def test_errors_are_explained_and_leave_the_view_usable(self):
        self.types.choose("Regular")
        cases = [("zzz", NOT_FOUND), ("b(", r"Reason:\tMismatched .*\s+Position:\t2"), ("(b*)*\\1[cd]", "too complex")]
        for pattern, message in cases:
            for button in FORWARD, REPLACE, REPLACE_ALL:
                with self.subTest(pattern, button=button):
                    self.fill("b" * 200)
                    self.enter(pattern)
                    self.click(button)
                    self.assertRegex(answer_message_box(), message)
                    self.assertEqual((dialogs(), user32.GetActiveWindow()), ([self.dialog], self.dialog))
                    self.assert_balanced()

    def test_a_refused_change_leaves_the_view_usable(self):
        class Refuser:
            def query_about_unexpected_time_stamp(self, buffer, context):
                return False

        SearchDialog.show(False)
        self.buffer.bind_file(self.make_file("a.txt", b"b"))
        self.buffer.revert_to_file()
        ambient.buffers().unexpected_file_time_stamp_director = Refuser()
        os.utime(self.buffer.location, (0, os.path.getmtime(self.buffer.location) + 60))
        self.enter("b", "c")
        self.assertEqual(intrinsics.replace_string(), -1)
        self.buffer.read_only = True
        self.assertRaises(RuntimeError, intrinsics.replace_string)
        self.assertRaises(RuntimeError, intrinsics.query_replace)
        self.assertEqual(text_of(self.buffer), "b")
        self.assert_balanced()
