#!/usr/bin/python3
"""A desktop's status-item watcher: it takes the registrations of StatusNotifierItems and prints
each, one a line with the time in seconds and the item's service and bus name, to standard output."""

import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
WATCHER = "org.kde.StatusNotifierWatcher"


def note(line):
    print(f"{time.time():.6f} {line}", flush=True)


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.items = []

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        self.items.append(service)
        note(f"registered {service} {sender}")

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        note(f"host {service}")

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }
        return values[name]


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(BUS_NAME, bus)
    watcher = Watcher(bus)
    note("ready")
    GLib.MainLoop().run()
    return 0 if name and watcher else 1


if __name__ == "__main__":
    sys.exit(main())
