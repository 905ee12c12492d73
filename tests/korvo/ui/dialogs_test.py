"""The about, encodings, new-with-format, unsaved-buffers and go-to-line dialogs."""

import os
import sys

import ambient
from ambient import Newline
from controls import List, click, is_checked, notify
from editor import *
from win32 import *

LB_SETSEL, LBN_DBLCLK = 0x185, 2
JAPANESE = 0x411


def set_setting(section, key, value):
    kernel32.WritePrivateProfileStringW(section, key, value, os.path.splitext(sys.executable)[0] + ".ini")


class About(EditorTest):
    def test_tab_reaches_both_links_and_escape_closes(self):
        call = Call(ambient.ui.about_dialog)
        wait_for_dialog("About Korvo")
        stops = []
        for _ in range(3):
            press("tab")
            stops.append(Window(user32.GetFocus()).text)
        self.assertEqual(stops, ["https://korvo.example.org/", "https://korvo.example.org/project/", "OK"])
        press("escape")
        self.assertIsNone(call.result())

    def test_a_message_box_over_it_leaves_the_main_window_disabled(self):
        call = Call(ambient.ui.about_dialog)
        dialog = wait_for_dialog("About Korvo")
        box = Call(ambient.ui.MessageBox.show, "Over the dialog")
        self.assertEqual(answer_message_box(), "Over the dialog")
        box.result()
        self.assertEqual((dialog.visible, dialog.enabled, main_window().enabled), (True, True, False))
        close_dialog(dialog)
        self.assertIsNone(call.result())
        self.assertTrue(main_window().enabled)

    def test_its_picture_is_freed(self):
        STM_GETIMAGE, PICTURE = 0x173, 1801
        call = Call(ambient.ui.about_dialog)
        dialog = wait_for_dialog("About Korvo")
        picture = dialog.item(PICTURE).send(STM_GETIMAGE)
        self.assertTrue(gdi32.GetObjectType(picture))
        close_dialog(dialog)
        call.result()
        self.assertFalse(gdi32.GetObjectType(picture))


class Languages(EditorTest):
    def test_the_japanese_templates_are_legible(self):
        self.addCleanup(kernel32.SetThreadLocale, kernel32.GetThreadLocale())
        self.addCleanup(kernel32.SetThreadUILanguage, kernel32.GetThreadUILanguage() & 0xFFFF)
        kernel32.SetThreadLocale(JAPANESE)
        kernel32.SetThreadUILanguage(JAPANESE)
        Call(ambient.buffers().add_new_dialog)
        dialog = wait_for_dialog("形式を指定して新規作成")
        self.assertEqual(dialog.item(IDCANCEL).text, "キャンセル")
        close_dialog(dialog, IDCANCEL)


class Encodings(EditorTest):
    def open(self, current, with_detectors=False):
        self.call = Call(ambient.ui.encodings_dialog, current, with_detectors)
        return List(wait_for_dialog("Select Encoding").item(1901))

    def test_ok_answers_the_canonical_name_and_escape_the_given_one(self):
        for given, key, answer in [("utf8", "enter", "UTF-8"), ("latin1", "enter", "ISO-8859-1"), ("x", "escape", "x")]:
            with self.subTest(given):
                self.assertNotIn("JISAutoDetect", self.open(given).entries)
                press(key)
                self.assertEqual(self.call.result(), answer)

    def test_a_double_click_picks_a_detector(self):
        names = self.open("no such encoding", True)
        self.assertEqual(names.selected, names.entries[0])
        names.choose("JISAutoDetect")
        notify(names.control, LBN_DBLCLK)
        self.assertEqual(self.call.result(), "JISAutoDetect")


class NewWithFormat(EditorTest):
    def open(self):
        self.call = Call(ambient.buffers().add_new_dialog)
        self.dialog = wait_for_dialog("New with Format")
        return List(self.dialog.item(1101)), List(self.dialog.item(1102))

    def test_the_newlines_follow_the_encoding(self):
        encodings, newlines = self.open()
        self.assertIn("UTF-8", encodings.selected)
        self.assertEqual((len(newlines.entries), newlines.selected), (6, "CR+LF (Windows)"))
        newlines.choose("LS")
        encodings.choose("Shift_JIS")
        self.assertEqual((len(newlines.entries), newlines.selected), (3, "CR+LF (Windows)"))
        newlines.choose("Unix")
        encodings.choose("UTF-5")
        self.assertEqual((len(newlines.entries), newlines.selected), (6, "LF (Unix)"))
        close_dialog(self.dialog)
        self.assertEqual((self.call.result().encoding, self.call.result().newline), ("UTF-5", Newline.line_feed))

    def test_cancel_adds_no_buffer(self):
        self.open()
        close_dialog(self.dialog, IDCANCEL)
        self.assertEqual((self.call.result(), len(ambient.buffers())), (None, 1))

    def test_a_default_newline_that_is_not_offered_gives_the_first(self):
        self.addCleanup(set_setting, "File", None, None)
        set_setting("File", "defaultEncoding", "euc-kr")
        for setting, newline in [("1", Newline.carriage_return), ("4", Newline.cr_lf), ("99", Newline.cr_lf)]:
            with self.subTest(setting):
                set_setting("File", "defaultNewline", setting)
                self.open()
                close_dialog(self.dialog)
                self.assertEqual((self.call.result().encoding, self.call.result().newline), ("EUC-KR", newline))


class UnsavedBuffers(EditorTest):
    def setUp(self):
        super().setUp()
        self.b = self.edit(self.buffer, "b.txt", b"\xff\xfeb\0", "UTF-16LE")
        self.a = self.edit(ambient.buffers().add_new(), "a.txt", b"a", "UTF-8")

    def edit(self, buffer, name, content, encoding):
        buffer.bind_file(self.make_file(name, content))
        buffer.revert_to_file(encoding)
        buffer.insert(ambient.Position(0, 0), "+")
        return buffer

    def open(self, *arguments):
        self.call = Call(ambient.buffers().save_some_dialog, *arguments)
        self.dialog = wait_for_dialog("Unsaved Buffers")
        return List(self.dialog.item(1904))

    def finish(self, button=IDOK):
        close_dialog(self.dialog, button)
        return self.call.result(), [buffer.name for buffer in (self.a, self.b) if not buffer.is_modified()]

    def test_all_are_saved_with_the_byte_order_marks_that_they_had(self):
        self.open()
        self.assertEqual(self.finish(), (True, ["a.txt", "b.txt"]))
        self.assertEqual(self.read_file(self.a.location), b"+a")
        self.assertEqual(self.read_file(self.b.location), b"\xff\xfe+\0b\0")

    def test_only_selected_entries_are_saved_although_the_list_is_sorted(self):
        names = self.open()
        self.assertEqual(names.entries, ["a.txt", "b.txt"])
        press("alt+c")
        names.control.send(LB_SETSEL, True, 0)
        self.assertEqual(self.finish(), (True, ["a.txt"]))

    def test_the_argument_limits_the_list(self):
        self.assertEqual(self.open((self.b,)).entries, ["b.txt"])
        press("alt+c", "alt+a")
        self.assertEqual(self.finish(), (True, ["b.txt"]))
        self.assertRaises(TypeError, ambient.buffers().save_some_dialog, (None,))

    def test_it_never_reports_success_with_text_unsaved(self):
        self.open()
        self.assertEqual(self.finish(IDCANCEL), (False, []))

        class Refuser:
            def query_about_unexpected_time_stamp(self, buffer, context):
                return False

        ambient.buffers().unexpected_file_time_stamp_director = Refuser()
        os.utime(self.a.location, (0, os.path.getmtime(self.a.location) + 60))
        self.open()
        self.assertEqual(self.finish(), (False, ["b.txt"]))

        untitled = ambient.buffers().add_new()
        untitled.insert(ambient.Position(0, 0), "text")
        self.open((untitled,))
        self.assertRaisesRegex(RuntimeError, "no file name", self.finish)


class GoToLine(EditorTest):
    def setUp(self):
        super().setUp()
        self.fill("line\n" * 2000)
        self.addCleanup(set_setting, "Search", None, None)

    def open(self):
        ambient.ui.goto_line_dialog()
        return wait_for_dialog("Go to Line")

    def test_keys_go_to_the_dialog_and_not_to_the_text(self):
        scheme = ambient.bindings.InputMappingScheme("test")
        self.addCleanup(ambient.bindings.InputMappingScheme("empty").set_as_mapping_scheme)
        scheme.define(ambient.bindings.KeyStroke(ambient.bindings.NaturalKey.back_space), ambient.intrinsics.newline)
        scheme.set_as_mapping_scheme()
        self.caret.select(region((1233, 2), (1233, 2)))
        self.assertEqual(self.open().item(1603).text, "1234")
        press("1", "2", "9", "backspace", "enter")
        self.assertEqual((at(self.caret.selected_region.second), self.buffer.number_of_lines), ((11, 0), 2001))
        self.assertEqual(Window(user32.GetFocus()).class_name, "tessaline:text-viewer")

    def test_a_line_outside_the_range_is_brought_into_it(self):
        self.buffer.narrow_to_region(region((100, 2), (200, 4)))
        for number, position in [("9" * 30, (200, 0)), ("0", (100, 2)), ("202", (200, 0)), ("150", (149, 0))]:
            with self.subTest(number):
                dialog = self.open()
                self.assertEqual(dialog.item(1801).text, "Line &Number (101-201):")
                dialog.item(1603).text = number
                close_dialog(dialog)
                self.assertEqual(at(self.caret.selected_region.second), position)

    def test_extending_keeps_the_anchor_and_is_remembered(self):
        dialog = self.open()
        dialog.item(1603).text = "3"
        click(dialog.item(1204))
        close_dialog(dialog)
        self.assertEqual((at(self.caret.anchor), at(self.caret.selected_region.second)), ((0, 0), (2, 0)))
        self.assertTrue(is_checked(self.open().item(1204)))
        press("escape")

    def test_opening_it_twice_brings_the_open_one_forward(self):
        dialog = self.open()
        user32.SetActiveWindow(main_window())
        self.open()
        self.assertEqual([w for w in top_level_windows(DIALOG_CLASS) if w.text == "Go to Line"], [dialog])
        self.assertEqual(user32.GetFocus(), dialog.item(1603))
        press("escape")
