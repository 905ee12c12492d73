"""docs/settings.md: its recipes for the font and for Migemo work."""

import re
import subprocess
import sys
import unittest
from pathlib import Path

from installation import BUILD, Installation, windows_path

PAGE = (Path(__file__).resolve().parents[2] / "docs" / "settings.md").read_text(encoding="utf-8")

SEARCH = """
import ambient
from controls import List
from editor import EditorTest, wait_for_dialog

class Migemo(EditorTest):
    def test_romaji_finds_kanji(self):
        self.fill("この漢字を")
        ambient.ui.SearchDialog.show(True)
        List(wait_for_dialog("Search and Replace").item(1108)).choose("Migemo")
        ambient.ui.SearchDialog.show(False)
        self.assertTrue(ambient.intrinsics.search("kanji", ambient.Direction.forward))
        self.assertEqual(self.caret.selected_string(), "漢字")
"""


def block(language):
    return re.search(f"```{language}\n(.*?)```", PAGE, re.DOTALL)[1]


class Recipes(unittest.TestCase):
    def test_the_font_is_accepted_and_migemo_finds_japanese(self):
        font = subprocess.check_output([sys.executable, "-c", block("python")], text=True).strip()
        with Installation() as installation:
            folder = installation.folder
            (folder / "migemo.dll").symlink_to(BUILD / "deps" / "lib" / "migemo.dll")
            (folder / "dictionaries").symlink_to("/usr/share/cmigemo/cp932")
            migemo = block("ini").replace("C:\\Korvo", windows_path(folder))
            (folder / "korvo.ini").write_text(f"[View]\n{font}\n{migemo}", encoding="utf-16", newline="\r\n")
            (folder / "search.py").write_text(SEARCH, encoding="utf-8")
            installation.set_script(f"import editor; editor.run_script({windows_path(folder / 'search.py')!r}, [])")
            self.assertIn("PASSED", installation.run()[1].splitlines())
            # The editor writes back the font that it uses.
            self.assertIn(font, (folder / "korvo.ini").read_text(encoding="utf-16"))
