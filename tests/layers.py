#!/usr/bin/env python3
"""The layers of the program, read off the #include lines of every source file, the CMake files
and the shell scripts.

runtime/ is the bottom layer: it includes nothing of the core, the windows or the start.
Only a toolkit's own folder of the runtime (runtime/qt/, runtime/win32/) includes a toolkit header; nothing above
it does, nor the rest of runtime/, which every toolkit shares.
The core (counter/, clock/join.*, runtime/centre.h, event.h, layout.h, text.*, twips.h) includes
only the standard library and other core files, and its library target links no toolkit.
counter/ and clock/ stand on the runtime layer and on the core only, never on a window or the start.
A window (mainwindow/, about/) includes neither the other window nor the start (app/).
app/, the program's start, is the top layer: nothing below it includes it.
bench/ and scripts/ stand on no file of tests/.
"""
import pathlib
import re
import sys

top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1])
folders = ["runtime", "counter", "clock", "mainwindow", "about", "app"]
toolkit_folders = ("runtime/qt/", "runtime/win32/")
core = {"runtime/centre.h", "runtime/event.h", "runtime/layout.h", "runtime/text.h",
        "runtime/text.cpp", "runtime/twips.h"}
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
toolkit_header = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/|qt|xcb/|X11/|fontconfig/|windows\.h|wingdi|winuser)",
                            re.I)
toolkit_target = re.compile(r"\b(Qt6?::|PkgConfig::|user32|gdi32|comctl32)")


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
                if toolkit_header.match(target) and not path.startswith(toolkit_folders):
                    faults.append(f"{path}: only the runtime's toolkit folders include <{target}>")
                continue
            # A bare name is a file beside the includer.
            resolved = target if "/" in target else f"{folder(path)}/{target}"
            if folder(resolved) not in allowed[folder(path)]:
                faults.append(f"{path}: {folder(path)}/ may not include {resolved}")
            elif is_core(path) and not is_core(resolved):
                faults.append(f"{path}: the core may include only the core, not {resolved}")
            elif resolved.startswith(toolkit_folders) and not path.startswith(toolkit_folders):
                faults.append(f"{path}: only the runtime itself includes {resolved}")

# The core's library target, wherever it is declared, links no toolkit.
declared = False
for cmake in sorted(top.rglob("CMakeLists.txt")):
    if "build" in cmake.relative_to(top).parts:
        continue
    text = cmake.read_text()
    for call in re.finditer(r"target_link_libraries\(\s*rudizer_core\b([^)]*)\)", text):
        if toolkit_target.search(call.group(1)):
            faults.append(f"{cmake.relative_to(top)}: the core links a toolkit: {call.group(1).strip()}")
    declared |= bool(re.search(r"add_library\(\s*rudizer_core\b", text))
if not declared:
    faults.append("no rudizer_core library is declared")

# The benchmarks and the scripts stand on no file of the tests.
on_tests = re.compile(r'(^\s*(source|\.)\s+\S*tests/|#\s*include\s*"tests/)', re.M)
for name in ("bench", "scripts"):
    for source in sorted((top / name).rglob("*")):
        if source.is_file() and source.suffix in (".sh", ".cpp", ".h", "") and on_tests.search(source.read_text()):
            files += 1
            faults.append(f"{source.relative_to(top)}: stands on a file of tests/")

if files == 0:
    sys.exit(f"no source files under {top}")
for fault in faults:
    print("FAIL:", fault)
if faults:
    sys.exit(1)
print(f"PASS: the includes of {files} files run down the layers; the core links no toolkit")
