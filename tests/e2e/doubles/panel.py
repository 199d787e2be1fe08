#!/usr/bin/python3
"""A stand-in for the desktop's panels: a dock window along each screen edge that is given a
thickness, with the strips reserved through _NET_WM_STRUT_PARTIAL so that the window manager
publishes the work area, as real panels make it do. Every click on a panel is logged on standard
output as "click EDGE X Y" (root coordinates), so that a test can tell whether a click reached it.

    panel.py COMMANDS_FIFO

Each line written to the FIFO, "LEFT RIGHT TOP BOTTOM [RRGGBB]" in pixels (0 leaves that edge free),
sets the panels anew and is answered with "set LEFT RIGHT TOP BOTTOM". The panels are black, or of
the colour RRGGBB, so that a test can tell a panel from a window's black. All four strips are reserved on
one window in one property change, so the work area moves from the old strips to the new ones in
a single step, never through a screen without panels.
"""

import os
import re
import select
import signal
import sys

from Xlib import X, Xatom, display

EDGES = ("left", "right", "top", "bottom")


def strip(edge, size, width, height):
    """The rectangle (x, y, w, h) of a panel of SIZE along EDGE."""
    return {
        "left": (0, 0, size, height),
        "right": (width - size, 0, size, height),
        "top": (0, 0, width, size),
        "bottom": (0, height - size, width, size),
    }[edge]


def strut_partial(sizes, width, height):
    left, right, top, bottom = sizes
    return [left, right, top, bottom,
            0, height - 1 if left else 0, 0, height - 1 if right else 0,
            0, width - 1 if top else 0, 0, width - 1 if bottom else 0]


class Panels:
    def __init__(self, dpy):
        self.dpy = dpy
        self.screen = dpy.screen()
        self.windows = {edge: self.dock_window(f"zentrel-world-panel-{edge}", (0, 0, 1, 1)) for edge in EDGES}
        self.edge_of = {window.id: edge for edge, window in self.windows.items()}
        # The window that carries the reservation of every strip.
        self.reserver = self.dock_window("zentrel-world-panels", (0, 0, 1, 1))
        self.reserver.map()

    def dock_window(self, name, rect):
        x, y, w, h = rect
        window = self.screen.root.create_window(
            x, y, w, h, 0, self.screen.root_depth, X.InputOutput, X.CopyFromParent,
            background_pixel=self.screen.black_pixel, event_mask=X.ButtonPressMask)
        atom = self.dpy.intern_atom
        window.set_wm_name(name)
        window.set_wm_class("panel", "ZentrelWorldPanel")
        window.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32, [atom("_NET_WM_WINDOW_TYPE_DOCK")])
        # Below the windows drawn over the dock, as the dock a bar is laid over would be.
        window.change_property(atom("_NET_WM_STATE"), Xatom.ATOM, 32, [atom("_NET_WM_STATE_BELOW")])
        window.set_wm_normal_hints(flags=1 | 2, x=x, y=y, width=w, height=h)  # USPosition | USSize
        return window

    def pixel(self, colour):
        if not colour:
            return self.screen.black_pixel
        red, green, blue = (int(colour[i:i + 2], 16) * 257 for i in (0, 2, 4))
        return self.screen.default_colormap.alloc_color(red, green, blue).pixel

    def set(self, sizes, colour):
        width, height = self.screen.width_in_pixels, self.screen.height_in_pixels
        pixel = self.pixel(colour)
        atom = self.dpy.intern_atom
        strut = strut_partial(sizes, width, height)
        self.reserver.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32, strut)
        self.reserver.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, strut[:4])
        for edge, size in zip(EDGES, sizes):
            window = self.windows[edge]
            if size == 0:
                window.unmap()
                continue
            x, y, w, h = strip(edge, size, width, height)
            window.set_wm_normal_hints(flags=1 | 2, x=x, y=y, width=w, height=h)
            window.configure(x=x, y=y, width=w, height=h)
            window.change_attributes(background_pixel=pixel)
            window.clear_area()
            window.map()
        self.dpy.flush()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    # Read and write, so that the FIFO never reads as ended between two writers.
    commands = os.fdopen(os.open(sys.argv[1], os.O_RDWR), "r")
    dpy = display.Display()
    panels = Panels(dpy)
    dpy.flush()
    print("ready", flush=True)
    while True:
        while dpy.pending_events():
            event = dpy.next_event()
            if event.type == X.ButtonPress and event.window.id in panels.edge_of:
                print(f"click {panels.edge_of[event.window.id]} {event.root_x} {event.root_y}", flush=True)
        readable, _, _ = select.select([commands, dpy.fileno()], [], [])
        if commands in readable:
            fields = commands.readline().split()
            sizes, colour = fields[:4], "".join(fields[4:])
            if len(sizes) == 4 and all(size.isdigit() for size in sizes) and re.fullmatch(r"([0-9a-fA-F]{6})?", colour):
                panels.set([int(size) for size in sizes], colour)
                print("set " + " ".join(sizes), flush=True)
            else:
                print(f"panel: ignored {' '.join(fields)!r}", file=sys.stderr, flush=True)

if __name__ == "__main__":
    sys.exit(main())
