"""The keyboard, the mouse and the windows of the X display, for tests that work the editor from outside."""

import subprocess
import time
from contextlib import contextmanager

from installation import BUILD

PATIENCE = 30  # seconds


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True).stdout.strip()


def set_layout(symbols):
    """Loads a keyboard layout, given as the body of an `xkb_symbols` section."""
    parts = dict(keycodes="evdev+aliases(qwerty)", types="complete", compat="complete")
    keymap = "".join(f'xkb_{part} {{ include "{name}" }};' for part, name in parts.items())
    keymap = f"xkb_keymap {{ {keymap} xkb_symbols {{ {symbols} }}; }};"
    subprocess.run(["sh", "-c", 'xkbcomp -w 0 - "$DISPLAY"'], input=keymap, text=True, check=True)


def press(*keys):
    xdotool("key", "--delay", 0, *keys)


@contextmanager
def holding(key):
    xdotool("keydown", key)
    try:
        yield
    finally:
        xdotool("keyup", key)


def type_text(text):
    """Every character must be on the layout."""
    xdotool("type", "--delay", 0, text)


def click(x, y, times=1):
    """Clicks at a point of the front window."""
    xdotool("mousemove", "--window", front_window(), x, y, "click", "--repeat", times, "--delay", 0, 1)


def visible_windows(title_pattern=""):
    """From back to front. Menus count, but have no title."""
    return xdotool("search", "--onlyvisible", "--maxdepth", 1, "--name", title_pattern).split()


def front_window():
    return (visible_windows(".") or [None])[-1]


def wait_until(observe, expected):
    deadline = time.monotonic() + PATIENCE
    while (observed := observe()) != expected:
        if time.monotonic() > deadline:
            picture = BUILD / "logs" / f"screen-{time.strftime('%H%M%S')}.png"
            subprocess.run(["import", "-window", "root", picture])
            raise AssertionError(f"waited for {expected!r}, but saw {observed!r}; the screen is in {picture}")
        time.sleep(0.02)


def wait_for_window(title):
    """Waits until the front window has this title."""
    wait_until(lambda: (window := front_window()) and xdotool("getwindowname", window), title)
    # There is no window manager to pass the focus on, and Wine's own attempts sometimes come too late to count.
    xdotool("windowfocus", front_window())


@contextmanager
def opening_a_window():
    """Waits at the end of the block until a window or a menu shows that did not at its beginning."""
    before = set(visible_windows())
    yield
    wait_until(lambda: bool(set(visible_windows()) - before), True)
