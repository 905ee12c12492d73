"""Positions, regions, buffers and their files, as scripts see them."""

import os

import ambient
from ambient import Direction, EncodingSubstitutionPolicy, FileLockMode, Newline, Position, Region
from editor import EditorTest, at, region, text_of


def ends(r):
    return at(r.first), at(r.second)


class Values(EditorTest):
    def test_regions(self):
        backward = region((5, 0), (1, 2))
        self.assertEqual((at(backward.beginning()), at(backward.end())), ((1, 2), (5, 0)))
        self.assertFalse(backward.is_normalized())
        self.assertTrue(backward.includes(Position(5, 0)) and backward.encompasses(Region(Position(3, 1))))
        self.assertEqual(ends(backward.intersection(region((4, 0), (9, 0)))), ((4, 0), (5, 0)))
        self.assertEqual(ends(backward.union(region((4, 0), (9, 0)))), ((1, 2), (9, 0)))
        self.assertRaisesRegex(ValueError, "can't make a union.", backward.union, Region(Position(7, 0)))
        self.assertIs(backward.normalize(), backward)
        backward.first.line = 0
        self.assertEqual(ends(backward), ((0, 2), (5, 0)))

    def test_enumerations_have_their_numbers(self):
        for enumeration, names in [
            (ambient.CharacterUnit, "utf16_code_unit utf32_code_unit grapheme_cluster glyph_cluster"),
            (EncodingSubstitutionPolicy, "dont_substitute replace_unmappable_characters ignore_unmappable_characters"),
            (FileLockMode, "no_lock shared_lock exclusive_lock"),
            (ambient.UnexpectedFileTimeStampContext, "first_modification overwrite_file client_invocation"),
            (Newline, "line_feed carriage_return cr_lf next_line line_separator paragraph_separator raw_value"),
        ]:
            self.assertEqual([getattr(enumeration, name) for name in names.split()], list(range(len(names.split()))))


class Editing(EditorTest):
    def test_edits_answer_their_end_and_can_be_undone(self):
        b = self.buffer
        self.assertEqual(at(b.insert(Position(0, 0), "a\U0001F600\ud800\0\nxyz")), (1, 3))
        self.assertEqual(b.line(0), "a\U0001F600\ud800\0")
        self.assertEqual((b.length(), b.length(newline=Newline.cr_lf)), (9, 10))
        self.assertEqual(at(b.insert(Position(1, 1), "")), (1, 1))
        b.insert_undo_boundary()
        self.assertEqual(at(b.replace(region((1, 2), (0, 1)), "--")), (0, 3))
        self.assertEqual((text_of(b), b.number_of_undoable_changes), ("a--z", 2))
        self.assertTrue(b.undo(n=2))
        self.assertEqual((text_of(b), b.is_modified(), b.number_of_redoable_changes), ("", False, 2))

    def test_faults_become_the_matching_python_errors(self):
        b = self.buffer
        self.fill("one\ntwo")
        b.narrow_to_region(region((1, 0), (1, 3)))
        for error, function, *arguments in [
            (ValueError, b.line, 2),
            (ValueError, b.erase, region((0, 0), (0, 1))),
            (ValueError, b.length, Newline(99)),
            (ValueError, setattr, b, "newline", Newline.raw_value),
            (ValueError, setattr, b, "encoding", "no such encoding"),
            (ValueError, ambient.buffers().add_new, "", "no such encoding"),
            (IndexError, ambient.buffers().__getitem__, 1),
            (IndexError, ambient.buffers().move, -1, 0),
            (TypeError, b.insert, (0, 0), "x"),
            (OverflowError, Position, -1, 0),
            (RuntimeError, b.save),
            (RuntimeError, type(b)),
        ]:
            with self.subTest(function=function, arguments=arguments):
                self.assertRaises(error, function, *arguments)
        b.read_only = True
        self.assertRaisesRegex(RuntimeError, "readonly", b.insert, Position(1, 0), "x")
        self.assertEqual((text_of(b), len(ambient.buffers())), ("one\ntwo", 1))

    def test_bookmarks(self):
        self.fill("\n" * 5)
        marks = self.buffer.bookmarker
        marks.mark(1)
        marks.toggle(4)
        marks.mark(2, set=False)
        self.assertEqual((len(self.buffer.bookmarker), marks.is_marked(4)), (2, True))
        self.assertEqual(marks.next(4, Direction.forward), 1)
        self.assertEqual(marks.next(5, direction=Direction.backward, marks=2), 1)
        self.assertEqual(marks.next(4, Direction.forward, wrap_around=False), 0xFFFFFFFF)


class Files(EditorTest):
    def test_a_file_keeps_its_encoding_and_newline(self):
        b = self.open_file("a.txt", "日本語の文章です\nb".encode("shift_jis"), "JISAutoDetect")
        self.assertEqual((b.name, b.encoding, b.newline), ("a.txt", "Shift_JIS", Newline.line_feed))
        self.assertIs(ambient.buffers().for_filename(b.location.upper()), b)
        self.assertEqual(at(ambient.active_window().selected_editor.caret.end), (0, 0))
        b.insert(Position(1, 1), "\r\nc")
        b.save()
        self.assertEqual(self.read_file(b.location), "日本語の文章です\nb\nc".encode("shift_jis"))
        os.remove(b.location)
        b.save()
        self.assertEqual(os.listdir(self.folder), [], "an unmodified buffer is not written")

    def test_an_empty_encoding_means_the_buffers_own(self):
        b = self.open_file("a.txt", "あ".encode("euc_jp"), "EUC-JP")
        b.revert_to_file()
        copy = os.path.join(self.folder, "copy.txt")
        b.write_region(b.region, copy)
        b.write_region(b.region, filename=copy, append=True, encoding="UTF-8")
        self.assertEqual(self.read_file(copy), "あ".encode("euc_jp") + "あ".encode())

    def test_saving_takes_its_parameters(self):
        b = self.open_file("a.txt", b"a\nb")
        b.set_modified()
        b.save(encoding="UTF-16LE", newlines=Newline.cr_lf, write_unicode_byte_order_mark=True)
        self.assertEqual(self.read_file(b.location), "\ufeffa\r\nb".encode("utf-16-le"))
        end = Position(0, 0)
        policy = EncodingSubstitutionPolicy.dont_substitute
        found = self.buffer.insert_file_contents(end, b.location, "UnicodeAutoDetect", policy, end)
        self.assertEqual((found[1], at(end), text_of(self.buffer)), (True, (1, 1), "a\nb"))

    def test_file_faults(self):
        with self.assertRaises(WindowsError) as caught:
            self.buffer.bind_file(os.path.join(self.folder, "missing"))
        self.assertEqual(caught.exception.winerror, 2)
        self.assertRaises(ambient.MalformedInputError, self.open_file, "bad.txt", b"a\xff")

        b = self.open_file("a.txt", b"old", "US-ASCII")
        b.insert(Position(0, 0), "あ")
        self.assertTrue(issubclass(ambient.UnmappableCharacterError, IOError))
        self.assertRaises(ambient.UnmappableCharacterError, b.save)
        self.assertEqual((self.read_file(b.location), b.is_modified()), (b"old", True))

    def test_closing_releases_the_lock(self):
        b = self.open_file("a.txt", b"text")
        path = b.location
        b.lock_file(FileLockMode.exclusive_lock, False)
        self.assertRaises(PermissionError, self.read_file, path)
        b.close()
        self.assertEqual(self.read_file(path), b"text")
