"""What the monkey can do. A move is a function of the monkey, with its weight and its kind:

edits       changes no read-only buffer;
rearranges  opens, closes or reads buffers, or changes the panes or a buffer's state;
waits       lets the message loop run, so it cannot be taken in the middle of another move.

A seed repeats itself because no move ends with a timer running that would change the text or the selection.
"""

import collections
import os
import struct
import time

import ambient
from ambient import Direction, Newline, Point, Position, Region, buffers, intrinsics, ui, windows
from controls import SELECTION_CHANGED, notify
from editor import MESSAGE_BOX_TEXT, Call, close_dialog, dialogs, idle, main_window, press
from samples import ENCODINGS, PATTERNS, REPLACEMENTS
from win32 import IDCANCEL, IDOK, WM_CHAR, WM_COMMAND, WM_KEYDOWN, Window, top_level_windows, user32

Move = collections.namedtuple("Move", "weight kind")
MOVES = {}

WM_SETTINGCHANGE, WM_SETCURSOR, WM_CONTEXTMENU, WM_UNICHAR = 0x1A, 0x20, 0x7B, 0x109
WM_IME_STARTCOMPOSITION, WM_IME_ENDCOMPOSITION, WM_IME_COMPOSITION = 0x10D, 0x10E, 0x10F
WM_HSCROLL, WM_VSCROLL, WM_MOUSEMOVE, WM_MOUSEWHEEL = 0x114, 0x115, 0x200, 0x20A
WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP = 0x201, 0x202, 0x203, 0x207, 0x208
WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO = range(0x300, 0x305)
MK_LBUTTON, MK_SHIFT, MK_CONTROL = 1, 4, 8
BM_SETCHECK, CB_SETCURSEL = 0xF1, 0x14E
VIEWER_MENU_COMMANDS = [*range(0x8001, 0x8008)] * 6 + [*range(0x8008, 0x8034)]
FIND_WHAT, REPLACE_WITH, SEARCH_TYPE, WHOLE_MATCH, IGNORE_CASE, CANONICAL = 1103, 1104, 1108, 1109, 1201, 1202
IN_SELECTION, IN_WHOLE_FILE, MARK_ALL, LINE_NUMBER = 1301, 1302, 1510, 1603

MOST_BUFFERS, MOST_PANES = 6, 4
COMPLETION_DELAY = 0.5  # seconds
COUNTS = [1, 1, 1, 1, 2, 3, 10, 0, -1, -2]
HUGE_COUNTS = [1000, 2**31 - 1, -(2**31)]
DIRECTIONS = [Direction.forward, Direction.backward]
JUNK = [None, True, 0, -1, 2**31 - 1, 2**32 - 1, 2**64, 0.5, "", "\ud800", b"x", (), [None], Newline(99), Direction(9)]
JUNK += [Position(2**32 - 1, 0), Position(0, 2**32 - 1), Region(Position(9, 999), Position(999, 9))]

# A read-only buffer refuses an edit, and so does a time-stamp director.
REFUSAL = RuntimeError
BAD_CALL = (RuntimeError, ValueError, TypeError, IndexError, OverflowError)

# These have moves of their own; every other intrinsic, present or future, is called by its signature.
SPECIAL = {"incremental_search", "input_typed_character", "query_replace", "replace_string", "search"}
COMMANDS = [function for name, function in sorted(vars(intrinsics).items()) if name[0] != "_" and name not in SPECIAL]
INSERTING = {intrinsics.newline, intrinsics.insert_previous_line, intrinsics.insert_string}
MOTION_KEYS = ["left", "right", "up", "down", "home", "end", "page_up", "page_down"]
KEYS = [modifiers + key for modifiers in ("", "shift+", "ctrl+", "ctrl+shift+", "shift+alt+") for key in MOTION_KEYS]
KEYS += "a 1 space tab shift+tab enter ctrl+enter backspace ctrl+backspace delete insert escape f2 ctrl+f2 f6".split()
KEYS += "ctrl+z ctrl+y ctrl+x ctrl+c ctrl+v ctrl+t ctrl+space ctrl+i ctrl+b ctrl+r ctrl+shift+r ctrl+tab alt+x".split()


def move(weight, kind):
    def register(function):
        MOVES[function] = Move(weight, kind)
        return function

    return register


def pack(x, y):
    return x & 0xFFFF | (y & 0xFFFF) << 16


# Editing


@move(330, "edits")
def command(m):
    function = m.choose(COMMANDS)
    values = dict(
        extend_selection=m.chance(0.4),
        only_selection=m.chance(0.5),
        use_killring=m.chance(0.5),
        n=m.choose(HUGE_COUNTS if m.chance(0.03) and function not in INSERTING else COUNTS),
        string=m.text(),
        character=ord(m.choose("a (\t\n\u0301\u0e33א字\U0001f600")),
    )
    keywords = {name: value for name, value in values.items() if f"){name}" in function.__doc__}
    m.do(function, m.pane().selected_editor if m.chance(0.2) else None, **keywords)


@move(110, "edits")
def type_text(m):
    view, text = m.view(), m.text().replace(".", "")
    if m.chance(0.1):
        for character in text[:5]:
            m.do(view.send, WM_UNICHAR, ord(character))
    else:
        for (unit,) in struct.iter_unpack("<H", text[:5].encode("utf-16-le", "surrogatepass")):
            m.do(view.send, WM_CHAR, unit)


@move(50, "edits")
def undo_or_redo(m):
    m.do(m.choose([intrinsics.undo, intrinsics.undo, intrinsics.redo]), n=m.choose([1, 1, 1, 2, 5]))


@move(50, "edits")
def edit_by_script(m):
    buffer = m.buffer()
    if m.chance(0.8):
        m.do(buffer.replace, m.region(buffer), m.text(12) * m.chance(0.8), may_raise=REFUSAL)
    else:
        m.do(m.choose([buffer.undo, buffer.redo]), m.choose([1, 2, 9]), may_raise=(REFUSAL, ValueError))


@move(60, "edits")
def select(m):
    view = m.pane().selected_editor
    m.do(view.caret.select, m.region(view.buffer))
    m.do(view.caret.begin_rectangle_selection if m.chance(0.3) else view.caret.end_rectangle_selection)


@move(30, "edits")
def use_selection(m):
    caret = m.pane().selected_editor.caret
    if m.chance(0.7):
        m.do(m.choose([caret.copy_selection, caret.cut_selection, caret.paste]), m.chance(0.5), may_raise=REFUSAL)
    else:
        m.do(caret.replace_selection, m.text(8), m.chance(0.5), may_raise=REFUSAL)


@move(25, "edits")
def edit_by_message(m):
    if m.chance(0.5):
        m.do(m.view().send, m.choose([WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO]))
    else:
        m.do(m.view().send, WM_COMMAND, m.choose(VIEWER_MENU_COMMANDS))


@move(4, "rearranges")
def compose(m):
    """An input method's composition in place, which needs no input method."""
    view, in_place = m.view(), 0x6008  # GCS_COMPSTR | CS_INSERTCHAR | CS_NOMOVECARET
    m.do(view.send, WM_IME_STARTCOMPOSITION)
    for character in "ㅎ하한":
        m.do(view.send, WM_IME_COMPOSITION, ord(character), in_place)
        if m.chance(0.3):
            m.meddle()
    m.do(view.send, WM_IME_ENDCOMPOSITION)


@move(20, "edits")
def complete(m):
    view = m.view()
    m.do(intrinsics.insert_string, None, m.choose([" ", " w", " wo", " f", " i"]))
    m.do(intrinsics.show_completion_proposals_popup)
    for _ in range(m.random.randrange(4)):
        if m.chance(0.5):
            m.do(view.send, WM_CHAR, ord(m.choose("ordyfu (;\t")))
        else:
            m.do(m.choose([intrinsics.forward_visual_line, intrinsics.delete_backward_character, intrinsics.newline]))


@move(10, "edits")
def bookmark(m):
    buffer = m.buffer()
    m.do(buffer.bookmarker.toggle, m.position(buffer).line)


# Searching


def search_dialog():
    return next(dialog for dialog in top_level_windows("#32770") if dialog.item(FIND_WHAT))


def set_search_options(m):
    dialog = search_dialog()
    for combo in SEARCH_TYPE, WHOLE_MATCH:
        m.do(dialog.item(combo).send, CB_SETCURSEL, m.choose([0, 0, 1, 1, 2]))
        notify(dialog.item(combo), SELECTION_CHANGED)
    for box in IGNORE_CASE, CANONICAL:
        m.do(dialog.item(box).send, BM_SETCHECK, m.chance(0.3))
    user32.CheckRadioButton(dialog, IN_SELECTION, IN_WHOLE_FILE, IN_SELECTION if m.chance(0.3) else IN_WHOLE_FILE)
    return dialog


@move(30, "edits")
def search(m):
    if m.chance(0.3):
        set_search_options(m)
    m.do(intrinsics.search, m.choose(PATTERNS), m.choose(DIRECTIONS), n=m.choose(COUNTS + HUGE_COUNTS))


@move(15, "edits")
def search_incrementally(m):
    view = m.view()
    m.do(intrinsics.incremental_search, m.choose(DIRECTIONS))
    for character in m.choose(PATTERNS):
        m.do(view.send, WM_UNICHAR, ord(character))
    for _ in range(m.random.randrange(3)):
        m.do(intrinsics.incremental_search, m.choose(DIRECTIONS))


@move(6, "waits")
def replace(m):
    dialog = set_search_options(m)
    if m.chance(0.2):
        # The dialog would take the selected text, and Wine's edit control can crash on one that begins with a mark.
        ambient.active_window().selected_editor.caret.clear_selection()
        m.do(ui.SearchDialog.show, True)
    m.do(setattr, dialog.item(FIND_WHAT), "text", m.choose(PATTERNS))
    m.do(setattr, dialog.item(REPLACE_WITH), "text", m.choose(REPLACEMENTS))
    answers = m.random.choices("yyyynnuu!.", k=m.random.randrange(6))
    mark_all = lambda: dialog.send(WM_COMMAND, MARK_ALL)
    replacements = [intrinsics.replace_string, intrinsics.query_replace] * (not ambient.active_buffer().read_only)
    attend(m, m.choose([mark_all, *replacements]), answers)
    ui.SearchDialog.show(False)


# Menus, dialogs and real keys


def answer_dialogs(m, fill_in=lambda dialog: IDOK):
    for dialog in dialogs():
        if not dialog.item(FIND_WHAT):
            assert "Traceback" not in dialog.item(MESSAGE_BOX_TEXT).text, dialog.item(MESSAGE_BOX_TEXT).text
            m.do(close_dialog, dialog, fill_in(dialog))


def attend(m, function, menu_keys=(), fill_in=lambda dialog: IDOK):
    """Has the editor call a function, and answers the menus and dialogs that it opens."""
    call, keys = m.do(Call, function), iter(menu_keys)
    while not call.is_over:
        answer_dialogs(m, fill_in)
        if menu := next((menu for menu in top_level_windows("#32768") if menu.visible), None):
            key = next(keys, None)
            m.do(menu.post, *((WM_CHAR, ord(key)) if key else (WM_KEYDOWN, 0x1B)))
        idle()
    call.result()
    answer_dialogs(m, fill_in)  # Some are modeless.


@move(2, "waits")
def use_context_menu(m):
    view = m.view()
    attend(m, lambda: view.send(WM_CONTEXTMENU, view, -1), m.random.choices("utcpdas", k=1))


@move(2, "waits")
def use_dialog(m):
    def fill_in(dialog):
        if dialog.item(LINE_NUMBER):
            dialog.item(LINE_NUMBER).text = str(m.random.randint(1, 3))
            return IDOK
        return IDCANCEL

    encodings_dialog = lambda: ui.encodings_dialog("UTF-8", True)
    others = [ui.about_dialog, encodings_dialog, buffers().add_new_dialog, buffers().save_some_dialog]
    attend(m, m.choose([ui.goto_line_dialog, *others]), fill_in=fill_in)


@move(15, "waits")
def press_key(m):
    m.view()
    m.do(press, m.choose(KEYS))
    answer_dialogs(m)
    m.settle()


@move(25, "waits")
def rest(m):
    m.settle()


@move(0.5, "waits")
def wait_for_proposals(m):
    m.do(m.view().send, WM_CHAR, ord("."))
    m.meddle()
    time.sleep(COMPLETION_DELAY)
    m.settle()


# The mouse and the window


def point_at(m, window, message, keys=0):
    left, top, right, bottom = window.rect
    x = m.random.randint(-20, right - left + 20) if m.chance(0.4) else m.random.randint(0, 150)
    y = m.random.randint(-20, bottom - top + 20) if m.chance(0.6) else m.random.randint(0, 60)
    user32.SetCursorPos(left + x, top + y)
    window.send(WM_SETCURSOR, window, pack(1, message))
    m.do(window.send, message, keys, pack(x, y))


@move(40, "rearranges")
def drag(m):
    """Selects, or drags the selection if the button goes down on it; or moves a splitter."""
    window = m.view()
    if m.chance(0.1):
        window = Window(user32.GetParent(window))
    keys = m.choose([0, 0, 0, MK_SHIFT, MK_CONTROL])
    point_at(m, window, WM_LBUTTONDBLCLK if m.chance(0.2) else WM_LBUTTONDOWN, keys | MK_LBUTTON)
    for _ in range(m.random.randrange(3)):
        if m.chance(0.15):
            m.meddle()
        point_at(m, window, WM_MOUSEMOVE, keys | MK_LBUTTON)
    point_at(m, window, WM_LBUTTONUP, keys)


@move(3, "rearranges")
def scroll_automatically(m):
    view = m.view()
    point_at(m, view, WM_MBUTTONDOWN)
    m.meddle()
    point_at(m, view, WM_MBUTTONUP)
    m.meddle()
    user32.ReleaseCapture()


@move(30, "edits")
def scroll(m):
    if m.chance(0.4):
        m.do(m.view().send, m.choose([WM_HSCROLL, WM_VSCROLL]), m.random.randrange(9))
    elif m.chance(0.5):
        m.do(m.view().send, WM_MOUSEWHEEL, pack(0, m.choose([120, -120, 30, -32768, 32767])))
    else:
        m.do(m.pane().scroll, m.choose(COUNTS + HUGE_COUNTS), m.choose(COUNTS + HUGE_COUNTS))


@move(6, "rearranges")
def resize(m):
    if m.chance(0.1):
        m.do(main_window().send, WM_SETTINGCHANGE)
    else:
        m.do(user32.MoveWindow, main_window(), 100, 100, m.random.randint(0, 700), m.random.randint(100, 500), True)


@move(15, "edits")
def paint(m):
    view = m.view()
    m.do(user32.InvalidateRect, view, None, False)
    user32.UpdateWindow(view)


# Buffers, files and panes


@move(8, "rearranges")
def open_or_close(m):
    if len(buffers()) >= m.random.randint(1, MOST_BUFFERS + 2) or len(buffers()) >= MOST_BUFFERS:
        m.close(m.buffer())
    elif m.chance(0.85):
        m.do(m.open)
    else:
        m.do(buffers().add_new)


@move(12, "rearranges")
def switch_buffer(m):
    index = m.random.randrange(len(buffers()))
    if m.chance(0.5):
        m.do(m.pane().select, buffers()[index])
    elif m.chance(0.7):
        m.do(main_window().send, WM_COMMAND, index)
    else:
        m.do(buffers().move, index, m.random.randint(0, len(buffers())))


@move(12, "rearranges")
def change_panes(m):
    pane = m.pane()
    splits = [pane.split, pane.split_side_by_side] * (len(windows()) < MOST_PANES)
    joins = [pane.close, pane.close, windows().unsplit_all] * (len(windows()) > 1)
    m.do(m.choose([pane.activate, windows().activate_next, windows().activate_previous, *splits, *joins]))


@move(25, "rearranges")
def change_state(m):
    buffer = m.buffer()
    m.do(setattr, buffer, "read_only", m.chance(0.08))
    if m.chance(0.25):
        m.do(buffer.narrow_to_region, Region(m.position(buffer), m.position(buffer)))
    else:
        m.do(buffer.widen)
    if buffer.is_compound_changing():
        m.do(buffer.end_compound_change)
    elif m.chance(0.1):
        m.do(buffer.begin_compound_change, may_raise=REFUSAL)


@move(2, "rearranges")
def audit(m):
    m.audit(m.buffer())


@move(5, "rearranges")
def save(m):
    """Now and then it reads the file again, which forgets the history."""
    buffer = m.buffer()
    if not buffer.is_bound_to_file():
        return
    buffers().unexpected_file_time_stamp_director = None
    buffer.encoding, codec = m.choose(ENCODINGS)
    buffer.newline = Newline.line_feed
    buffer.set_modified()
    with open(buffer.location, "rb") as file:
        expected = file.read()
    m.do(buffer.save, may_raise=(ambient.UnmappableCharacterError, ambient.MalformedInputError))
    text = "\n".join(map(buffer.line, range(buffer.number_of_lines)))
    if not buffer.is_modified():
        expected = text.encode(codec, "surrogatepass")
    with open(buffer.location, "rb") as file:
        assert file.read() == expected, "the file holds neither what was saved nor, after a failure, its old text"
    if not buffer.is_modified() and m.chance(0.3):
        m.audit(buffer)
        m.do(buffer.revert_to_file)
        m.originals[buffer] = text


@move(4, "waits")
def change_file_behind_its_back(m):
    """The next edit then asks a director, which does whatever it likes before it answers."""

    class Director:
        def query_about_unexpected_time_stamp(self, buffer, context):
            buffers().unexpected_file_time_stamp_director = None
            m.meddle()
            m.meddle()
            return m.chance(0.7)

    buffer = ambient.active_buffer()
    if buffer.is_bound_to_file():
        buffer.bind_file(buffer.location)
        buffer.mark_unmodified()
        os.utime(buffer.location, (0, os.stat(buffer.location).st_mtime + 10))
        buffers().unexpected_file_time_stamp_director = Director()
        for _ in range(3):
            if buffers().unexpected_file_time_stamp_director:
                m.choose([type_text, command, undo_or_redo, edit_by_message, drag])(m)
        buffers().unexpected_file_time_stamp_director = None


# Careless scripts


@move(15, "edits")
def remember(m):
    pane = m.pane()
    view, buffer = pane.selected_editor, pane.selected_buffer
    point = Point(buffer, m.position(buffer))
    m.remembered.append(m.choose([pane, view, view.caret, buffer, buffer.bookmarker, point]))


# These would wait for a user, or make the text that undoing must give a matter of guessing.
OFF_LIMITS = {"bind_file", "clear_undo_buffer", "close", "records_changes", "reset_content", "revert_to_file", "save"}
OFF_LIMITS |= {"insert_file_contents", "lock_file", "split", "split_side_by_side", "write_region"}


def is_stale(target):
    probes = dict(_Window="selected_buffer", _TextEditor="buffer", _Caret="anchor", _Buffer="name", Point="buffer")
    try:
        len(target) if type(target).__name__ == "_Bookmarker" else getattr(target, probes[type(target).__name__])
    except RuntimeError:
        return True
    return False


@move(40, "rearranges")
def call_wrongly(m):
    """Uses objects from earlier, closed or not, and arguments of any kind."""
    count = m.choose([0, 1, 1, 2])
    arguments = [m.choose(m.remembered if m.remembered and m.chance(0.4) else JUNK) for _ in range(count)]
    if not m.remembered or m.chance(0.2):
        m.do(m.choose([c for c in COMMANDS if c not in INSERTING]), *arguments, may_raise=BAD_CALL)
        return
    target = m.choose(m.remembered)
    names = [name for name in sorted(vars(type(target))) if name[0] != "_"]
    name = m.choose(names if is_stale(target) else [name for name in names if name not in OFF_LIMITS])
    if callable(member := m.do(getattr, target, name, may_raise=RuntimeError)):
        m.do(member, *arguments, may_raise=BAD_CALL)
