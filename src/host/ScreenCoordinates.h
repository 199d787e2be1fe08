#pragma once

#include <QRect>

#include "kit/foundation/Geometry.h"

namespace zentrel::host {

// kit's points have their origin at the lower left of the main screen and grow upward; Qt's start
// at the top left of the virtual desktop and grow downward. `mainScreen` is the main screen's
// geometry in Qt's coordinates.
kit::Rect kitRectFromQt(const QRect& rect, const QRect& mainScreen);
QRect qtRectFromKit(const kit::Rect& rect, const QRect& mainScreen);

// The main screen's geometry in Qt's coordinates; empty when there is no screen.
QRect mainScreenGeometry();

}  // namespace zentrel::host
