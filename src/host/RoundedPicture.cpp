/*
 * Paints a pixmap, scaled to fit, through a rounded clip onto a transparent pixmap built at the
 * device pixel ratio.
 */
#include "host/RoundedPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace zentrel::host {

QPixmap roundedPicture(const QPixmap& picture, QSize size, qreal radius, qreal devicePixelRatio) {
  // A null picture or an empty size comes back unchanged.
  if (picture.isNull() || size.isEmpty()) return picture;
  // A 200×100 picture fitted into 50×50 becomes 50×25.
  const QSize fitted = picture.size().scaled(size, Qt::KeepAspectRatio);
  // The pixel count scales by the ratio while the logical size stays `fitted`.
  QPixmap rounded(fitted * devicePixelRatio);
  rounded.setDevicePixelRatio(devicePixelRatio);
  rounded.fill(Qt::transparent);
  QPainter painter(&rounded);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath outline;
  const QRectF area(QPointF(0, 0), QSizeF(fitted));
  outline.addRoundedRect(area, radius, radius);
  painter.setClipPath(outline);
  painter.drawPixmap(area, picture, QRectF(picture.rect()));
  return rounded;
}

}  // namespace zentrel::host
