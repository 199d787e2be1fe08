#include "host/X11WindowMove.h"

#include <xcb/xcb.h>

#include <QWindow>
#include <algorithm>
#include <cstdint>

#include "host/X11Connection.h"

namespace zentrel::host {
namespace {

// EWMH: the direction that moves the window, and a request from an ordinary program.
constexpr std::uint32_t moveDirection = 8;
constexpr std::uint32_t fromProgram = 1;

}  // namespace

bool startWindowManagerMove(QWindow& window, QPoint press) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return false;
  const xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
  const auto supported = atomList(connection, rootWindow(connection), atom(connection, "_NET_SUPPORTED"));
  if (moveResize == XCB_ATOM_NONE || std::ranges::find(supported, moveResize) == supported.end()) return false;
  // The press's implicit grab is ours; the window manager can take the pointer only once it is let go.
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  sendToWindowManager(connection, static_cast<xcb_window_t>(window.winId()), moveResize,
                      {static_cast<std::uint32_t>(press.x()), static_cast<std::uint32_t>(press.y()), moveDirection,
                       XCB_BUTTON_INDEX_1, fromProgram});
  return true;
}

}  // namespace zentrel::host
