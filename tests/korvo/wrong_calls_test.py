"""Whatever a script calls, with whatever arguments, it gets an answer or an exception, and the editor lives on."""

import os
import random
import re

import ambient
from ambient import Point, Position
from editor import EditorTest, idle, region

CALLS = 3000
NUMBERS = [0, 1, 2, 3, 7, 0xD800, 0x110000, -1, 2**31 - 1, -(2**31), 2**32 - 1, 2**64]
TEXTS = ["", "a", "x\r\n\U0001F600\n/* y", "\ud800", "\0", "UTF-16", "file.txt", "missing/file.txt", "x" * 300]


class WrongCalls(EditorTest):
    def setUp(self):
        super().setUp()
        self.random = random.Random(1)
        self.addCleanup(os.chdir, os.getcwd())
        os.chdir(self.folder)
        self.make_file("file.txt", b"one\ntwo")
        self.seen = []

    def target(self):
        """A live object, or now and then one from earlier, which may have been closed since."""
        if self.seen and self.random.random() < 0.2:
            return self.random.choice(self.seen)
        pane = ambient.windows()[self.random.randrange(len(ambient.windows()))]
        buffer, editor = pane.selected_buffer, pane.selected_editor
        others = [buffer.bookmarker, editor, pane, ambient.buffers(), ambient.windows(), Point(buffer, Position(0, 0))]
        self.seen.append(self.random.choice([buffer, editor.caret] * 4 + others))
        return self.seen[-1]

    def argument(self, kind):
        """A value that is usually of the wanted kind, and so gets past the check of its type."""
        choose = self.random.choice
        pair = lambda: tuple(choose([0, 0, 0, 1, 1, 2, 50, 2**32 - 1]) for _ in range(2))
        if self.random.random() < 0.05:
            return None
        if kind == "Position":
            return Position(*pair())
        if kind == "Region":
            return region(pair(), pair())
        if isinstance(enumeration := getattr(ambient, kind, None), type) and issubclass(enumeration, int):
            return enumeration(choose([0, 1, 2, 5, 6, 7, 99, -1]))
        return choose({"int": NUMBERS, "bool": [False, True], "str": TEXTS}.get(kind) or [self.target()])

    def call_something(self):
        target = self.target()
        name = self.random.choice([n for n in vars(type(target)) if not n.startswith("_") and "dialog" not in n])
        member = vars(type(target))[name]
        try:
            if not isinstance(member, property):
                # A bound function's documentation is its signature: "undo( (_Buffer)arg1 [, (int)n=1]) -> bool".
                member(target, *map(self.argument, re.findall(r"\((\w+)\)\w", member.__doc__)[1:]))
            elif (value := member.fget(target)) is not None and member.fset:
                member.fset(target, self.argument(type(value).__name__))
            return True
        except (ValueError, TypeError, IndexError, OverflowError, RuntimeError, OSError):
            return False

    def test_random_calls(self):
        answered = 0
        for i in range(CALLS):
            answered += self.call_something()
            if i % 100 == 0:
                idle()
                ambient.windows().unsplit_all()
        self.assertGreater(answered, CALLS / 3)
