"""A PostScript printer whose port is a file, for the tests inside the editor."""

import contextlib
import os
import struct

import probe
from win32 import Library

winspool = Library("winspool.drv")
NAME = "Korvo test printer"
APD_COPY_ALL_FILES, APD_COPY_FROM_DIRECTORY = 0x04, 0x10

# A4, of which the printer cannot reach the outer quarter of an inch.
DESCRIPTION = """*PPD-Adobe: "4.3"
*LanguageLevel: "2"
*NickName: "Korvo test printer"
*ColorDevice: True
*DefaultResolution: 300dpi
*TTRasterizer: Type42
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize [595 842]>> setpagedevice"
*ImageableArea A4/A4: "18 18 577 824"
*PaperDimension A4/A4: "595 842"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
"""


def structure(*fields):
    """Answers a structure of 8-byte fields, followed by the strings that they point to."""
    strings = [f"{field}\0".encode("utf-16-le") if isinstance(field, str) else b"" for field in fields]
    data = bytearray(8 * len(fields)) + b"".join(strings)
    address = probe.address(data) + 8 * len(fields)
    for index, (field, string) in enumerate(zip(fields, strings)):
        struct.pack_into("Q", data, 8 * index, address if string else field)
        address += len(string)
    return data


@contextlib.contextmanager
def default_printer(output):
    """Installs the printer as the default one. Each finished job overwrites the file `output`."""
    description = os.path.abspath("korvo-test.ppd")
    with open(description, "w") as file:
        file.write(DESCRIPTION)
    driver = structure(3, NAME, 0, "wineps.drv", description, "wineps.drv", 0, 0, 0, "RAW")
    assert winspool.AddPrinterDriverExW(None, 3, driver, APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY)
    remove_printer()
    printer = winspool.AddPrinterW(None, 2, structure(0, NAME, 0, output, NAME, 0, 0, 0, 0, "WinPrint", "RAW", *[0] * 6))
    assert printer and winspool.ClosePrinter(printer) and winspool.SetDefaultPrinterW(NAME)
    try:
        yield
    finally:
        remove_printer()


def remove_printer():
    handle = bytearray(8)
    if winspool.OpenPrinterW(NAME, handle, None):
        printer = int.from_bytes(handle, "little")
        winspool.DeletePrinter(printer)
        winspool.ClosePrinter(printer)
