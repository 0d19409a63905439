"""Keys sent to the program under mutter on Wayland through mutter's remote-desktop interface,
with the windows' active state read over the accessibility bus. Where DISPLAY is set, the program
runs on mutter's Xwayland, and its windows' frames are checked there as well: each centred on the
screen, and each first mapped where it stays (by the frame log RUDIZER_FRAME_LOG)."""
import os
import sys
import time

import dbus
import pyatspi

import waiting

KEY_LEFTSHIFT, KEY_LEFTALT, KEY_A, KEY_SPACE, KEY_F4 = 42, 56, 30, 57, 62
SCREEN = (1024, 768)
MAIN_TITLE = "VIZUZAZ Software's Rudizer"
ABOUT_TITLE = "About Rudizer"


def fail(what):
    print("FAIL:", what, file=sys.stderr)
    sys.exit(1)


def wait_for(find, seconds=10):
    # Each look is a round of questions over the accessibility bus: a tenth of a second apart.
    return waiting.wait_for(find, seconds, every=0.1)


def program_windows():
    """The program's windows as the accessibility bus holds them."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "Rudizer":
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w is not None:
                yield w


def windows():
    """The program's windows by name, each with whether it is active."""
    return {w.name: w.getState().contains(pyatspi.STATE_ACTIVE) for w in program_windows()}


def active(title):
    return windows().get(title, False)


def seconds_field():
    """The seconds field's text: the third label of the main window, read breadth first."""
    for w in program_windows():
        if w.name != MAIN_TITLE:
            continue
        labels = []
        stack = [w]
        while stack:
            node = stack.pop(0)
            for k in range(node.childCount):
                c = node.getChildAtIndex(k)
                if c is not None:
                    if c.getRoleName() == "label":
                        labels.append(c.name)
                    stack.append(c)
        return labels[2] if len(labels) > 2 else None
    return None


def alive():
    """Whether the program runs: an ended one stays a zombie until the script that started it
    reaps it."""
    try:
        with open("/proc/%s/stat" % os.environ["RUDIZER_PID"]) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class Frames:
    """The program's windows as the X server of mutter's Xwayland holds them."""

    def __init__(self):
        from Xlib import display

        self.d = display.Display()
        self.root = self.d.screen().root
        atom = self.d.intern_atom
        self.clients, self.name, self.extents = (
            atom("_NET_CLIENT_LIST"), atom("_NET_WM_NAME"), atom("_NET_FRAME_EXTENTS"))

    def window(self, title):
        listed = self.root.get_full_property(self.clients, 0)
        for id in listed.value if listed else []:
            w = self.d.create_resource_object("window", id)
            try:
                name = w.get_full_property(self.name, 0)
            except Exception:
                continue  # gone since it was listed
            if name and name.value.decode("utf-8", "replace") == title:
                return w
        return None

    def outer(self, w):
        """The outer frame as left, top, width and height; None where it is not framed yet."""
        try:
            extents = w.get_full_property(self.extents, 0)
            at = self.root.translate_coords(w, 0, 0)
            g = w.get_geometry()
        except Exception:
            return None
        if not extents or len(extents.value) != 4:
            return None
        left, right, top, bottom = extents.value
        return (at.x - left, at.y - top, g.width + left + right, g.height + top + bottom)

    def check_centred(self, title):
        """Waits until the window has stood still for a tenth of a second, and checks that its
        outer frame is centred on the screen to the half pixel."""
        w = wait_for(lambda: self.window(title))
        if w is None:
            fail("the X window %r is not listed" % title)
        last, now = None, None
        for _ in range(100):
            now = self.outer(w)
            if now is not None and now == last:
                break
            last = now
            time.sleep(0.1)
        else:
            fail("the window %r did not take its place: %s" % (title, now))
        left, top, width, height = now
        if abs((SCREEN[0] - width) / 2 - left) > 0.5 or abs((SCREEN[1] - height) / 2 - top) > 0.5:
            fail("the window %r is not centred: %s" % (title, now))
        return w.id


frames = Frames() if os.environ.get("DISPLAY") else None

bus = dbus.SessionBus()
desktop = bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
path = dbus.Interface(desktop, "org.gnome.Mutter.RemoteDesktop").CreateSession()
session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", path),
                         "org.gnome.Mutter.RemoteDesktop.Session")
session.Start()


def key(code, down):
    session.NotifyKeyboardKeycode(dbus.UInt32(code), dbus.Boolean(down))
    time.sleep(0.05)


def press(*codes):
    for code in codes:
        key(code, True)
    for code in reversed(codes):
        key(code, False)


def to(title):
    """Waits until the window the next keys are meant for is active."""
    if not wait_for(lambda: active(title)):
        fail("the window %r is not active, so it cannot take the keys: %s" % (title, windows()))


# mutter 43 loses the first key its new virtual keyboard sends: a Shift, which does nothing
# here, goes first.
press(KEY_LEFTSHIFT)
if not wait_for(lambda: MAIN_TITLE in windows(), 20):
    fail("the main window did not appear")
to(MAIN_TITLE)
main = frames.check_centred(MAIN_TITLE) if frames else None

press(KEY_SPACE)
if not wait_for(lambda: seconds_field() not in (None, "00"), 5):
    fail("Space on START did not start the count: the seconds read %r" % seconds_field())

for how, keys in (("Alt, then A", [(KEY_LEFTALT,), (KEY_A,)]), ("Alt+A", [(KEY_LEFTALT, KEY_A)])):
    to(MAIN_TITLE)
    for chord in keys:
        press(*chord)
        time.sleep(0.3)
    if not wait_for(lambda: ABOUT_TITLE in windows(), 15):
        fail("%s did not open the About window" % how)
    if not wait_for(lambda: active(ABOUT_TITLE), 15):
        fail("%s opened the About window inactive: %s" % (how, windows()))
    if frames:
        about = frames.check_centred(ABOUT_TITLE)
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import frame_log

        if frame_log.check(os.environ["RUDIZER_FRAME_LOG"], [main, about]) != 0:
            fail("a window was seen away from the place where it stays")
    press(KEY_LEFTALT, KEY_F4)
    if not wait_for(lambda: ABOUT_TITLE not in windows(), 15):
        fail("Alt+F4 on the About window opened by %s did not close it" % how)
    if not alive():
        fail("Alt+F4 on the About window opened by %s ended the program" % how)

before = seconds_field()
if not wait_for(lambda: seconds_field() != before, 3):
    fail("the count stood still after the About window closed: %r" % before)
to(MAIN_TITLE)
press(KEY_LEFTALT, KEY_F4)
# The sanitizers' leak check at the end can take seconds of a small, busy machine.
if not wait_for(lambda: not alive(), 30):
    fail("Alt+F4 on the main window did not end the program within 30 s: its windows are %s"
         % windows())
