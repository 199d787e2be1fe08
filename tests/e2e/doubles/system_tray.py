#!/usr/bin/python3
"""A stand-in for the system tray of an X11 desktop that hosts no StatusNotifierItems: it owns the
tray selection of the screen, announces itself to the clients as its manager, and logs each window
that asks to be docked as "dock WINDOW" on standard output. It prints "ready" once it owns the
selection. It embeds nothing: a test needs only to know that an icon came to the tray.

    system_tray.py
"""

import sys

from Xlib import X, display
from Xlib.protocol import event

SYSTEM_TRAY_REQUEST_DOCK = 0


def main():
    dpy = display.Display()
    screen = dpy.screen()
    atom = dpy.intern_atom
    selection = atom(f"_NET_SYSTEM_TRAY_S{dpy.get_default_screen()}")
    opcode = atom("_NET_SYSTEM_TRAY_OPCODE")
    tray = screen.root.create_window(-1, -1, 1, 1, 0, screen.root_depth)
    tray.set_selection_owner(selection, X.CurrentTime)
    if dpy.get_selection_owner(selection).id != tray.id:
        sys.exit("system_tray: another program owns the tray")
    manager = event.ClientMessage(window=screen.root, client_type=atom("MANAGER"),
                                  data=(32, [X.CurrentTime, selection, tray.id, 0, 0]))
    screen.root.send_event(manager, event_mask=X.StructureNotifyMask)
    dpy.flush()
    print("ready", flush=True)
    while True:
        received = dpy.next_event()
        if received.type != X.ClientMessage or received.client_type != opcode:
            continue
        _, data = received.data
        if data[1] == SYSTEM_TRAY_REQUEST_DOCK:
            print("dock", data[2], flush=True)


if __name__ == "__main__":
    main()
