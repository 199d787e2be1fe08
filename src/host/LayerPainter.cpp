/*
 * Paints a kit layer tree with a QPainter at the given time, using each layer's presentation
 * state. paint places a layer by its position, transform and anchor point, then paints its own
 * content (background, gradient, shape) and then its sublayers inside the same save/restore. So
 * sublayers are drawn over their parent and inherit its opacity, transform and clip.
 */
#include "host/LayerPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

#include "host/QtGraphicsContext.h"
#include "kit/quartz/GradientLayer.h"
#include "kit/quartz/ShapeLayer.h"

namespace zentrel::host {
namespace {

// kit's transforms act on row vectors, as QTransform's do; only the plane z = 0 is drawn.
QTransform toQTransform(const kit::Transform3D& t) {
  // Only rows and columns 1, 2 and 4 are used: the z row and column are dropped, leaving the 2D
  // affine part with its perspective terms.
  return QTransform(t.m11, t.m12, t.m14, t.m21, t.m22, t.m24, t.m41, t.m42, t.m44);
}

QPointF unitPoint(const kit::Point& unit, const QRectF& bounds) {
  return QPointF(bounds.x() + unit.x * bounds.width(), bounds.y() + unit.y * bounds.height());
}

QLinearGradient toQGradient(const kit::GradientLayer& layer, const QRectF& bounds) {
  QLinearGradient gradient(unitPoint(layer.startPoint(), bounds), unitPoint(layer.endPoint(), bounds));
  const auto& colors = layer.colors();
  const auto& locations = layer.locations();
  // Locations are used only when there is one per colour; otherwise the colours are spread evenly.
  const bool located = locations.size() == colors.size();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // With three colours, the even spacing places them at 0, 0.5 and 1; a single colour sits at 0.
    const double spaced = colors.size() == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(colors.size() - 1);
    gradient.setColorAt(std::clamp(located ? locations[i] : spaced, 0.0, 1.0), toQColor(colors[i]));
  }
  return gradient;
}

}  // namespace

void LayerPainter::paint(kit::Layer& layer) {
  const auto presentation = layer.presentationLayer(time);
  // A hidden or fully transparent layer is skipped together with all its sublayers.
  if (presentation->isHidden() || presentation->opacity() <= 0) return;
  const kit::Rect bounds = presentation->bounds();
  const kit::Point anchor = presentation->anchorPoint();
  const kit::Point position = presentation->position();

  painter.save();
  painter.setOpacity(painter.opacity() * presentation->opacity());
  painter.translate(position.x, position.y);
  if (!presentation->transform().isIdentity())
    painter.setWorldTransform(toQTransform(presentation->transform()) * painter.worldTransform());
  // This moves the anchor point onto the layer's position: bounds (0, 0, 100, 40) with anchor
  // (0.5, 0.5) at position (200, 300) puts the bounds origin at (150, 280).
  painter.translate(-(bounds.origin.x + anchor.x * bounds.size.width),
                    -(bounds.origin.y + anchor.y * bounds.size.height));

  paintOwnContent(*presentation,
                  QRectF(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height));
  // Sublayers come from the model layer, and each one resolves its own presentation state in
  // paint.
  paintSublayers(layer);
  painter.restore();
}

// A square-cornered layer is filled and clipped as a rectangle: the painter fills only what its
// clip leaves of one, while a path is rasterized whole.
void LayerPainter::paintOwnContent(const kit::Layer& presentation, const QRectF& bounds) {
  // The corner radius is capped at half the shorter side, so a radius of 30 on a 100×40 layer
  // becomes 20.
  const double radius = std::min({presentation.cornerRadius(), bounds.width() / 2, bounds.height() / 2});
  QPainterPath outline;
  if (radius > 0) outline.addRoundedRect(bounds, radius, radius);
  const auto fill = [&](const QBrush& brush) {
    if (radius > 0) {
      painter.fillPath(outline, brush);
    } else {
      painter.fillRect(bounds, brush);
    }
  };
  // The clip is set before anything is filled and stays in place until restore, so it cuts the
  // sublayers too.
  if (presentation.masksToBounds()) {
    if (radius > 0) {
      painter.setClipPath(outline, Qt::IntersectClip);
    } else {
      painter.setClipRect(bounds, Qt::IntersectClip);
    }
  }

  const auto* shape = dynamic_cast<const kit::ShapeLayer*>(&presentation);
  if (shape && shape->path().isEmpty()) shape = nullptr;
  // A shape may reach beyond its layer's bounds.
  if (!reaches(painter, bounds, painted) &&
      (!shape || !reaches(painter, toQRectF(shape->path().boundingBox()), painted)))
    return;
  // Fills go in order: background colour, then gradient, then shape, each over the one before.
  if (presentation.backgroundColor().alpha > 0) fill(toQColor(presentation.backgroundColor()));
  if (const auto* gradient = dynamic_cast<const kit::GradientLayer*>(&presentation);
      gradient && !gradient->colors().empty())
    fill(toQGradient(*gradient, bounds));
  if (shape) painter.fillPath(toQPainterPath(shape->path()), toQColor(shape->fillColor()));
}

void LayerPainter::paintSublayers(kit::Layer& layer) {
  // Painting recurses through the whole subtree, in the order sublayersInDrawingOrder gives.
  for (const auto& sublayer : layer.sublayersInDrawingOrder()) paint(*sublayer);
}

}  // namespace zentrel::host
