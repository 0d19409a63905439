"""Tells an X window where it stands, as a window manager does after it has moved the window's
frame: a synthetic ConfigureNotify with the window's place on the screen and its size. Window
managers send one each time they move a frame, also to the place the window already has.
    configure_notify.py WINDOW_ID"""
import sys

from Xlib import X, display
from Xlib.protocol import event

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
geometry = window.get_geometry()
place = window.translate_coords(d.screen().root, 0, 0)
window.send_event(event.ConfigureNotify(event=window, window=window, above_sibling=X.NONE,
                                        x=-place.x, y=-place.y, width=geometry.width,
                                        height=geometry.height, border_width=0,
                                        override=False),
                  event_mask=X.StructureNotifyMask)
d.sync()
