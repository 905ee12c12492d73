"""What a test script inside the editor needs: running its tests, waiting, keys, dialogs and the main window's parts."""

import os
import runpy
import sys
import tempfile
import time
import traceback
import unittest

import ambient
import probe
from win32 import IDOK, WM_CLOSE, WM_COMMAND, WM_USER, Window, read_string, top_level_windows, user32

PATIENCE = 20  # seconds
DIALOG_CLASS = "#32770"
MESSAGE_BOX_TEXT = 0xFFFF
SB_GETTEXTW = WM_USER + 13
KEYEVENTF_EXTENDEDKEY, KEYEVENTF_KEYUP = 1, 2
KEYS = dict(backspace=8, tab=9, enter=13, shift=16, ctrl=17, alt=18, escape=27, space=32)
KEYS.update({f"f{n}": 111 + n for n in range(1, 13)})
EXTENDED_KEYS = dict(page_up=33, page_down=34, end=35, home=36, left=37, up=38, right=39, down=40, insert=45, delete=46)

idle = probe.idle


def wait_for(condition):
    """Lets the editor run until `condition()` is true, and answers its value."""
    deadline = time.monotonic() + PATIENCE
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited in vain; open dialogs: {[describe(dialog) for dialog in dialogs()]}")
        idle()
    return value


class Call:
    """Has the editor's message loop call a function, so that the test goes on while the function shows a dialog."""

    def __init__(self, function, *arguments, **keywords):
        self._outcome = None

        def call():
            try:
                self._outcome = (function(*arguments, **keywords), None)
            except BaseException as error:
                self._outcome = (None, error)

        idle(call)

    @property
    def is_over(self):
        return self._outcome is not None

    def result(self):
        """Waits for the function to end; answers what it answered, or raises what it raised."""
        value, error = wait_for(lambda: self._outcome)
        if error:
            raise error
        return value


def press(*strokes):
    """Presses keys as a keyboard would: press("ctrl+x", "shift+f3", "a")."""
    for stroke in strokes:
        names = stroke.split("+")
        for name, flags in [(name, 0) for name in names] + [(name, KEYEVENTF_KEYUP) for name in reversed(names)]:
            key = KEYS.get(name) or EXTENDED_KEYS.get(name) or user32.VkKeyScanW(ord(name)) & 0xFF
            extended = KEYEVENTF_EXTENDEDKEY if name in EXTENDED_KEYS else 0
            user32.keybd_event(key, user32.MapVirtualKeyW(key, 0), flags | extended, 0)
        idle()


def main_window():
    return top_level_windows("Korvo")[0]


def status_text(part=0):
    return read_string(lambda buffer, _: main_window().item(201).send(SB_GETTEXTW, part, buffer))


def dialogs():
    return [dialog for dialog in top_level_windows(DIALOG_CLASS) if dialog.visible]


def describe(dialog):
    return dialog.text, dialog.item(MESSAGE_BOX_TEXT).text


def wait_for_dialog(caption):
    return wait_for(lambda: next((dialog for dialog in dialogs() if dialog.text == caption), None))


def close_dialog(dialog, button=IDOK):
    dialog.post(WM_COMMAND, button)
    wait_for(lambda: not dialog.visible)


def answer_message_box(button=IDOK):
    """Waits for one of the editor's message boxes, presses a button, and answers the box's text."""
    box = wait_for_dialog("Korvo")
    text = box.item(MESSAGE_BOX_TEXT).text
    close_dialog(box, button)
    return text


def text_of(buffer):
    return "\n".join(buffer.line(n) for n in range(buffer.number_of_lines))


def at(position):
    return position.line, position.column


def region(first, second):
    return ambient.Region(ambient.Position(*first), ambient.Position(*second))


class EditorTest(unittest.TestCase):
    """Each test starts with one pane that shows `self.buffer`, the only buffer and empty, and an empty `self.folder`.

    It fails if it leaves a dialog open, as an unexpected error report does.
    """

    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=os.getcwd())
        ambient.buffers().unexpected_file_time_stamp_director = None
        ambient.windows().unsplit_all()
        self.buffer = ambient.buffers().add_new()
        while len(ambient.buffers()) > 1:
            ambient.buffers()[0].close()
        ambient.active_window().activate()
        self.editor = ambient.active_window().selected_editor
        self.caret = self.editor.caret
        self.addCleanup(self._check_no_dialogs)

    def _check_no_dialogs(self):
        idle()
        left_open = dialogs()
        descriptions = [describe(dialog) for dialog in left_open]
        for dialog in left_open:
            dialog.post(WM_CLOSE)
        wait_for(lambda: not dialogs())
        self.assertEqual(descriptions, [], "dialogs were left open")

    def fill(self, text):
        """Puts text into `self.buffer` and the caret at its beginning."""
        self.buffer.replace(self.buffer.region, text)
        self.caret.select(region((0, 0), (0, 0)))

    def make_file(self, name, content):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def open_file(self, name, content, encoding=""):
        """Reads a new file into a new buffer, and shows that."""
        buffer = ambient.buffers().add_new()
        buffer.bind_file(self.make_file(name, content))
        buffer.revert_to_file(encoding)
        ambient.active_window().select(buffer)
        return buffer

    def read_file(self, path):
        with open(path, "rb") as file:
            return file.read()


def run_script(path, patterns):
    """Loads a test script now, as the start-up script, and runs its tests once the editor is up."""

    def finish(passed):
        print("PASSED" if passed else "FAILED", flush=True)
        idle(lambda: ambient.kill_korvo(call_hook=False))

    def run_tests():
        loader = unittest.TestLoader()
        loader.testNamePatterns = [f"*{pattern}*" for pattern in patterns] or None
        cases = [c for c in names.values() if isinstance(c, type) and issubclass(c, unittest.TestCase)]
        suite = unittest.TestSuite(map(loader.loadTestsFromTestCase, cases))
        result = unittest.TextTestRunner(sys.stdout, verbosity=2).run(suite)
        finish(result.wasSuccessful() and result.testsRun > 0)

    try:
        names = runpy.run_path(path, run_name=os.path.basename(path).removesuffix(".py"))
    except BaseException:
        traceback.print_exc()
        probe.launch(lambda: finish(False))
    else:
        probe.launch(run_tests)
