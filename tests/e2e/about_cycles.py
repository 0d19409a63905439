"""Opens and closes the About window with the keyboard, as many times as asked, the way a user
who keeps checking the version would: through XTest, Alt+A on odd cycles and Alt, then A, on
even ones; the About window's mapping awaited, WM_DELETE_WINDOW sent to it as the window
manager's close box does, its unmapping awaited, a short pause. Fails at the first cycle whose
keys open nothing, naming it."""
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest
from Xlib.protocol import event

cycles = int(sys.argv[1])
main_title, about_title = sys.argv[2], sys.argv[3]
d = display.Display()
root = d.screen().root
NET_CLIENT_LIST = d.intern_atom("_NET_CLIENT_LIST")
NET_WM_NAME = d.intern_atom("_NET_WM_NAME")
UTF8 = d.intern_atom("UTF8_STRING")
WM_PROTOCOLS = d.intern_atom("WM_PROTOCOLS")
WM_DELETE = d.intern_atom("WM_DELETE_WINDOW")
alt = d.keysym_to_keycode(XK.string_to_keysym("Alt_L"))
key_a = d.keysym_to_keycode(XK.string_to_keysym("a"))


def named(title):
    clients = root.get_full_property(NET_CLIENT_LIST, X.AnyPropertyType)
    for wid in clients.value if clients else []:
        w = d.create_resource_object("window", wid)
        try:
            name = w.get_full_property(NET_WM_NAME, UTF8)
            if name and name.value.decode() == title and w.get_attributes().map_state == X.IsViewable:
                return w
        except Exception:
            continue
    return None


def wait_for(test, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = test()
        if found:
            return found
        time.sleep(0.002)
    return None


if wait_for(lambda: named(main_title), 10) is None:
    sys.exit("FAIL: no main window")
for cycle in range(1, cycles + 1):
    if cycle % 2:
        xtest.fake_input(d, X.KeyPress, alt)
        xtest.fake_input(d, X.KeyPress, key_a)
        xtest.fake_input(d, X.KeyRelease, key_a)
        xtest.fake_input(d, X.KeyRelease, alt)
    else:
        xtest.fake_input(d, X.KeyPress, alt)
        xtest.fake_input(d, X.KeyRelease, alt)
        xtest.fake_input(d, X.KeyPress, key_a)
        xtest.fake_input(d, X.KeyRelease, key_a)
    d.sync()
    about = wait_for(lambda: named(about_title), 3)
    if about is None:
        keys = "Alt+A" if cycle % 2 else "Alt, then A,"
        sys.exit(f"FAIL: {keys} opened no About window at cycle {cycle}")
    message = event.ClientMessage(window=about, client_type=WM_PROTOCOLS,
                                  data=(32, [WM_DELETE, X.CurrentTime, 0, 0, 0]))
    about.send_event(message)
    d.sync()
    if not wait_for(lambda: named(about_title) is None, 3):
        sys.exit(f"FAIL: the About window did not close at cycle {cycle}")
    time.sleep(0.02)
print(f"PASS: Alt+A and Alt, then A, opened the About window {cycles} times")
