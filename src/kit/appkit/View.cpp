#include "kit/appkit/View.h"

#include <algorithm>

#include "kit/appkit/Window.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace kit {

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
  setNeedsDisplay(true);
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
  askHostToRedraw(false);
}

void View::setNeedsDisplay(bool needs) {
  dirty = needs;
  if (needs) askHostToRedraw(false);
}

void View::askHostToRedraw(bool animated) {
  dirty = true;
  if (owningWindow) owningWindow->contentNeedsDisplay(animated);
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
