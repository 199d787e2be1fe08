#!/usr/bin/python3
"""An MPRIS player under the streaming client's bus name, with the client's quirks: its track id
is a plain text (a URI, not an object path), it reports neither Position nor Volume, and its
cover URL names the old image host. Pause and Play change the state and announce it; every call
is printed, one a line with the time in seconds, to standard output."""

import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.mpris.MediaPlayer2.spotify"
PATH = "/org/mpris/MediaPlayer2"
ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
PROPERTIES = "org.freedesktop.DBus.Properties"


def note(line):
    print(f"{time.time():.6f} {line}", flush=True)


class StreamingClient(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.status = "Playing"
        self.metadata = dbus.Dictionary(
            {
                "mpris:trackid": dbus.String("spotify:track:4uLU6hMCjMI75M1A2tKUQC"),
                "mpris:length": dbus.UInt64(241500000),
                "xesam:title": dbus.String("Streamed Tone"),
                "xesam:artist": dbus.Array([dbus.String("Zentrel World")], signature="s"),
                "xesam:album": dbus.String("Streams"),
                "mpris:artUrl": dbus.String("https://open.spotify.com/image/ab67616d0000b273"),
            },
            signature="sv",
        )

    def player_properties(self):
        return dbus.Dictionary(
            {
                "PlaybackStatus": dbus.String(self.status),
                "LoopStatus": dbus.String("None"),
                "Shuffle": dbus.Boolean(False),
                "Metadata": self.metadata,
                "CanSeek": dbus.Boolean(True),
            },
            signature="sv",
        )

    def set_status(self, status):
        self.status = status
        self.PropertiesChanged(PLAYER, {"PlaybackStatus": dbus.String(status)}, [])

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        note(f"Get {name}")
        properties = self.player_properties() if interface == PLAYER else {}
        if name not in properties:
            raise dbus.exceptions.DBusException(f"no property {name}", name="org.freedesktop.DBus.Error.InvalidArgs")
        return properties[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        note(f"GetAll {interface}")
        if interface == PLAYER:
            return self.player_properties()
        return dbus.Dictionary({"Identity": dbus.String("Spotify"), "CanRaise": dbus.Boolean(True)}, signature="sv")

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        note(f"Set {name} {value}")

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.method(ROOT)
    def Raise(self):
        note("Raise")

    @dbus.service.method(PLAYER)
    def Pause(self):
        note("Pause")
        self.set_status("Paused")

    @dbus.service.method(PLAYER)
    def Play(self):
        note("Play")
        self.set_status("Playing")

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        note("PlayPause")
        self.set_status("Paused" if self.status == "Playing" else "Playing")

    @dbus.service.method(PLAYER)
    def Next(self):
        note("Next")

    @dbus.service.method(PLAYER)
    def Previous(self):
        note("Previous")

    @dbus.service.method(PLAYER, in_signature="x")
    def Seek(self, offset):
        note(f"Seek {offset}")

    @dbus.service.method(PLAYER, in_signature="ox")
    def SetPosition(self, track, position):
        note(f"SetPosition {track} {position}")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    client = StreamingClient(bus)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    note(f"owns {name.get_name()}")
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del client
    return 0


if __name__ == "__main__":
    sys.exit(main())
