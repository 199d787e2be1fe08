/*
 * Implements a tree of views in which superviews own their subviews, each view records its
 * drawing, and the window is told which parts of its content to paint again. A size change flows
 * from setFrame through resizeSubviewsWithOldSize into autoresizing subviews and then constraint
 * layout. addSubview and removeFromSuperview keep the parent and window pointers in step across a
 * whole subtree. redraw and displayLayer both capture drawRect in a RecordingGraphicsContext, and
 * the animation methods walk every view's backing layer and sublayers.
 */
#include "kit/appkit/View.h"

#include <algorithm>

#include "kit/appkit/ConstraintLayout.h"
#include "kit/appkit/LayoutConstraint.h"
#include "kit/appkit/Window.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace kit {

// The model setter may already have asked for a plain redraw; the animator asks again with
// animated set, even when the value was unchanged.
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

// Subviews can outlive this view through other shared owners, so their parent pointers are
// cleared. The layer's delegate is cleared only if it still points here.
View::~View() {
  for (auto& child : children) child->parent = nullptr;
  if (backingLayer && backingLayer->delegate() == this) backingLayer->setDelegate(nullptr);
}

void View::setFrame(Rect frame) {
  // A move that keeps the size marks the view for display but lays out no subviews.
  if (frameRect == frame) return;
  const Size oldSize = frameRect.size;
  frameRect = frame;
  if (frame.size != oldSize) resizeSubviewsWithOldSize(oldSize);
  setNeedsDisplay(true);
}

void View::resizeSubviewsWithOldSize(Size oldSize) {
  // For example, growing from 200×100 to 260×100 gives a change of 60×0: a width-sizable child 50
  // wide becomes 110, and every child's origin stays put.
  const Size change{frameRect.size.width - oldSize.width, frameRect.size.height - oldSize.height};
  for (auto& child : children) {
    const Rect childFrame = child->frameRect;
    const Size childSize{childFrame.size.width + (child->resizing.widthSizable ? change.width : 0),
                         childFrame.size.height + (child->resizing.heightSizable ? change.height : 0)};
    child->setFrame(Rect{childFrame.origin, childSize});
  }
  // Constraints are resolved after autoresizing, so they see the children's new sizes.
  ConstraintLayout(*this).apply(layoutConstraints);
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
  // Equal values return early. Other values mark the view dirty and ask the window to repaint its
  // area without animation.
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
  // Detaching first means a view is never a child twice; adding one back to this same view moves
  // it to the end, on top for hitTest.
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
  // The strong reference keeps this view alive while the former parent's entry for it is erased.
  auto keepAlive = shared_from_this();
  parent = nullptr;
  setWindow(nullptr);
  std::erase_if(formerParent->children, [this](const std::shared_ptr<View>& child) { return child.get() == this; });
  formerParent->askHostToRedraw(false);
}

Window* View::window() const { return owningWindow; }

Point View::convertPointFromWindow(Point pointInWindow) const {
  Point point = pointInWindow;
  // Every origin up the chain is subtracted, this view's included. For example, (50,40) in a view
  // at (10,10) inside one at (20,5) becomes (20,25).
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
  // This recurses even when this view already has a layer, so subviews added since then get layers
  // too.
  for (auto& child : children) child->ensureLayer();
}

void View::setLayer(std::shared_ptr<Layer> layer) {
  // The old layer's delegate is released only if it still points here, so a layer handed to
  // another view keeps its delegate.
  if (backingLayer && backingLayer->delegate() == this) backingLayer->setDelegate(nullptr);
  backingLayer = std::move(layer);
  if (backingLayer) backingLayer->setDelegate(this);
  layerBacked = backingLayer != nullptr;
}

// The backing layer takes the view's size, so that it knows how far a drawing reaches.
void View::displayLayer(Layer& layer) {
  viewWillDraw();
  auto drawing = std::make_shared<RecordingGraphicsContext>();
  {
    // The scope makes the recording current only while drawRect runs, and it ends before the layer
    // takes the drawing.
    const GraphicsContext::Scope scope(*drawing);
    drawRect(bounds());
  }
  layer.setBounds(bounds());
  layer.setContents(std::move(drawing));
}

void View::layerChanged(std::optional<Rect> area) {
  if (!owningWindow || !isShownInWindow()) return;
  // With no area given, the whole view is repainted, widened to where its drawing reached.
  owningWindow->contentNeedsDisplay(area ? rectInWindow(*area) : areaInWindow(), false);
}

void View::appendAnimationLook(TimeInterval time, std::vector<long long>& look) const {
  if (hidden) return;
  if (backingLayer) backingLayer->appendAnimationLook(time, look);
  for (const auto& child : children) child->appendAnimationLook(time, look);
}

std::optional<TimeInterval> View::nextAnimationChange(TimeInterval time, TimeInterval step,
                                                      TimeInterval horizon) const {
  // An empty animated area at `time` means nothing animates there now.
  if (rectGetWidth(animatedAreaInWindow(time)) == 0) return std::nullopt;
  std::vector<long long> now, later;
  appendAnimationLook(time, now);
  TimeInterval ahead = step;
  // The loop tries time+step, time+2·step and so on while below the horizon. With time 0, step
  // 0.25 and horizon 1 it checks 0.25, 0.5 and 0.75, and then ahead is left at 1.
  for (; ahead < horizon; ahead += step) {
    later.clear();
    appendAnimationLook(time + ahead, later);
    if (later != now) return time + ahead;
  }
  // Animations that have all ended by then, showing what they show now, need no frame at all.
  later.clear();
  appendAnimationLook(time + ahead, later);
  if (later == now && rectGetWidth(animatedAreaInWindow(time + ahead)) == 0) return std::nullopt;
  // Otherwise the horizon itself is answered, so that the caller looks again then.
  return time + ahead;
}

Rect View::animatedAreaInWindow(TimeInterval time) const {
  if (hidden) return Rect{};
  Rect area{};
  if (backingLayer) {
    // The backing layer's own animations (its opacity, its colour) change the whole view.
    if (backingLayer->animatesItselfAt(time)) area = areaInWindow();
    // Sublayer areas are taken in the view's coordinates and mapped into the window's through
    // rectInWindow.
    for (const auto& sublayer : backingLayer->sublayers())
      area = rectUnion(area, rectInWindow(sublayer->animatedArea(time)));
  }
  for (const auto& child : children) area = rectUnion(area, child->animatedAreaInWindow(time));
  return area;
}

namespace {

bool isAmong(const Layer& layer, const std::vector<const Layer*>& layers) {
  return std::find(layers.begin(), layers.end(), &layer) != layers.end();
}

}  // namespace

std::vector<AnimatedLayerLook> View::animatedLayerLooks(TimeInterval time) const {
  std::vector<AnimatedLayerLook> looks;
  appendLayerLooks(time, {}, looks);
  return looks;
}

void View::appendLayerLooks(TimeInterval time, const std::vector<const Layer*>& wanted,
                            std::vector<AnimatedLayerLook>& looks) const {
  if (hidden) return;
  if (backingLayer) {
    // The backing layer's own animations (its opacity, its colour) change the whole view.
    if (backingLayer->animatesItselfAt(time) || isAmong(*backingLayer, wanted)) {
      const Rect area = areaInWindow();
      // The backing layer covers the whole view, so both its area and its frame are the view's
      // area in the window.
      looks.push_back({backingLayer, LayerLook{.area = area, .frame = area}});
    }
    for (const auto& sublayer : backingLayer->sublayers()) appendSublayerLooks(*sublayer, time, wanted, looks);
  }
  for (const auto& child : children) child->appendLayerLooks(time, wanted, looks);
}

void View::appendSublayerLooks(const Layer& layer, TimeInterval time, const std::vector<const Layer*>& wanted,
                               std::vector<AnimatedLayerLook>& looks) const {
  // A hidden layer is skipped together with all of its sublayers.
  if (layer.isHidden()) return;
  if (layer.animatesItselfAt(time) || isAmong(layer, wanted)) {
    LayerLook look = layer.lookAt(time);
    // The look is converted up through each superlayer until the backing layer, whose coordinates
    // are the view's. plain stays true only if every superlayer on the way has an identity
    // transform.
    for (const Layer* above = layer.superlayer(); above && above != backingLayer.get(); above = above->superlayer()) {
      look.area = above->convertRectToSuperlayer(look.area);
      look.frame = above->convertRectToSuperlayer(look.frame);
      look.plain = look.plain && above->transform().isIdentity();
    }
    look.area = rectInWindow(look.area);
    look.frame = rectInWindow(look.frame);
    looks.push_back({layer.weak_from_this(), look});
  }
  for (const auto& sublayer : layer.sublayers()) appendSublayerLooks(*sublayer, time, wanted, looks);
}

std::vector<Rect> View::animationChangesInWindow(const std::vector<AnimatedLayerLook>& shown,
                                                 TimeInterval time) const {
  // Each layer is locked once: the tree is searched for every one of them at every layer.
  std::vector<std::shared_ptr<const Layer>> shownLayers;
  std::vector<const Layer*> wanted;
  for (const auto& before : shown) {
    // shownLayers keeps each layer alive for the whole call, so its pointer in wanted stays valid;
    // an expired layer gives null.
    shownLayers.push_back(before.layer.lock());
    wanted.push_back(shownLayers.back().get());
  }
  std::vector<AnimatedLayerLook> now;
  // Looks are collected both for layers that animate now and for every layer shown before, so a
  // layer that has stopped animating is still compared.
  appendLayerLooks(time, wanted, now);
  std::vector<const Layer*> nowLayers;
  for (const auto& after : now) nowLayers.push_back(after.layer.lock().get());
  std::vector<Rect> changed;
  for (std::size_t index = 0; index < shown.size(); ++index) {
    const auto after = std::find(nowLayers.begin(), nowLayers.end(), wanted[index]);
    if (after != nowLayers.end()) {
      appendChangedAreas(shown[index].look, now[static_cast<std::size_t>(after - nowLayers.begin())].look, changed);
    } else if (rectGetWidth(shown[index].look.area) > 0) {
      // Gone from the tree, or out of sight.
      changed.push_back(shown[index].look.area);
    }
  }
  // A layer that began to animate since told the window where it was then.
  for (std::size_t index = 0; index < now.size(); ++index)
    if (!isAmong(*nowLayers[index], wanted) && rectGetWidth(now[index].look.area) > 0)
      changed.push_back(now[index].look.area);
  return changed;
}

void View::drawRect(Rect) {}

// A view out of sight draws when it is next painted; one in sight draws now, and only where its
// drawing changed is painted again.
void View::display() {
  ++displays;
  if (!owningWindow || !isShownInWindow()) {
    dirty = true;
    return;
  }
  if (backingLayer) {
    dirty = false;
    backingLayer->display();
    return;
  }
  const Rect changed = redraw();
  if (rectGetWidth(changed) > 0 && rectGetHeight(changed) > 0)
    owningWindow->contentNeedsDisplay(rectInWindow(changed), false);
}

Rect View::redraw() {
  viewWillDraw();
  auto drawing = std::make_shared<RecordingGraphicsContext>();
  {
    const GraphicsContext::Scope scope(*drawing);
    drawRect(bounds());
  }
  dirty = false;
  // An identical drawing keeps the old one and answers an empty rect.
  if (lastDrawing && lastDrawing->sameOperations(*drawing)) return Rect{};
  const Rect before = lastDrawing ? lastDrawing->drawnArea(bounds()) : Rect{};
  // For example, a view that drew in (0,0,80,20) and now draws in (0,0,50,20) answers (0,0,80,20),
  // which covers the pixels to clear.
  const Rect changed = rectUnion(before, drawing->drawnArea(bounds()));
  lastDrawing = std::move(drawing);
  return changed;
}

// A view that already needs display has asked its window already, or will be painted whole when
// it is next shown.
void View::setNeedsDisplay(bool needs) {
  if (dirty == needs) return;
  dirty = needs;
  if (needs && owningWindow) owningWindow->contentNeedsDisplay(areaInWindow(), false);
}

void View::askHostToRedraw(bool animated) {
  // Unlike setNeedsDisplay, this always asks the window, even when the view is already dirty, and
  // it can ask for an animated repaint.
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
    // For example, a rect 10 high at y 0 in a flipped view 100 high, under an unflipped superview,
    // lands at y 90 before the origin is added.
    if (view->isFlipped() != superviewFlipped)
      placed.origin.y = view->frameRect.size.height - placed.origin.y - placed.size.height;
    placed.origin.x += view->frameRect.origin.x;
    placed.origin.y += view->frameRect.origin.y;
  }
  return placed;
}

Rect View::areaInWindow() const {
  // The area starts at the frame size and is widened by anything the last drawing, the layer's
  // contents or its sublayers put outside it.
  Rect area = makeRect(0, 0, frameRect.size.width, frameRect.size.height);
  if (lastDrawing) area = rectUnion(area, lastDrawing->drawnArea(bounds()));
  if (backingLayer) {
    if (const auto contents = backingLayer->contents()) area = rectUnion(area, contents->drawnArea(bounds()));
    for (const auto& sublayer : backingLayer->sublayers()) area = rectUnion(area, sublayer->coveredArea());
  }
  return rectInWindow(area);
}

View* View::hitTest(Point pointInSuperview) {
  // A hidden view and all of its subviews are never hit.
  if (hidden || !rectContainsPoint(frameRect, pointInSuperview)) return nullptr;
  const Point local{pointInSuperview.x - frameRect.origin.x, pointInSuperview.y - frameRect.origin.y};
  // Children are tried from the last added to the first, since later subviews lie on top.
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
