"""Measures Korvo side by side with Vim, iconv and Notepad, and prints a Markdown table. scripts/bench runs this."""

import argparse
import hashlib
import json
import os
import statistics
import subprocess
import sys
import time
from collections import defaultdict
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE.parent / "tests" / "korvo" / "harness"))
import corpus
from installation import BUILD, Installation, windows_path

PROGRAMS = BUILD / "windows" / "benchmarks"
MEMORY_LIMIT = 200  # MiB

# The work, our measurement, the one that it is compared with and its name, and the greatest ratio allowed.
ROWS = [
    ("open UTF-8", "korvo utf-8 open", "vim utf-8 open", "Vim", 2),
    ("open Shift_JIS", "korvo sjis open", "vim sjis open", "Vim", 1.5),
    ("save, flushed", "korvo utf-8 save", "vim utf-8 save", "Vim", 2),
    ("literal search that misses", "korvo utf-8 literal", "vim utf-8 literal", "Vim", 0.5),
    ("regular expression that misses", "korvo utf-8 regex", "vim utf-8 regex", "Vim", 2),
    ("replace 100,000 hits, then undo", "korvo utf-8 replace", "vim utf-8 replace", "Vim", 1.5),
    ("decode UTF-8", "korvo utf-8 decode", "iconv utf-8 decode", "iconv", 1),
    ("decode Shift_JIS", "korvo sjis decode", "iconv sjis decode", "iconv", 1),
    ("a typed character with its repaint", "korvo utf-8 type large", "korvo utf-8 type small", "in 100 lines", 1.5),
    ("a page down with its repaint", "korvo utf-8 page large", "korvo utf-8 page small", "in 100 lines", 1.5),
    ("open twice the text", "korvo twice open", "korvo utf-8 open", "the text once", 2.3),
    ("start to first window", "korvo start", "notepad start", "Wine's Notepad", 2),
]


class Bench:
    """Holds the files and the samples. Each measurement has a new process, and each result is checked."""

    def __init__(self, installation):
        self.installation, self.folder = installation, installation.work
        self.samples = defaultdict(list)
        text = corpus.make_text()
        utf8, utf16 = text.encode(), text.encode("utf-16-le")
        for name, content in ("utf-8", utf8), ("sjis", text.encode("shift_jis")), ("twice", utf8 * 2):
            (self.folder / f"{name}.js").write_bytes(content)
        replaced = utf8.replace(corpus.HIT.encode(), corpus.REPLACEMENT.encode())
        expected = {"utf-8": utf8, "utf-16": utf16, "twice": utf8 * 2, "replaced": replaced}
        self.digests = {name: hashlib.sha1(content).digest() for name, content in expected.items()}
        lines = text.count("\n")
        self.description = f"{len(utf8) >> 20} MiB of UTF-8 in {lines:,} lines ({len(utf16) >> 20} MiB as UTF-16)"

    def run(self, *command):
        done = subprocess.run(command, cwd=self.folder, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if done.returncode != 0:
            sys.exit(f"error: {command} ended with {done.returncode}: {done.stdout + done.stderr}")
        return done.stdout

    def check_file(self, who, name, expected):
        with open(self.folder / name, "rb") as file:
            digest = hashlib.file_digest(file, "sha1").digest()
        if digest != self.digests[expected]:
            sys.exit(f"error: {who} left the wrong text in {name}")

    def run_korvo(self, job):
        self.installation.set_script(
            f"sys.path.append({windows_path(HERE)!r}); import in_editor; in_editor.run({job!r})"
        )
        code, output = self.installation.run()
        if code != 0:
            sys.exit(f"error: the editor ended with {code}: {output}")

    def run_vim(self, job):
        self.run("vim.nox", "-Nes", "-u", "NONE", "-i", "NONE", "-c", f"let g:job = {job!r}", "-S", HERE / "in_vim.vim")

    def edit(self, who, name, encoding):
        """Has an editor open one of the files, and do all the other work too on the one in UTF-8."""
        edits, file = name == "utf-8", self.folder / f"{name}.js"
        job = dict(file=file.name, encoding=encoding, edits=int(edits), hit=corpus.HIT, replacement=corpus.REPLACEMENT)
        written = file.stat().st_mtime_ns
        os.sync()
        (self.run_korvo if who == "korvo" else self.run_vim)(job)

        results = json.loads((self.folder / "results.json").read_text())
        if "error" in results:
            sys.exit(f"error: {who} failed on {file.name}: {results['error']}")
        if edits and file.stat().st_mtime_ns == written:
            sys.exit(f"error: {who} did not save {file.name}")
        if edits:
            self.check_file(who, "replaced.txt", "replaced")
            self.check_file(who, file.name, "utf-8")
        else:
            self.check_file(who, "opened.txt", "twice" if name == "twice" else "utf-8")
        for leftover in "results.json", "replaced.txt", "opened.txt":
            (self.folder / leftover).unlink(missing_ok=True)
        for work, value in results.items():
            self.samples[f"{who} {name} {work}"].append(value)

    def decode(self, name, encoding, check):
        """Both sides read the file and throw the UTF-16 away; a further run of each keeps it, to be checked."""
        ours = ["wine", PROGRAMS / "decode.exe", f"{name}.js", encoding]
        theirs = ["iconv", "-f", encoding, "-t", "UTF-16LE", f"{name}.js", "-o"]
        self.samples[f"korvo {name} decode"].append(float(self.run(*ours)))
        start = time.perf_counter()
        self.run(*theirs, os.devnull)
        self.samples[f"iconv {name} decode"].append(time.perf_counter() - start)
        for who, command in (("korvo", ours), ("iconv", theirs)) if check else ():
            self.run(*command, "decoded.txt")
            self.check_file(who, "decoded.txt", "utf-16")
            (self.folder / "decoded.txt").unlink()

    def start(self):
        with Installation() as shipped:
            programs = ("korvo", windows_path(shipped.folder / "korvo.exe")), ("notepad", r"C:\windows\notepad.exe")
            for who, program in programs * 2:
                self.samples[f"{who} start"].append(float(self.run("wine", PROGRAMS / "first_window.exe", program)))

    def round(self, first):
        for name, encoding in ("utf-8", "UTF-8"), ("sjis", "Shift_JIS"):
            self.edit("korvo", name, encoding)
            self.edit("vim", name, encoding)
            self.decode(name, encoding, check=first)
        self.edit("korvo", "twice", "UTF-8")
        self.start()


def milliseconds(seconds):
    return f"{seconds * 1000:.{2 if seconds < 0.01 else 0}f} ms"


def report(bench, rounds):
    """Prints the table, and answers whether every limit is met."""
    medians = {name: statistics.median(values) for name, values in bench.samples.items()}
    rows = []
    for work, ours, theirs, other, limit in ROWS:
        ratio = medians[ours] / medians[theirs]
        cells = work, milliseconds(medians[ours]), f"{milliseconds(medians[theirs])}, {other}", f"{ratio:.2f}", limit
        rows.append((*cells, ratio <= limit))
    memory = medians["korvo utf-8 memory"] / 2**20
    cells = "memory over the idle editor", f"{memory:.0f} MiB", "", "", f"{MEMORY_LIMIT} MiB"
    rows.append((*cells, memory <= MEMORY_LIMIT))

    print(f"{bench.description}; medians of {rounds} rounds.\n")
    print("| work | Korvo | compared with | ratio | limit | met |\n|---|--:|---|--:|--:|---|")
    for *cells, met in rows:
        print("|", " | ".join(map(str, cells)), "|", "yes" if met else "**no**", "|")
    return all(met for *_, met in rows)


def main():
    parser = argparse.ArgumentParser(prog="scripts/bench", description=__doc__)
    parser.add_argument("--rounds", type=int, default=5)
    rounds = parser.parse_args().rounds
    with Installation() as installation:
        print("==> Making the corpus", file=sys.stderr)
        bench = Bench(installation)
        for number in range(1, rounds + 1):
            print(f"==> Round {number} of {rounds}", file=sys.stderr)
            bench.round(first=number == 1)
    sys.exit(0 if report(bench, rounds) else 1)


if __name__ == "__main__":
    main()
