#pragma once

#include <QPointer>

#include "kit/appkit/Window.h"

namespace zentrel::host {

class CompositorWatch;
class DisplayLink;
class WindowWidget;

// kit's side of a desktop window. The widget is deleted later, not with the kit window, because
// kit may drop a window from inside one of that window's own mouse events.
class HostWindowBackend final : public kit::WindowBackend {
 public:
  HostWindowBackend(kit::Window& window, DisplayLink& displayLink, const CompositorWatch& compositor);
  ~HostWindowBackend() override;

  void windowChanged(kit::WindowChange change) override;
  void contentNeedsDisplay(kit::Rect rect, bool animated) override;
  void controlChanged(kit::View& control) override;

 private:
  QPointer<WindowWidget> widget;
};

}  // namespace zentrel::host
