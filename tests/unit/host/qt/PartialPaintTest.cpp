#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <memory>

#include "host/ViewPainter.h"
#include "kit/appkit/View.h"
#include "kit/quartz/GraphicsContext.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/Path.h"
#include "kit/quartz/ShapeLayer.h"
#include "kit/quartz/Transform3D.h"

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

QImage paint(kit::View& root, const QRect& area) {
  QImage image(windowWidth, windowHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::Antialiasing);
  zentrel::host::ViewPainter(painter, 0, QRectF(area)).paintContent(root, windowHeight);
  return image;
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
    const QImage part = paint(*root, row.area);
    int differing = 0;
    for (int y = row.area.top(); y <= row.area.bottom(); ++y)
      for (int x = row.area.left(); x <= row.area.right(); ++x)
        if (part.pixel(x, y) != whole.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
