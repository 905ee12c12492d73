"""Working the controls of a dialog as a user would, so that the dialog hears of it."""

from editor import idle
from win32 import WM_COMMAND, Window, read_string, user32

BM_GETCHECK, BM_CLICK = 0xF0, 0xF5
SELECTION_CHANGED, EDIT_CHANGED = 1, 5


def notify(control, code):
    Window(user32.GetParent(control)).send(WM_COMMAND, code << 16 | user32.GetDlgCtrlID(control), control)


def click(button):
    assert button.enabled, f"{button.text} is disabled"
    button.post(BM_CLICK)
    idle()


def is_checked(button):
    return button.send(BM_GETCHECK) == 1


class List:
    """A list box or a combo box."""

    def __init__(self, control):
        self.control = control
        messages = (0x18B, 0x189, 0x188, 0x186) if control.class_name == "ListBox" else (0x146, 0x148, 0x147, 0x14E)
        self._count, self._get_text, self._get_selection, self._set_selection = messages

    @property
    def entries(self):
        count = self.control.send(self._count)
        return [read_string(lambda buffer, _: self.control.send(self._get_text, i, buffer)) for i in range(count)]

    @property
    def selected(self):
        index = self.control.send(self._get_selection)
        return self.entries[index] if index >= 0 else None

    def choose(self, text):
        """Selects the first entry that contains a text, or with None nothing."""
        index = -1 if text is None else [text in entry for entry in self.entries].index(True)
        self.control.send(self._set_selection, index)
        notify(self.control, SELECTION_CHANGED)

    def enter(self, text):
        self.control.text = text
        notify(self.control, EDIT_CHANGED)
