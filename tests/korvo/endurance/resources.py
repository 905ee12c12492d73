"""What the editor holds of the system's resources. Wine's own counters answer 0, so every handle is tried in turn."""

import gc
import sys

import probe
from win32 import gdi32, kernel32, user32

# Handles are given out lowest first, and the editor needs a few hundred.
HANDLES = 1024
FIRST_USER_HANDLE = 0x20

# By how much a count may exceed its first measurement: caches of fonts, icons and texts go on filling after that.
SLACK = {"GDI": 60, "USER": 10, "kernel": 10, "C++ heap": 1 << 20, "other heaps": 1 << 20, "Python blocks": 3000}

# Bytes per round: input contexts in reconversion and composition, and buffers when a paste finds no text.
LOST_BY_WINE = {"other heaps": 40_000}


def is_user_object(handle):
    if user32.IsWindow(handle) or user32.IsMenu(handle):
        return True
    icon = user32.CopyIcon(handle)
    return bool(icon and user32.DestroyIcon(icon))


def measure():
    gc.collect()
    # Wine keeps up to 64 released device contexts. With that cache full, it does not look like a leak.
    for context in [user32.GetDC(None) for _ in range(64)]:
        user32.ReleaseDC(None, context)
    flags, handles = bytearray(4), bytearray(8 * 64)
    count = kernel32.GetProcessHeaps(64, handles)
    heaps = {heap: probe.heap_in_use(heap) for heap in memoryview(handles).cast("Q")[:count]}
    return {
        "GDI": sum(gdi32.GetObjectType(index) != 0 for index in range(HANDLES)),
        "USER": sum(is_user_object(FIRST_USER_HANDLE + 2 * index) for index in range(HANDLES)),
        "kernel": sum(kernel32.GetHandleInformation(4 * index, flags) != 0 for index in range(HANDLES)),
        "C++ heap": heaps.pop(probe.call("msvcrt", "_get_heap_handle")),
        "other heaps": sum(heaps.values()),
        "Python blocks": sys.getallocatedblocks(),
    }


def check_growth(before, after, rounds):
    limits = {name: before[name] + SLACK[name] + rounds * LOST_BY_WINE.get(name, 0) for name in SLACK}
    grown = [f"{name} from {before[name]} to {after[name]}" for name in SLACK if after[name] > limits[name]]
    assert not grown, f"these grew: {', '.join(grown)}"
