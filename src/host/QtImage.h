#pragma once

#include <QImage>

#include "kit/appkit/Image.h"

namespace zentrel::host {

// A copy of the bitmap that Qt can draw; a null image when the pixels do not fill the size.
QImage toQImage(const kit::Image& image);

}  // namespace zentrel::host
