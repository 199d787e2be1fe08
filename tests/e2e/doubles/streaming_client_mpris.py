#!/usr/bin/python3
"""An MPRIS player under the streaming client's bus name, with the client's quirks: its track id
is a plain text (a URI, not an object path), it reports neither Position nor Volume, and its
cover URL names the old image host. Pause and Play change the state and announce it; every call
is printed, one a line with the time in seconds, to standard output."""

import sys

import dbus
import dbus.service

from mpris_player import PLAYER, MprisPlayer, note, run

BUS_NAME = "org.mpris.MediaPlayer2.spotify"


class StreamingClient(MprisPlayer):
    identity = "Spotify"

    def __init__(self, bus):
        super().__init__(bus)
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
    return run(BUS_NAME, StreamingClient)


if __name__ == "__main__":
    sys.exit(main())
