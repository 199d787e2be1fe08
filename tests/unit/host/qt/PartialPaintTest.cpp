#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/ViewPainter.h"
#include "kit/appkit/View.h"
#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/GraphicsContext.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/Path.h"
#include "kit/quartz/ShapeLayer.h"
#include "kit/quartz/Transform3D.h"
#include "support/VirtualTime.h"

namespace {

constexpr int windowWidth = 200;
constexpr int windowHeight = 60;

// Bars, a stroked line and a filled triangle, drawn in the view's own coordinates.
class DrawnView final : public kit::View {
 public:
  DrawnView(kit::Rect frame, bool flipped) : kit::View(frame), flipped(flipped) {}
  bool isFlipped() const override { return flipped; }
  void drawRect(kit::Rect) override {
    auto* context = kit::GraphicsContext::current();
    context->setFillColor(kit::Color{0.2, 0.8, 0.9, 1});
    for (int bar = 0; bar < 8; ++bar) context->fillRect(kit::makeRect(bar * 7.5 + 0.5, 2, 5, 4 + bar * 2.3));
    kit::Path triangle;
    triangle.moveTo({2, 30});
    triangle.addLineTo({30, 38});
    triangle.addLineTo({8, 44});
    triangle.closeSubpath();
    context->fillPath(triangle);
    kit::Path line;
    line.moveTo({0, 20});
    line.addLineTo({60, 20});
    context->setStrokeColor(kit::Color{1, 0.5, 0, 1});
    context->setLineWidth(3);
    context->strokePath(line);
  }

 private:
  bool flipped;
};

// A window's content with what a partial paint could wrongly leave out: drawings in flipped and
// unflipped views, a turned layer, rounded and square layers, a shape reaching past its layer.
std::shared_ptr<kit::View> content() {
  auto root = std::make_shared<kit::View>(kit::makeRect(0, 0, windowWidth, windowHeight));
  root->setWantsLayer(true);
  root->layer()->setBackgroundColor(kit::Color{0, 0, 0, 0.3});
  root->addSubview(std::make_shared<DrawnView>(kit::makeRect(10.5, 5, 60, 50), false));
  root->addSubview(std::make_shared<DrawnView>(kit::makeRect(80, 3.25, 60, 50), true));
  auto rounded = std::make_shared<kit::Layer>();
  rounded->setFrame(kit::makeRect(145, 10, 40, 20));
  rounded->setCornerRadius(6);
  rounded->setBackgroundColor(kit::Color{0.9, 0.1, 0.4, 0.8});
  rounded->setTransform(kit::Transform3D::makeRotation(0.3, 0, 0, 1));
  root->layer()->addSublayer(rounded);
  auto square = std::make_shared<kit::Layer>();
  square->setFrame(kit::makeRect(150.5, 35.5, 30, 15));
  square->setMasksToBounds(true);
  square->setBackgroundColor(kit::Color{0.1, 0.9, 0.3, 0.7});
  auto shape = std::make_shared<kit::ShapeLayer>();
  shape->setFrame(kit::makeRect(0, 0, 4, 4));
  kit::Path outside;
  outside.addEllipseInRect(kit::makeRect(20, -6, 16, 16));
  shape->setPath(outside);
  shape->setFillColor(kit::Color{1, 1, 1, 1});
  square->addSublayer(shape);
  root->layer()->addSublayer(square);
  return root;
}

// Clears `area` of `image` and paints the window's content there as it is shown at `time`.
void paintOver(QImage& image, kit::View& root, const QRegion& area, kit::TimeInterval time) {
  QPainter painter(&image);
  painter.setClipRegion(area);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& part : area) painter.fillRect(part, Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing);
  zentrel::host::ViewPainter(painter, time, area.boundingRect()).paintContent(root, windowHeight);
}

QImage paint(kit::View& root, const QRect& area, kit::TimeInterval time = 0) {
  QImage image(windowWidth, windowHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  paintOver(image, root, QRegion(area), time);
  return image;
}

int differingPixels(const QImage& image, const QImage& expected, const QRect& area) {
  int differing = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != expected.pixel(x, y)) ++differing;
  return differing;
}

// A paint of part of the window leaves out what lies outside that part, and nothing inside it.
TEST(ViewPainter, APartialPaintShowsWhatAWholePaintShowsThere) {
  const auto root = content();
  const QImage whole = paint(*root, QRect(0, 0, windowWidth, windowHeight));
  const struct {
    const char* name;
    QRect area;
  } cases[] = {
      {"a thin column through the unflipped bars and the stroke", QRect(30, 0, 3, windowHeight)},
      {"the flipped view's top rows", QRect(80, 0, 60, 6)},
      {"the flipped view's triangle", QRect(85, 35, 10, 6)},
      {"an edge pixel of a bar", QRect(16, 50, 1, 1)},
      {"the turned layer's corner", QRect(140, 25, 12, 12)},
      {"the shape reaching past its masking layer's bounds", QRect(168, 8, 12, 10)},
      {"the right edge", QRect(windowWidth - 2, 0, 2, windowHeight)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(differingPixels(paint(*root, row.area), whole, row.area), 0);
  }
}

// A layer of `frame` filled with `colour`, its corners rounded by `radius`.
std::shared_ptr<kit::Layer> roundedLayer(kit::Rect frame, double radius, kit::Color colour) {
  auto layer = std::make_shared<kit::Layer>();
  layer->setAnchorPoint({0, 0});
  layer->setFrame(frame);
  layer->setCornerRadius(radius);
  layer->setBackgroundColor(colour);
  return layer;
}

void animate(kit::Layer& layer, const std::string& keyPath, double from, double to, double duration) {
  kit::BasicAnimation animation(keyPath);
  animation.setFromValue(from);
  animation.setToValue(to);
  animation.setDuration(duration);
  layer.addAnimation(animation, keyPath);
}

// kit's window coordinates, with a pixel more on each side, as the window schedules them.
QRegion pixelsOf(const std::vector<kit::Rect>& rects) {
  QRegion pixels;
  for (const kit::Rect& rect : rects)
    pixels += QRectF(kit::rectGetMinX(rect), windowHeight - kit::rectGetMaxY(rect), kit::rectGetWidth(rect),
                     kit::rectGetHeight(rect))
                  .toAlignedRect()
                  .adjusted(-1, -1, 1, 1);
  return pixels;
}

// Frame after frame, painting only where the animations changed what they show leaves the window
// as a whole paint shows it: a rounded bar growing by fractions of a pixel and by many, one
// sliding sideways and one up, a narrow one whose corners follow its width, a knob gliding, and
// the frame after they end on other values than their models'.
TEST(ViewPainter, PaintingOnlyWhereAnimationsChangedShowsWhatAWholePaintShows) {
  testsupport::VirtualTime clock;
  auto root = std::make_shared<kit::View>(kit::makeRect(0, 0, windowWidth, windowHeight));
  root->setWantsLayer(true);
  auto track = std::make_shared<kit::Layer>();
  track->setAnchorPoint({0, 0});
  track->setFrame(kit::makeRect(3.5, 30, 190, 20));
  auto growing = roundedLayer(kit::makeRect(0, 0, 150, 12), 8, kit::Color{0.9, 0.3, 0.2, 0.5});
  auto sliding = roundedLayer(kit::makeRect(20, 14, 30, 6), 4, kit::Color{0.2, 0.6, 0.9, 1});
  auto rising = roundedLayer(kit::makeRect(120, 2, 24, 10.5), 5, kit::Color{0.3, 0.9, 0.4, 0.8});
  auto narrow = roundedLayer(kit::makeRect(4, 2, 9, 20), 8, kit::Color{1, 1, 1, 0.6});
  auto knob = std::make_shared<kit::ShapeLayer>();
  kit::Path circle;
  circle.addEllipseInRect(kit::makeRect(-14, 3, 9, 9));
  knob->setPath(circle);
  knob->setFillColor(kit::Color{1, 1, 1, 0.25});
  knob->setPosition({150, 0});
  for (const auto& layer : {growing, sliding, rising}) track->addSublayer(layer);
  track->addSublayer(knob);
  root->layer()->addSublayer(track);
  root->layer()->addSublayer(narrow);
  animate(*growing, "bounds.size.width", 20, 140, 1);
  animate(*sliding, "position.x", 10, 60, 1);
  animate(*rising, "position.y", 0, 5, 1);
  animate(*narrow, "bounds.size.width", 30, 9, 1);
  animate(*knob, "position.x", 20, 140, 1);

  QImage shown = paint(*root, QRect(0, 0, windowWidth, windowHeight), clock.now());
  const struct {
    const char* name;
    double after;
  } steps[] = {
      {"a fraction of a pixel", 0.003},
      {"one display interval", 1.0 / 60},
      {"many pixels", 0.2},
      {"most of the way", 0.6},
      {"past the end, the models shown", 0.3},
      {"nothing animating any more", 0.1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const auto looks = root->animatedLayerLooks(clock.now());
    clock.runFor(step.after);
    paintOver(shown, *root, pixelsOf(root->animationChangesInWindow(looks, clock.now())), clock.now());
    const QRect window(0, 0, windowWidth, windowHeight);
    EXPECT_EQ(differingPixels(shown, paint(*root, window, clock.now()), window), 0);
  }
}

}  // namespace
