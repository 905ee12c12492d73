"""The main window: its title, buffer bar and status bar, and the hook that guards its closing."""

import struct
import sys

import ambient
from ambient import Position, active_window, buffers
from editor import EditorTest, answer_message_box, idle, main_window, region, status_text, wait_for
from win32 import WM_CHAR, WM_CLOSE, WM_COMMAND, WM_KEYDOWN, WM_USER
from win32 import Window, read_string, top_level_windows, user32

TB_ISBUTTONCHECKED, TB_BUTTONCOUNT, TB_GETITEMRECT, TB_GETBUTTONTEXTW = (WM_USER + n for n in (10, 24, 29, 75))
SB_GETICON, RB_PUSHCHEVRON, TB_GETBITMAP = (WM_USER + n for n in (20, 43, 44))
WM_QUERYENDSESSION, WM_CANCELMODE, MN_GETHMENU = 0x11, 0x1F, 0x1E1
SB_GETPARTS, SW_MAXIMIZE, SW_RESTORE = WM_USER + 6, 3, 9
MOUSE_DOWN, MOUSE_UP = 2, 4


def part(class_name):
    return next(main_window().descendants(class_name))


def buttons():
    """The labels of the buffer bar, the pressed one in brackets."""
    bar = part("ToolbarWindow32")
    count = bar.send(TB_BUTTONCOUNT)
    labels = [read_string(lambda text, _: bar.send(TB_GETBUTTONTEXTW, i, text)) for i in range(count)]
    return [f"[{label}]" if bar.send(TB_ISBUTTONCHECKED, i) else label for i, label in enumerate(labels)]


def use_mouse_on_button(index, event=0):
    bar, rect = part("ToolbarWindow32"), bytearray(16)
    bar.send(TB_GETITEMRECT, index, rect)
    user32.SetCursorPos(bar.rect[0] + struct.unpack("4i", rect)[0] + 10, bar.rect[1] + 10)
    user32.mouse_event(event or 1, 0, 0, 0, 0)
    idle()


class BufferBar(EditorTest):
    def open_files(self, *names):
        files = [self.open_file(name, b"") for name in names]
        self.buffer.close()
        return files

    def test_labels_and_title_follow_the_buffers(self):
        self.assertEqual((buttons(), main_window().text), (["[untitled]"], "untitled - Korvo"))
        a, b, c = self.open_files("a", "b", "c")
        c.insert(Position(0, 0), "x")
        a.read_only = c.read_only = True
        self.assertEqual((buttons(), main_window().text), (["a #", "b", "[c * #]"], "c * # - Korvo"))
        b.close()
        main_window().send(WM_COMMAND, 2)
        self.assertEqual(buttons(), ["a #", "[c * #]"])
        main_window().send(WM_COMMAND, 0)
        self.assertEqual((buttons(), main_window().text), (["[a #]", "c * #"], "a # - Korvo"))

    def test_moving(self):
        self.open_files("a", "b", "c")
        for source, target, expected in [(0, 2, "b [a] c"), (0, 3, "a c [b]"), (2, 0, "[b] a c")]:
            buffers().move(source, target)
            self.assertEqual(buttons(), expected.split())
            self.assertEqual([b.name for b in buffers()], [label.strip("[]") for label in buttons()])

    def test_a_files_icon_stays_with_its_buffer(self):
        def images():
            return [part("ToolbarWindow32").send(TB_GETBITMAP, i) for i in range(len(buffers()))]

        file = self.open_file("a.txt", b"")
        without_file, with_file = images()
        self.assertNotEqual(without_file, with_file)
        buffers().add_new()
        buffers().move(1, 3)
        self.assertEqual(images(), [without_file, without_file, with_file])
        self.buffer.close()
        self.assertEqual(images(), [without_file, with_file])
        file.unbind_file()
        self.assertEqual(images(), [without_file, without_file])

    def test_clicking_and_dragging(self):
        self.open_files("a", "b", "c")
        for index, event in (1, MOUSE_DOWN), (1, MOUSE_UP):
            use_mouse_on_button(index, event)
        self.assertEqual(buttons(), ["a", "[b]", "c"])
        for index, event in (2, MOUSE_DOWN), (1, 0), (0, 0), (0, MOUSE_UP):
            use_mouse_on_button(index, event)
        self.assertEqual(buttons(), ["[c]", "a", "b"])

    def test_the_chevron_lists_the_buffers_out_of_sight(self):
        files = self.open_files(*(f"a long name & number {n}.txt" for n in range(12)))
        active_window().select(files[0])
        part("ReBarWindow32").post(RB_PUSHCHEVRON, 0)
        menu = wait_for(lambda: [w for w in top_level_windows("#32768") if w.visible])[0].send(MN_GETHMENU)
        count = user32.GetMenuItemCount(menu)
        last = read_string(lambda text, size: user32.GetMenuStringW(menu, 11, text, size, 0))
        main_window().post(WM_CANCELMODE)
        self.assertTrue(0 < count < 12)
        self.assertEqual(last, "a long name && number 11.txt")


class StatusBar(EditorTest):
    def test_it_follows_the_active_view(self):
        def state():
            return status_text(1), status_text(3), bool(main_window().item(201).send(SB_GETICON, 4))

        self.fill("a\n\tb")
        self.caret.select(region((1, 2), (1, 2)))
        self.caret.set_overtype_mode()
        self.buffer.narrow_to_region(region((1, 0), (1, 2)))
        self.assertEqual(state(), ("Line: 2 , Column: 10 , Char: 3", "Overtype", True))
        active_window().select(buffers().add_new())
        self.caret.select(region((1, 1), (1, 1)))
        self.assertEqual(state(), ("Line: 1 , Column: 1 , Char: 1", "Insert", False))

    def test_an_incremental_search_prompts_until_the_focus_leaves_or_its_buffer_closes(self):
        self.fill("a ab")
        view = Window(user32.GetFocus())
        ambient.intrinsics.incremental_search(ambient.Direction.forward)
        self.assertEqual(status_text(), "Incremental search : (empty pattern)")
        for character, prompt in ("b", "b"), ("%", "b% (not found)"):
            view.send(WM_CHAR, ord(character))
            self.assertEqual((status_text(), self.caret.selected_string()), (f"Incremental search : {prompt}", "b"))
        active_window().select(buffers().add_new())
        self.assertEqual(status_text(), "")

        ambient.intrinsics.incremental_search(ambient.Direction.backward)
        self.assertEqual(status_text(), "Reversal incremental search : (empty pattern)")
        ambient.active_buffer().close()
        self.assertEqual(status_text(), "")

    def test_its_last_part_leaves_room_for_the_size_grip_unless_maximised(self):
        bar, edges = main_window().item(201), bytearray(4 * 5)
        self.addCleanup(user32.ShowWindow, main_window(), SW_RESTORE)
        for show, room in (SW_RESTORE, 20), (SW_MAXIMIZE, 0):
            user32.ShowWindow(main_window(), show)
            idle()
            self.assertEqual(bar.send(SB_GETPARTS, 5, edges), 5)
            parts = struct.unpack("5i", edges)
            self.assertEqual((parts[4], sorted(parts)), (bar.rect[2] - bar.rect[0] - room, list(parts)))

    def test_the_panes_fill_the_space_between_the_bars(self):
        for height in 400, 560:
            user32.MoveWindow(main_window(), 0, 0, 760, height, True)
            _, top, _, bottom = Window(user32.GetFocus()).rect
            self.assertEqual((top, bottom), (part("ReBarWindow32").rect[3], main_window().item(201).rect[1]))

    def test_a_view_ignores_keys_that_no_command_takes(self):
        self.fill("text")
        Window(user32.GetFocus()).send(WM_KEYDOWN, 39)
        self.assertEqual(self.caret.end.column, 0)


class Closing(EditorTest):
    def tearDown(self):
        del ambient.about_to_be_killed_hook
        self.assertTrue(main_window().visible)

    def test_a_false_answer_keeps_the_editor_running(self):
        for answer in 0, None, []:
            ambient.about_to_be_killed_hook = lambda: answer
            main_window().send(WM_CLOSE)
            self.assertFalse(main_window().send(WM_QUERYENDSESSION) or ambient.kill_korvo())

    def test_an_error_is_reported_and_keeps_the_editor_running(self):
        class Unprintable:
            def __str__(self):
                raise ValueError

        for hook, report in [
            (lambda: ambient.error("駄目 100%"), r"\A駄目 100%\Z"),
            (lambda: int("x"), r"(?s)\ATraceback.*main_window_test.py.*ValueError: invalid literal"),
            (sys.exit, "SystemExit"),
            (lambda: ambient.error(Unprintable()), "RecoverableError"),
        ]:
            ambient.about_to_be_killed_hook = hook
            main_window().post(WM_CLOSE)
            self.assertRegex(answer_message_box(), report)
        self.assertRaises(ambient.RecoverableError, ambient.kill_korvo)
