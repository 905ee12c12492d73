"""Starting and ending: the start-up script, the settings file, the languages and the single instance."""

import configparser
import os
import subprocess
import textwrap
import time
import unittest

from desktop import press, wait_for_window
from installation import BUILD, TIME_LIMIT, Installation, windows_path

JAPANESE = os.environ | {"LC_ALL": "ja_JP.UTF-8"}

# `when_up` runs a function once the editor waits for the user, then ends the editor.
PRELUDE = """
import ambient, probe
from editor import *
def when_up(function):
    def run():
        try:
            function()
        except BaseException as error:
            print(repr(error))
        sys.stdout.flush()
        idle(lambda: ambient.kill_korvo(False))
    probe.launch(run)
"""


class StartUpTest(unittest.TestCase):
    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.settings = self.installation.folder / "korvo.ini"

    def set_script(self, source):
        self.installation.set_script(PRELUDE + textwrap.dedent(source))

    def output_of(self, source, **options):
        self.set_script(source)
        code, output = self.installation.run(**options)
        self.assertEqual(code, 0, output)
        return output.strip()

    def read_settings(self, encoding):
        settings = configparser.ConfigParser()
        settings.read(self.settings, encoding)
        return settings


class Script(StartUpTest):
    def test_it_runs_before_the_first_buffer_and_may_call_anything(self):
        output = self.output_of("""
            for call in ambient.active_buffer, ambient.active_window().activate, lambda: ambient.buffers()[0]:
                try:
                    call()
                except Exception as error:
                    print(type(error).__name__, end=" ")
            ambient.active_window().split()
            early = ambient.buffers().add_new()
            ambient.windows()[1].selected_editor.caret.replace_selection("text")
            early.narrow_to_region(region((0, 1), (0, 2)))
            print(os.path.basename(*sys.argv), __name__)
            when_up(lambda: print(sys.argv, len(ambient.buffers()), main_window().text))
        """)
        self.assertEqual(output, "RuntimeError RuntimeError IndexError .korvo __main__\n[''] 2 untitled * - Korvo")

    def test_it_may_end_the_editor_and_go_on(self):
        self.settings.write_text("[View]\nvisibleBufferBar=0\n")
        output = self.output_of("""
            buffer, pane = ambient.buffers().add_new(), ambient.active_window()
            caret = pane.selected_editor.caret
            ambient.about_to_be_killed_hook = lambda: ambient.kill_korvo(call_hook=False)
            print(ambient.kill_korvo(), end=" ")
            buffer.insert(ambient.Position(0, 0), "text")
            for call in caret.select_word, pane.split, ambient.buffers().add_new, ambient.active_buffer:
                try:
                    call()
                except RuntimeError:
                    print("raised", end=" ", flush=True)
        """)
        self.assertEqual(output, "True raised raised raised raised")
        self.assertEqual(self.read_settings("ascii")["View"].get("visibleBufferBar"), "0")

    def test_any_line_ends_will_do_and_an_error_does_not_stop_the_editor(self):
        output = self.output_of(
            "when_up(lambda: print(answer_message_box(), wait_for(lambda: main_window().visible)))\r"
            "if True:\r\n    1 / 0\n\0not Python"
        )
        self.assertRegex(output, r'(?s)\.korvo", line \d+.*ZeroDivisionError.*True\Z')

    def test_without_a_script_the_editor_reports_it_and_starts(self):
        (self.installation.folder / ".korvo").unlink()
        editor = self.installation.start()
        wait_for_window("Korvo")
        press("Return")
        wait_for_window("untitled - Korvo")
        press("alt+F4")
        self.assertEqual(editor.wait(TIME_LIMIT), 0)

    def test_without_a_mapping_scheme_keys_type_and_move_nothing(self):
        output = self.output_of("when_up(lambda: [press(*'ab', 'left', 'c'), print(ambient.active_buffer().line(0))])")
        self.assertEqual(output, "abc")

    def test_python_starts_whatever_surrounds_it(self):
        work = self.installation.work
        (work / "json.py").write_text("raise SystemExit")
        self.installation.set_script("import ambient, json; open('ran', 'w').close(); ambient.kill_korvo()")
        hostile = os.environ | {"PYTHONHOME": "Z:\\nowhere", "PYTHONPATH": ".", "PYTHONIOENCODING": "none"}
        folder = os.open(work, os.O_RDONLY)
        self.addCleanup(os.close, folder)
        with open(work / "log", "w+") as log:
            for handles in [
                dict(stdin=log, stdout=log, stderr=log),
                dict(stdin=folder, stdout=folder),
                dict(stdout=None, stderr=None, preexec_fn=lambda: [os.close(n) for n in (0, 1, 2)]),
            ]:
                with self.subTest(handles):
                    code, _ = self.installation.run(env=hostile, **handles)
                    self.assertEqual((code, (work / "ran").exists()), (0, True))
                    (work / "ran").unlink()


class Settings(StartUpTest):
    def test_the_first_run_writes_the_defaults(self):
        self.output_of("when_up(idle)")
        settings = self.read_settings("utf-16")
        font = bytes.fromhex(settings["View"].pop("Font.default"))
        self.assertEqual((font[16:18], font[28:44].decode("utf-16-le")), ((400).to_bytes(2, "little"), "Terminal"))
        self.assertEqual(list(settings["View"].values()), ["1", "1", "1"])
        self.assertEqual(dict(settings["Find"]), {"findwhat(0)": "", "replacewith(0)": ""})

    def test_hidden_bars_and_histories_are_kept(self):
        self.settings.write_text(
            "[View]\nvisibleBufferBar=0\nvisibleStatusBar=0\n"
            "[Find]\nfindWhat(0)=b\nfindWhat(1)=a\nreplaceWith(0)=\nreplaceWith(1)=old\n"
        )
        output = self.output_of("""
            def compare():
                client = bytearray(16)
                user32.GetClientRect(main_window(), client)
                _, top, _, bottom = Window(user32.GetFocus()).rect
                print(int.from_bytes(client[12:], "little") - (bottom - top))
            when_up(compare)
        """)
        self.assertEqual(output, "0", "the view has the whole client area")
        settings = self.read_settings("ascii")
        self.assertEqual([settings["View"][key] for key in ("visibleBufferBar", "visibleStatusBar")], ["0", "0"])
        keys = "findWhat(0)", "findWhat(1)", "findWhat(2)", "replaceWith(0)"
        self.assertEqual([settings["Find"][key] for key in keys], ["b", "a", "", ""])

    def test_with_the_paths_of_migemo_the_searches_understand_romaji(self):
        self.settings.write_text(
            f"[Find]\nmigemoRuntimePath={windows_path(BUILD / 'deps/lib/migemo.dll')}\n"
            f"migemoDictionaryPath={windows_path('/usr/share/cmigemo/cp932')}\n"
        )
        output = self.output_of("""
            from controls import List
            def search():
                caret = ambient.active_window().selected_editor.caret
                ambient.active_buffer().insert(ambient.Position(0, 0), "ケンサク と 検索 の 辞書")
                caret.select(region((0, 0), (0, 0)))
                ambient.ui.SearchDialog.show(True)
                List(wait_for_dialog("Search and Replace").item(1108)).choose("Migemo")
                for keys in [*"kensaku", "enter"], ["enter"]:
                    press(*keys)
                    print(caret.selected_string())
                press("escape")
                ambient.intrinsics.incremental_search(ambient.Direction.forward)
                press(*"jisho")
                print(caret.selected_string())
            when_up(search)
        """)
        self.assertEqual(output.split(), ["ケンサク", "検索", "辞書"])

    def test_the_texts_follow_the_users_language(self):
        output = self.output_of("when_up(lambda: print(main_window().text, status_text(1)))", env=JAPANESE)
        self.assertEqual(output, "無題 - Korvo 1 行, 1 桁, 1 文字目")


class SingleInstance(StartUpTest):
    def test_a_second_start_leaves_the_first_to_it(self):
        self.set_script("print('started', flush=True); when_up(lambda: wait_for(lambda: os.path.exists('end')))")
        first = self.installation.start()
        self.assertEqual(first.stdout.readline(), "started\n")
        self.assertEqual(self.installation.run(), (0, ""))
        (self.installation.work / "end").touch()
        self.assertEqual(first.wait(TIME_LIMIT), 0)

    def test_with_ctrl_and_shift_held_a_second_editor_starts_in_english(self):
        # Wine learns of keys through its windows, so they are pressed and released over the first editor.
        self.set_script("""
            def watch_keys():
                for held in False, True, False:
                    wait_for(lambda: bool(user32.GetAsyncKeyState(KEYS["shift"]) & 0x8000) == held)
                    print(held, flush=True)
            when_up(watch_keys)
        """)
        first = self.installation.start()
        first.stdout.readline()
        subprocess.run("xdotool mousemove 640 512 keydown ctrl keydown shift".split(), check=True)
        try:
            first.stdout.readline()
            output = self.output_of("when_up(lambda: print(main_window().text, status_text(1)))", env=JAPANESE)
        finally:
            subprocess.run("xdotool keyup ctrl keyup shift".split(), check=True)
        first.wait(TIME_LIMIT)
        self.assertEqual(output, "untitled - Korvo Line: 1 , Column: 1 , Char: 1")

    def test_a_second_start_takes_over_when_the_first_ends_without_a_window(self):
        self.set_script("""
            print("started", flush=True)
            ambient.kill_korvo()
            sys.stdin.read()
        """)
        first = self.installation.start(stdin=subprocess.PIPE)
        self.assertEqual(first.stdout.readline(), "started\n")
        time.sleep(1)
        second = self.installation.start()
        self.assertRaises(subprocess.TimeoutExpired, second.wait, 2)
        first.communicate("")
        self.assertEqual(second.communicate(timeout=TIME_LIMIT)[0], "started\n")
