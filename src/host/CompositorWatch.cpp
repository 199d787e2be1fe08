/*
 * Tracks whether an X11 compositing manager owns the _NET_WM_CM_S<screen> selection. The
 * constructor finds the screen named by DISPLAY, subscribes to XFixes selection events on that
 * screen's root window, installs itself as a native event filter, and reads the current owner
 * once. After that, nativeEventFilter passes matching events to follow, which updates running,
 * logs, and emits runningChanged only when the state flips. If any setup step fails, running keeps
 * its default of true and nothing is watched.
 */
#include "host/CompositorWatch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

#include "host/X11Connection.h"
#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

// The screen of DISPLAY ("host:display.screen"), as the connection chose it.
int screenNumber() {
  // Examples: "host:1.2" gives screen 2, ":0" has no dot and gives 0, and an unset DISPLAY becomes
  // "" and also gives 0.
  const char* display = std::getenv("DISPLAY");
  const std::string name = display ? display : "";
  const auto colon = name.rfind(':');
  // The search for the dot starts at the colon, so a dot in the host name is not taken for the
  // screen separator.
  const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
  return dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
}

xcb_screen_t* screenOf(xcb_connection_t* connection, int number) {
  auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // If the number is larger than the count of screens, the iterator runs out and the result is
  // null.
  for (int i = 0; i < number && roots.rem; ++i) xcb_screen_next(&roots);
  return roots.rem ? roots.data : nullptr;
}

}  // namespace

CompositorWatch::CompositorWatch() {
  xcb_connection_t* connection = x11Connection();
  // Without an X connection, for example on Wayland, the watch stays unset and reports running.
  if (!connection) return;
  const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  const int number = screenNumber();
  xcb_screen_t* screen = screenOf(connection, number);
  if (!fixes || !fixes->present || !screen) return;

  selection = atom(connection, "_NET_WM_CM_S" + std::to_string(number));
  if (selection == XCB_ATOM_NONE) return;
  // XFixes events are numbered from the extension's first event code, so the selection-notify type
  // is that base plus its offset.
  selectionNotifyType = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
  // The same events Qt asks for on this selection, so that its own watch keeps working.
  xcb_discard_reply(connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION,
                                                         XCB_XFIXES_MINOR_VERSION).sequence);
  xcb_xfixes_select_selection_input(connection, screen->root, selection,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  // Selection events were requested before the owner is read below, so an owner change in between
  // still arrives as an event.
  QCoreApplication::instance()->installNativeEventFilter(this);

  const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
  // A failed owner query leaves the reply null, which counts as no compositor.
  running = owner && owner->owner != XCB_NONE;
  kit::logMessage("display", running ? "a compositing manager runs: clear windows show what lies beneath"
                                     : "no compositing manager: clear windows are cut to what they draw");
}

CompositorWatch::~CompositorWatch() {
  // selection is non-zero only when setup reached the point where the filter was installed, so
  // only an installed filter is removed.
  if (selection) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit of response_type marks events sent with SendEvent; it is masked off so those still
  // match.
  if ((event->response_type & ~0x80) != selectionNotifyType) return false;
  const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
  // Events for other selections carry the same type and are passed over.
  if (notify->selection == selection) follow(notify->owner != XCB_NONE);
  // Qt watches the same selection; the event is its too.
  return false;
}

void CompositorWatch::follow(bool isRunning) {
  // A report that repeats the known state changes nothing, so each change is logged and signalled
  // once.
  if (isRunning == running) return;
  running = isRunning;
  kit::logMessage("display", running ? "a compositing manager started: clear windows show what lies beneath"
                                     : "the compositing manager left: clear windows are cut to what they draw");
  emit runningChanged();
}

}  // namespace zentrel::host
