"""The monkey, inside the editor. In each round it opens files, takes random steps, undoes them all and closes up."""

import binascii
import os
import random
import time

import ambient
import editor
import resources
import win32
from ambient import Position, Region, buffers, windows
from editor import at, describe, dialogs, idle, main_window
from moves import FIND_WHAT, MOVES
from samples import ENCODINGS, random_text
from win32 import Window, user32

STEPS_PER_ROUND = 500
LONGEST_TEXT = 30_000
STATUS_BAR, WM_SETREDRAW = 201, 0x0B


def say(line):
    os.write(1, f"{line}\n".encode("utf-8", "backslashreplace"))


class Monkey:
    """A round's state. `originals` has for each buffer the text that undoing everything must give."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.choose = self.random.choice
        self.originals = {}
        self.remembered = []  # Script objects, which outlive what they stand for.
        self.files = 0
        self.digest = 0  # The same in every run with the same seed.
        self.depth = 0

    def chance(self, probability):
        return self.random.random() < probability

    def text(self, pieces=3):
        return random_text(self.random, self.random.randint(1, pieces))

    def pane(self):
        return ambient.active_window() if self.chance(0.8) else windows()[self.random.randrange(len(windows()))]

    def buffer(self):
        return ambient.active_buffer() if self.chance(0.8) else self.choose(list(buffers()))

    def view(self):
        """The window of the active view."""
        ambient.active_window().activate()
        return Window(user32.GetFocus())

    def position(self, buffer):
        line = self.random.randrange(buffer.number_of_lines)
        return Position(line, self.random.randint(0, line_length(buffer, line)))

    def region(self, buffer):
        first = self.position(buffer)
        return Region(first, self.position(buffer) if self.chance(0.3) else Position(first.line, 0))

    def do(self, function, *arguments, may_raise=(), **keywords):
        """Calls a function on record. Any exception but those named would have been an error box for a user."""
        shown = ", ".join(map(show, [*arguments, *keywords.items()]))
        say(f">   {getattr(function, '__name__', '')}({shown})")
        try:
            return function(*arguments, **keywords)
        except may_raise:
            return None
        except (ValueError, RuntimeError) as error:
            # Commands leave it to the script to explain an edit outside the narrowing, and too complex a pattern.
            if "is inaccessible" not in str(error) and "complexity" not in str(error):
                raise

    def step(self, label):
        move = self.random.choices(list(MOVES), [weight for weight, _ in MOVES.values()])[0]
        say(f"> {label}: {move.__name__}")
        locked = [(buffer, buffer.revision_number) for buffer in buffers() if buffer.read_only]
        move(self)
        if MOVES[move].kind == "edits":
            assert all(buffer.revision_number == revision for buffer, revision in locked), "a read-only buffer changed"
        self.check_carets()
        for buffer in list(buffers()):
            if buffer.length() > LONGEST_TEXT:
                self.close(buffer)

    def meddle(self):
        """Takes a step in the middle of another, such as between pressing a button and releasing it."""
        if self.depth < 2:
            self.depth += 1
            moves = [move for move, (_, kind) in MOVES.items() if kind != "waits"]
            move = self.choose(moves)
            say(f">   meanwhile: {move.__name__}")
            move(self)
            self.depth -= 1

    def settle(self):
        idle()
        boxes = [describe(dialog) for dialog in dialogs() if not dialog.item(FIND_WHAT)]
        assert not boxes, f"unexpected dialogs: {boxes}"

    def check_carets(self):
        for index in range(len(windows())):
            view = windows()[index].selected_editor
            selection = view.caret.selected_region
            for line, column in at(selection.first), at(selection.second):
                assert column <= line_length(view.buffer, line), f"a selection ends at {line, column}, beyond its line"

    def open(self):
        encoding, codec = self.choose(ENCODINGS)
        text = random_text(self.random, self.choose([0, 10, 100, 600]))
        content = text.encode(codec, "ignore")
        self.files += 1
        name = f"{self.files} {self.choose(['a.js', 'テキスト.txt', 'R&D'])}"
        with open(name, "wb") as file:
            file.write(content)
        buffer = buffers().add_new()
        buffer.bind_file(name)
        buffer.revert_to_file(encoding)
        self.originals[buffer] = content.decode(codec)
        ambient.active_window().select(buffer)
        return buffer

    def close(self, buffer):
        self.audit(buffer)
        self.do(buffer.close)
        del self.originals[buffer]

    def whole_text(self, buffer):
        """With the newlines as they are. This moves the caret of the active pane's view of the buffer."""
        pane = ambient.active_window()
        shown = pane.selected_buffer
        pane.select(buffer)
        caret = pane.selected_editor.caret
        buffer.widen()
        caret.end_rectangle_selection()
        caret.select(buffer.region)
        text = caret.selected_string()
        caret.clear_selection()
        pane.select(shown)
        return text

    def audit(self, buffer):
        """Undoes everything, and redoes it."""
        say(">   audit")
        buffer.read_only = False
        while buffer.is_compound_changing():
            buffer.end_compound_change()
        director, buffers().unexpected_file_time_stamp_director = buffers().unexpected_file_time_stamp_director, None
        latest, changes = self.whole_text(buffer), buffer.number_of_undoable_changes
        buffer.undo(changes)
        check_equal(self.whole_text(buffer), self.originals.setdefault(buffer, ""), "undoing everything")
        buffer.redo(changes)
        check_equal(self.whole_text(buffer), latest, "redoing everything")
        buffers().unexpected_file_time_stamp_director = director
        self.digest = binascii.crc32(latest.encode("utf-8", "surrogatepass"), self.digest)

    def tidy_up(self):
        """Leaves the editor as it was at the start, so that its resources can be compared."""
        buffers().unexpected_file_time_stamp_director = None
        ambient.ui.SearchDialog.show(False)
        for buffer in list(buffers()):
            self.audit(buffer)
        # This starts the wait for completion proposals, which is to find its view closed.
        self.view().send(win32.WM_CHAR, ord("."))
        windows().unsplit_all()
        buffers().add_new()
        while len(buffers()) > 1:
            buffers()[0].close()
        main_window().send(WM_SETREDRAW, True)
        user32.MoveWindow(main_window(), 100, 100, 500, 300, True)
        for name in os.listdir():
            os.remove(name)
        self.settle()


def line_length(buffer, line):
    return len(buffer.line(line).encode("utf-16-le", "surrogatepass")) // 2


def show(value):
    if isinstance(value, Region):
        return f"{at(value.first)}-{at(value.second)}"
    return ascii(at(value) if isinstance(value, Position) else value)[:80]


def check_equal(actual, expected, action):
    start = len(os.path.commonprefix([actual, expected]))
    near = slice(max(start - 20, 0), start + 40)
    assert actual == expected, f"{action} gave {actual[near]!a} for {expected[near]!a}, at offset {start}"


def run(steps, seed, first_round=0, paint_every=1, sabotage=""):
    """`sabotage` is a statement that runs in each round."""
    Monkey(seed).tidy_up()
    per_round = min(STEPS_PER_ROUND, (steps + 1) // 2)
    baseline, start = None, time.monotonic()
    for number, taken in enumerate(range(0, steps, per_round), first_round):
        monkey = Monkey(f"{seed} {number}")
        # Repainting the status bar takes Wine longer than most commands do.
        user32.ShowWindow(main_window().item(STATUS_BAR), number % (4 * paint_every) == 0)
        main_window().send(WM_SETREDRAW, number % paint_every == 0)
        monkey.open()
        for step in range(min(per_round, steps - taken)):
            monkey.step(f"round {number}, step {step}")
        exec(sabotage, vars(editor) | vars(win32))
        monkey.tidy_up()
        digest = monkey.digest
        del monkey
        counts = resources.measure()
        say(f"# round {number}, {time.monotonic() - start:.0f} s, texts {digest:08x}, {counts}")
        resources.check_growth(baseline := baseline or counts, counts, number - first_round)
    say("# finished")
