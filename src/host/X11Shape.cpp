/*
 * Sets X Shape extension regions on a Qt window: its input region, and its bounding region or the
 * removal of it. Both go through shapingConnection, so off X11 or without the extension every call
 * returns quietly. Rectangles are in the window's own pixels with no offset, and each request
 * replaces the earlier region of its kind.
 */
#include "host/X11Shape.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QWindow>

#include "host/X11Connection.h"

namespace zentrel::host {
namespace {

xcb_connection_t* shapingConnection() {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return nullptr;
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  return shape && shape->present ? connection : nullptr;
}

void setShape(xcb_connection_t* connection, xcb_shape_kind_t kind, QWindow& window,
              const std::vector<PixelRect>& area) {
  std::vector<xcb_rectangle_t> rectangles;
  rectangles.reserve(area.size());
  // Coordinates are narrowed to the protocol's 16-bit fields; an empty area sends zero rectangles,
  // which makes an empty region.
  for (const PixelRect& rect : area)
    rectangles.push_back(xcb_rectangle_t{static_cast<std::int16_t>(rect.x), static_cast<std::int16_t>(rect.y),
                                         static_cast<std::uint16_t>(rect.width),
                                         static_cast<std::uint16_t>(rect.height)});
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED,
                       static_cast<xcb_window_t>(window.winId()), 0, 0, static_cast<std::uint32_t>(rectangles.size()),
                       rectangles.data());
}

}  // namespace

void setInputShape(QWindow& window, const std::vector<PixelRect>& area) {
  xcb_connection_t* connection = shapingConnection();
  if (!connection) return;
  setShape(connection, XCB_SHAPE_SK_INPUT, window, area);
  // Flushed at once, unlike the bounding shape, which waits for the next flush so that it travels
  // with the frame's pixels.
  xcb_flush(connection);
}

void setBoundingShape(QWindow& window, const std::optional<std::vector<PixelRect>>& area) {
  xcb_connection_t* connection = shapingConnection();
  if (!connection) return;
  if (area) {
    setShape(connection, XCB_SHAPE_SK_BOUNDING, window, *area);
    return;
  }
  // No mask at all gives the window back its plain rectangle.
  xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, static_cast<xcb_window_t>(window.winId()), 0, 0,
                 XCB_PIXMAP_NONE);
}

}  // namespace zentrel::host
