#pragma once

#include <QPixmap>
#include <QSize>

namespace zentrel::host {

// The picture scaled to fit `size` (keeping its proportions) with its corners cut round at
// `radius`, as a layer that masks to its rounded bounds shows it.
QPixmap roundedPicture(const QPixmap& picture, QSize size, qreal radius, qreal devicePixelRatio);

}  // namespace zentrel::host
