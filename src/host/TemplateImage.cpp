/*
 * Recolours a pixmap to one colour: a SourceIn fill replaces every pixel's colour and keeps its
 * alpha.
 */
#include "host/TemplateImage.h"

#include <QPainter>

namespace zentrel::host {

QPixmap templated(const QPixmap& picture, QColor colour) {
  QPixmap pixmap = picture;
  if (pixmap.isNull()) return pixmap;
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  // Logical size, since the painter on a high-density pixmap works in device-independent units.
  painter.fillRect(QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()), colour);
  return pixmap;
}

}  // namespace zentrel::host
