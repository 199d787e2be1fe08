#include "host/X11WindowState.h"

#include <xcb/xcb.h>

#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

#include "host/X11Connection.h"

namespace zentrel::host {

void setSkipTaskbar(QWindow& window, bool skip) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
  const std::array<xcb_atom_t, 2> skipping{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom(connection, "_NET_WM_STATE_SKIP_PAGER")};

  if (window.isVisible()) {
    // A mapped window asks the window manager (EWMH: action 1 adds, 0 removes; source 1 is an
    // ordinary program).
    sendToWindowManager(connection, id, state, {skip ? 1u : 0u, skipping[0], skipping[1], 1, 0});
    return;
  }
  // Before mapping, the property is ours to write; Qt merges its own states into it at show.
  auto atoms = atomList(connection, id, state);
  std::erase_if(atoms, [&](xcb_atom_t held) { return std::ranges::find(skipping, held) != skipping.end(); });
  if (skip) atoms.insert(atoms.end(), skipping.begin(), skipping.end());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
  xcb_flush(connection);
}

}  // namespace zentrel::host
