# The accessibility bus for the tests that read the program as a screen reader does; sourced
# after scratch.sh, on a session bus already running.

# an_atspi_bus: the accessibility bus and its registry, on the session bus already running. Waits
# up to 30 s for the bus to give its address and for the registry to own its name on it, as a
# busy machine may take long to start them; returns 1, saying which did not come, where either
# did not.
an_atspi_bus() {
    local address="" _
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') && [ -n "$address" ] && break
        address=""
        sleep 0.05
    done
    [ -n "$address" ] ||
        { echo "FAIL: the accessibility bus gave no address within 30 s: $(cat "$work/bus.log")" >&2; return 1; }
    /usr/libexec/at-spi2-registryd --use-gnome-session=false >"$work/registry.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetNameOwner string:org.a11y.atspi.Registry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "FAIL: the accessibility registry did not come up within 30 s: $(cat "$work/registry.log")" >&2
    return 1
}
