"""Opens and closes the About window with the keyboard, as many times as asked, the way a user
who keeps checking the version would: through XTest, Alt+A on odd cycles and Alt, then A, on
even ones; the About window's mapping awaited, WM_DELETE_WINDOW sent to it as the window
manager's close box does, its unmapping awaited, a short pause. Fails at the first cycle whose
keys open nothing, naming it. Keys are sent only once the main window holds the input focus
again; where the window manager does not hand it back in time, that is the failure named."""
import sys
import time

from Xlib import X

from xdriver import ALT_A, ALT_THEN_A, OPENING, await_focus, close, d, press, root, wait_for

cycles = int(sys.argv[1])
main_title, about_title = sys.argv[2], sys.argv[3]
NET_CLIENT_LIST = d.intern_atom("_NET_CLIENT_LIST")
NET_WM_NAME = d.intern_atom("_NET_WM_NAME")
UTF8 = d.intern_atom("UTF8_STRING")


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


main = wait_for(lambda: named(main_title), 10)
if main is None:
    sys.exit("FAIL: no main window")
for cycle in range(1, cycles + 1):
    keys, chords = ALT_A if cycle % 2 else ALT_THEN_A
    if not await_focus(main):
        sys.exit(f"FAIL: the main window did not get the focus back before cycle {cycle}")
    press(chords)
    about = wait_for(lambda: named(about_title), OPENING)
    if about is None:
        sys.exit(f"FAIL: {keys} opened no About window at cycle {cycle}")
    close(about)
    if not wait_for(lambda: named(about_title) is None, OPENING):
        sys.exit(f"FAIL: the About window did not close at cycle {cycle}")
    time.sleep(0.02)
print(f"PASS: Alt+A and Alt, then A, opened the About window {cycles} times")
