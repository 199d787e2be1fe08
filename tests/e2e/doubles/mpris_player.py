"""What the MPRIS doubles share: the properties interface over a player's own property map, the
root interface's Raise, a log of every call with its time on standard output, and a main loop that
owns the bus name and ends on TERM."""

import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PATH = "/org/mpris/MediaPlayer2"
ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
PROPERTIES = "org.freedesktop.DBus.Properties"


def note(line):
    print(f"{time.time():.6f} {line}", flush=True)


class MprisPlayer(dbus.service.Object):
    """A player object; a double names itself (`identity`) and gives its player properties."""

    identity = "Player"

    def __init__(self, bus):
        super().__init__(bus, PATH)

    def player_properties(self):
        raise NotImplementedError

    def before_read(self):
        """Runs before each property read is answered."""

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        note(f"Get {name}")
        self.before_read()
        properties = self.player_properties() if interface == PLAYER else {}
        if name not in properties:
            raise dbus.exceptions.DBusException(f"no property {name}", name="org.freedesktop.DBus.Error.InvalidArgs")
        return properties[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        note(f"GetAll {interface}")
        self.before_read()
        if interface == PLAYER:
            return self.player_properties()
        return dbus.Dictionary({"Identity": dbus.String(self.identity), "CanRaise": dbus.Boolean(True)}, signature="sv")

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        note(f"Set {name} {value}")

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.method(ROOT)
    def Raise(self):
        note("Raise")


def run(bus_name, make_player, started=None, ends_at_once=False):
    """Owns `bus_name` with the player that `make_player(bus)` makes, runs `started(player)` and
    then the main loop until TERM. With `ends_at_once`, TERM ends the process wherever it is (a
    double whose loop may be busy for long would otherwise keep it waiting)."""
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    player = make_player(bus)
    name = dbus.service.BusName(bus_name, bus, do_not_queue=True)
    note(f"owns {name.get_name()}")
    if started:
        started(player)
    loop = GLib.MainLoop()
    if not ends_at_once:
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del player
    return 0
