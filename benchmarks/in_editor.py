"""Korvo's side of the measurements. It runs inside the editor, after the shipped start-up script.

Every time includes the repainting that the work causes.
"""

import json
import os
import statistics
import struct
import sys
import time
import traceback

import ambient
import probe
from ambient import Direction, active_buffer, active_window, buffers, intrinsics
from editor import Call, at, close_dialog, describe, idle, main_window, region, wait_for_dialog
from win32 import WM_CHAR, Window, kernel32, user32

CB_SETCURSEL = 0x14E
RDW_ALLCHILDREN, RDW_UPDATENOW = 0x80, 0x100
IDC_COMBO_FIND_WHAT, IDC_COMBO_REPLACE_WITH, IDC_COMBO_SEARCH_TYPE = 1103, 1104, 1108
LITERAL, REGULAR_EXPRESSION = 0, 1

shipped = {}


def repaint():
    user32.RedrawWindow(main_window(), None, None, RDW_ALLCHILDREN | RDW_UPDATENOW)


def timed(function, *arguments):
    window = main_window()
    start = time.perf_counter()
    function(*arguments)
    user32.RedrawWindow(window, None, None, RDW_ALLCHILDREN | RDW_UPDATENOW)
    return time.perf_counter() - start


def resident_bytes():
    counters = bytearray(72)
    assert kernel32.K32GetProcessMemoryInfo(-1, counters, len(counters))
    return struct.unpack_from("Q", counters, 16)[0]


def caret():
    return active_window().selected_editor.caret


def go_to(line, column=0):
    caret().select(region((line, column), (line, column)))
    repaint()


def write_copy(name):
    active_buffer().write_region(active_buffer().region, name, encoding="UTF-8")


def set_search(kind, pattern="", replacement=""):
    ambient.ui.SearchDialog.show(True)
    dialog = Window(user32.GetActiveWindow())
    dialog.item(IDC_COMBO_SEARCH_TYPE).send(CB_SETCURSEL, kind)
    dialog.item(IDC_COMBO_FIND_WHAT).text = pattern
    dialog.item(IDC_COMBO_REPLACE_WITH).text = replacement
    ambient.ui.SearchDialog.show(False)
    idle()


def search_that_misses(kind, missing):
    """Times a search from the top of the active buffer that finds nothing."""
    set_search(kind)
    go_to(0)
    seconds = timed(intrinsics.search, missing, Direction.forward)
    assert caret().is_selection_empty()
    return seconds


def search(kind, missing, last):
    """Times a search that misses, then makes sure that one of its kind finds what only the last line has."""
    seconds = search_that_misses(kind, missing)
    assert intrinsics.search(last, Direction.forward) and caret().end.line == active_buffer().number_of_lines - 2
    return seconds


def search_until_error(pattern):
    """Times a search from the top of the active buffer until the box that reports it is on the screen."""
    go_to(0)
    start = []
    call = Call(lambda: start.append(time.perf_counter()) or intrinsics.search(pattern, Direction.forward, False))
    box = wait_for_dialog("Korvo")
    seconds = time.perf_counter() - start[0]
    message = describe(box)[1]
    close_dialog(box)
    assert not call.result() and "too complex" in message, message
    return seconds


def explosions(line, pattern):
    """Times a search that explodes on a line at the end of the active buffer, and apart: over the text without the
    line, where it misses, and over the line alone, in a buffer of its own."""
    large, small = active_buffer(), buffers().add_new()
    missing = search_that_misses(REGULAR_EXPRESSION, pattern)
    last = large.number_of_lines - 1
    assert large.line(last) == ""
    large.insert(ambient.Position(last, 0), line)
    at_end = search_until_error(pattern)
    large.undo()
    assert large.line(last) == "" and large.number_of_undoable_changes == 0
    small.replace(small.region, line)
    active_window().select(small)
    idle()
    alone = search_until_error(pattern)
    active_window().select(large)
    small.close()
    return {"explosion": at_end, "explosion apart": missing + alone}


def replace_and_undo(hit, replacement):
    """The replacement's time runs until the box that reports it is on the screen."""
    set_search(LITERAL, hit, replacement)
    go_to(0)
    start = []
    call = Call(lambda: start.append(time.perf_counter()) or intrinsics.replace_string())
    box = wait_for_dialog("Korvo")
    seconds = time.perf_counter() - start[0]
    close_dialog(box)
    call.result()
    write_copy("replaced.txt")
    return seconds + timed(intrinsics.undo)


def type_and_page(line):
    """Pages down twice from a line of the active buffer, then types there and takes that back."""
    buffer, view = active_buffer(), Window(user32.GetFocus())
    go_to(line + 50)
    go_to(line)
    pages = [timed(intrinsics.forward_page) for _ in range(2)]
    assert caret().end.line - line >= 2 * (active_window().number_of_visible_lines - 1) > 0
    go_to(line + 50)
    before, typed = buffer.line(line + 50), "total = width * 2 "
    characters = [timed(view.send, WM_CHAR, ord(character)) for character in typed]
    assert buffer.line(line + 50) == typed + before
    buffer.undo(buffer.number_of_undoable_changes)
    return pages, characters


def keys():
    """Takes turns between places in the middle of the corpus and a buffer that holds just their 100 lines."""
    large, small = active_buffer(), buffers().add_new()
    times = {}
    for place in range(10):
        line = large.number_of_lines // 2 + 1000 * place
        small.replace(small.region, "\n".join(large.line(line + n) for n in range(100)))
        small.clear_undo_buffer()
        turns = [("large", large, line), ("small", small, 0)]
        for name, buffer, first in turns if place % 2 else reversed(turns):
            active_window().select(buffer)
            idle()
            pages, characters = type_and_page(first)
            times.setdefault(f"page {name}", []).extend(pages)
            times.setdefault(f"type {name}", []).extend(characters)
    active_window().select(large)
    small.close()
    return {name: statistics.median(values) for name, values in times.items()}


def sampled(measure, budget, most, least=2):
    """Answers the times of up to `most` calls of `measure(n)`, but of no more than `least` once `budget` has gone."""
    times = []
    while len(times) < most and (len(times) < least or sum(times) < budget):
        times.append(measure(len(times)))
    return times


def type_in(line, column, typed, budget):
    """Types as much of `typed` as the budget allows at a place of the active buffer, then takes it back."""
    buffer, view = active_buffer(), Window(user32.GetFocus())
    go_to(line, column)
    before = buffer.line(line)
    times = sampled(lambda n: timed(view.send, WM_CHAR, ord(typed[n])), budget, len(typed))
    assert buffer.line(line) == before[:column] + typed[: len(times)] + before[column:]
    assert at(caret().end) == (line, column + len(times))
    buffer.undo(buffer.number_of_undoable_changes)
    assert buffer.line(line) == before
    return times


def move_from(line, column, motion):
    """Times a motion from a place once, and answers the seconds and the caret's column after it."""
    go_to(line, column)
    seconds = timed(motion)
    assert caret().is_selection_empty() and caret().end.line == line
    return seconds, caret().end.column


MOTIONS = {"character": intrinsics.right_character, "word": intrinsics.right_word, "end": intrinsics.end_of_line}


def long_line(job):
    """Opens a file that has one long line, then moves the caret and types in its middle and in a short line.

    The short line is cut from the long one around its middle, so a motion must move the caret as far in each. Each
    motion is timed once, before any typing, so that it may be the first to need the part of the line that it reaches.
    """
    results = {"open": timed(shipped["open_file"], job["file"], job["encoding"])}
    write_copy("opened.txt")
    idle()
    buffer, places = active_buffer(), {"long": (job["long"], job["middle"]), "short": (job["short"], job["cut"])}
    for motion, function in MOTIONS.items() if job["moves"] else ():
        steps = {}
        for name, (line, column) in places.items():
            results[f"{motion} {name}"], landed = move_from(line, column, function)
            steps[name] = landed - column
        if motion == "end":
            assert all(steps[name] == len(buffer.line(line)) - column for name, (line, column) in places.items())
        else:
            assert steps["long"] == steps["short"] > 0 and (motion != "character" or steps["short"] == 1), steps
    for name, (line, column) in places.items():
        results[f"type {name}"] = statistics.median(type_in(line, column, job["typed"], job["budget"]))
    return results


def measure(job):
    idle_size = resident_bytes()
    results = {"open": timed(shipped["open_file"], job["file"], job["encoding"])}
    results["memory"] = resident_bytes() - idle_size
    if not job["edits"]:
        write_copy("opened.txt")
        return results
    results["literal"] = search(LITERAL, "zqxjk", "finis")
    results["regex"] = search(REGULAR_EXPRESSION, "[a-z]+_[0-9]{4}x", "[a-z]+_[0-9]{4}z")
    results |= explosions("~" * 3000, r"~(~*)\1x")
    results |= keys()
    results["replace"] = replace_and_undo(job["hit"], job["replacement"])
    active_buffer().set_modified()
    results["save"] = timed(shipped["save"])
    assert not active_buffer().is_modified()
    return results


def run(job, work=measure):
    """Call this from the start-up script. What `work` answers goes to results.json, and the editor ends."""

    def main():
        try:
            idle()
            results = work(job)
        except BaseException:
            results = {"error": traceback.format_exc()}
        with open("results.json", "w") as file:
            json.dump(results, file)
        idle(lambda: ambient.kill_korvo(call_hook=False))

    with open(os.path.join(os.path.dirname(sys.executable), "shipped.korvo"), encoding="utf-8") as script:
        exec(script.read(), shipped)
    probe.launch(main)
