#!/usr/bin/python3
"""A stand-in for the desktop's panels: one dock window along each screen edge that is given a
thickness, reserving that strip through _NET_WM_STRUT_PARTIAL so that the window manager publishes
the work area, as a real panel makes it do. Every click on a panel is logged on standard output as
"click EDGE X Y" (root coordinates), so that a test can tell whether a click reached it.

    panel.py LEFT RIGHT TOP BOTTOM      thicknesses in pixels; 0 leaves that edge free

The panels are black, or of the colour RRGGBB in WORLD_PANEL_COLOUR, so that a test can tell the
panel from a window's black.
"""

import os
import signal
import sys

from Xlib import X, Xatom, display

EDGES = ("left", "right", "top", "bottom")


def strip(edge, size, width, height):
    """The panel's rectangle (x, y, w, h) and its _NET_WM_STRUT_PARTIAL along EDGE."""
    strut = [0] * 12
    if edge == "left":
        strut[0], strut[4], strut[5] = size, 0, height - 1
        return (0, 0, size, height), strut
    if edge == "right":
        strut[1], strut[6], strut[7] = size, 0, height - 1
        return (width - size, 0, size, height), strut
    if edge == "top":
        strut[2], strut[8], strut[9] = size, 0, width - 1
        return (0, 0, width, size), strut
    strut[3], strut[10], strut[11] = size, 0, width - 1
    return (0, height - size, width, size), strut


def panel_pixel(screen):
    colour = os.environ.get("WORLD_PANEL_COLOUR", "")
    if len(colour) != 6:
        return screen.black_pixel
    red, green, blue = (int(colour[i:i + 2], 16) * 257 for i in (0, 2, 4))
    return screen.default_colormap.alloc_color(red, green, blue).pixel


def make_panel(dpy, edge, size):
    screen = dpy.screen()
    (x, y, w, h), strut = strip(edge, size, screen.width_in_pixels, screen.height_in_pixels)
    window = screen.root.create_window(
        x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
        background_pixel=panel_pixel(screen),
        event_mask=X.ButtonPressMask | X.StructureNotifyMask)
    atom = dpy.intern_atom
    window.set_wm_name(f"zentrel-world-panel-{edge}")
    window.set_wm_class("panel", "ZentrelWorldPanel")
    window.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32, [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # Below the windows drawn over the dock, as the dock a bar is laid over would be.
    window.change_property(atom("_NET_WM_STATE"), Xatom.ATOM, 32, [atom("_NET_WM_STATE_BELOW")])
    window.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32, strut)
    window.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, strut[:4])
    window.set_wm_normal_hints(flags=1 | 2, x=x, y=y)  # USPosition | USSize: exactly where it is asked
    window.map()
    return window


def main():
    sizes = [int(value) for value in sys.argv[1:5]]
    if len(sizes) != 4 or any(size < 0 for size in sizes):
        print(__doc__, file=sys.stderr)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    dpy = display.Display()
    panels = {make_panel(dpy, edge, size).id: edge for edge, size in zip(EDGES, sizes) if size > 0}
    dpy.flush()
    print("ready", flush=True)
    while True:
        event = dpy.next_event()
        if event.type == X.ButtonPress and event.window.id in panels:
            print(f"click {panels[event.window.id]} {event.root_x} {event.root_y}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
