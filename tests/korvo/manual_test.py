"""docs/scripting.md: its examples work, and its tables agree with the package."""

import os
import re
import sys
from collections import defaultdict
from pathlib import Path
from types import ModuleType

import ambient
from editor import Call, EditorTest, answer_message_box, idle, main_window, press, text_of, wait_for
from win32 import IDYES, WM_ACTIVATE

PAGE = (Path(__file__).parents[2] / "docs" / "scripting.md").read_text(encoding="utf-8")
EXAMPLES = re.findall(r"```python\n(.*?)```", PAGE, re.DOTALL)
HOOKS = {"about_to_be_killed_hook"}
WA_ACTIVE = 1


def find_example(beginning):
    return next(example for example in EXAMPLES if example.startswith(beginning))


def is_namespace(value):
    return isinstance(value, ModuleType) or isinstance(value, type) and not issubclass(value, (int, Exception))


def is_enumeration(value):
    return isinstance(value, type) and issubclass(value, int)


def members(owner):
    return {name: getattr(owner, name) for name in vars(owner) if not name.startswith("__") and name not in HOOKS}


def owners(path="ambient", owner=ambient):
    """The modules and classes of the package, by their full names."""
    yield path, owner
    for name, value in members(owner).items():
        if is_namespace(value):
            yield from owners(f"{path}.{name}", value)


def sections():
    """The text under the headings that name each module or class."""
    texts = defaultdict(str)
    for path, text in re.findall(r"^##+ [^\n]*`([\w.]+)`\n(.*?)(?=^##|\Z)", PAGE, re.DOTALL | re.MULTILINE):
        texts[path] += text
    return texts


def names_in(text):
    """The names in backticks, with runs such as "`f1` to `f24`" filled in."""
    names = set(re.findall(r"`(\w+)", text))
    for stem, first, last in re.findall(r"`(\w+?)(\d+)` to `\1(\d+)`", text):
        names.update(f"{stem}{n}" for n in range(int(first), int(last)))
    return names


def normalised(parameters):
    """Hides the names of positional parameters, and what qualifies a default's name."""
    positional, _, named = parameters.replace("'", '"').rpartition("/")
    return ", ".join(["_"] * positional.count(",") + re.findall(r"[^, ]+", re.sub(r"\w+\.", "", named)))


def documented_entries(text):
    """Maps the names in the tables' first column to their parameter lists, which a table's heading may give."""
    entries = defaultdict(set)
    for heading, rows in re.findall(r"^\| (Name|Enumeration|`\(.*?\)`) \|.*\n((?:\|.*\n)+)", text, re.MULTILINE):
        for row in rows.splitlines():
            for name, own in re.findall(r"`(\w+)(\(.*?\))?`", row.split("|")[1]):
                parameters = own or heading.strip("`")
                entries[name] |= {normalised(parameters[1:-1])} if parameters.startswith("(") else set()
    return entries


def real_signatures(function, takes_self):
    """The parameter lists in the text that Boost.Python writes for a function."""
    signatures = set()
    for text in re.findall(r"^\w+\((.*)\) -> ", function.__doc__, re.MULTILINE):
        parameters = re.sub(r"\(\w+\)|[][ ]", "", text).split(",")[takes_self:]
        signatures.add(normalised(", ".join(re.sub(r"^arg\d+$", "_", parameter) for parameter in parameters)))
    return signatures


def real_entries(owner):
    entries = {}
    for name, value in members(owner).items():
        if not is_namespace(value):
            takes_self = isinstance(owner, type) and not isinstance(vars(owner)[name], staticmethod)
            entries[name] = set() if isinstance(value, (type, property)) else real_signatures(value, takes_self)
    if isinstance(owner, type) and (constructors := real_signatures(owner.__init__, True)):
        entries[owner.__name__] = constructors
    return entries


class Tables(EditorTest):
    maxDiff = None

    def test_they_have_exactly_the_names_keywords_and_defaults_of_the_package(self):
        texts = sections()
        for path, owner in owners():
            with self.subTest(path):
                self.assertIn(f"`{path}`", PAGE)
                self.assertEqual(dict(documented_entries(texts[path])), real_entries(owner))
                for enumeration in filter(is_enumeration, members(owner).values()):
                    self.assertEqual(set(enumeration.names) - names_in(texts[path]), set())


class Examples(EditorTest):
    """Each runs as if it were added to the shipped start-up script. Most check themselves."""

    def run_example(self, example):
        self.setUp()
        os.chdir(self.folder)
        self.addCleanup(os.chdir, os.path.dirname(self.folder))
        names = {}
        exec(Path(sys.prefix, "shipped.korvo").read_text(encoding="utf-8"), names)
        call = Call(exec, find_example("import ambient") + example, names)
        if ".show(" in example:
            answer_message_box(IDYES)
        call.result()

    def test_all_run(self):
        for example in EXAMPLES:
            with self.subTest(example):
                self.run_example(example)

    def test_the_new_command_is_on_its_key(self):
        self.run_example(find_example("def upper_case"))
        self.fill("text")
        press("ctrl+a", "ctrl+u")
        self.assertEqual(text_of(self.buffer), "TEXT")

    def test_the_new_menu_works(self):
        self.run_example(find_example("def toggle_read_only"))
        press("alt+t", "r")
        wait_for(lambda: self.buffer.read_only)

    def test_the_director_reloads(self):
        self.run_example(find_example("class Reloader"))
        buffer = self.open_file("a.txt", b"old")
        later = os.stat(buffer.location).st_mtime + 10
        os.utime(self.make_file("a.txt", b"new"), (later, later))
        main_window().send(WM_ACTIVATE, WA_ACTIVE)
        idle()
        self.assertEqual(text_of(buffer), "new")
