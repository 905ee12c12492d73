"""Win32 for the tests inside the editor: `user32.GetFocus()`, and windows as objects."""

import struct

import probe

WM_ACTIVATE, WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_CLOSE = 0x06, 0x0C, 0x0D, 0x0E, 0x10
WM_NOTIFY, WM_KEYDOWN, WM_CHAR, WM_COMMAND, WM_USER = 0x4E, 0x100, 0x102, 0x111, 0x400
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7


class Library:
    """Functions take integers, None, windows, strings and bytearrays (by address), and answer a 32-bit integer."""

    def __init__(self, name):
        self.name = name

    def __getattr__(self, function):
        def call(*arguments):
            held = [bytearray(f"{a}\0", "utf-16-le", "surrogatepass") if isinstance(a, str) else a for a in arguments]
            words = [probe.address(a) if isinstance(a, bytearray) else int(a or 0) for a in held]
            return (probe.call(self.name, function, *words) + 2**31) % 2**32 - 2**31

        return call


user32, gdi32, kernel32 = Library("user32"), Library("gdi32"), Library("kernel32")


def read_string(fill, length=1024):
    """The text that `fill(buffer, size)` writes."""
    buffer = bytearray(2 * (length + 1))
    fill(buffer, length + 1)
    return buffer.decode("utf-16-le", "surrogatepass").partition("\0")[0]


class Window(int):
    def send(self, message, wparam=0, lparam=0):
        return user32.SendMessageW(self, message, wparam, lparam)

    def post(self, message, wparam=0, lparam=0):
        user32.PostMessageW(self, message, wparam, lparam)

    @property
    def text(self):
        return read_string(lambda buffer, size: self.send(WM_GETTEXT, size, buffer), self.send(WM_GETTEXTLENGTH))

    @text.setter
    def text(self, text):
        self.send(WM_SETTEXT, 0, text)

    @property
    def class_name(self):
        return read_string(lambda buffer, size: user32.GetClassNameW(self, buffer, size))

    @property
    def exists(self):
        return bool(user32.IsWindow(self))

    @property
    def visible(self):
        return bool(user32.IsWindowVisible(self))

    @property
    def enabled(self):
        return bool(user32.IsWindowEnabled(self))

    @property
    def rect(self):
        """(left, top, right, bottom) on the screen."""
        rect = bytearray(16)
        user32.GetWindowRect(self, rect)
        return struct.unpack("4i", rect)

    def item(self, control_id):
        return Window(user32.GetDlgItem(self, control_id))

    def children(self):
        child = 0
        while child := user32.FindWindowExW(self, child, None, None):
            yield Window(child)

    def descendants(self, class_name):
        for child in self.children():
            if child.class_name == class_name:
                yield child
            yield from child.descendants(class_name)


def top_level_windows(class_name):
    """The windows of this editor that have that class, the uppermost first."""
    ours = kernel32.GetCurrentThreadId()
    windows = Window(0).children()
    return [w for w in windows if user32.GetWindowThreadProcessId(w, None) == ours and w.class_name == class_name]
