#!/usr/bin/env python3
"""The layers of the program, read off the #include lines of every source file.

runtime/ is the bottom layer: it includes nothing of the core, the windows or the start.
The core (counter/, clock/join.*, runtime/centre.h, runtime/text.*) includes no Qt header.
A core file includes only the standard library and other core files.
counter/ and clock/ stand on the runtime layer and on the core only, never on a window or the start.
A window (mainwindow/, about/) includes neither the other window nor the start (app/).
app/, the program's start, is the top layer: nothing below it includes it.
"""
import pathlib
import re
import sys

top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1])
folders = ["runtime", "counter", "clock", "mainwindow", "about", "app"]
core = {"runtime/centre.h", "runtime/text.h", "runtime/text.cpp"}
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
qt_header = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/|qt)")


def is_core(path):
    return path in core or path.startswith("counter/") or re.match(r"clock/join\.(h|cpp)$", path)


def folder(path):
    return path.split("/", 1)[0]


allowed = {
    "runtime": {"runtime"},
    "counter": {"runtime", "counter"},
    "clock": {"runtime", "counter", "clock"},
    "mainwindow": {"runtime", "counter", "clock", "mainwindow", "assets"},
    "about": {"runtime", "about", "assets"},
    "app": set(folders) | {"assets"},
}

faults = []
files = 0
for name in folders:
    for source in sorted((top / name).rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        files += 1
        path = source.relative_to(top).as_posix()
        for kind, target in include.findall(source.read_text()):
            if kind == "<":
                if is_core(path) and qt_header.match(target):
                    faults.append(f"{path}: the core includes the Qt header <{target}>")
                continue
            # A bare name is a file beside the includer.
            resolved = target if "/" in target else f"{folder(path)}/{target}"
            if folder(resolved) not in allowed[folder(path)]:
                faults.append(f"{path}: {folder(path)}/ may not include {resolved}")
            elif is_core(path) and not is_core(resolved):
                faults.append(f"{path}: the core may include only the core, not {resolved}")

if files == 0:
    sys.exit(f"no source files under {top}")
for fault in faults:
    print("FAIL:", fault)
if faults:
    sys.exit(1)
print(f"PASS: the includes of {files} files run down the layers")
