#pragma once

#include <QPixmap>
#include <optional>

#include "kit/appkit/Shadow.h"

namespace zentrel::host {

// The picture over its own shadow: its silhouette in the shadow's colour, moved by the shadow's
// offset (kit's y grows upward, the picture's downward), within the picture's bounds. The shadows
// the program sets have no blur, and none is drawn. A shadow without a colour draws nothing.
QPixmap withShadow(const QPixmap& picture, const std::optional<kit::Shadow>& shadow);

}  // namespace zentrel::host
