"""What the X11 drivers of the end-to-end tests share: the display, keys pressed through XTest,
waiting for a state, and closing a window as a window manager's close box does."""
import time

import Xlib.error
from Xlib import X, XK, display
from Xlib.ext import xtest
from Xlib.protocol import event

# The drivers take wait_for from here, beside the rest of what they drive the display with.
from waiting import wait_for

d = display.Display()
root = d.screen().root
WM_PROTOCOLS = d.intern_atom("WM_PROTOCOLS")
WM_DELETE = d.intern_atom("WM_DELETE_WINDOW")
ALT = d.keysym_to_keycode(XK.string_to_keysym("Alt_L"))
KEY_A = d.keysym_to_keycode(XK.string_to_keysym("a"))
# How long a window may take to open or close: long enough for a machine whose every core is busy
# with other work, where a program can wait seconds for its turn; a window that never comes is
# still told apart.
OPENING = 10
# The two ways to choose About from the keyboard, as chords pressed one after the other.
ALT_A = ("Alt+A", [(ALT, KEY_A)])
ALT_THEN_A = ("Alt, then A,", [(ALT,), (KEY_A,)])


def press(chords):
    """Each chord's keys pressed in order and let go in reverse order, one chord after another."""
    for chord in chords:
        for code in chord:
            xtest.fake_input(d, X.KeyPress, code)
        for code in reversed(chord):
            xtest.fake_input(d, X.KeyRelease, code)
    d.sync()


def holds_focus(window):
    """Whether the X input focus is on the window or one of its descendants, so that keys sent
    now reach it. Where the focus follows the pointer (PointerRoot), the pointer's window holds
    it."""
    focus = d.get_input_focus().focus
    if focus == X.PointerRoot:
        focus = root
        while True:
            try:
                child = focus.query_pointer().child
            except Xlib.error.BadWindow:
                return False  # the pointer's window went as it was asked about
            if not child:
                break
            focus = child
    elif isinstance(focus, int):  # None: no window holds it
        return False
    while focus and focus.id != root.id:
        if focus.id == window.id:
            return True
        try:
            focus = focus.query_tree().parent
        except Exception:
            return False
    return False


def await_focus(window, seconds=OPENING):
    """Waits until the window has held the input focus for a twentieth of a second; False when it
    did not within the seconds. Keys sent while a window manager still hands the focus over reach
    no window at all, and a busy one can hand it to the window and away again before it settles
    (seen under openbox as the About window closed)."""
    deadline = time.monotonic() + seconds
    held_since = None
    while time.monotonic() < deadline:
        now = time.monotonic()
        if not holds_focus(window):
            held_since = None
        elif held_since is None:
            held_since = now
        elif now - held_since >= 0.05:
            return True
        time.sleep(0.002)
    return False


def viewable_named(title, window=root):
    """The first viewable window under the given one whose WM_NAME is the title, or None. A
    window destroyed while the tree is walked, as a closing one is, is passed over."""
    try:
        children = window.query_tree().children
    except Xlib.error.BadWindow:
        return None
    for child in children:
        try:
            if child.get_wm_name() == title and child.get_attributes().map_state == X.IsViewable:
                return child
        except Xlib.error.BadWindow:
            continue
        found = viewable_named(title, child)
        if found:
            return found
    return None


def close(window):
    """Asks the window to close, as the window manager's close box does."""
    window.send_event(event.ClientMessage(window=window, client_type=WM_PROTOCOLS,
                                          data=(32, [WM_DELETE, X.CurrentTime, 0, 0, 0])))
    d.sync()
