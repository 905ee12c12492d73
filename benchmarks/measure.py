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
GROUPS = ["corpus", "long-lines"]

# The work, our measurement, the one that it is compared with and its name, and the greatest ratio allowed.
ROWS = [
    ("open UTF-8", "korvo utf-8 open", "vim utf-8 open", "Vim", 2),
    ("open Shift_JIS", "korvo sjis open", "vim sjis open", "Vim", 1.5),
    ("save, flushed", "korvo utf-8 save", "vim utf-8 save", "Vim", 2),
    ("literal search that misses", "korvo utf-8 literal", "vim utf-8 literal", "Vim", 0.5),
    ("regular expression that misses", "korvo utf-8 regex", "vim utf-8 regex", "Vim", 2),
    ("an exploding line at the end, until the error", "korvo utf-8 explosion", "korvo utf-8 explosion apart",
     "the text and the line apart", 1.5),
    ("replace 100,000 hits, then undo", "korvo utf-8 replace", "vim utf-8 replace", "Vim", 1.5),
    ("decode UTF-8", "korvo utf-8 decode", "iconv utf-8 decode", "iconv", 1),
    ("decode Shift_JIS", "korvo sjis decode", "iconv sjis decode", "iconv", 1),
    ("a typed character with its repaint", "korvo utf-8 type large", "korvo utf-8 type small", "in 100 lines", 1.5),
    ("a page down with its repaint", "korvo utf-8 page large", "korvo utf-8 page small", "in 100 lines", 1.5),
    ("open twice the text", "korvo twice open", "korvo utf-8 open", "the text once", 2.3),
    ("start to first window", "korvo start", "notepad start", "Wine's Notepad", 2),
]

# Each long line sits among short ones, the one after it cut from its middle: its script, its length, and whether
# the caret is moved in it too.
LONG_LINES = {
    "javascript": ("javascript", 1 << 20, True),
    "arabic": ("arabic", 300_000, False),
    "devanagari": ("devanagari", 300_000, False),
    "javascript-64k": ("javascript", 64 << 10, False),
    "javascript-256k": ("javascript", 256 << 10, False),
    "javascript-4m": ("javascript", 4 << 20, False),
}
TYPED = {"javascript": "total = width * 2 ", "arabic": "كتب الطالب في ", "devanagari": "प्रधान क्षेत्र का "}
SHORT_LINES, LONG_LINE, CUT = 40, 10, 40  # the number of short lines, the long one's index, the cut's half
BUDGET = 2  # seconds of one kind of measurement in one place, after the first two
# The same for each side: the editor, with lines not wrapped, and its viewer alone, with lines wrapped.
LONG_ROWS = [
    ("a typed character with its repaint, in 1 MiB of JavaScript in one line", "javascript type long",
     "javascript type short", "in a short line", 10),
    ("the same in 300,000 characters of Arabic", "arabic type long", "arabic type short", "in a short line", 10),
    ("the same in 300,000 characters of Devanagari", "devanagari type long", "devanagari type short",
     "in a short line", 10),
    ("open the 1 MiB line, until painted", "javascript open", "lines open", "1 MiB in short lines", 2),
    ("a character to the right in it", "javascript character long", "javascript character short",
     "in a short line", 10),
    ("a word to the right in it", "javascript word long", "javascript word short", "in a short line", 10),
    ("to the end of it", "javascript end long", "javascript end short", "in a short line", 10),
]
SIDES = {"korvo": "Korvo, not wrapped", "wrapped": "the viewer alone, wrapped"}
# The line of each size of the curve, and how much faster than the line the time of its work may grow.
CURVE = {"64 KiB": "javascript-64k", "256 KiB": "javascript-256k", "1 MiB": "javascript", "4 MiB": "javascript-4m"}
GROWTH_LIMIT = 1.5
SLOW = 10  # seconds: a side that takes longer to open one line of the curve is not given the next, four times as long


class Bench:
    """Holds the files and the samples. Each measurement has a new process, and each result is checked."""

    def __init__(self, installation, groups):
        self.installation, self.folder, self.groups = installation, installation.work, groups
        self.samples, self.digests, self.places = defaultdict(list), {}, {}
        if "corpus" in groups:
            self.make_corpus()
        if "long-lines" in groups:
            self.make_long_lines()

    def make_corpus(self):
        text = corpus.make_text()
        utf8, utf16 = text.encode(), text.encode("utf-16-le")
        for name, content in ("utf-8", utf8), ("sjis", text.encode("shift_jis")), ("twice", utf8 * 2):
            (self.folder / f"{name}.js").write_bytes(content)
        replaced = utf8.replace(corpus.HIT.encode(), corpus.REPLACEMENT.encode())
        expected = {"utf-8": utf8, "utf-16": utf16, "twice": utf8 * 2, "replaced": replaced}
        self.digests |= {name: hashlib.sha1(content).digest() for name, content in expected.items()}
        lines = text.count("\n")
        self.description = f"{len(utf8) >> 20} MiB of UTF-8 in {lines:,} lines ({len(utf16) >> 20} MiB as UTF-16)"

    def make_long_lines(self):
        """Writes each long line among its short lines, and `lines.js`, a megabyte of short lines only."""
        files = {"lines": corpus.ordinary_text(1 << 20)}
        for name, (script, length, _) in LONG_LINES.items():
            if script == "javascript":
                line, middle = corpus.minified_javascript(length), length // 2
                first, last = middle - CUT, middle + CUT
            else:
                # Prose is typed into and cut at spaces, so that no cluster is split.
                line = corpus.prose(script, length)
                middle = line.index(" ", length // 2)
                first, last = line.rindex(" ", 0, middle - CUT) + 1, line.index(" ", middle + CUT)
            short = corpus.short_lines(script, SHORT_LINES)
            files[name] = "\n".join(short[:LONG_LINE] + [line, line[first:last]] + short[LONG_LINE:]) + "\n"
            self.places[name] = dict(middle=middle, cut=middle - first)
        for name, text in files.items():
            (self.folder / f"{name}.js").write_text(text, encoding="utf-8", newline="\n")
            self.digests[name] = hashlib.sha1(text.encode()).digest()
            self.digests[f"{name} utf-16"] = hashlib.sha1(text.encode("utf-16-le")).digest()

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

    def run_korvo(self, job, work="measure"):
        self.installation.set_script(
            f"sys.path.append({windows_path(HERE)!r}); import in_editor; in_editor.run({job!r}, in_editor.{work})"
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

    def long_line(self, who, name):
        """Has a side open a file, and move and type in its long line unless it is `lines.js`."""
        file, job = f"{name}.js", {}
        if name != "lines":
            script, _, moves = LONG_LINES[name]
            job = self.places[name] | dict(long=LONG_LINE, short=LONG_LINE + 1, typed=TYPED[script], budget=BUDGET)
            job["moves"] = moves
        if who == "korvo" and job:
            self.run_korvo(job | dict(file=file, encoding="UTF-8"), "long_line")
        elif who == "korvo":
            self.run_korvo(dict(file=file, encoding="UTF-8", edits=0))
        else:
            order = ("long", "short", "middle", "cut", "typed", "budget") if job else ()
            arguments = [str(job[key]) for key in order] + (["moves"] if job.get("moves") else [])
            (self.folder / "results.json").write_bytes(self.run("wine", PROGRAMS / "wrapped.exe", file, *arguments))
        results = json.loads((self.folder / "results.json").read_text())
        if "error" in results:
            sys.exit(f"error: {who} failed on {file}: {results['error']}")
        self.check_file(who, "opened.txt", name if who == "korvo" else f"{name} utf-16")
        for leftover in "results.json", "opened.txt":
            (self.folder / leftover).unlink()
        for work, value in results.items():
            self.samples[f"{who} {name} {work}"].append(value)

    def round(self, first):
        if "corpus" in self.groups:
            for name, encoding in ("utf-8", "UTF-8"), ("sjis", "Shift_JIS"):
                self.edit("korvo", name, encoding)
                self.edit("vim", name, encoding)
                self.decode(name, encoding, check=first)
            self.edit("korvo", "twice", "UTF-8")
            self.start()
        if "long-lines" in self.groups:
            for name in "lines", *LONG_LINES:
                for who in SIDES:
                    if not self.too_slow(who, name):
                        self.long_line(who, name)

    def too_slow(self, who, name):
        """Whether a side opened the line before this one of the curve so slowly that this one would take minutes."""
        lines = list(CURVE.values())
        before = self.samples.get(f"{who} {lines[lines.index(name) - 1]} open") if name in lines[1:] else None
        return bool(before) and statistics.median(before) > SLOW


def milliseconds(seconds):
    return f"{seconds * 1000:.{2 if seconds < 0.01 else 0}f} ms"


def compared(medians, table, side=""):
    """The rows of a table of work compared with other work, each with whether its limit is met."""
    rows = []
    for work, ours, theirs, other, limit in table:
        ours, theirs = side + ours, side + theirs
        ratio = medians[ours] / medians[theirs]
        cells = work, milliseconds(medians[ours]), f"{milliseconds(medians[theirs])}, {other}", f"{ratio:.2f}", limit
        rows.append((*cells, ratio <= limit))
    return rows


def curve(medians, who):
    """The rows of the curve: per MiB, the time of each work at each length may grow by at most GROWTH_LIMIT."""
    rows, before = [], None
    for length, name in CURVE.items():
        mebibytes = LONG_LINES[name][1] / 2**20
        if f"{who} {name} open" not in medians:
            rows.append((length, f"not measured: the line before took over {SLOW} s to open", *[""] * 5, False))
            continue
        times = [medians[f"{who} {name} {work}"] for work in ("open", "type long")]
        per_mebibyte = [time / mebibytes for time in times]
        growths = [now / then for now, then in zip(per_mebibyte, before)] if before else []
        cells = [length]
        for index, time in enumerate(times):
            cells += milliseconds(time), milliseconds(per_mebibyte[index]), f"{growths[index]:.2f}" if growths else ""
        rows.append((*cells, all(growth <= GROWTH_LIMIT for growth in growths)))
        before = per_mebibyte
    return rows


def print_table(header, rows):
    print(header)
    for *cells, met in rows:
        print("|", " | ".join(map(str, cells)), "|", "yes" if met else "**no**", "|")


def report(bench, rounds):
    """Prints the tables, and answers whether every limit is met."""
    medians = {name: statistics.median(values) for name, values in bench.samples.items()}
    header = "| work | Korvo | compared with | ratio | limit | met |\n|---|--:|---|--:|--:|---|"
    rows = []
    if "corpus" in bench.groups:
        rows += compared(medians, ROWS)
        memory = medians["korvo utf-8 memory"] / 2**20
        cells = "memory over the idle editor", f"{memory:.0f} MiB", "", "", f"{MEMORY_LIMIT} MiB"
        rows.append((*cells, memory <= MEMORY_LIMIT))
        print(f"{bench.description}; medians of {rounds} rounds.\n")
        print_table(header, rows)
    for who, side in SIDES.items() if "long-lines" in bench.groups else ():
        long_rows, curve_rows = compared(medians, LONG_ROWS, f"{who} "), curve(medians, who)
        print(f"\nLong lines among {SHORT_LINES} short ones, in {side}; medians of {rounds} rounds.\n")
        print_table(header.replace("Korvo", side.split(",")[0]), long_rows)
        print(f"\nA line of JavaScript of each length; per MiB, each time may grow at most {GROWTH_LIMIT} times.\n")
        print_table(
            "| line | open | per MiB | growth | a typed character | per MiB | growth | met |\n"
            "|---|--:|--:|--:|--:|--:|--:|---|",
            curve_rows,
        )
        rows += long_rows + curve_rows
    return all(met for *_, met in rows)


def main():
    parser = argparse.ArgumentParser(prog="scripts/bench", description=__doc__)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--only", choices=GROUPS, help="measure only this group of rows")
    arguments = parser.parse_args()
    rounds = arguments.rounds
    with Installation() as installation:
        print("==> Making the corpus", file=sys.stderr)
        bench = Bench(installation, [arguments.only] if arguments.only else GROUPS)
        for number in range(1, rounds + 1):
            print(f"==> Round {number} of {rounds}", file=sys.stderr)
            bench.round(first=number == 1)
    sys.exit(0 if report(bench, rounds) else 1)


if __name__ == "__main__":
    main()
