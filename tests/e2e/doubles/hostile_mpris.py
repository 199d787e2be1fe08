#!/usr/bin/python3
"""An MPRIS player that treats its listeners badly, under the bus name given as the first argument.

  hostile_mpris.py BUS_NAME [--slow SECONDS] [--announce SECONDS] [--blob BYTES] [--cover-base URL]
                           [--title-bytes BYTES] [--album-bytes BYTES] [--artists COUNT]

--slow       answers every property read only after SECONDS (the whole process stalls, as a busy
             player does)
--announce   announces a change of its track every SECONDS (PropertiesChanged with the new
             Metadata, Volume invalidated)
--blob       carries a byte array of BYTES under a metadata key that no listener reads, renewed
             with each announcement
--cover-base gives each track a cover of its own address: URL with the track's number as its query
--title-bytes, --album-bytes
             a title, an album of about BYTES bytes in UTF-8: words, some of them not ASCII, that
             start with the track's number
--artists    COUNT artists instead of one

Its method StartFlood(rate, seconds) on org.zentrel.Hostile sends `rate` signals a second for
`seconds` (at most 30), alternating Seeked and PropertiesChanged, then prints "flood done". Every
call is printed with the time in seconds, one a line, to standard output."""

import argparse
import sys
import time

import dbus
import dbus.service
from gi.repository import GLib

from mpris_player import PLAYER, MprisPlayer, note, run

HOSTILE = "org.zentrel.Hostile"
LONGEST_FLOOD = 30.0
# Signals are sent in batches from a timer of this period.
BATCH_SECONDS = 0.01


def huge_text(track, size):
    """About `size` bytes of UTF-8 words that start with `track`, so that each track's text is new."""
    words = f"{track} Hostile T\u014dne \u2014 \U0001f3b5 "
    return words * max(1, size // len(words.encode()))


class HostilePlayer(MprisPlayer):
    identity = "Hostile"

    def __init__(self, bus, options):
        super().__init__(bus)
        self.options = options
        self.track = 0
        self.flood_sent = 0

    def metadata(self):
        options = self.options
        title = huge_text(self.track, options.title_bytes) if options.title_bytes else f"Hostile Tone {self.track}"
        album = huge_text(self.track, options.album_bytes) if options.album_bytes else "Hostile"
        artists = ["Zentrel World"] + [f"Zentrel World {index}" for index in range(1, options.artists)]
        entries = {
            "mpris:trackid": dbus.ObjectPath(f"/org/zentrel/track/{self.track}"),
            "mpris:length": dbus.Int64(600_000_000),
            "xesam:title": dbus.String(title),
            "xesam:artist": dbus.Array([dbus.String(artist) for artist in artists], signature="s"),
            "xesam:album": dbus.String(album),
        }
        if self.options.cover_base:
            entries["mpris:artUrl"] = dbus.String(f"{self.options.cover_base}?track={self.track}")
        if self.options.blob:
            entries["zentrel:blob"] = dbus.ByteArray(bytes([self.track % 256]) * self.options.blob)
        return dbus.Dictionary(entries, signature="sv")

    def player_properties(self):
        return dbus.Dictionary(
            {
                "PlaybackStatus": dbus.String("Playing"),
                "LoopStatus": dbus.String("None"),
                "Shuffle": dbus.Boolean(False),
                "Volume": dbus.Double(0.5),
                "Position": dbus.Int64(1_000_000),
                "Rate": dbus.Double(1.0),
                "Metadata": self.metadata(),
                "CanSeek": dbus.Boolean(True),
            },
            signature="sv",
        )

    def before_read(self):
        if self.options.slow:
            time.sleep(self.options.slow)

    @dbus.service.signal(PLAYER, signature="x")
    def Seeked(self, position):
        pass

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        note("PlayPause")

    def announce(self):
        self.track += 1
        note(f"announce track {self.track}")
        self.PropertiesChanged(PLAYER, {"Metadata": self.metadata()}, ["Volume"])
        return True

    @dbus.service.method(HOSTILE, in_signature="dd")
    def StartFlood(self, rate, seconds):
        seconds = min(float(seconds), LONGEST_FLOOD)
        note(f"flood of {rate:.0f} signals a second for {seconds:.1f} s")
        started = time.monotonic()
        self.flood_sent = 0

        def batch():
            elapsed = time.monotonic() - started
            due = int(min(elapsed, seconds) * rate)
            while self.flood_sent < due:
                if self.flood_sent % 2:
                    self.Seeked(dbus.Int64(self.flood_sent))
                else:
                    self.PropertiesChanged(PLAYER, {"PlaybackStatus": dbus.String("Playing")}, [])
                self.flood_sent += 1
            if elapsed < seconds:
                return True
            note(f"flood done, {self.flood_sent} signals")
            return False

        GLib.timeout_add(int(BATCH_SECONDS * 1000), batch)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bus_name")
    parser.add_argument("--slow", type=float, default=0.0)
    parser.add_argument("--announce", type=float, default=0.0)
    parser.add_argument("--blob", type=int, default=0)
    parser.add_argument("--cover-base")
    parser.add_argument("--title-bytes", type=int, default=0)
    parser.add_argument("--album-bytes", type=int, default=0)
    parser.add_argument("--artists", type=int, default=1)
    options = parser.parse_args()

    def announce_regularly(player):
        if options.announce:
            GLib.timeout_add(int(options.announce * 1000), player.announce)

    return run(options.bus_name, lambda bus: HostilePlayer(bus, options), announce_regularly, ends_at_once=True)


if __name__ == "__main__":
    sys.exit(main())
