#include "host/X11WindowState.h"

#include <xcb/xcb.h>

#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

#include "host/X11Connection.h"

namespace zentrel::host {
namespace {

std::vector<xcb_atom_t> stateAtoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state) {
  const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
  if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) return {};
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  return std::vector<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
}

}  // namespace

void setSkipTaskbar(QWindow& window, bool skip) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
  const std::array<xcb_atom_t, 2> skipping{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom(connection, "_NET_WM_STATE_SKIP_PAGER")};

  if (!window.isVisible()) {
    // Before mapping, the property is ours to write; Qt merges its own states into it at show.
    auto atoms = stateAtoms(connection, id, state);
    std::erase_if(atoms, [&](xcb_atom_t held) { return std::ranges::find(skipping, held) != skipping.end(); });
    if (skip) atoms.insert(atoms.end(), skipping.begin(), skipping.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
  } else {
    // A mapped window asks the window manager (EWMH: action 1 adds, 0 removes; source 1 is an
    // ordinary program).
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = state;
    message.data.data32[0] = skip ? 1 : 0;
    message.data.data32[1] = skipping[0];
    message.data.data32[2] = skipping[1];
    message.data.data32[3] = 1;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
  }
  xcb_flush(connection);
}

}  // namespace zentrel::host
