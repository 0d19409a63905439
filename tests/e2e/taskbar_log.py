"""Logs what a taskbar reads of the X display's windows, and says whether the program's windows'
buttons came and went.

    taskbar_log.py record LOG     records, through the X server's RECORD extension, every change
                                  any client makes to the window manager's list of managed windows
                                  (_NET_CLIENT_LIST on the root window) and to each window's
                                  _NET_WM_STATE, in the order the server carried them out, until
                                  it is ended (SIGTERM); writes one change a line to LOG
    taskbar_log.py check LOG ID.. for each client window ID: a taskbar shows a button for it while
                                  the window manager lists it and its state does not ask to be
                                  left out of taskbars (_NET_WM_STATE_SKIP_TASKBAR); a button
                                  that appeared must not go while the log runs, and the windows
                                  are all still open at its end; says which went, and exits with
                                  1 where any did; a button shown by one change of the window
                                  manager and gone with its very next, with no change of anyone
                                  between, is let pass: a window manager sends the two together,
                                  and a taskbar, told of the first, reads the properties after both

A taskbar learns of these changes after they are made and reads the properties then, so a change
undone within milliseconds may escape it; the log holds every change, so only the program can
make the check pass, by never having a window listed as a taskbar's until it stays."""
import signal
import struct
import sys

from Xlib import X, display
from Xlib.ext import record

CHANGE_PROPERTY, DELETE_PROPERTY = 18, 19


def record_changes(path):
    control = display.Display()
    names = ("_NET_CLIENT_LIST", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR")
    atoms = {control.intern_atom(n): n for n in names}
    root = control.screen().root.id
    context = control.record_create_context(
        0, [record.AllClients],
        [{"core_requests": (CHANGE_PROPERTY, DELETE_PROPERTY), "core_replies": (0, 0),
          "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0),
          "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
          "client_started": False, "client_died": False}])
    control.sync()
    skip = next(a for a, n in atoms.items() if n == "_NET_WM_STATE_SKIP_TASKBAR")
    log = open(path, "w", buffering=1)

    def carried_out(reply):
        if reply.category != record.FromClient or reply.client_swapped:
            return
        data = reply.data
        while len(data) >= 4:
            opcode = data[0]
            length = struct.unpack_from("<H", data, 2)[0] * 4
            if length == 0 or length > len(data):
                break
            request, data = data[:length], data[length:]
            window, prop = struct.unpack_from("<II", request, 4)
            name = atoms.get(prop)
            if name is None or name == "_NET_WM_STATE_SKIP_TASKBAR":
                continue
            if name == "_NET_CLIENT_LIST" and window != root:
                continue
            if opcode == DELETE_PROPERTY:
                log.write(f"{reply.id_base} {name} {window} replace\n")
                continue
            mode = ("replace", "prepend", "append")[request[1]] if request[1] < 3 else "replace"
            fmt, count = request[16], struct.unpack_from("<I", request, 20)[0]
            if fmt != 32:
                continue
            values = struct.unpack_from(f"<{count}I", request, 24)
            if name == "_NET_WM_STATE":
                values = ["skip" if v == skip else "other" for v in values]
            log.write(f"{reply.id_base} {name} {window} {mode} {' '.join(str(v) for v in values)}\n")

    # The recording runs on a connection of its own, which it holds until the context is
    # disabled from the control connection.
    recorder = display.Display()
    signal.signal(signal.SIGTERM, lambda *_: (control.record_disable_context(context),
                                              control.flush()))
    print("ready", flush=True)
    recorder.record_enable_context(context, carried_out)
    recorder.record_free_context(context)


def check(path, clients):
    listed, states = [], {}
    shown = {c: None for c in clients}  # the change that showed the button, while shown
    faults = 0
    previous = None
    for number, line in enumerate(open(path), 1):
        client, name, window, mode, *values = line.split()
        window = int(window)
        if name == "_NET_CLIENT_LIST":
            values = [int(v) for v in values]
            if mode == "replace":
                listed = values
            elif mode == "prepend":
                listed = values + listed
            else:
                listed = listed + values
        else:
            old = states.get(window, [])
            states[window] = values if mode == "replace" else (
                values + old if mode == "prepend" else old + values)
        for c in clients:
            now = c in listed and "skip" not in states.get(c, [])
            if shown[c] is not None and not now:
                together = shown[c] == number - 1 and previous == client
                if not together:
                    why = "it was no longer listed" if c not in listed else "it was left out"
                    print(f"{c:#x}: its taskbar button, shown at change {shown[c]}, went at "
                          f"change {number}, as {why}", file=sys.stderr)
                    faults += 1
                shown[c] = None
            elif shown[c] is None and now:
                shown[c] = number
        previous = client
    return 1 if faults else 0


if __name__ == "__main__":
    if sys.argv[1] == "record":
        record_changes(sys.argv[2])
    else:
        sys.exit(check(sys.argv[2], [int(v, 0) for v in sys.argv[3:]]))
