"""Logs where the windows of the X display are mapped and moved, as a user sees them appear.

    frame_log.py record LOG     listens on the root window until it is ended (SIGTERM), and
                                writes each top-level window's creation, mapping, unmapping and
                                configuration to LOG, one event a line, as they happen
    frame_log.py check LOG ID.. for each client window ID, its frame (the top-level window that
                                holds it): every time it was mapped, and every place it took while
                                mapped, must be its final place, to a pixel, at its final size;
                                says which were not, and exits with 1 where any was not; a
                                frame a window manager is still building (one pixel, or the
                                client's size) and then gives its final size is let pass
    frame_log.py seen LOG ID    the time (of time.monotonic) at which the frame of the client
                                window ID was first mapped; exits with 1 where it was not
    frame_log.py undrawn LOG ID the milliseconds for which the client window ID stood on the
                                screen undrawn, showing what was there before: 0 where it was
                                drawn before the program was first asked to draw it (Expose),
                                else from that asking to the first drawing in it (DAMAGE)

A window manager that frames a window first at one place and then moves it shows the window out
of place for as long as the move takes; only the program can make the check pass, by having the
window framed where it will stay before it is first mapped."""
import select
import signal
import sys
import time

from Xlib import X, display
from Xlib.ext import damage



def record(path):
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.damage_query_version()
    # A window gone before it is watched, or one that takes no input of its own, answers the
    # watching with an error: it is not a window the log is for.
    d.set_error_handler(lambda *_: None)
    watched = set()
    d.sync()
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    with open(path, "w", buffering=1) as log:
        print("ready", flush=True)
        while not stop:
            while d.pending_events():
                e = d.next_event()
                t = f"{time.monotonic():.4f}"
                if e.type == X.CreateNotify and e.parent.id == root.id:
                    log.write(f"{t} create {e.window.id} {e.x} {e.y} {e.width} {e.height}\n")
                    if not e.override:
                        # Watched for its first drawing and the X server's asking to draw it.
                        e.window.change_attributes(event_mask=X.ExposureMask)
                        e.window.damage_create(damage.DamageReportNonEmpty)
                        watched.add(e.window.id)
                        # Every event the server sent before it watched the window comes before
                        # this line.
                        d.sync()
                        log.write(f"{time.monotonic():.4f} watched {e.window.id}\n")
                elif e.type == d.extension_event.DamageNotify:
                    log.write(f"{t} drawn {e.drawable.id}\n")
                elif e.type == X.Expose and e.window.id in watched:
                    log.write(f"{t} expose {e.window.id}\n")
                elif e.type == X.ConfigureNotify and e.event.id == root.id:
                    log.write(f"{t} configure {e.window.id} {e.x} {e.y} {e.width} {e.height}\n")
                elif e.type == X.MapNotify and e.event.id == root.id:
                    log.write(f"{t} map {e.window.id}\n")
                elif e.type == X.UnmapNotify and e.event.id == root.id:
                    log.write(f"{t} unmap {e.window.id}\n")
                elif e.type == X.ReparentNotify and e.event.id == root.id:
                    log.write(f"{t} reparent {e.window.id} {e.parent.id}\n")
            select.select([d.fileno()], [], [], 0.1)


def frame_of(d, root, client):
    """The top-level window that holds the client: the window manager's frame, or the client
    itself where nothing frames it."""
    w = d.create_resource_object("window", client)
    while True:
        parent = w.query_tree().parent
        if parent.id == root.id:
            return w
        w = parent


def check(path, clients):
    d = display.Display()
    root = d.screen().root
    events = [line.split() for line in open(path)]
    faults = 0
    for client in clients:
        frame = frame_of(d, root, client)
        g = frame.get_geometry()
        final = (g.x, g.y, g.width, g.height)
        inner = d.create_resource_object("window", client).get_geometry()
        client_size = (inner.width, inner.height)
        place, mapped, seen = None, False, []
        for e in events:
            if int(e[2]) != frame.id:
                continue
            if e[1] in ("create", "configure"):
                place = tuple(int(v) for v in e[3:7])
                if mapped:
                    seen.append((e[0], "moved to", place))
            elif e[1] == "map":
                mapped = True
                seen.append((e[0], "mapped at", place))
            elif e[1] == "unmap":
                mapped = False
        if not any(what == "mapped at" for _, what, _ in seen):
            print(f"frame {frame.id:#x} of {client:#x}: never seen mapped", file=sys.stderr)
            faults += 1
            continue
        for i, (t, what, at) in enumerate(seen):
            wrong = at is None or abs(at[0] - final[0]) > 1 or abs(at[1] - final[1]) > 1 or \
                at[2:] != final[2:]
            # A window manager that builds its frame once it has mapped it shows nothing of it
            # before it is whole, and does so for every program's window: kwin's first frame is
            # one pixel at the corner, mutter's (which composites what it shows) the client's own
            # size. Any other size, or a final size elsewhere, is the program's, however briefly.
            building_sizes = ((1, 1), client_size)
            later = [p for _, _, p in seen[i:]]
            while later and later[0] is not None and later[0][2:] in building_sizes:
                later.pop(0)
            building = at is not None and at[2:] in building_sizes and bool(later) and \
                later[0] is not None and later[0][2:] == final[2:]
            if wrong and not building:
                print(f"frame {frame.id:#x} of {client:#x}: {what} {at} at {t}, "
                      f"but it stays at {final}", file=sys.stderr)
                faults += 1
    return 1 if faults else 0


def undrawn(path, client):
    """How long the client window stood on the screen undrawn, in milliseconds: 0 where it was
    drawn (the X server filling it with its background) before the X server first asked the
    program to draw it (Expose), which it does only once the window is shown; else from that
    asking to the first drawing. The order is the X server's, as its events came, and does not
    depend on how busy the machine is, nor on how often a window manager framed the window anew.
    "late" where the log began to watch the window only after the window manager had it. Waits up
    to 5 s for the first drawing."""
    for _ in range(100):
        events = [line.split() for line in open(path)]
        about = [e[1] for e in events if len(e) > 2 and int(e[2]) == client]
        if "watched" in about and any(w in ("map", "reparent") for w in about[:about.index("watched")]):
            # Watched only once the window manager had it: a busy machine kept the log behind.
            print("late")
            return 0
        mine = [(e[1], float(e[0])) for e in events
                if e[1] in ("drawn", "expose") and int(e[2]) == client]
        drawn = [t for what, t in mine if what == "drawn"]
        if drawn:
            if mine[0][0] == "drawn":
                print(0)
            else:
                print(round((drawn[0] - mine[0][1]) * 1000, 1))
            return 0
        time.sleep(0.05)
    print(f"{client:#x} was not seen drawn", file=sys.stderr)
    return 1


def seen(path, client):
    d = display.Display()
    frame = frame_of(d, d.screen().root, client)
    for line in open(path):
        e = line.split()
        if e[1] == "map" and int(e[2]) == frame.id:
            print(e[0])
            return 0
    print(f"frame {frame.id:#x} of {client:#x}: never seen mapped", file=sys.stderr)
    return 1


if __name__ == "__main__":
    if sys.argv[1] == "record":
        record(sys.argv[2])
    elif sys.argv[1] == "seen":
        sys.exit(seen(sys.argv[2], int(sys.argv[3], 0)))
    elif sys.argv[1] == "undrawn":
        sys.exit(undrawn(sys.argv[2], int(sys.argv[3], 0)))
    else:
        sys.exit(check(sys.argv[2], [int(v, 0) for v in sys.argv[3:]]))
