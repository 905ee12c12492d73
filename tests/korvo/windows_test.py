"""Points, carets, editors and panes, and what becomes of their script objects when they close."""

import ambient
from ambient import Direction, Newline, Point, Position, active_buffer, active_window, buffers, windows
from editor import EditorTest, at, idle, main_window, region, text_of
from win32 import Window, gdi32, kernel32, read_string, user32

SB_VERT = 1
WM_WININICHANGE, LOCALE_USER_DEFAULT, LOCALE_IDIGITSUBSTITUTION = 0x1A, 0x400, 0x1014


def panes():
    return [windows()[i] for i in range(len(windows()))]


def views():
    return list(main_window().descendants("tessaline:text-viewer"))


class Carets(EditorTest):
    def test_a_point_follows_edits_and_outlives_its_buffer(self):
        moving, staying = Point(self.buffer, Position(0, 0)), Point(self.buffer, Position(0, 0))
        staying.gravity = Direction.backward
        self.buffer.insert(Position(0, 0), "a\nbc")
        self.assertEqual((at(moving), at(staying.position)), ((1, 2), (0, 0)))
        self.assertIs(moving.buffer, self.buffer)
        buffers().add_new()
        self.buffer.close()
        self.assertTrue(moving.is_buffer_deleted())
        self.assertRaises(RuntimeError, getattr, moving, "buffer")
        self.assertRaises(RuntimeError, moving.move_to, Position(0, 0))

    def test_selecting_and_editing(self):
        caret = self.caret
        self.fill("one two\nthree\rfour")
        caret.select(region((2, 2), (2, 2)))
        caret.extend_selection(Point(self.buffer, Position(0, 4)))
        self.assertEqual([at(p) for p in (caret.anchor, caret.beginning, caret.end)], [(2, 2), (0, 4), (2, 2)])
        self.assertEqual(caret.selected_string(), "two\nthree\rfo")
        self.assertEqual(caret.selected_string(newline=Newline.cr_lf), "two\r\nthree\r\nfo")
        caret.extend_selection(Position(2, 0))
        self.assertRaises(TypeError, caret.extend_selection, (0, 0))
        caret.cut_selection(True)
        caret.input_character(ord("-"))
        caret.paste(use_killring=True)
        caret.clear_selection()
        caret.replace_selection("!")
        self.assertEqual(self.buffer.line(2), "-fo!ur")


class Marks(EditorTest):
    def test_the_margin_shows_a_bookmark_for_as_long_as_it_is_set(self):
        def margin():
            idle()
            dc = user32.GetDC(view := user32.GetFocus())
            pixels = [gdi32.GetPixel(dc, 4, y) for y in range(40)]
            user32.ReleaseDC(view, dc)
            return pixels

        plain = margin()
        self.buffer.bookmarker.mark(0)
        self.assertNotEqual(margin(), plain)
        self.buffer.bookmarker.clear()
        self.assertEqual(margin(), plain)


class Panes(EditorTest):
    def test_a_split_copies_the_pane_and_each_then_goes_its_own_way(self):
        other = buffers().add_new()
        self.fill("line\n" * 200)
        first = active_window()
        lines = first.number_of_visible_lines
        first.scroll(50, 0)
        first.split()
        first.split_side_by_side()
        self.assertIs(panes()[0], first)
        self.assertIs(active_window(), first)
        self.assertEqual([pane.selected_buffer for pane in panes()], [self.buffer] * 3)
        self.assertLess(first.number_of_visible_lines, lines / 2)
        shown = [view for view in views() if view.visible]
        self.assertEqual([user32.GetScrollPos(view, SB_VERT) for view in shown], [50] * 3)

        panes()[2].select(other)
        self.assertEqual([pane.selected_buffer for pane in panes()], [self.buffer, self.buffer, other])
        windows().activate_previous()
        self.assertIs(active_buffer(), other)
        self.assertEqual(Window(user32.GetFocus()), max((v for v in views() if v.visible), key=lambda v: v.rect[1]))
        windows().unsplit_all()
        self.assertEqual((len(windows()), len(views()), active_buffer()), (1, 2, other))
        self.assertRaisesRegex(ValueError, "Specified pane is not split.", active_window().close)

    def test_select_takes_a_buffer_an_editor_or_a_file_name(self):
        file = self.open_file("a.txt", b"")
        for choice, buffer in [(self.editor, self.buffer), (file.location.upper(), file), (self.buffer, self.buffer)]:
            active_window().select(choice)
            self.assertTrue(buffer.is_active())
        for error, choice in [(TypeError, "no such file"), (TypeError, 1), (ValueError, None)]:
            self.assertRaises(error, active_window().select, choice)
        self.assertRaises(TypeError, windows().__getitem__, 1)

    def test_closing_a_buffer_returns_to_the_one_before_and_keeps_the_active_pane(self):
        a, b, c, d = self.buffer, buffers().add_new(), buffers().add_new(), buffers().add_new()
        first = active_window()
        first.select(c)
        first.select(d)
        first.split()
        a.close()
        self.assertIs(active_buffer(), d)
        d.close()
        self.assertEqual([pane.selected_buffer for pane in panes()], [c, c])
        self.assertIs(active_window(), first)
        c.close()
        self.assertIs(active_buffer(), b)

    def test_the_only_buffer_is_emptied_instead_of_closed(self):
        path = self.make_file("a.txt", b"text")
        self.buffer.bind_file(path)
        self.buffer.revert_to_file()
        self.buffer.close()
        self.assertEqual((list(buffers()), text_of(self.buffer), self.buffer.location), ([self.buffer], "", ""))
        self.assertEqual(self.read_file(path), b"text")


class SystemSettings(EditorTest):
    def test_other_digits_have_every_view_laid_out_and_drawn_again(self):
        def substitute_digits(setting):
            kernel32.SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDIGITSUBSTITUTION, setting)
            main_window().send(WM_WININICHANGE)

        def drawn_again():
            return [user32.GetUpdateRect(view, None, 0) != 0 for view in views() if view.visible]

        digits = read_string(
            lambda text, size: kernel32.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDIGITSUBSTITUTION, text, size)
        )
        self.addCleanup(substitute_digits, digits)
        self.fill("1 + 2 = 3\n4 + 5 = 9")
        active_window().split()
        windows()[1].select(buffers().add_new())
        idle()
        substitute_digits(digits)
        self.assertEqual(drawn_again(), [False, False])
        substitute_digits("2" if digits != "2" else "1")
        self.assertEqual(drawn_again(), [True, True])


class ClosedObjects(EditorTest):
    def test_every_use_of_a_closed_object_raises(self):
        self.assertIs(self.editor.caret, self.caret)
        marks, pane = self.buffer.bookmarker, active_window()
        other = buffers().add_new()
        self.buffer.close()
        pane.split()
        editor = pane.selected_editor
        pane.close()
        for use in [
            lambda: self.buffer.name,
            self.buffer.close,
            marks.clear,
            lambda: self.editor.caret,
            self.caret.select_word,
            lambda: editor.buffer,
            pane.split,
            lambda: active_window().select(self.buffer),
            lambda: active_window().select(editor),
            lambda: Point(self.buffer, Position(0, 0)),
        ]:
            self.assertRaisesRegex(RuntimeError, "already been closed", use)
        self.assertEqual((active_buffer(), len(views())), (other, 1))

    def test_a_finaliser_may_use_the_editor(self):
        class Meddler:
            def __del__(_):
                windows().unsplit_all()
                buffers()[0].close()

        for _ in range(3):
            active_window().split()
        for i in 1, 2, 3:
            windows()[i].meddler = Meddler()
        buffers().add_new().meddler = Meddler()
        windows().unsplit_all()
        self.assertEqual((len(windows()), len(buffers()), len(views())), (1, 1, 1))
