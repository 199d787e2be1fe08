#pragma once

#include <QPainterPath>

#include "kit/quartz/GraphicsContext.h"

class QPainter;

namespace zentrel::host {

QColor toQColor(const kit::Color& color);
QPainterPath toQPainterPath(const kit::Path& path);

// kit's drawing on a QPainter whose transform already maps the view's coordinates to the window.
// Images and text come out upright whichever way the view's y axis runs.
class QtGraphicsContext final : public kit::GraphicsContext {
 public:
  explicit QtGraphicsContext(QPainter& painter) : painter(painter) {}

 protected:
  void renderFilledRect(kit::Rect rect) override;
  void renderFilledPath(const kit::Path& path) override;
  void renderStrokedPath(const kit::Path& path) override;
  void renderImage(const std::shared_ptr<const kit::Image>& image, kit::Rect rect) override;
  void renderText(const std::string& text, kit::Point origin, double fontSize) override;

 private:
  bool yGrowsUpward() const;

  QPainter& painter;
};

}  // namespace zentrel::host
