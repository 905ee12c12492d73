"""The open and save dialogs."""

import os

import ambient
from ambient import Newline
from controls import List, click
from editor import *
from win32 import *

FILE_NAME_BOXES, READ_ONLY_BOX, FILE_TYPE_LIST = (1148, 1152), 1040, 1136


class FileDialogTest(EditorTest):
    def show(self, function, *arguments, **keywords):
        self.call = Call(function, *arguments, **keywords)
        (self.dialog,) = wait_for(dialogs)
        (extension,) = self.dialog.descendants(DIALOG_CLASS)
        self.encodings, self.newlines = List(extension.item(1101)), List(extension.item(1102))

    def enter(self, names):
        next(box for box in map(self.dialog.item, FILE_NAME_BOXES) if box).text = names
        self.dialog.post(WM_COMMAND, IDOK)

    def confirm(self, names):
        self.enter(names)
        return self.call.result()

    def cancel(self):
        close_dialog(self.dialog, IDCANCEL)
        return self.call.result()


class Opening(FileDialogTest):
    def test_it_starts_in_the_folder_of_the_active_buffer(self):
        self.buffer.bind_file(self.make_file("bound.txt", b""))
        path = self.make_file("日本語.txt", b"")
        self.show(ambient.ui.open_file_dialog, filters=(("Text", "*.txt"), ("All", "*.*")))
        self.assertEqual(List(self.dialog.item(FILE_TYPE_LIST)).entries, ["Text", "All"])
        self.assertEqual(self.confirm("日本語.txt"), [dict(filename=path, encoding="UTF-8", read_only=False)])

    def test_many_files_with_a_detector_and_read_only(self):
        names = [f"{n} {'long ' * 10}.txt" for n in range(8)]
        paths = [self.make_file(name, b"") for name in names]
        self.show(ambient.ui.open_file_dialog, self.folder)
        self.encodings.choose("JISAutoDetect")
        click(self.dialog.item(READ_ONLY_BOX))
        self.assertEqual(
            self.confirm(" ".join(f'"{name}"' for name in names)),
            [dict(filename=path, encoding="JISAutoDetect", read_only=True) for path in paths],
        )

    def test_it_stays_open_without_an_encoding(self):
        self.show(ambient.ui.open_file_dialog)
        self.encodings.choose(None)
        self.enter(self.make_file("a.txt", b""))
        self.assertEqual(answer_message_box(), "The encoding is not supported.")
        self.assertEqual(dialogs(), [self.dialog])
        self.assertEqual((self.dialog.enabled, main_window().enabled), (True, False))
        self.assertEqual(self.cancel(), [])

    def test_a_long_path_overruns_nothing(self):
        folder = os.path.join("\\\\?\\" + self.folder, *["f" * 100] * 6)
        os.makedirs(folder)
        self.buffer.bind_file(self.make_file(os.path.join(folder, "a.txt"), b""))
        self.show(ambient.ui.open_file_dialog)
        self.assertEqual(self.cancel(), [])
        self.show(ambient.ui.save_file_dialog, self.buffer.location, "UTF-8", Newline.raw_value)
        self.assertIsNone(self.cancel())

    def test_faulty_filters_raise(self):
        for filters, error in [((1,), TypeError), ((("Text",),), IndexError), ((("Text", 1),), TypeError)]:
            self.assertRaises(error, ambient.ui.open_file_dialog, filters=filters)


class Saving(FileDialogTest):
    def test_the_given_format_is_kept(self):
        path = os.path.join(self.folder, "new.txt")
        for newline in Newline.cr_lf, Newline.paragraph_separator, Newline.raw_value:
            self.show(ambient.ui.save_file_dialog, path, "utf16le", newline)
            close_dialog(self.dialog)
            self.assertEqual(self.call.result(), dict(filename=path, encoding="UTF-16LE", newline=newline))

    def test_the_newlines_follow_the_encoding(self):
        self.show(ambient.ui.save_file_dialog, os.path.join(self.folder, "a.txt"), "Shift_JIS", Newline.next_line)
        self.assertNotIn("JISAutoDetect", self.encodings.entries)
        self.assertEqual(self.newlines.entries, ["No Change", "CR+LF (Windows)", "LF (Unix)", "CR (Macintosh)"])
        self.assertEqual(self.newlines.selected, "No Change")
        self.encodings.choose("UTF-8")
        self.newlines.choose("PS")
        self.encodings.choose("EUC-KR")
        self.assertEqual(self.newlines.selected, "No Change")
        self.newlines.choose("Unix")
        self.assertEqual(
            self.confirm("b.txt"),
            dict(filename=os.path.join(self.folder, "b.txt"), encoding="EUC-KR", newline=Newline.line_feed),
        )
