"""Another program's plain window, which a test switches to and back from, as a user does: mapped
with the title given, it stays until it is killed."""
import sys

from Xlib import X, display

d = display.Display()
screen = d.screen()
w = screen.root.create_window(20, 20, 200, 120, 0, screen.root_depth, X.InputOutput,
                              X.CopyFromParent, background_pixel=screen.white_pixel,
                              event_mask=X.ExposureMask | X.KeyPressMask | X.FocusChangeMask)
w.set_wm_name(sys.argv[1])
w.change_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"), 8,
                  sys.argv[1].encode())
w.set_wm_hints(flags=1, input=1)
w.map()
d.flush()
while True:
    d.next_event()
