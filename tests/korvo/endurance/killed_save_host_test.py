"""Kills the editor at random moments of saving. The file must be whole, with the old text or the new."""

import collections
import random
import time
import unittest

from installation import Installation

BODY = "".join(f"line {n}, 行 {n * n}\n" for n in range(100_000)).encode()

# Each version's heading is longer than the last, so no two versions have a line at the same offset.
SAVER = """
import itertools, os, ambient, probe
def save_for_ever():
    buffer = ambient.active_buffer()
    buffer.bind_file("text")
    buffer.revert_to_file("UTF-8")
    for version in itertools.count(1):
        buffer.insert(buffer.region.first, "#")
        os.write(1, b"saving\\n")
        buffer.save() if version % 2 else buffer.write_region(buffer.region, "text")
        os.write(1, b"saved\\n")
probe.launch(save_for_ever)
"""


def content_of(version):
    return b"#" * version + BODY


def kill_once(installation, chance):
    """Answers what had become of the latest save."""
    file = installation.work / "text"
    file.write_bytes(content_of(0))
    editor = installation.start()
    # The fatal save is the second or the third, one of each kind; the one before it shows how long a save takes.
    output, times = "", []
    for _ in range(chance.choice([3, 5])):
        output += editor.stdout.readline()
        times.append(time.monotonic())
    time.sleep(chance.uniform(0, times[-2] - times[-3]))
    editor.kill()
    output += editor.stdout.read()
    assert editor.wait() < 0 and output.startswith("saving\nsaved\n"), f"The editor did not save: {output}"

    version, within = output.count("saving"), not output.rstrip().endswith("saved")
    content = file.read_bytes() if file.exists() else b""
    is_old = within and content == content_of(version - 1)
    assert is_old or content == content_of(version), f"Killed at save {version}, the file has {len(content)} bytes."
    temporary_files = [entry for entry in installation.work.iterdir() if entry != file]
    half_written = any(0 < entry.stat().st_size < len(BODY) for entry in temporary_files)
    for entry in temporary_files:
        entry.unlink()
    if not within:
        return "between saves"
    return "in a save, half written" if half_written else "in a save, old text" if is_old else "in a save, new text"


def kill_while_saving(kills, seed):
    with Installation() as installation:
        installation.set_script(SAVER)
        chance = random.Random(seed)
        return collections.Counter(kill_once(installation, chance) for _ in range(kills))


class KilledSave(unittest.TestCase):
    def test_the_file_stays_whole(self):
        print(dict(kill_while_saving(kills=5, seed=1)))
