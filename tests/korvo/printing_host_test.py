"""Runs printing_jobs.py in the editor, and has Ghostscript read what was printed."""

import re
import subprocess
import unittest
from pathlib import Path

from installation import Installation, windows_path


class Printing(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        installation = cls.enterClassContext(Installation())
        jobs = windows_path(Path(__file__).with_name("printing_jobs.py"))
        installation.set_script(f"import editor; editor.run_script({jobs!r}, [])")
        cls.output = installation.run()[1]
        cls.folder = installation.work

    def ghostscript(self, device, name):
        command = ["gs", "-q", "-dBATCH", "-dNOPAUSE", f"-sDEVICE={device}", "-sOutputFile=-", self.folder / name]
        return subprocess.run(command, check=True, text=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout

    def ink_of_pages(self, name):
        """The left, bottom, right and top of what is on each page."""
        boxes = re.findall(r"%%BoundingBox:(.*)", self.ghostscript("bbox", name))
        return [tuple(map(int, box.split())) for box in boxes]

    def test_the_jobs_answer_rightly(self):
        self.assertTrue("PASSED" in self.output.splitlines(), self.output)

    def test_every_line_is_printed_once_beneath_a_numbered_header(self):
        before, *pages = re.split(r"untitled +(\d+)", self.ghostscript("txtwrite", "first.ps"))
        self.assertEqual((before.strip(), pages[::2]), ("", ["1", "2", "3"]))
        self.assertEqual(" ".join(pages[1::2]).split(), [f"line{n}" for n in range(150)] + ["wrapped"] * 100)
        self.assertEqual(len(self.ink_of_pages("first.ps")), 3)

    def test_the_second_job_has_its_shortened_path_in_the_header(self):
        self.assertRegex(self.ghostscript("txtwrite", "second.ps"), r"^\s*\S+\.\.\.\\named\.txt +1\s+second\s*$")

    def test_a_japanese_name_brings_its_font_along(self):
        self.assertRegex((self.folder / "landscape.ps").read_text("latin-1"), r"/IPAP?Gothic")

    def test_the_header_runs_from_margin_to_margin(self):
        # In points: A4 is 595 by 842, the printer cannot reach its outer 18, and 50 mm are 142.
        ((left, _, right, top),) = self.ink_of_pages("second.ps")
        ((turned_top, turned_left, _, turned_right),) = self.ink_of_pages("landscape.ps")
        for measured, expected in zip(
            (left, right, top, turned_top, turned_left, turned_right), (18, 577, 824, 142, 142, 700)
        ):
            self.assertAlmostEqual(measured, expected, delta=3)
