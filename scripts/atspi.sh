# The accessibility bus for the tests that read the program as a screen reader does; sourced
# after scratch.sh, on a session bus already running.

# an_atspi_bus: the accessibility bus and its registry, on the session bus already running.
an_atspi_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.05
    done
    /usr/libexec/at-spi2-registryd --use-gnome-session=false >"$work/registry.log" 2>&1 &
    pids+=($!)
}
