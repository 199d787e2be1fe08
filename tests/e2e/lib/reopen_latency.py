#!/usr/bin/python3
"""Asks the running Zentrel to reopen COUNT times, GAP seconds apart, and prints how long each
answer took in milliseconds, one a line. One process makes every call, so the figures hold the
program's own delay and not the start of a client. A call unanswered after TIMEOUT seconds prints
"none".

  reopen_latency.py COUNT GAP [TIMEOUT]"""

import sys
import time

import dbus


def main():
    count, gap = int(sys.argv[1]), float(sys.argv[2])
    timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 20.0
    bus = dbus.SessionBus()
    zentrel = bus.get_object("org.zentrel.Zentrel", "/org/zentrel/Zentrel", introspect=False)
    reopen = zentrel.get_dbus_method("Reopen", "org.zentrel.Zentrel")
    for index in range(count):
        if index:
            time.sleep(gap)
        started = time.monotonic()
        try:
            reopen(timeout=timeout)
        except dbus.exceptions.DBusException:
            print("none", flush=True)
            continue
        print(round((time.monotonic() - started) * 1000), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
