#include "host/ViewPainter.h"

#include <QPainter>

#include "host/QtGraphicsContext.h"
#include "kit/appkit/View.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace zentrel::host {

void ViewPainter::paintContent(kit::View& content, double windowHeight) {
  painter.save();
  // A window's own coordinates grow upward from its lower left.
  painter.translate(0, windowHeight);
  painter.scale(1, -1);
  paint(content, false);
  painter.restore();
}

void ViewPainter::paint(kit::View& view, bool superviewFlipped) {
  if (view.isHidden() || view.alphaValue() <= 0) return;
  const kit::Rect frame = view.frame();
  const kit::Rect bounds = view.bounds();
  const auto layer = view.layer();
  const auto presentation = layer ? layer->presentationLayer(time) : nullptr;
  if (presentation && presentation->isHidden()) return;

  painter.save();
  painter.translate(frame.origin.x, frame.origin.y);
  // A view whose y axis runs the other way from its superview's starts at its top edge.
  if (view.isFlipped() != superviewFlipped) {
    painter.translate(0, frame.size.height);
    painter.scale(1, -1);
  }
  painter.setOpacity(painter.opacity() * view.alphaValue() * (presentation ? presentation->opacity() : 1.0));

  const QRectF area(0, 0, bounds.size.width, bounds.size.height);
  if (presentation) layers.paintOwnContent(*presentation, area);
  {
    QtGraphicsContext context(painter, painted);
    const kit::GraphicsContext::Scope drawing(context);
    if (layer) {
      // A layer-backed view draws only when it or its layer needs display; in between its layer
      // shows the last drawing, as on the platform.
      if (view.needsDisplay()) layer->setNeedsDisplay();
      layer->displayIfNeeded();
      if (const auto contents = layer->contents()) contents->replay(context);
    } else {
      // The view's last drawing, unless it must draw again.
      if (view.needsDisplay() || !view.drawing()) view.redraw();
      view.drawing()->replay(context);
    }
  }
  view.setNeedsDisplay(false);
  if (layer) layers.paintSublayers(*layer);
  for (const auto& subview : view.subviews()) paint(*subview, view.isFlipped());
  painter.restore();
}

}  // namespace zentrel::host
