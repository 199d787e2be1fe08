#include "kit/appkit/View.h"

#include <algorithm>

#include "kit/appkit/ConstraintLayout.h"
#include "kit/appkit/LayoutConstraint.h"
#include "kit/appkit/Window.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace kit {
namespace {

// Where a drawing put anything, in its view's coordinates; shapes other than rectangles and
// images count as the whole of `bounds`.
Rect drawnArea(const RecordingGraphicsContext& drawing, Rect bounds) {
  Rect area{};
  for (const auto& operation : drawing.operations()) {
    const bool boxed = operation.kind == RecordingGraphicsContext::Kind::FillRect ||
                       operation.kind == RecordingGraphicsContext::Kind::DrawImage;
    area = rectUnion(area, boxed ? operation.rect : bounds);
  }
  return area;
}

}  // namespace

void ViewAnimator::setHidden(bool hidden) {
  view.setHidden(hidden);
  view.askHostToRedraw(true);
}

void ViewAnimator::setAlphaValue(double alpha) {
  view.setAlphaValue(alpha);
  view.askHostToRedraw(true);
}

void ViewAnimator::setFrame(Rect frame) {
  view.setFrame(frame);
  view.askHostToRedraw(true);
}

View::View(Rect frame) : frameRect(frame) {}

View::~View() {
  for (auto& child : children) child->parent = nullptr;
  if (backingLayer && backingLayer->delegate() == this) backingLayer->setDelegate(nullptr);
}

void View::setFrame(Rect frame) {
  if (frameRect == frame) return;
  const Size change{frame.size.width - frameRect.size.width, frame.size.height - frameRect.size.height};
  frameRect = frame;
  for (auto& child : children) {
    const Rect childFrame = child->frameRect;
    const Size childSize{childFrame.size.width + (child->resizing.widthSizable ? change.width : 0),
                         childFrame.size.height + (child->resizing.heightSizable ? change.height : 0)};
    child->setFrame(Rect{childFrame.origin, childSize});
  }
  if (change.width != 0 || change.height != 0) ConstraintLayout(*this).apply(layoutConstraints);
  setNeedsDisplay(true);
}

void View::addConstraint(std::shared_ptr<LayoutConstraint> constraint) {
  if (!constraint) return;
  constraint->holder = weak_from_this();
  layoutConstraints.push_back(std::move(constraint));
  layoutChanged(false);
}

void View::layoutChanged(bool animated) {
  ConstraintLayout(*this).apply(layoutConstraints);
  askHostToRedraw(animated);
}

void View::setHidden(bool isHidden) {
  if (hidden == isHidden) return;
  hidden = isHidden;
  askHostToRedraw(false);
}

void View::setAlphaValue(double value) {
  if (alpha == value) return;
  alpha = value;
  askHostToRedraw(false);
}

void View::setShadow(std::optional<Shadow> shadow) {
  if (contentShadow == shadow) return;
  contentShadow = std::move(shadow);
  askHostToRedraw(false);
}

void View::addSubview(std::shared_ptr<View> view) {
  if (!view || view.get() == this) return;
  view->removeFromSuperview();
  view->parent = this;
  view->setWindow(owningWindow);
  if (backingLayer) view->ensureLayer();
  children.push_back(std::move(view));
  askHostToRedraw(false);
}

void View::removeFromSuperview() {
  if (!parent) return;
  View* formerParent = parent;
  auto keepAlive = shared_from_this();
  parent = nullptr;
  setWindow(nullptr);
  std::erase_if(formerParent->children, [this](const std::shared_ptr<View>& child) { return child.get() == this; });
  formerParent->askHostToRedraw(false);
}

Window* View::window() const { return owningWindow; }

Point View::convertPointFromWindow(Point pointInWindow) const {
  Point point = pointInWindow;
  for (const View* view = this; view; view = view->parent) {
    point.x -= view->frameRect.origin.x;
    point.y -= view->frameRect.origin.y;
  }
  return point;
}

void View::setWindow(Window* window) {
  owningWindow = window;
  for (auto& child : children) child->setWindow(window);
}

void View::setWantsLayer(bool wants) {
  layerBacked = wants;
  if (wants) ensureLayer();
}

void View::ensureLayer() {
  if (!backingLayer) {
    setLayer(std::make_shared<Layer>());
    // A view that has just become layer-backed draws into its new layer.
    setNeedsDisplay(true);
  }
  for (auto& child : children) child->ensureLayer();
}

void View::setLayer(std::shared_ptr<Layer> layer) {
  if (backingLayer && backingLayer->delegate() == this) backingLayer->setDelegate(nullptr);
  backingLayer = std::move(layer);
  if (backingLayer) backingLayer->setDelegate(this);
  layerBacked = backingLayer != nullptr;
}

void View::displayLayer(Layer& layer) {
  viewWillDraw();
  auto drawing = std::make_shared<RecordingGraphicsContext>();
  {
    const GraphicsContext::Scope scope(*drawing);
    drawRect(bounds());
  }
  layer.setContents(std::move(drawing));
}

void View::drawRect(Rect) {}

void View::display() {
  ++displays;
  dirty = true;
  if (!owningWindow) return;
  if (backingLayer || !isShownInWindow()) {
    owningWindow->contentNeedsDisplay(areaInWindow(), false);
    return;
  }
  owningWindow->contentNeedsDisplay(rectInWindow(redraw()), false);
}

Rect View::redraw() {
  viewWillDraw();
  auto drawing = std::make_shared<RecordingGraphicsContext>();
  {
    const GraphicsContext::Scope scope(*drawing);
    drawRect(bounds());
  }
  dirty = false;
  const Rect before = lastDrawing ? drawnArea(*lastDrawing, bounds()) : Rect{};
  const Rect changed = rectUnion(before, drawnArea(*drawing, bounds()));
  lastDrawing = std::move(drawing);
  return changed;
}

void View::setNeedsDisplay(bool needs) {
  dirty = needs;
  if (needs && owningWindow) owningWindow->contentNeedsDisplay(areaInWindow(), false);
}

void View::askHostToRedraw(bool animated) {
  dirty = true;
  if (owningWindow) owningWindow->contentNeedsDisplay(areaInWindow(), animated);
}

bool View::isShownInWindow() const {
  for (const View* view = this; view; view = view->parent)
    if (view->hidden) return false;
  return owningWindow != nullptr;
}

Rect View::rectInWindow(Rect rect) const {
  Rect placed = makeRect(rectGetMinX(rect), rectGetMinY(rect), rectGetWidth(rect), rectGetHeight(rect));
  for (const View* view = this; view; view = view->parent) {
    // A view whose y axis runs the other way from its superview's starts at its top edge.
    const bool superviewFlipped = view->parent && view->parent->isFlipped();
    if (view->isFlipped() != superviewFlipped)
      placed.origin.y = view->frameRect.size.height - placed.origin.y - placed.size.height;
    placed.origin.x += view->frameRect.origin.x;
    placed.origin.y += view->frameRect.origin.y;
  }
  return placed;
}

Rect View::areaInWindow() const {
  const Rect own = makeRect(0, 0, frameRect.size.width, frameRect.size.height);
  return rectInWindow(lastDrawing ? rectUnion(own, drawnArea(*lastDrawing, bounds())) : own);
}

View* View::hitTest(Point pointInSuperview) {
  if (hidden || !rectContainsPoint(frameRect, pointInSuperview)) return nullptr;
  const Point local{pointInSuperview.x - frameRect.origin.x, pointInSuperview.y - frameRect.origin.y};
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (View* hit = (*child)->hitTest(local)) return hit;
  return this;
}

// Unhandled mouse events go up the view chain, as they do on the platform.
void View::mouseDown(const Event& event) {
  if (parent) parent->mouseDown(event);
}

void View::mouseUp(const Event& event) {
  if (parent) parent->mouseUp(event);
}

void View::mouseDragged(const Event& event) {
  if (parent) parent->mouseDragged(event);
}

void View::scrollWheel(const Event& event) {
  if (parent) parent->scrollWheel(event);
}

}  // namespace kit
