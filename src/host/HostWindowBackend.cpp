/*
 * Forwards each kit window change to the Qt widget that shows the window, picking a follow* method
 * by the kind of change. The QPointer turns null if the widget is deleted first, so every method
 * checks it before use.
 */
#include "host/HostWindowBackend.h"

#include "host/WindowWidget.h"

namespace zentrel::host {

HostWindowBackend::HostWindowBackend(kit::Window& window, DisplayLink& displayLink,
                                     const CompositorWatch& compositor)
    : widget(new WindowWidget(window, displayLink, compositor)) {}

// The widget is detached from the kit window, hidden at once, and left for the event loop to
// delete after the current event returns.
HostWindowBackend::~HostWindowBackend() {
  if (!widget) return;
  widget->detach();
  widget->hide();
  widget->deleteLater();
}

void HostWindowBackend::windowChanged(kit::WindowChange change) {
  if (!widget) return;
  switch (change) {
    case kit::WindowChange::Frame:
      widget->followFrame();
      break;
    case kit::WindowChange::Level:
    // Level and appearance changes are handled together by restyling the whole window.
    case kit::WindowChange::Appearance:
      widget->followLook();
      break;
    case kit::WindowChange::Visibility:
      widget->followVisibility();
      break;
    case kit::WindowChange::Key:
      widget->followKey();
      break;
  }
}

// Animated changes are shown at once: the next frame paints the new state.
void HostWindowBackend::contentNeedsDisplay(kit::Rect rect, bool) {
  // The animated flag is ignored; the rectangle is queued for the next frame.
  if (widget) widget->scheduleFrame(rect);
}

void HostWindowBackend::controlChanged(kit::View& control) {
  if (widget) widget->controlChanged(control);
}

}  // namespace zentrel::host
