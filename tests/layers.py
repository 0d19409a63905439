#!/usr/bin/env python3
"""The layers of the program, read off the #include lines of every source file, the CMake files
and the shell scripts.

core/ is the bottom layer, plain C++: core/base/ (Integer, text, twips, centring, the declared
layouts, events) includes only the standard library and itself; core/counter/ and core/clock/
stand on core/base/ and on each other, and nothing of the core includes anything above it. Its
library target links no toolkit.
runtime/ stands on the core. Only a toolkit's own folder of the runtime (runtime/qt/,
runtime/win32/) includes a toolkit header or its own files; nothing above it does, nor the rest of
runtime/, which every toolkit shares. The placing of windows on an X desktop
(runtime/qt/x11/placing/) is plain C++ too: it includes only the standard library, core/base/
and itself.
A window (mainwindow/, about/) stands on the runtime and the core, and includes neither the other
window nor the start (app/).
app/, the program's start, is the top layer: nothing below it includes it.
bench/ and scripts/ stand on no file of tests/.
"""
import pathlib
import re
import sys

top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1])
folders = ["core", "runtime", "mainwindow", "about", "app"]
toolkit_folders = ("runtime/qt/", "runtime/win32/")
placing = "runtime/qt/x11/placing/"
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
toolkit_header = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/|qt|xcb/|X11/|fontconfig/|windows\.h|wingdi|winuser)",
                            re.I)
toolkit_target = re.compile(r"\b(Qt6?::|PkgConfig::|user32|gdi32|comctl32)")


def folder(path):
    return path.split("/", 1)[0]


def beside(path, target):
    """A bare name is a file beside the includer."""
    return target if "/" in target else path.rsplit("/", 1)[0] + "/" + target


allowed = {
    "core": {"core"},
    "runtime": {"core", "runtime"},
    "mainwindow": {"core", "runtime", "mainwindow", "assets"},
    "about": {"core", "runtime", "about", "assets"},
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
                if toolkit_header.match(target) and path.startswith(placing):
                    faults.append(f"{path}: {placing} includes no toolkit header, not <{target}>")
                elif toolkit_header.match(target) and not path.startswith(toolkit_folders):
                    faults.append(f"{path}: only the runtime's toolkit folders include <{target}>")
                continue
            resolved = beside(path, target)
            if folder(resolved) not in allowed[folder(path)]:
                faults.append(f"{path}: {folder(path)}/ may not include {resolved}")
            elif path.startswith("core/base/") and not resolved.startswith("core/base/"):
                faults.append(f"{path}: core/base/ may include only itself, not {resolved}")
            elif path.startswith(placing) and not resolved.startswith((placing, "core/base/")):
                faults.append(f"{path}: {placing} may include only itself and core/base/, not {resolved}")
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
