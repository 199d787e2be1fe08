#pragma once

#include <QColor>
#include <QPixmap>
#include <optional>
#include <string>

namespace zentrel::host {

// A kit symbol as the desktop shows it: the icon theme's icon of the freedesktop name that the
// symbol maps to, or our own drawing where the theme has none (or the symbol maps to no name).
// With a tint the icon is drawn as a template in that colour; without one a theme icon keeps its
// colours and our drawings take `untinted`. Null for a symbol we neither map nor draw.
QPixmap symbolPixmap(const std::string& symbolName, QSize size, qreal devicePixelRatio,
                     std::optional<QColor> tint, QColor untinted);

// Our own drawing of the symbol in `colour`, whatever the icon theme has; null for a symbol we do
// not draw.
QPixmap drawnSymbolPixmap(const std::string& symbolName, QSize size, qreal devicePixelRatio, QColor colour);

}  // namespace zentrel::host
