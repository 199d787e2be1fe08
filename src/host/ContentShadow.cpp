/*
 * Builds a copy of the picture with a flat silhouette of it, in the shadow's colour, drawn
 * underneath and shifted by the shadow's offset.
 */
#include "host/ContentShadow.h"

#include <QPainter>

#include "host/QtGraphicsContext.h"
#include "host/TemplateImage.h"

namespace zentrel::host {

QPixmap withShadow(const QPixmap& picture, const std::optional<kit::Shadow>& shadow) {
  // With no shadow, no shadow colour, or a null picture, the picture comes back unchanged.
  if (!shadow || !shadow->shadowColor || picture.isNull()) return picture;
  const QPixmap silhouette = templated(picture, toQColor(*shadow->shadowColor));
  QPixmap combined(picture.size());
  combined.setDevicePixelRatio(picture.devicePixelRatio());
  combined.fill(Qt::transparent);
  QPainter painter(&combined);
  // With a kit offset of (3, -2), the silhouette lands 3 pixels right and 2 pixels down; whatever
  // falls outside the picture's size is cut off.
  painter.drawPixmap(QPointF(shadow->shadowOffset.width, -shadow->shadowOffset.height), silhouette);
  painter.drawPixmap(QPointF(0, 0), picture);
  return combined;
}

}  // namespace zentrel::host
