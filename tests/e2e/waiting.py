"""Waiting, with a bound, for something the drivers look for; it needs no display, so that a
driver on Wayland can use it as well as one on X11."""
import time


def wait_for(test, seconds, every=0.002):
    """What test gives once it gives something, or None when the seconds have passed; test is
    asked again every so many seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = test()
        if found:
            return found
        time.sleep(every)
    return None
