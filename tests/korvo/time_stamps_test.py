"""Files that another program changes, and the script that is asked about them."""

import os

import ambient
from ambient import Position
from editor import Call, EditorTest, answer_message_box, idle, main_window, text_of
from win32 import WM_ACTIVATE, WM_CHAR, Window, user32

Context = ambient.UnexpectedFileTimeStampContext
WA_ACTIVE, WA_CLICKACTIVE = 1, 2


class TimeStamps(EditorTest):
    def setUp(self):
        super().setUp()
        self.file = self.open_file("a.txt", b"old")
        self.path = self.file.location
        self.questions = []

    def change_outside(self, path):
        later = os.stat(path).st_mtime + 10
        with open(path, "wb") as file:
            file.write(b"new")
        os.utime(path, (later, later))

    def direct(self, answer):
        self.answer = answer
        ambient.buffers().unexpected_file_time_stamp_director = self

    def query_about_unexpected_time_stamp(self, buffer, context):
        self.questions.append((buffer, context))
        return self.answer(buffer)

    def activate(self, how=WA_ACTIVE):
        main_window().send(WM_ACTIVATE, how)
        idle()

    def test_without_a_director_nothing_is_refused(self):
        self.direct(lambda _: False)
        ambient.buffers().unexpected_file_time_stamp_director = None
        self.change_outside(self.path)
        self.file.insert(Position(0, 0), "x")
        self.file.save()
        self.assertEqual((self.read_file(self.path), self.questions), (b"xold", []))

    def test_the_director_decides_on_editing_and_on_overwriting(self):
        self.direct(lambda _: [])
        self.change_outside(self.path)
        self.assertRaisesRegex(RuntimeError, "rejected", self.file.insert, Position(0, 0), "x")
        self.file.set_modified()
        self.file.save()
        self.assertEqual((self.read_file(self.path), self.file.is_modified()), (b"new", True))
        self.direct(lambda _: "yes")
        self.file.save()
        self.assertEqual(self.read_file(self.path), b"old")
        contexts = [Context.first_modification, Context.overwrite_file, Context.overwrite_file]
        self.assertEqual(self.questions, [(self.file, context) for context in contexts])

    def test_activation_checks_every_buffer_once_but_a_click_does_not(self):
        self.direct(lambda buffer: buffer.revert_to_file())
        other = self.open_file("b.txt", b"old")
        self.change_outside(other.location)
        self.change_outside(self.path)
        self.activate(WA_CLICKACTIVE)
        self.assertEqual(self.questions, [])
        self.activate()
        self.activate()
        self.assertEqual(self.questions, [(self.file, Context.client_invocation), (other, Context.client_invocation)])
        self.assertEqual(text_of(other), "new")

    def test_an_error_is_reported_once_and_counts_as_no(self):
        self.direct(lambda _: 1 / 0)
        self.change_outside(self.path)
        edit = Call(self.file.insert, Position(0, 0), "x")
        self.assertIn("ZeroDivisionError", answer_message_box())
        self.assertRaises(RuntimeError, edit.result)

    def test_a_director_may_do_anything_to_the_buffer_that_is_being_typed_into(self):
        def close_pane(_):
            ambient.active_window().split()
            ambient.active_window().close()

        def close_and_focus_the_closed_view(buffer):
            view = user32.GetFocus()
            buffer.close()
            user32.SetFocus(view)
            ambient.active_window().activate()

        def edit_too(buffer):
            self.assertRaises(RuntimeError, buffer.insert, Position(0, 0), "y")

        for action, text in [
            (lambda buffer: buffer.close(), None),
            (close_and_focus_the_closed_view, None),
            (lambda buffer: buffer.revert_to_file(), "new"),
            (lambda buffer: buffer.reset_content(), ""),
            (close_pane, "xold"),
            (edit_too, "xold"),
        ]:
            with self.subTest(text=text):
                buffer = self.open_file("c.txt", b"old")
                point = ambient.Point(buffer, Position(0, 0))
                self.change_outside(buffer.location)
                self.direct(lambda buffer: action(buffer) or True)
                Window(user32.GetFocus()).send(WM_CHAR, ord("x"))
                self.assertEqual(None if point.is_buffer_deleted() else text_of(buffer), text)
                if text is not None:
                    buffer.close()
                idle()
