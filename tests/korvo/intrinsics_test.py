"""The editor commands of ambient.intrinsics: that each name reaches its command, with its arguments."""

import ambient
from ambient import intrinsics
from editor import *

TEXT = "one two\n  three (four) five  \nsix seven\neight"


class Intrinsics(EditorTest):
    def start_at(self, position, text=TEXT):
        self.fill(text)
        self.caret.select(region(position, position))

    def selection(self):
        selected = self.caret.selected_region
        return at(selected.first), at(selected.second)

    def test_motions(self):
        destinations = {
            "backward_character left_character": (1, 3),
            "forward_character right_character": (1, 5),
            "backward_word left_word": (1, 2),
            "forward_word_end right_word_end": (1, 7),
            "backward_word_end left_word_end": (0, 7),
            "forward_word right_word": (1, 8),
            "backward_line backward_visual_line backward_page": (0, 4),
            "forward_line forward_visual_line": (2, 4),
            "forward_page": (3, 4),
            "beginning_of_buffer backward_bookmark": (0, 0),
            "forward_bookmark": (3, 0),
            "end_of_buffer": (3, 5),
            "beginning_of_line beginning_of_visual_line": (1, 0),
            "end_of_line end_of_visual_line": (1, 21),
            "first_printable_character_of_line first_printable_character_of_visual_line": (1, 2),
            "contextual_beginning_of_line contextual_beginning_of_visual_line": (1, 2),
            "last_printable_character_of_line last_printable_character_of_visual_line": (1, 19),
            "contextual_end_of_line contextual_end_of_visual_line": (1, 19),
        }
        self.fill(TEXT)
        for line in 0, 3:
            self.buffer.bookmarker.mark(line)
        for names, destination in destinations.items():
            for name in names.split():
                with self.subTest(name):
                    self.caret.select(region((1, 4), (1, 4)))
                    self.assertIsNone(getattr(intrinsics, name)(extend_selection=True))
                    self.assertEqual(self.selection(), ((1, 4), destination))

    def test_edits(self):
        for name, keywords, expected in [
            ("delete_backward_character", dict(n=2), "ab\nCEf\ngh ij"),
            ("delete_forward_character", dict(n=2), "ab\nCd \ngh ij"),
            ("delete_backward_word", {}, "ab\nEf\ngh ij"),
            ("delete_forward_word", {}, "ab\nCd gh ij"),
            ("newline", dict(n=2), "ab\nCd \n\nEf\ngh ij"),
            ("insert_previous_line", {}, "ab\n\nCd Ef\ngh ij"),
            ("insert_string", dict(string="\U0001f600-", n=2), "ab\nCd \U0001f600-\U0001f600-Ef\ngh ij"),
            ("input_character", dict(character=65), "ab\nCd AEf\ngh ij"),
            ("input_character_from_next_line", {}, "ab\nCd iEf\ngh ij"),
            ("convert_character_to_code_point", {}, "ab\nCd20Ef\ngh ij"),
        ]:
            with self.subTest(name):
                self.start_at((1, 3), "ab\nCd Ef\ngh ij")
                self.assertIs(getattr(intrinsics, name)(**keywords), True)
                self.assertEqual(text_of(self.buffer), expected)

    def test_transpositions_need_their_editor(self):
        for name, expected in ("characters", "ab\nc def"), ("words", "ab\nef cd"), ("lines", "cd ef\nab"):
            transpose = getattr(intrinsics, "transpose_" + name)
            self.start_at((1, 2), "ab\ncd ef")
            self.assertRaises(TypeError, transpose)
            self.assertRaises(TypeError, transpose, ed=None)
            transpose(None)
            self.assertEqual(text_of(self.buffer), expected)

    def test_undo_and_redo_take_a_count(self):
        for word in "abc":
            intrinsics.insert_string(None, word)
            self.buffer.insert_undo_boundary()
        intrinsics.undo(n=3)
        intrinsics.redo(n=2)
        self.assertEqual(text_of(self.buffer), "ab")

    def test_paste_prefers_the_kill_ring(self):
        self.fill("ab")
        for column, use_kill_ring in (0, True), (1, False):
            self.caret.select(region((0, column), (0, column + 1)))
            self.caret.copy_selection(use_kill_ring)
        intrinsics.end_of_line()
        intrinsics.paste()
        intrinsics.end_of_line()
        intrinsics.paste(use_killring=False)
        self.assertEqual(text_of(self.buffer), "abab")

    def test_searching_again_and_marking(self):
        self.fill("a\na\nb\na\na")
        intrinsics.search("a", ambient.Direction.forward)
        self.assertTrue(intrinsics.find_next(n=3) and intrinsics.find_previous())
        self.assertEqual(self.selection(), ((3, 0), (3, 1)))
        self.caret.select(region((3, 1), (1, 0)))
        self.assertEqual(intrinsics.bookmark_match_lines(only_selection=True), 2)
        intrinsics.beginning_of_buffer()
        self.assertEqual(intrinsics.bookmark_match_lines(), 4)

    def test_a_rectangle_begins_only_from_an_empty_selection(self):
        self.fill(TEXT)
        intrinsics.select_all()
        intrinsics.try_to_begin_rectangle_selection()
        self.assertFalse(self.caret.is_selection_rectangle())
        intrinsics.cancel()
        intrinsics.try_to_begin_rectangle_selection()
        intrinsics.backward_visual_line(None, True, 1)
        self.assertTrue(self.caret.is_selection_rectangle())

    def test_the_editor_argument(self):
        other = ambient.buffers().add_new()
        ambient.active_window().select(other)
        intrinsics.insert_string(self.editor, "given")
        intrinsics.insert_string(string="active")
        self.assertEqual((text_of(self.buffer), text_of(other)), ("given", "active"))
        self.assertRaises(TypeError, intrinsics.newline, other)
        self.assertRaises(TypeError, intrinsics.insert_string)
        self.assertRaises(ValueError, intrinsics.input_character, None, 0xD800)
        self.buffer.close()
        self.assertRaises(RuntimeError, intrinsics.newline, self.editor)
