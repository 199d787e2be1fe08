#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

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

}  // namespace zentrel::host
