"""What a screen reader sees of the running program over the AT-SPI bus: the windows' roles and
names, each control reached by its own identity (from its parent and at its place), the fields
and the date line read through the Text interface, START pressed through the
Action interface, the seconds field followed by its text-changed and name-changed events, no colon in the tree,
and the About window's texts."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def wait_for(find, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    return None


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "Rudizer":
            return a
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    for n in walk(root):
        if n.getRoleName() == role and n.name == name:
            return n
    return None


def text(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def window(role, title):
    a = app()
    if a is None:
        return None
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is not None and w.getRoleName() == role and w.name == title:
            return w
    return None


def main():
    frame = wait_for(lambda: window("frame", os.environ["main_title"]))
    if frame is None:
        a = app()
        roles = [(w.getRoleName(), w.name) for w in walk(a)] if a else "no application"
        print(f"FAIL: no frame named by the main window's title: {roles}", file=sys.stderr)
        return 1

    # A screen reader presents a label by its name: the name is what it shows, and its
    # description tells which field it is.
    def described(description):
        return next((n for n in walk(frame) if n.getRoleName() == "label" and n.description == description), None)

    fields = {name: described(name) for name in ("Hours", "Minutes", "Seconds")}
    for name, node in fields.items():
        check(node is not None, f"no label described as {name}")
        if node is not None:
            check(text(node) == "00" and node.name == "00", f"{name} reads {text(node)!r} named {node.name!r}")
    line = described("Date and time")
    check(line is not None and text(line).startswith("Monday, May 4, 2026") and line.name == text(line),
          f"the date line reads {text(line) if line else None!r}")
    check(not any(n.name == ":" or (n.getRoleName() == "label" and n.name == "") for n in walk(frame)),
          "a colon is in the tree")
    # Readers meet the controls line by line from the top, each line from the left.
    met = [(n.getRoleName(), n.description or n.name) for n in walk(frame)
           if n.getRoleName() in ("label", "push button")]
    check(met == [("label", "Hours"), ("label", "Minutes"), ("label", "Seconds"),
                  ("push button", "START"), ("push button", "STOP"), ("push button", "CLEAR"),
                  ("label", "Date and time")], f"the reading order is {met}")

    # Each control is reached by its own identity, as a screen reader reaches it: from its parent
    # at its index, and at its place on the screen, going down from the window to the deepest
    # object under the point, as flat review and mouse tracking do.
    controls = [n for n in walk(frame) if n.getRoleName() in ("label", "push button")]
    paths = [n.path for n in controls]
    check(len(set(paths)) == len(paths), f"two controls share an identity: {paths}")
    for node in controls:
        what = node.description or node.name
        check(node.name != "", f"the control described as {what!r} has no name")
        index = node.getIndexInParent()
        parent = node.parent
        check(parent is not None and 0 <= index < parent.childCount
              and parent.getChildAtIndex(index).path == node.path,
              f"{what!r} is not its parent's child at its index {index}")
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
        under = frame
        for _ in range(10):
            deeper = under.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
            if deeper is None or deeper.path == under.path:
                break
            under = deeper
        check(under.path == node.path,
              f"at the middle of {what!r} ({x}, {y}) stands {under.getRoleName()} {under.name!r}")

    changed = []
    renamed = []
    seconds = fields["Seconds"]

    def on_text_changed(event):
        if event.source == seconds:
            changed.append(event.type)

    # Tools that keep a label's name are told when it changes, as its text does.
    def on_name_changed(event):
        if event.source == seconds:
            renamed.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed")
    pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")
    start = find(frame, "push button", "START")
    check(start is not None, "no START button")
    if start is not None:
        action = start.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check(action.doAction(names.index("Press") if "Press" in names else 0), "START not pressed")
    GLib.timeout_add(2600, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_text_changed, "object:text-changed")
    pyatspi.Registry.deregisterEventListener(on_name_changed, "object:property-change:accessible-name")
    if seconds is not None:
        check(text(seconds) not in ("00", ""), f"the seconds field still reads {text(seconds)!r}")
    check(len(changed) > 0, "no text-changed event for the seconds field arrived")
    check(any(name not in ("00", "") for name in renamed),
          f"no name-changed event told the seconds field's new name: {renamed}")

    menu = find(frame, "menu item", "About")
    check(menu is not None, "no About menu item")
    if menu is not None:
        menu.queryAction().doAction(0)
        about = wait_for(lambda: window("dialog", os.environ["about_title"]))
        check(about is not None, "no dialog named " + os.environ["about_title"])
        if about is not None:
            texts = [text(n) for n in walk(about) if n.getRoleName() == "label"]
            for expected in ("Rudizer", "Version 1.0", "Please visit us at:", "VIZUZAZ.EXAMPLE"):
                check(expected in texts, f"the About window does not read {expected!r}: {texts}")
    if failures:
        return 1
    print("PASS: roles, names, texts, an action and text-changed events over AT-SPI")
    return 0


sys.exit(main())
