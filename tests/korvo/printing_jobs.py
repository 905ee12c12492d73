"""Prints inside the editor, for printing_host_test.py, which reads the files that the jobs leave."""

import os

import ambient
from ambient.printing import abort, print_buffer, setup_pages_dialog
from controls import click
from editor import *
from printer import default_printer
from win32 import *

OUTPUT = os.path.abspath("printer.ps")
LANDSCAPE, PORTRAIT, MARGINS = 1057, 1056, (1155, 1156, 1157, 1158)


class Jobs(EditorTest):
    def setUp(self):
        super().setUp()
        self.enterContext(default_printer(OUTPUT))

    def keep_output(self, name):
        os.replace(OUTPUT, name)

    def set_up_pages(self, orientation, margin):
        call = Call(setup_pages_dialog)
        (dialog,) = wait_for(dialogs)
        click(dialog.item(orientation))
        for box in MARGINS:
            dialog.item(box).text = margin
        close_dialog(dialog)
        self.assertTrue(call.result())

    def test_the_default_printer_twice(self):
        self.fill("".join(f"line{n}\n" for n in range(150)) + "wrapped " * 100)
        self.assertTrue(Call(print_buffer).result())
        self.keep_output("first.ps")
        other = ambient.buffers().add_new()
        folder = os.path.join("\\\\?\\" + self.folder, *["f" * 100] * 3)
        os.makedirs(folder)
        other.bind_file(self.make_file(os.path.join(folder, "named.txt"), b"second"))
        other.revert_to_file()
        self.assertTrue(Call(print_buffer, other).result())
        self.keep_output("second.ps")

    def test_the_page_set_up_holds_for_the_next_job(self):
        self.addCleanup(self.set_up_pages, PORTRAIT, "0")
        self.open_file("日本語.txt", b"text")
        self.set_up_pages(LANDSCAPE, "50")
        self.assertTrue(Call(print_buffer).result())
        self.keep_output("landscape.ps")
        self.set_up_pages(LANDSCAPE, "104")
        self.assertFalse(Call(print_buffer).result())

    def test_the_print_dialog(self):
        for button in IDCANCEL, IDOK:
            call = Call(print_buffer, show_dialog=True)
            close_dialog(wait_for_dialog("Print"), button)
            self.assertEqual((call.result(), os.path.exists(OUTPUT)), (True, button == IDOK))
        os.remove(OUTPUT)

    def test_a_stopped_job_answers_false_and_the_next_one_prints(self):
        for stop in lambda: press("escape"), abort, lambda: self.fill("changed"):
            self.fill("line\n" * 200_000)
            call = Call(print_buffer)
            prompt = wait_for_dialog("Printing")
            wait_for(lambda: int(prompt.item(1802).text) >= 3)
            self.assertEqual((prompt.item(1801).text, main_window().enabled), ("untitled", False))
            self.assertFalse(print_buffer())
            stop()
            self.assertFalse(call.result())
            self.assertEqual(user32.GetActiveWindow(), main_window())
        abort()
        self.assertTrue(Call(print_buffer).result())
        os.remove(OUTPUT)
