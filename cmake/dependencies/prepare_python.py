"""Does for a MinGW build what Python's Visual Studio projects do before compiling.

Usage: prepare_python.py PYTHON_SOURCE_FOLDER

Freezes the start-up modules and writes the list of the core's sources to sources.cmake in that folder. It must be run
by the same minor version of Python, whose byte code it embeds.
"""

import os
import subprocess
import sys
from pathlib import Path
from xml.etree import ElementTree


def items(project, kind):
    """Yields (path, element) for the items of one kind in a project file, less those from outside the tree."""
    for item in ElementTree.parse(f"PCbuild/{project}.vcxproj").iterfind(f".//{{*}}{kind}[@Include]"):
        path = item.get("Include").replace("\\", "/")
        if path.startswith("../"):
            yield path.removeprefix("../"), item


def freeze(kind):
    """Freezes the modules of one kind and answers them as deepfreeze's arguments."""
    frozen = []
    for path, item in items("_freeze_module", kind):
        name = item.findtext("{*}ModName")
        header = f"Python/frozen_modules/{name}.h"
        subprocess.run([sys.executable, "Programs/_freeze_module.py", name, path, header], check=True)
        frozen.append(f"{header}:{name}")
    return frozen


def main():
    os.chdir(sys.argv[1])
    freeze("GetPath")
    deep_frozen = "Python/deepfreeze/deepfreeze.c"
    subprocess.run([sys.executable, "Tools/scripts/deepfreeze.py", *freeze("None"), "-o", deep_frozen], check=True)

    # The function is static where it is defined, which GCC refuses after this declaration.
    header = Path("Include/pylifecycle.h")
    header.write_text(header.read_text().replace("int _Py_CheckPython3(void);", ""))

    sources = {path for path, _ in items("pythoncore", "ClCompile")} | {deep_frozen, "Modules/getbuildinfo.c"}
    sources.discard("Modules/zlibmodule.c")
    Path("sources.cmake").write_text(f"set(python_sources {' '.join(sorted(sources))})\n")


if __name__ == "__main__":
    main()
