"""With the X focus on the pointer's window (PointerRoot) and the pointer over the main window,
Alt, then A, and then Alt+A, each open the About window, which is closed again after each."""
import sys
import time

from Xlib import X

from xdriver import ALT_A, ALT_THEN_A, OPENING, await_focus, close, d, press, viewable_named, wait_for

main_title, about_title = sys.argv[1], sys.argv[2]


def about():
    return viewable_named(about_title)


main = wait_for(lambda: viewable_named(main_title), 5)
if main is None:
    sys.exit("FAIL: no main window")


for keys, chords in (ALT_THEN_A, ALT_A):
    d.set_input_focus(X.PointerRoot, X.RevertToPointerRoot, X.CurrentTime)
    d.sync()
    # Longer than the toolkit waits after losing the focus before it takes no window for active.
    time.sleep(0.8)
    if not await_focus(main):
        sys.exit(f"FAIL: the keys for {keys} would not reach the main window under the pointer")
    press(chords)
    window = wait_for(about, OPENING)
    if window is None:
        sys.exit(f"FAIL: with the focus on the pointer's window, {keys} opened no About window")
    close(window)
    if not wait_for(lambda: about() is None, OPENING):
        sys.exit("FAIL: the About window did not close")
