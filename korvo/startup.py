"""Korvo's start-up script: the editor runs the file .korvo beside korvo.exe, and gets its menus and keys from it.

A command is any function without arguments. To add one, write it and give it a row in MENUS or KEYS below.
There is no buffer yet while this file runs, so only commands may ask for the active one.
"""

import ambient
from ambient import Direction, Newline, active_buffer, active_window, buffers, intrinsics, printing, ui, windows
from ambient.bindings import InputMappingScheme, KeyStroke, ModifierKey, NaturalKey
from ambient.ui import MessageBox

# How a file is read unless you choose an encoding other than UTF-8. This detector tries the Unicode forms first.
DETECTOR = "JISAutoDetect"
FILE_TYPES = (("All Files", "*.*"), ("Text Files", "*.txt"))


def caret():
    return active_window().selected_editor.caret


def warn(message):
    MessageBox.show(message, icon=MessageBox.Icon.warning)


def confirm(question, risky=False):
    default = MessageBox.DefaultButton.button2 if risky else MessageBox.DefaultButton.button1
    answer = MessageBox.show(question, "Korvo", MessageBox.Buttons.yes_no, MessageBox.Icon.warning, default)
    return answer == MessageBox.Result.yes


def reason(error):
    return (getattr(error, "strerror", None) or str(error)).rstrip(".")


# Opening


def choose_encoding(suggestion):
    """The name of an encoding or a detector, or None."""
    # The dialog answers a proper name, or on cancelling its argument, in which it ignores punctuation.
    unchosen = "?" + suggestion
    encoding = ui.encodings_dialog(unchosen, True)
    return None if encoding == unchosen else encoding


def read_file(filename, encoding):
    """A new buffer that holds the file, or None after a failure has been explained."""
    while encoding:
        buffer = buffers().add_new()
        try:
            buffer.bind_file(filename)
            buffer.revert_to_file(encoding)
            return buffer
        except (ambient.MalformedInputError, ambient.UnmappableCharacterError):
            buffer.close()
            if not confirm(f"{filename} cannot be read with {encoding}; do you want to choose another encoding?"):
                return None
            encoding = choose_encoding("ISO-8859-1")  # which can read any file
        except (OSError, MemoryError) as error:
            buffer.close()
            warn(f"{filename} cannot be opened: {reason(error)}.")
            return None


def replace_buffer(old, new):
    shown = {windows()[index]: windows()[index].selected_buffer for index in range(len(windows()))}
    buffers().move(list(buffers()).index(new), list(buffers()).index(old))
    for pane, buffer in shown.items():
        pane.select(new if buffer is old else buffer)
    old.close()


def open_file(filename, encoding=DETECTOR, read_only=False):
    buffer, previous = buffers().for_filename(filename), active_buffer()
    if not buffer and (buffer := read_file(filename, encoding)):
        if not previous.is_bound_to_file() and not previous.is_modified():
            replace_buffer(previous, buffer)
    if buffer:
        buffer.read_only |= read_only
        active_window().select(buffer)


def open_files():
    for choice in ui.open_file_dialog(filters=FILE_TYPES):
        encoding = DETECTOR if choice["encoding"] == "UTF-8" else choice["encoding"]
        open_file(choice["filename"], encoding, choice["read_only"])


def reload(buffer, encoding):
    """Reads into a new buffer, so that a failure costs nothing."""
    if fresh := read_file(buffer.location, encoding):
        fresh.read_only = buffer.read_only
        replace_buffer(buffer, fresh)


def reopen():
    buffer = active_buffer()
    if not buffer.is_modified() or confirm(f"Do you want to lose your changes to {buffer.name}?", risky=True):
        reload(buffer, choose_encoding(buffer.encoding))


def new_file():
    active_window().select(buffers().add_new())


def new_file_with_format():
    if buffer := buffers().add_new_dialog():
        active_window().select(buffer)


class ChangedFileDirector:
    """Asks about a file that another program has changed. True lets the editing or the saving go on."""

    def query_about_unexpected_time_stamp(self, buffer, context):
        news = f"{buffer.name} has been changed by another program.\n\nDo you want to"
        if context == ambient.UnexpectedFileTimeStampContext.first_modification:
            return confirm(f"{news} edit the old text anyway?", risky=True)
        if context == ambient.UnexpectedFileTimeStampContext.overwrite_file:
            return confirm(f"{news} overwrite it?", risky=True)
        modified = buffer.is_modified()
        if confirm(f"{news} reload it{' and lose your changes' if modified else ''}?", risky=modified):
            reload(buffer, buffer.encoding)
        return True


# Saving and closing


def try_to_save(what, encoding, write):
    """Calls `write`. If that fails, explains why and answers False."""
    try:
        write()
        return True
    except ambient.UnmappableCharacterError:
        warn(f"{what} was not saved, because {encoding} lacks some of its characters; save it as UTF-8 to keep them.")
    except (OSError, ValueError) as error:
        warn(f"{what} was not saved: {reason(error)}.")
    return False


def write_file(buffer, filename, encoding, newline):
    """Saves under any name and in any format. The buffer moves to the file only once that is safely written."""
    if buffer.is_bound_to_file() and encoding == buffer.encoding:
        mark = buffer.unicode_byte_order_mark
    else:
        mark = encoding.startswith(("UTF-16", "UTF-32"))  # which are not recognised without one

    def write():
        buffer.write_region(buffer.region, filename, False, encoding, newline, write_unicode_byte_order_mark=mark)
        buffer.bind_file(filename)

    write()
    buffer.encoding = encoding
    if newline != Newline.raw_value:
        buffer.newline = newline
    if buffer.unicode_byte_order_mark != mark:
        # Only `save` makes the buffer remember the mark, but only `write_region` can keep mixed newlines.
        buffer.save(write_unicode_byte_order_mark=mark)
        if newline == Newline.raw_value:
            write()
    buffer.mark_unmodified()
    buffer.read_only = False


def save_as(buffer=None):
    """Answers whether the buffer was saved."""
    buffer = buffer or active_buffer()
    newline = Newline.raw_value if buffer.is_bound_to_file() else buffer.newline
    choice = ui.save_file_dialog(buffer.location, buffer.encoding, newline)
    if not choice:
        return False
    if buffers().for_filename(choice["filename"]) not in (None, buffer):
        warn(f"{choice['filename']} was not saved, because it is open in another buffer.")
        return False
    return try_to_save(choice["filename"], choice["encoding"], lambda: write_file(buffer, **choice))


def save(buffer=None):
    """Answers whether the buffer was saved."""
    buffer = buffer or active_buffer()
    if not buffer.is_bound_to_file():
        return save_as(buffer)
    mark = buffer.unicode_byte_order_mark
    try_to_save(buffer.location, buffer.encoding, lambda: buffer.save(write_unicode_byte_order_mark=mark))
    return not buffer.is_modified()


def save_some():
    if files := tuple(buffer for buffer in buffers() if buffer.is_modified() and buffer.is_bound_to_file()):
        try_to_save("A file", "its encoding", lambda: buffers().save_some_dialog(files))


def may_close(buffer):
    if not buffer.is_modified():
        return True
    active_window().select(buffer)
    question = f"Do you want to save your changes to {buffer.name}?"
    answer = MessageBox.show(question, buttons=MessageBox.Buttons.yes_no_cancel, icon=MessageBox.Icon.warning)
    return save(buffer) if answer == MessageBox.Result.yes else answer == MessageBox.Result.no


def close():
    buffer = active_buffer()
    if may_close(buffer):
        buffer.close()


def may_quit():
    return all(may_close(buffer) for buffer in list(buffers()))


# Editing


def explaining(function, *arguments):
    """Shows a refusal, such as that of a busy clipboard, as a sentence and not as a traceback."""
    try:
        return function(*arguments)
    except RuntimeError as error:
        ambient.error(error)


def cut():
    explaining(caret().cut_selection, True)


def copy():
    explaining(caret().copy_selection, True)


def paste():
    intrinsics.paste(use_killring=False)


def find_again(find):
    if not explaining(find):
        MessageBox.show("Specified string was not found.", icon=MessageBox.Icon.information)


def toggle_bookmark():
    active_buffer().bookmarker.toggle(caret().selected_region.second.line)


def narrow():
    active_buffer().narrow_to_region(caret().selected_region)


def switch_buffer(step):
    index = list(buffers()).index(active_buffer())
    active_window().select(buffers()[(index + step) % len(buffers())])


def close_pane():
    active_window().close()


def selecting(motion):
    return lambda: motion(extend_selection=True)


def selecting_rectangle(motion):
    def command():
        intrinsics.try_to_begin_rectangle_selection()
        motion(extend_selection=True)

    return command


# Each item is a caption, a command and its keys; None is a separator.
MENUS = {
    "&File": [
        ("&New", new_file, "ctrl+n"),
        ("New with &Format...", new_file_with_format, "ctrl+shift+n"),
        ("&Open...", open_files, "ctrl+o"),
        ("&Reopen with Encoding...", reopen),
        ("&Close", close, "ctrl+w", "ctrl+f4"),
        None,
        ("&Save", save, "ctrl+s"),
        ("Save &As...", save_as, "ctrl+shift+s"),
        ("Save Changed Fi&les...", save_some),
        None,
        ("Page Set&up...", printing.setup_pages_dialog),
        ("&Print...", lambda: printing.print_buffer(show_dialog=True), "ctrl+p"),
        None,
        ("E&xit", ambient.kill_korvo, "alt+f4"),
    ],
    "&Edit": [
        ("&Undo", intrinsics.undo, "ctrl+z", "alt+back_space"),
        ("&Redo", intrinsics.redo, "ctrl+y", "ctrl+shift+z"),
        None,
        ("Cu&t", cut, "ctrl+x", "shift+delete"),
        ("&Copy", copy, "ctrl+c"),
        ("&Paste", paste, "ctrl+v", "shift+insert"),
        ("&Delete", intrinsics.delete_forward_character, "delete"),
        ("Select &All", intrinsics.select_all, "ctrl+a"),
        None,
        ("Complete &Word", intrinsics.show_completion_proposals_popup, "ctrl+space"),
        ("Transpose C&haracters", lambda: intrinsics.transpose_characters(None), "ctrl+t"),
        ("Transpose W&ords", lambda: intrinsics.transpose_words(None), "ctrl+shift+t"),
        ("Transpose &Lines", lambda: intrinsics.transpose_lines(None), "shift+alt+t"),
        ("Code Po&int to Character", intrinsics.convert_code_point_to_character, "alt+x"),
        ("Charact&er to Code Point", intrinsics.convert_character_to_code_point, "shift+alt+x"),
    ],
    "&Search": [
        ("&Find...", lambda: ui.SearchDialog.show(True), "ctrl+f"),
        ("Find &Next", lambda: find_again(intrinsics.find_next), "f3"),
        ("Find &Previous", lambda: find_again(intrinsics.find_previous), "shift+f3"),
        ("&Replace...", lambda: ui.SearchDialog.show(True), "ctrl+h"),
        ("&Incremental Search", lambda: intrinsics.incremental_search(Direction.forward), "ctrl+i"),
        ("Incremental Search &Backward", lambda: intrinsics.incremental_search(Direction.backward), "ctrl+shift+i"),
        None,
        ("&Go to Line...", ui.goto_line_dialog, "ctrl+g"),
        ("Go to &Matching Bracket", intrinsics.matching_paren, "ctrl+b"),
        None,
        ("&Toggle Bookmark", toggle_bookmark, "ctrl+f2"),
        ("Ne&xt Bookmark", intrinsics.forward_bookmark, "f2"),
        ("Pre&vious Bookmark", intrinsics.backward_bookmark, "shift+f2"),
        ("&Clear Bookmarks", lambda: active_buffer().bookmarker.clear(), "ctrl+shift+f2"),
    ],
    "&View": [
        ("&Next Buffer", lambda: switch_buffer(1), "ctrl+tab"),
        ("&Previous Buffer", lambda: switch_buffer(-1), "ctrl+shift+tab"),
        None,
        ("Narrow to Se&lection", narrow, "ctrl+r"),
        ("&Widen", lambda: active_buffer().widen(), "ctrl+shift+r"),
    ],
    "&Window": [
        ("&Split", lambda: active_window().split(), "ctrl+2"),
        ("Split Side &by Side", lambda: active_window().split_side_by_side(), "ctrl+3"),
        ("&Close Pane", close_pane, "ctrl+0"),
        ("Close &Other Panes", lambda: windows().unsplit_all(), "ctrl+1"),
        None,
        ("&Next Pane", lambda: windows().activate_next(), "f6"),
        ("&Previous Pane", lambda: windows().activate_previous(), "shift+f6"),
    ],
    "&Help": [("&About Korvo", ui.about_dialog)],
}

# When these commands make sense. At other times their items are grey and their keys do nothing.
CONDITIONS = {
    reopen: lambda: active_buffer().is_bound_to_file(),
    save_some: lambda: any(buffer.is_modified() and buffer.is_bound_to_file() for buffer in buffers()),
    intrinsics.undo: lambda: active_buffer().number_of_undoable_changes > 0,
    intrinsics.redo: lambda: active_buffer().number_of_redoable_changes > 0,
    cut: lambda: not caret().is_selection_empty() and not active_buffer().read_only,
    copy: lambda: not caret().is_selection_empty(),
    narrow: lambda: not caret().is_selection_empty(),
    close_pane: lambda: len(windows()) > 1,
}

# Each of these also selects with Shift, and selects a rectangle with Shift and Alt.
MOTIONS = {
    "left": intrinsics.left_character,
    "right": intrinsics.right_character,
    "up": intrinsics.backward_visual_line,
    "down": intrinsics.forward_visual_line,
    "home": intrinsics.beginning_of_visual_line,
    "end": intrinsics.end_of_visual_line,
    "page_up": intrinsics.backward_page,
    "page_down": intrinsics.forward_page,
    "ctrl+left": intrinsics.left_word,
    "ctrl+right": intrinsics.right_word,
    "ctrl+home": intrinsics.beginning_of_buffer,
    "ctrl+end": intrinsics.end_of_buffer,
}

# The keys that are on no menu. A key is a letter, a digit or a name in NaturalKey; "ctrl+k ctrl+c" is a sequence.
KEYS = {
    "enter": intrinsics.newline,
    "shift+enter": intrinsics.newline,
    "ctrl+enter": intrinsics.insert_previous_line,
    "back_space": intrinsics.delete_backward_character,
    "shift+back_space": intrinsics.delete_backward_character,
    "ctrl+back_space": intrinsics.delete_backward_word,
    "ctrl+delete": intrinsics.delete_forward_word,
    "insert": intrinsics.toggle_overtype_mode,
    "ctrl+insert": copy,
    "escape": intrinsics.cancel,
    "ctrl+up": lambda: active_window().scroll(-1, 0),
    "ctrl+down": lambda: active_window().scroll(1, 0),
    "ctrl+shift+b": selecting(intrinsics.matching_paren),
}


# Setting it all up


def stroke(text):
    *modifiers, key = text.split("+")
    # By its code, a letter has a key on every layout, even one that types no Latin letters.
    key = NaturalKey(ord(key.upper())) if len(key) == 1 else NaturalKey.names[key]
    return KeyStroke(key, ModifierKey(sum(ModifierKey.names[name] for name in modifiers)))


def bind(keys, command):
    strokes = [stroke(text) for text in keys.split()]
    # A sequence cannot begin with a key that is bound, not even to typing.
    if scheme.command(strokes[0]) is intrinsics.input_typed_character:
        scheme.define(strokes[0], None)
    scheme.define(strokes, command)


def guarded(command):
    """The command as keys and menus run it: under its condition, and explaining an edit outside the narrowing."""

    def run():
        try:
            return (command not in CONDITIONS or CONDITIONS[command]()) and command()
        except ValueError as error:
            if "is inaccessible" not in str(error):
                raise
            ambient.error("The text outside the narrowing cannot be changed.")

    return run


def make_popup(items):
    def update(_, menu):
        for identifier, condition in conditions.items():
            menu.enable(identifier, condition())

    popup, conditions = ui.PopupMenu(update), {}
    for identifier, item in enumerate(items, 1):
        if item is None:
            popup.append_separator()
            continue
        caption, command, *keys = item
        if condition := CONDITIONS.get(command):
            conditions[identifier] = condition
        command = guarded(command)
        popup.append(identifier, caption, command)
        for key in keys:
            bind(key, command)
    return popup


scheme = InputMappingScheme("default")

# Unless it is bound below, a key is left to Windows, which knows what it types on the layout in use (with AltGr, which
# is Ctrl and Alt, too) and which menu it opens. Only an unbound key with Ctrl alone beeps.
for modifiers in ModifierKey.values.values():
    if modifiers != ModifierKey.ctrl:
        for code in range(256):
            scheme.define(KeyStroke(NaturalKey(code), modifiers), intrinsics.input_typed_character)

for keys, motion in MOTIONS.items():
    bind(keys, motion)
    bind("shift+" + keys, selecting(motion))
    bind("shift+alt+" + keys, selecting_rectangle(motion))
for keys, command in KEYS.items():
    bind(keys, guarded(command))

menu_bar = ui.MenuBar()
for identifier, (caption, items) in enumerate(MENUS.items(), 1):
    menu_bar.append(identifier, caption, None).set_child(identifier, make_popup(items))

scheme.set_as_mapping_scheme()
ui.MenuBar.set_as_menu_bar(menu_bar)
buffers().unexpected_file_time_stamp_director = ChangedFileDirector()
ambient.about_to_be_killed_hook = may_quit
