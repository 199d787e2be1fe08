#pragma once

#include <QColor>
#include <QPixmap>

namespace zentrel::host {

// The picture in one colour: every pixel takes `colour`, keeping its own alpha, as a template
// image (a symbol) is shown in its tint.
QPixmap templated(const QPixmap& picture, QColor colour);

}  // namespace zentrel::host
