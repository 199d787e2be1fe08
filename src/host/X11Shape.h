#pragma once

#include <optional>
#include <vector>

#include "host/desktop/model/PaintedArea.h"

class QWindow;

namespace zentrel::host {

// The part of the window, in its own pixels, that takes pointer input; elsewhere a click reaches
// whatever lies below. Empty: no input at all. Does nothing off X11 or without the X Shape extension.
void setInputShape(QWindow& window, const std::vector<PixelRect>& area);

// The part of the window that shows at all; none: the whole window. It is set while a frame is
// painted and goes to the X server with the frame's pixels, so that both arrive together. Off X11,
// or without the X Shape extension, does nothing.
void setBoundingShape(QWindow& window, const std::optional<std::vector<PixelRect>>& area);

}  // namespace zentrel::host
