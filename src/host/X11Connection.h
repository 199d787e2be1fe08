#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace zentrel::host {

// Qt's connection to the X server; none on another platform.
xcb_connection_t* x11Connection();

// An xcb reply, freed as xcb asks.
struct FreeDeleter {
  void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

// The atom of `name`, interned if need be; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t atom(xcb_connection_t* connection, std::string_view name);

// The atoms that `window`'s `property` lists; none when it lists none or is no atom list.
std::vector<xcb_atom_t> atomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// The root window of the connection's first screen.
xcb_window_t rootWindow(xcb_connection_t* connection);

// Asks the window manager for `type` (an EWMH request) about `window`, with `data`, and flushes.
void sendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data);

}  // namespace zentrel::host
