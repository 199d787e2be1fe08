# The world's D-Bus session bus and small helpers to read it. Sourced by world.sh.

_world_start_bus() {
  # A configuration of our own rather than the system's session.conf: it names no service
  # directories, so the bus never activates a program that world_stop would not know about.
  cat >"$WORLD_STATE/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$WORLD_STATE/run/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  world_spawn bus dbus-daemon --config-file="$WORLD_STATE/bus.conf" --nofork --nopidfile \
    --print-address=1 || return 1
  WORLD_WAIT_FOR=bus world_wait_until "$WORLD_TIMEOUT" "the session bus to print its address" \
    test -s "$WORLD_STATE/logs/bus.out" || return 1
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORLD_STATE/logs/bus.out")
  WORLD_WAIT_FOR=bus world_wait_until "$WORLD_TIMEOUT" "the session bus to answer" world_bus_names
}

# Names owned on the world's bus, one a line.
world_bus_names() {
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.ListNames | sed -n 's/^ *string "\(.*\)"$/\1/p'
}

# grep -q could leave the writer on a broken pipe, which pipefail reports as a failure.
world_bus_has_name() {
  world_bus_names | grep -xF "$1" >/dev/null
}

# Pid of the process that owns bus NAME.
world_bus_name_pid() {
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" |
    sed -n 's/^ *uint32 //p'
}
