"""A scratch copy of build/dist, and starting the editor in it under Wine. This runs outside the editor."""

import os
import shutil
import subprocess
import tempfile
from pathlib import Path

HARNESS = Path(__file__).resolve().parent
BUILD = HARNESS.parents[2] / "build"
TIME_LIMIT = 200  # seconds


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


class Installation:
    """Use it in a `with` statement, which ends the editors that still run and removes the copy.

    The copy has the shipped start-up script as shipped.korvo too. Editors start in its empty folder `work`.
    """

    def __init__(self):
        self.folder = Path(tempfile.mkdtemp(prefix="korvo-", dir=BUILD))
        self.work = self.folder / "work"
        self.work.mkdir()
        self._editors = []
        for entry in (BUILD / "dist").iterdir():
            if entry.name == ".korvo":
                shutil.copy(entry, self.folder)
                shutil.copy(entry, self.folder / "shipped.korvo")
            elif entry.suffix == ".exe":
                os.link(entry, self.folder / entry.name)
            elif entry.suffix != ".ini":
                (self.folder / entry.name).symlink_to(entry)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for editor in self._editors:
            editor.kill()
            editor.communicate()
        shutil.rmtree(self.folder)

    def set_script(self, source):
        """Replaces the start-up script by one that can import the harness."""
        paths = [windows_path(HARNESS), windows_path(BUILD / "windows" / "tests")]
        (self.folder / ".korvo").write_text(f"import sys; sys.path += {paths!r}\n{source}", encoding="utf-8")

    def start(self, **options):
        """Starts an editor and answers its `Popen`; what scripts print comes through `stdout`."""
        defaults = dict(cwd=self.work, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        editor = subprocess.Popen(["wine", self.folder / "korvo.exe"], encoding="utf-8", **(defaults | options))
        self._editors.append(editor)
        return editor

    def run(self, **options):
        """Runs an editor to its end, and answers its exit code (None if it ran out of time) and its output."""
        editor = self.start(**options)
        try:
            output = editor.communicate(timeout=TIME_LIMIT)[0]
            return editor.returncode, output
        except subprocess.TimeoutExpired:
            editor.kill()
            return None, editor.communicate()[0]
