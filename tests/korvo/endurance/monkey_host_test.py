"""Sets the monkey on the editor, and watches from outside for what it cannot see itself: crashes, hangs and faults."""

import collections
import os
import threading
import unittest
from pathlib import Path
from queue import Empty, SimpleQueue

from installation import Installation, windows_path

SILENCE_LIMIT = 60  # seconds

# The guards tell the debugger of every fault, shown or not. Wine also says when it swallows a crash in a callback.
WATCHFUL = os.environ | {"WINEDEBUG": "-all,warn+debugstr,err+seh,err+heap"}

# The monkey gets the shipped keys and menus.
SCRIPT = """
import ambient, probe, runpy, traceback
sys.path.append({folder!r})
def main():
    try:
        runpy.run_path("../shipped.korvo")
        import monkey
        monkey.run(**{options!r})
    except BaseException:
        print(traceback.format_exc(), flush=True)
    probe.idle(lambda: ambient.kill_korvo(call_hook=False))
probe.launch(main)
"""


def lines_of(editor):
    lines = SimpleQueue()

    def read():
        for line in editor.stdout:
            lines.put(line.rstrip())
        lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    try:
        yield from iter(lambda: lines.get(timeout=SILENCE_LIMIT), None)
    except Empty:
        yield "The editor hangs."


def run_monkey(**options):
    """Takes the arguments of `monkey.run`, which prints steps after ">" and rounds after "#". Anything else fails."""
    with Installation() as installation:
        installation.set_script(SCRIPT.format(folder=windows_path(Path(__file__).parent), options=options))
        editor = installation.start(env=WATCHFUL, errors="replace")
        latest_steps, trouble, finished = collections.deque(maxlen=25), [], False
        for line in lines_of(editor):
            if line.startswith(">") and not trouble:
                latest_steps.append(line)
            elif line.startswith("#"):
                print(line)
                finished = line == "# finished"
            else:
                trouble.append(line)
                editor.kill()
        if not trouble and (editor.wait(SILENCE_LIMIT) != 0 or not finished):
            trouble.append(f"The editor ended with the code {editor.returncode}.")
    if trouble:
        raise AssertionError("\n".join([f"With {options}:", *latest_steps, *trouble]))


class Monkey(unittest.TestCase):
    def test_the_editor_endures(self):
        run_monkey(steps=1000, seed=1)

    def test_sabotage_is_noticed(self):
        leaks = """
            for _ in range(100):
                gdi32.CreateSolidBrush(0), user32.CreateMenu(), kernel32.CreateEventW(0, 0, 0, 0)
                kernel32.LocalAlloc(0, 100_000), Library("msvcrt").malloc(100_000)
                vars(ambient).setdefault("junk", []).extend(map(str, range(1000)))
        """
        for sabotage, complaint in [
            (leaks.strip(), "grew: GDI.*USER.*kernel.*C.. heap.*other heaps.*Python blocks"),
            ("ambient.about_to_be_killed_hook = lambda: 1 / 0; main_window().send(WM_CLOSE)", "window message: "),
            ("kernel32.RtlZeroMemory(8, 8)", "Unhandled|c0000005"),
            ("b = ambient.buffers()[0]; b.insert(b.region.first, 'x'); b.clear_undo_buffer()", "undoing everything"),
        ]:
            with self.subTest(complaint), self.assertRaisesRegex(AssertionError, complaint):
                run_monkey(steps=2, seed=1, sabotage=sabotage)
