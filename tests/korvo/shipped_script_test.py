"""The shipped start-up script: its keys, its menus, and what it does with files."""

import os
import string
import struct
import sys
from contextlib import contextmanager

import ambient
from ambient import Newline, active_buffer, buffers
from editor import *
from printer import default_printer
from win32 import IDCANCEL, IDNO, IDYES

script = {}
with open(os.path.join(sys.prefix, "shipped.korvo"), encoding="utf-8") as source:
    exec(source.read(), script)
DIRECTOR = buffers().unexpected_file_time_stamp_director


def send_packets(text):
    """Types as an on-screen keyboard does, with VK_PACKET."""
    INPUT_KEYBOARD, KEYEVENTF_UNICODE = 1, 4
    for (unit,) in struct.iter_unpack("H", text.encode("utf-16-le")):
        for flags in KEYEVENTF_UNICODE, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP:
            user32.SendInput(1, bytearray(struct.pack("I4xHHI24x", INPUT_KEYBOARD, 0, unit, flags)), 40)
    idle()


@contextmanager
def dialog_answers(name, answer):
    real = getattr(ambient.ui, name)
    setattr(ambient.ui, name, lambda *_, **__: answer)
    try:
        yield
    finally:
        setattr(ambient.ui, name, real)


def answering(function, *buttons):
    """Calls a function and answers its message boxes. Gives its result, and the boxes' texts."""
    call = Call(function)
    texts = [answer_message_box(button) for button in buttons]
    return call.result(), "\n".join(texts)


class Keys(EditorTest):
    def test_an_edit_outside_the_narrowing_is_explained(self):
        self.fill("a\nb\nc")
        self.buffer.narrow_to_region(region((1, 0), (1, 1)))
        for key in "enter", "delete":
            self.caret.select(region((0, 0), (0, 0)))
            press(key)
            self.assertEqual(answer_message_box(), "The text outside the narrowing cannot be changed.")

    def test_editing(self):
        for keys, expected in [
            ("end enter tab shift+x", "ab cd\n\tX\nef gh"),
            ("ctrl+right shift+end ctrl+x ctrl+end ctrl+v", "ab \nef ghcd"),
            ("ctrl+shift+right ctrl+insert down end shift+insert", "ab cd\nef ghab "),
            ("right shift+alt+right shift+alt+down delete x", "ax cd\ne gh"),
            ("ctrl+a escape backspace ctrl+home ctrl+delete", "cd\nef g"),
            ("insert x insert y", "xyb cd\nef gh"),
            ("x enter y ctrl+z ctrl+z ctrl+y", "x\nab cd\nef gh"),
            ("down ctrl+f2 ctrl+home f2 x", "ab cd\nxef gh"),
            ("ctrl+i g x backspace enter y", "ab cd\nef yh"),
            ("shift+end ctrl+r ctrl+a delete ctrl+shift+r ctrl+end x", "\nef ghx"),
            ("ctrl+x ctrl+r ctrl+0 ctrl+y ctrl+q f5 f2 x", "xab cd\nef gh"),
        ]:
            with self.subTest(keys):
                self.buffer.reset_content()
                self.fill("ab cd\nef gh")
                press(*keys.split())
                self.assertEqual(text_of(self.buffer), expected)

    def test_the_keys_open_their_dialogs(self):
        self.enterContext(default_printer(os.path.abspath("printer.ps")))
        for keys, caption in [
            ("ctrl+f", "Search and Replace"),
            ("ctrl+h", "Search and Replace"),
            ("ctrl+g", "Go to Line"),
            ("ctrl+shift+n", "New with Format"),
            ("ctrl+o", "Open"),
            ("ctrl+s", "Save As"),
            ("ctrl+p", "Print"),
            ("alt+h a", "About Korvo"),
        ]:
            with self.subTest(keys):
                press(*keys.split())
                close_dialog(wait_for_dialog(caption), IDCANCEL)
        self.assertEqual(list(buffers()), [self.buffer])

    def test_finding_again(self):
        self.fill("ab ab")
        ambient.intrinsics.search("ab", ambient.Direction.forward)
        press("f3")
        self.assertEqual(at(self.caret.anchor), (0, 3))
        press("shift+f3")
        self.assertEqual(at(self.caret.anchor), (0, 0))
        press("shift+f3")
        self.assertEqual(answer_message_box(), "Specified string was not found.")

    def test_unicode_input(self):
        send_packets("é語\U0001f600")
        self.assertEqual(text_of(self.buffer), "é語\U0001f600")

    def test_no_command_takes_a_key_that_types_with_altgr(self):
        for key in *string.ascii_lowercase, *string.digits, "space", "oem_1", "oem_102":
            for modifiers in "ctrl+alt+", "ctrl+shift+alt+":
                command = script["scheme"].command(script["stroke"](modifiers + key))
                self.assertIs(command, ambient.intrinsics.input_typed_character, modifiers + key)

    def test_the_incremental_search_shows_its_prompt(self):
        press("ctrl+i")
        self.assertIn("Incremental search", status_text())
        press("escape")

    def test_completion(self):
        self.fill("alphabet\nalp")
        press("ctrl+end", "ctrl+space", "enter")
        self.assertEqual(self.buffer.line(1), "alphabet")

    def test_buffers_are_switched_in_a_ring(self):
        press("ctrl+n", "ctrl+n", "ctrl+tab")
        self.assertIs(active_buffer(), self.buffer)
        press("ctrl+shift+tab")
        self.assertIs(active_buffer(), buffers()[2])

    def test_no_menu_has_a_mnemonic_twice_and_no_key_is_bound_twice(self):
        items = [[item for item in menu if item] for menu in script["MENUS"].values()]
        for captions in [list(script["MENUS"])] + [[item[0] for item in menu] for menu in items]:
            mnemonics = [caption.partition("&")[2][0].lower() for caption in captions]
            self.assertCountEqual(mnemonics, set(mnemonics))
        keys = [key for menu in items for item in menu for key in item[2:]] + [*script["KEYS"], *script["MOTIONS"]]
        self.assertCountEqual(keys, set(keys))

    def test_no_editing_key_fails_in_a_read_only_buffer(self):
        self.fill("ab cd\nef 41")
        self.buffer.read_only = True
        for key in "x enter backspace delete ctrl+x ctrl+v ctrl+z ctrl+t ctrl+shift+t alt+x ctrl+space ctrl+b".split():
            press("ctrl+end", "shift+left", key)
            self.assertEqual(list(map(describe, dialogs())), [], key)
        self.assertEqual(text_of(self.buffer), "ab cd\nef 41")


class FilesTest(EditorTest):
    """The file dialogs are stood in for here; new_user_host_test.py goes through the real ones."""

    def setUp(self):
        super().setUp()
        buffers().unexpected_file_time_stamp_director = DIRECTOR

    def open_path(self, path, encoding="UTF-8", read_only=False):
        choice = dict(filename=path, encoding=encoding, read_only=read_only)
        with dialog_answers("open_file_dialog", [choice]):
            script["open_files"]()
        return active_buffer()

    def open(self, content, name="a.txt", **choice):
        return self.open_path(self.make_file(name, content), **choice)

    def save_as(self, name, encoding, newline=Newline.raw_value):
        choice = dict(filename=os.path.join(self.folder, name), encoding=encoding, newline=newline)
        with dialog_answers("save_file_dialog", choice):
            return script["save_as"]()

    def files(self):
        return {name: self.read_file(os.path.join(self.folder, name)) for name in os.listdir(self.folder)}

    def change_outside(self, buffer, content):
        later = os.stat(buffer.location).st_mtime + 10
        os.utime(self.make_file(buffer.name, content), (later, later))


class Opening(FilesTest):
    def test_a_file_gets_one_buffer_which_replaces_an_untouched_one(self):
        first = self.open(b"first")
        second = self.open(b"second", "b.txt", read_only=True)
        self.assertIs(self.open_path(first.location.upper()), first)
        self.assertEqual((list(buffers()), first.read_only, second.read_only), ([first, second], False, True))

    def test_a_failure_is_explained_and_leaves_no_buffer(self):
        for path, button in (os.path.join(self.folder, "gone.txt"), IDOK), (self.make_file("bad.txt", b"\x80"), IDNO):
            _, text = answering(lambda: self.open_path(path), button)
            self.assertTrue(text.startswith(path + " cannot be"), text)
            self.assertEqual(list(buffers()), [self.buffer])

    def test_japanese_text_opens_in_its_encoding_with_either_detector(self):
        text = "これは日本語の文章です。\n" * 500
        for codec, encoding in ("euc_jp", "EUC-JP"), ("shift_jis", "Shift_JIS"):
            for choice in "UTF-8", "UniversalAutoDetect":
                b = self.open(text.encode(codec), f"{codec} {choice}.txt", encoding=choice)
                self.assertEqual((b.encoding, text_of(b)), (encoding, text), choice)

    def test_the_user_may_name_the_encoding_that_was_not_detected(self):
        for button, expected in (IDCANCEL, ""), (IDOK, "café ü"):
            call = Call(self.open, "café ü".encode("latin-1"))
            answer_message_box(IDYES)
            close_dialog(wait_for_dialog("Select Encoding"), button)
            self.assertEqual(text_of(call.result()), expected)


class Saving(FilesTest):
    def test_a_file_keeps_its_format(self):
        for encoding, mark, newline in [
            ("utf-8", "", "\n"),
            ("utf-8", "\ufeff", "\r\n"),
            ("utf-16-be", "\ufeff", "\r"),
            ("euc_jp", "", "\n"),
        ]:
            with self.subTest(encoding=encoding, mark=mark):
                buffer = self.open(f"{mark}日本語{newline}".encode(encoding))
                press("ctrl+a", "ctrl+c", "ctrl+end", "ctrl+v", "enter", "ctrl+s")
                expected = f"{mark}日本語{newline}日本語{newline}{newline}"
                self.assertEqual(self.files(), {"a.txt": expected.encode(encoding)})
                buffer.close()

    def test_stray_unicode_newlines_are_kept_until_a_newline_is_chosen(self):
        for encoding, text in ("ISO-8859-1", "wait\x85 what\r\nnext\r\n"), ("UTF-8", '[\n"a\u2028b"\n]'):
            with self.subTest(encoding):
                buffer = self.open(text.encode(encoding), encoding=encoding)
                press("x", "ctrl+s")
                self.assertEqual(self.files(), {"a.txt": f"x{text}".encode(encoding)})
                self.save_as("a.txt", encoding, Newline.line_feed)
                press("backspace", "ctrl+s")
                self.assertEqual(self.files(), {"a.txt": text_of(buffer).encode(encoding)})
                buffer.close()

    def test_save_as_sets_the_format_of_later_saves(self):
        buffer = self.open(b"\xef\xbb\xbfa\nb\r\nc", read_only=True)
        for name, encoding, newline, written, saved_again in [
            ("b", "UTF-8", Newline.raw_value, "\ufeffa\nb\r\nc", "\ufeffa\nb\nc"),
            ("c", "Shift_JIS", Newline.raw_value, "a\nb\r\nc", "a\nb\nc"),
            ("c", "UTF-16LE", Newline.raw_value, "\ufeffa\nb\r\nc", "\ufeffa\nb\nc"),
            ("d", "UTF-8", Newline.carriage_return, "a\rb\rc", "a\rb\rc"),
        ]:
            with self.subTest(name=name, encoding=encoding):
                self.assertTrue(self.save_as(name, encoding, newline))
                self.assertEqual(self.files()[name], written.encode(encoding))
                self.assertEqual((buffer.name, buffer.is_modified()), (name, False))
                buffer.set_modified()
                self.assertTrue(script["save"]())
                self.assertEqual(self.files()[name], saved_again.encode(encoding))
        self.assertFalse(buffer.read_only)

    def test_a_narrowed_buffer_is_saved_whole(self):
        self.fill("a\nb\nc")
        self.buffer.narrow_to_region(region((1, 0), (1, 1)))
        self.save_as("a.txt", "UTF-8")
        self.assertEqual(self.files(), {"a.txt": b"a\nb\nc"})

    def test_a_failed_save_as_changes_nothing(self):
        self.open(b"open", "open.txt")
        self.make_file("old.txt", b"old")
        buffer = self.open("語".encode())
        press("x")
        before = self.files()
        for name, encoding, explanation in [
            ("new.txt", "ISO-8859-1", "lacks some of its characters"),
            ("old.txt", "ISO-8859-1", "lacks some of its characters"),
            ("no\\folder.txt", "UTF-8", "was not saved: "),
            ("open.txt", "UTF-8", "another buffer"),
        ]:
            with self.subTest(name):
                saved, text = answering(lambda: self.save_as(name, encoding), IDOK)
                self.assertIn(explanation, text)
                self.assertEqual((saved, self.files()), (False, before))
                self.assertEqual((buffer.name, buffer.encoding, buffer.is_modified()), ("a.txt", "UTF-8", True))


class Closing(FilesTest):
    def test_only_a_save_or_a_no_closes_a_modified_buffer(self):
        buffer = self.open(b"old")
        press("ctrl+n", "ctrl+tab", "x")
        answering(script["close"], IDCANCEL)
        self.change_outside(buffer, b"theirs")
        self.assertRegex(answering(script["close"], IDYES, IDNO, IDNO)[1], "(?s)save your.*overwrite.*reload")
        self.assertIs(active_buffer(), buffer)
        answering(script["close"], IDNO)
        self.assertEqual((len(buffers()), self.files()), (1, {"a.txt": b"theirs"}))

    def test_quitting_asks_about_each_modified_buffer_until_one_is_kept(self):
        self.open(b"old")
        press("x", "ctrl+n", "ctrl+n", "y")
        quit, text = answering(ambient.about_to_be_killed_hook, IDYES, IDCANCEL)
        self.assertRegex(text, "a.txt.*\n.*untitled")
        self.assertEqual((quit, self.files()), (False, {"a.txt": b"xold"}))
        self.assertTrue(answering(ambient.about_to_be_killed_hook, IDNO)[0])


class ChangedOutside(FilesTest):
    def activate(self, *buttons):
        WM_ACTIVATE, WA_ACTIVE = 6, 1
        main_window().post(WM_ACTIVATE, WA_ACTIVE)
        texts = [answer_message_box(button) for button in buttons]
        idle()
        return texts[0]

    def test_reloading_keeps_the_files_place_in_the_list_and_in_the_panes(self):
        buffer = self.open(b"old")
        ambient.active_window().split()
        self.open(b"", "b.txt")
        self.change_outside(buffer, b"new")
        self.activate(IDYES)
        self.assertEqual([(b.name, text_of(b)) for b in buffers()], [("a.txt", "new"), ("b.txt", "")])
        self.assertCountEqual([ambient.windows()[i].selected_buffer.name for i in (0, 1)], ["a.txt", "b.txt"])

    def test_a_failed_reload_keeps_the_text_and_still_guards_the_file(self):
        buffer = self.open(b"old")
        press("x")
        self.change_outside(buffer, b"\x80")
        self.assertIn("lose your changes", self.activate(IDYES, IDNO))
        self.assertEqual((list(buffers()), text_of(buffer)), ([buffer], "xold"))
        self.assertTrue(answering(script["save"], IDYES)[0])
        self.assertEqual(self.files(), {"a.txt": b"xold"})
