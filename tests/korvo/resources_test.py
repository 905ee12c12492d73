"""What the program carries besides its code: the message table in two languages, the version, icons and manifest."""

import struct

import probe
from editor import EditorTest, main_window
from win32 import read_string

ENGLISH, JAPANESE = 0x409, 0x411
FORMAT_MESSAGE_IGNORE_INSERTS, FORMAT_MESSAGE_FROM_HMODULE = 0x200, 0x800
GCLP_HICON, GCLP_HICONSM, IMAGE_ICON = -14, -34, 1

# Every text that the program shows from its table, as the English table has it.
MESSAGES = {
    5: "untitled",
    10: "Specified string was not found.",
    11: "Replaced %1 string(s).",
    13: "An error occured during regular expression search.\r\n\r\nReason:\t%1\r\nPosition:\t%2",
    14: "Not an error",
    28: "Unknown error",
    31: "Korvo does not support your platform.",
    33: "Error occured during regular expression pattern matching.\r\nThe pattern may be too complex.",
    42: "Narrowing",
    44: "Insert",
    45: "Overtype",
    46: "Line: %1!lu! , Column: %2!lu! , Char: %3!lu!",
    51: "Incremental search : %1",
    52: "Incremental search : (empty pattern)",
    53: "Incremental Search : %1 (invalid pattern)",
    54: "Incremental search : %1 (not found)",
    55: "Reversal incremental search : %1",
    56: "Reversal incremental search : %1 (not found)",
    57: "Reversal Incremental Search : %1 (invalid pattern)",
    58: "Reversal incremental search : (empty pattern)",
    62: "Grapheme Cluster",
    63: "Word",
    64: "Literal",
    65: "Regular expression (Boost.Regex 1.34.1)",
    66: "Migemo (C/Migemo 1.2 expected)",
    67: "Buffers",
    72: "Line &Number (%1-%2):",
    73: "Select &All",
    74: "&Cancel All Selections",
    80: "No Change",
    81: "All Files",
    94: "The encoding is not supported.",
    103: "None",
}


def call(library, function, *arguments):
    """A Win32 call that answers a whole pointer."""
    held = [bytearray(f"{a}\0", "utf-16-le") if isinstance(a, str) else a for a in arguments]
    return probe.call(library, function, *(probe.address(a) if isinstance(a, bytearray) else a or 0 for a in held))


def message(identifier, language):
    return read_string(
        lambda text, size: call(
            "kernel32", "FormatMessageW", FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_HMODULE, 0, identifier,
            language, text, size, 0))


def version_value(block, path):
    """The bytes that `path` names in the version information, and their length."""
    pointer, length = bytearray(8), bytearray(4)
    if not call("version", "VerQueryValueW", block, path, pointer, length):
        return b""
    offset = int.from_bytes(pointer, "little") - probe.address(block)
    size = int.from_bytes(length, "little")
    return bytes(block[offset : offset + (size if path == "\\" else 2 * size)])


class Resources(EditorTest):
    def test_the_message_table_has_every_text_in_english_and_japanese(self):
        # Between the first and the last reason for a bad regular expression come the others.
        for identifier in sorted(MESSAGES.keys() | set(range(14, 29))):
            with self.subTest(identifier):
                english, japanese = message(identifier, ENGLISH), message(identifier, JAPANESE)
                self.assertEqual(english, MESSAGES.get(identifier, english))
                self.assertTrue(english and japanese and japanese != english)
                self.assertEqual(sorted(set(english) & set("%\t\r\n")), sorted(set(japanese) & set("%\t\r\n")))

    def test_the_version_icons_and_manifest(self):
        exe = read_string(lambda text, size: call("kernel32", "GetModuleFileNameW", 0, text, size))
        block = bytearray(call("version", "GetFileVersionInfoSizeW", exe, 0))
        self.assertTrue(call("version", "GetFileVersionInfoW", exe, 0, len(block), block))
        fixed = struct.unpack("13I", version_value(block, "\\"))
        self.assertEqual((fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF), (0, 7, 94, 0))
        strings = "\\StringFileInfo\\040904B0\\"
        for name, value in ("ProductName", "Korvo"), ("ProductVersion", "0.7.94.0"), ("OriginalFilename", "korvo.exe"):
            self.assertEqual(version_value(block, strings + name).decode("utf-16-le").rstrip("\0"), value)

        icons = [call("user32", "GetClassLongPtrW", main_window(), index) for index in (GCLP_HICON, GCLP_HICONSM)]
        self.assertTrue(all(icons) and icons[0] != icons[1])
        module = call("kernel32", "GetModuleHandleW", 0)
        self.assertTrue(call("user32", "LoadImageW", module, 154, IMAGE_ICON, 16, 16, 0))

        # The manifest asks for the common controls of version 6, which live apart from those of version 5.
        controls = call("kernel32", "GetModuleHandleW", "comctl32.dll")
        path = read_string(lambda text, size: call("kernel32", "GetModuleFileNameW", controls, text, size))
        self.assertRegex(path.lower(), r"\\winsxs\\[^\\]*common-controls[^\\]*_6\.0\.")
