"""The editor as it is shipped, worked with real keys and clicks and judged by its title and its files."""

import os
import string
import subprocess
import unittest

from desktop import (
    PATIENCE,
    click,
    holding,
    opening_a_window,
    press,
    set_layout,
    type_text,
    wait_for_window,
    wait_until,
)
from installation import Installation

# German has AltGr and dead keys. Three keys that the tests can spare get a kanji, in place of an input method.
LAYOUT = 'include "pc+de" key <AD11> { [ U65E5 ] }; key <AC10> { [ U672C, Odiaeresis ] }; key <AE03> { [ 3, U8A9E ] };'
FIRST_LINE_Y, TEXT_X = 76, 70


def setUpModule():
    # Otherwise the file dialogs would open in the last folder that anyone used in this prefix, not in ours.
    history = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32"
    subprocess.run(["wine", "reg", "delete", history, "/f"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    set_layout(LAYOUT)
    unittest.addModuleCleanup(set_layout, 'include "pc+us+inet(evdev)"')


class NewUser(unittest.TestCase):
    def setUp(self):
        installation = self.enterContext(Installation())
        self.file = installation.work / "a.txt"
        self.editor = installation.start()
        self.expect("untitled")

    def expect(self, label):
        wait_for_window(f"{label} - Korvo")

    def answer(self, key, label):
        """Answers the next message box, and waits to be back at a buffer."""
        wait_for_window("Korvo")
        press(key)
        self.expect(label)

    def choose_file(self, keys, title, name, *more_keys):
        press(keys)
        wait_for_window(title)
        type_text(name)
        press(*more_keys, "Return")

    def open(self, content):
        self.file.write_bytes(content)
        self.choose_file("ctrl+o", "Open", "a.txt")
        self.expect("a.txt")

    def save_and_expect(self, content):
        press("ctrl+s")
        wait_until(lambda: self.file.exists() and self.file.read_bytes(), content)
        self.expect("a.txt")

    def change_outside(self, content):
        later = self.file.stat().st_mtime + 10
        self.file.write_bytes(content)
        os.utime(self.file, (later, later))

    def test_typing(self):
        self.open(b"")
        # Wine garbles AltGr and dead keys when it falls behind the keyboard, so each must arrive before the next.
        for key, text in ("q", "@"), ("ssharp", "@\\"), ("e", "@\\€"):
            with holding("ISO_Level3_Shift"):
                press(key)
                self.expect("a.txt *")
            self.save_and_expect(text.encode())
        press("dead_acute", "e")
        self.save_and_expect("@\\€é".encode())
        press("dead_circumflex", "A")
        plain = string.ascii_letters + string.digits + " !\"#$%&'()*+,-./:;<=>?_äÖß"
        type_text(plain)
        press("Return", "Tab", "KP_Multiply", "KP_7", "x", "BackSpace")
        self.save_and_expect(f"@\\€éÂ{plain}\r\n\t*7".encode())

    def test_shift_jis_is_saved_detected_and_kept(self):
        type_text("日本語 text")
        # The list is sorted, so Shift_JIS and its successor come just before the Korean encodings.
        self.choose_file("ctrl+s", "Save As", "a.txt", "alt+e", "k", "Up", "Up")
        self.expect("a.txt")
        self.assertEqual(self.file.read_bytes(), "日本語 text".encode("shift_jis"))

        press("ctrl+w")
        self.expect("untitled")
        self.choose_file("ctrl+o", "Open", "a.txt")
        self.expect("a.txt")
        press("Right", "Delete", "End")
        type_text("本")
        self.save_and_expect("日語 text本".encode("shift_jis"))

    def test_replacing_with_questions_and_undoing(self):
        self.open(b"cat cat\ncat cat")
        press("ctrl+h")
        wait_for_window("Search and Replace")
        type_text("cat")
        press("alt+p")
        type_text("dog")
        for key in "alt+r", "y", "n", "y", "n":
            with opening_a_window():
                press(key)
        wait_for_window("Korvo")
        press("Return")
        wait_for_window("Search and Replace")
        press("Escape")
        self.expect("a.txt *")
        self.save_and_expect(b"dog cat\ndog cat")
        press("ctrl+z", "ctrl+z")
        self.save_and_expect(b"cat cat\ncat cat")

    def test_split_panes_by_menu_keys_and_mouse(self):
        self.open(b"one\ntwo")
        press("alt+w", "s", "F6", "ctrl+n")
        self.expect("untitled")
        click(TEXT_X, FIRST_LINE_Y, times=2)
        self.expect("a.txt")
        type_text("1")
        self.save_and_expect(b"1\ntwo")
        press("ctrl+0")
        self.expect("untitled")

    def test_a_file_changed_outside(self):
        self.open(b"old")
        self.change_outside(b"new")
        press("x")
        self.answer("Return", "a.txt")
        # Coming back from another window is when the editor looks at its files.
        press("alt+h", "a")
        wait_for_window("About Korvo")
        press("Escape")
        self.answer("Return", "a.txt")
        press("y")
        self.save_and_expect(b"ynew")

    def test_failures_to_open_and_to_save_lose_nothing(self):
        self.file.write_bytes(b"\x80\xff")
        self.choose_file("ctrl+o", "Open", "a.txt")
        self.answer("alt+n", "untitled")

        self.open("日本".encode("shift_jis"))
        type_text("ä")
        press("ctrl+w")
        wait_for_window("Korvo")
        with opening_a_window():
            press("alt+y")
        self.answer("Return", "a.txt *")
        self.assertEqual([f.read_bytes() for f in self.file.parent.iterdir()], ["日本".encode("shift_jis")])
        press("BackSpace", "e")
        self.save_and_expect("e日本".encode("shift_jis"))

    def test_quitting_with_unsaved_text(self):
        type_text("precious")
        press("alt+F4")
        self.answer("Escape", "untitled *")
        press("alt+f", "x")
        wait_for_window("Korvo")
        self.choose_file("alt+y", "Save As", "a.txt")
        self.assertEqual(self.editor.wait(PATIENCE), 0)
        self.assertEqual(self.file.read_bytes(), b"precious")
