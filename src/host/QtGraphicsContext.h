#pragma once

#include <QPainterPath>
#include <QRectF>

#include "kit/quartz/GraphicsContext.h"

class QPainter;

namespace zentrel::host {

QColor toQColor(const kit::Color& color);
QPainterPath toQPainterPath(const kit::Path& path);
QRectF toQRectF(const kit::Rect& rect);

// Whether `rect`, in the painter's current coordinates, reaches `painted`, the part of the device
// that the paint under way covers. What lies wholly outside would be clipped away pixel by pixel;
// left undrawn it costs nothing, so that a small paint costs little however much the window holds.
bool reaches(const QPainter& painter, const QRectF& rect, const QRectF& painted);

// kit's drawing on a QPainter whose transform already maps the view's coordinates to the window.
// Images and text come out upright whichever way the view's y axis runs.
class QtGraphicsContext final : public kit::GraphicsContext {
 public:
  // `painted`: the part of the device that the paint covers, the bounds of its clip.
  QtGraphicsContext(QPainter& painter, const QRectF& painted) : painter(painter), painted(painted) {}

 protected:
  void renderFilledRect(kit::Rect rect) override;
  void renderFilledPath(const kit::Path& path) override;
  void renderStrokedPath(const kit::Path& path) override;
  void renderImage(const std::shared_ptr<const kit::Image>& image, kit::Rect rect) override;
  void renderText(const std::string& text, kit::Point origin, double fontSize) override;

 private:
  bool yGrowsUpward() const;

  QPainter& painter;
  QRectF painted;
};

}  // namespace zentrel::host
