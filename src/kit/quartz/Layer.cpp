/*
 * Implements the layer tree: model values with key-path access, parent and child links, the
 * animation list, and the presentation copies built from it. Setters go through changeAnimatable,
 * which either writes the model and reports the change at once, or writes it and adds an implicit
 * animation from the value shown. Each report passes the area touched before and after a change up
 * the tree, converting parent by parent through convertRectToSuperlayer, to the root layer's
 * delegate. Begin times and the lazy dropping of finished animations read the main run loop's
 * clock.
 */
#include "kit/quartz/Layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>
#include <limits>
#include <typeinfo>

#include "kit/foundation/RunLoop.h"
#include "kit/quartz/Animation.h"
#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/LayerDelegate.h"
#include "kit/quartz/RecordingGraphicsContext.h"
#include "kit/quartz/Transaction.h"

namespace kit {

namespace {

// The same clock is read wherever a method has no time argument, so begin times and drops agree on
// the present moment.
TimeInterval now() { return RunLoop::main().clock().now(); }

}  // namespace

// Only the model is copied. Children, superlayer, delegate, contents, the dirty flag and the
// animations start empty.
Layer::Layer(const Layer& other) : std::enable_shared_from_this<Layer>(), model(other.model) {}

Layer::~Layer() {
  // Children may outlive this layer through other shared_ptrs. Clearing their back-pointer keeps
  // them from pointing at a destroyed superlayer.
  for (auto& child : children) child->parent = nullptr;
}

std::shared_ptr<Layer> Layer::copyProperties() const { return std::shared_ptr<Layer>(new Layer(*this)); }

Rect Layer::ownArea() const { return model.bounds; }

Rect Layer::coveredArea() const {
  // A hidden layer hides its whole subtree, so its children's areas are not counted either.
  if (model.hidden) return Rect{};
  Rect area = ownArea();
  for (const auto& child : children) area = rectUnion(area, child->coveredArea());
  // The children's covered areas are already in this layer's coordinates, so the union is
  // converted once.
  return convertRectToSuperlayer(area);
}

Rect Layer::convertRectToSuperlayer(Rect rect) const {
  // An area of zero width or height maps to Rect{} rather than being placed as a point at the
  // position.
  if (rectGetWidth(rect) == 0 || rectGetHeight(rect) == 0) return Rect{};
  const Size size = model.bounds.size;
  // Traced for bounds (0, 0, 100, 40) and anchor (0.5, 0.5): the anchor is (50, 20), and rect (0,
  // 0, 100, 40) moves to (-50, -20, 100, 40). With position (200, 100) and no transform, it lands
  // at (150, 80, 100, 40).
  const Point anchor{model.bounds.origin.x + model.anchorPoint.x * size.width,
                     model.bounds.origin.y + model.anchorPoint.y * size.height};
  return boxInSuperlayer(makeRect(rectGetMinX(rect) - anchor.x, rectGetMinY(rect) - anchor.y, rectGetWidth(rect),
                                  rectGetHeight(rect)));
}

Rect Layer::boxInSuperlayer(Rect moved) const {
  // With the identity transform, adding the position is the only step.
  if (model.transform.isIdentity())
    return makeRect(model.position.x + moved.origin.x, model.position.y + moved.origin.y, moved.size.width,
                    moved.size.height);
  // Starting the bounds at plus and minus infinity lets the first corner set all four.
  double minX = std::numeric_limits<double>::infinity();
  double minY = minX;
  double maxX = -minX;
  double maxY = -minX;
  // All four corners are needed because a rotation can send any of them to an extreme.
  const std::array<Point, 4> corners{Point{rectGetMinX(moved), rectGetMinY(moved)},
                                     Point{rectGetMaxX(moved), rectGetMinY(moved)},
                                     Point{rectGetMinX(moved), rectGetMaxY(moved)},
                                     Point{rectGetMaxX(moved), rectGetMaxY(moved)}};
  for (const Point corner : corners) {
    const Point turned = model.transform.applyToPoint(corner);
    minX = std::min(minX, turned.x);
    maxX = std::max(maxX, turned.x);
    minY = std::min(minY, turned.y);
    maxY = std::max(maxY, turned.y);
  }
  // The transform acts on anchor-relative coordinates, so it turns about the anchor. The position
  // is added afterwards.
  return makeRect(model.position.x + minX, model.position.y + minY, maxX - minX, maxY - minY);
}

bool Layer::animatesItselfAt(TimeInterval time) const {
  // Animations that have finished but are still in the list do not count.
  return std::any_of(animations.begin(), animations.end(),
                     [time](const KeyedAnimation& keyed) { return !keyed.animation->isFinishedAt(time); });
}

// An animating layer covers where it is shown at `time` and where its model puts it, so that the
// frame after its last one still clears what that one drew.
Rect Layer::animatedArea(TimeInterval time) const {
  // With no running animation of its own, the layer moves nothing itself, and only its children's
  // animated areas count. A hidden layer shows none of them.
  if (!animatesItselfAt(time)) {
    Rect inside{};
    for (const auto& child : children) inside = rectUnion(inside, child->animatedArea(time));
    return model.hidden ? Rect{} : convertRectToSuperlayer(inside);
  }
  const auto presentation = presentationLayer(time);
  // The sublayers' area is in this layer's coordinates and is converted with the presentation's
  // geometry, because the sublayers move with it.
  Rect shown = rectUnion(presentation->isHidden() ? Rect{} : presentation->ownArea(), sublayersArea(time));
  if (!presentation->isHidden()) shown = presentation->convertRectToSuperlayer(shown);
  // coveredArea() is where the model puts the layer, already in superlayer coordinates.
  return rectUnion(shown, coveredArea());
}

Rect Layer::sublayersArea(TimeInterval time) const {
  Rect area{};
  // Each child counts both its model place and where its animations show it. A child returning to
  // its model therefore still clears the path it travelled.
  for (const auto& child : children) area = rectUnion(area, rectUnion(child->coveredArea(), child->animatedArea(time)));
  return area;
}

LayerLook Layer::lookAt(TimeInterval time) const {
  const auto presentation = presentationLayer(time);
  LayerLook look;
  // A hidden or fully transparent presentation returns the default look, which leaves out its
  // sublayers as well.
  if (presentation->isHidden() || presentation->opacity() <= 0) return look;
  // area takes in the sublayers; frame, on the next line, covers the layer's own area only.
  look.area = presentation->convertRectToSuperlayer(rectUnion(presentation->ownArea(), sublayersArea(time)));
  look.frame = presentation->convertRectToSuperlayer(presentation->ownArea());
  look.cornerRadius = presentation->cornerRadius();
  look.opacity = presentation->opacity();
  look.backgroundColor = presentation->backgroundColor();
  // Subclasses draw more than the background (a shape, a gradient that follows the bounds).
  look.plain = typeid(*this) == typeid(Layer) && children.empty() && presentation->transform().isIdentity();
  return look;
}

// Every layer with animations, running or ended, tells how it looks, so that an animation that
// ends where it stood (one from a value to the same value, as a paused track's progress makes
// each second) shows no change; whether each running animation shows the model's exact value
// tells a last step that lands on the model from one that only rounds to it.
void Layer::appendAnimationLook(TimeInterval time, std::vector<long long>& look) const {
  // A layer without animations appends nothing of its own and only passes on to its children, so a
  // tree with no animations anywhere appends nothing.
  if (!animations.empty()) {
    static constexpr std::string_view seenKeyPaths[] = {
        "position", "position.x", "position.y", "bounds", "bounds.origin", "bounds.size", "bounds.size.width",
        "bounds.size.height", "anchorPoint", "opacity", "backgroundColor"};
    bool onlySeen = true;
    bool showsModel = true;
    for (const auto& keyed : animations) {
      // Finished animations neither affect onlySeen nor count against showsModel.
      if (keyed.animation->isFinishedAt(time)) continue;
      const auto& path = keyed.animation->keyPath();
      // onlySeen stays true only while every running animation targets a property that the
      // appended numbers reflect.
      onlySeen = onlySeen && std::find(std::begin(seenKeyPaths), std::end(seenKeyPaths), path) != std::end(seenKeyPaths);
      const auto modelValue = valueForKeyPath(path);
      // A key path the layer does not know has no model value, which makes showsModel false.
      showsModel = showsModel && modelValue && keyed.animation->valueAt(time, *modelValue) == *modelValue;
    }
    const auto presentation = presentationLayer(time);
    const Rect area = presentation->convertRectToSuperlayer(presentation->ownArea());
    // std::lround rounds halves away from zero: 10.5 becomes 11 and -10.5 becomes -11.
    const auto whole = [](double value) { return static_cast<long long>(std::lround(value)); };
    // Traced for opacity 0.5: 127.5 rounds to 128.
    const auto shade = [](double value) { return static_cast<long long>(std::lround(value * 255)); };
    const Color colour = presentation->backgroundColor();
    // Ten values are appended per layer with animations, always in this order, so looks from two
    // calls compare position by position.
    look.insert(look.end(), {whole(rectGetMinX(area)), whole(rectGetMinY(area)), whole(rectGetMaxX(area)),
                             whole(rectGetMaxY(area)), shade(presentation->opacity()), shade(colour.red),
                             shade(colour.green), shade(colour.blue), shade(colour.alpha), showsModel ? 1 : 0});
    // The time in microseconds differs between two different times, so such a layer always counts
    // as changing.
    if (!onlySeen) look.push_back(static_cast<long long>(std::llround(time * 1e6)));
  }
  // Children are visited in stored order, not drawing order.
  for (const auto& child : children) child->appendAnimationLook(time, look);
}

void Layer::changedFrom(Rect before) {
  // A root layer has no superlayer to express an area in, so it passes std::nullopt.
  if (!parent) {
    if (owner) owner->layerChanged(std::nullopt);
    return;
  }
  // coveredArea() is already in the superlayer's coordinates, so the union of before and after
  // goes to the parent unconverted.
  parent->areaChanged(rectUnion(before, coveredArea()));
}

void Layer::areaChanged(Rect area) {
  // A hidden layer shows nothing of its subtree, and an area of zero width or height changes
  // nothing, so reporting stops here.
  if (model.hidden || rectGetWidth(area) == 0 || rectGetHeight(area) == 0) return;
  if (!parent) {
    if (owner) owner->layerChanged(area);
    return;
  }
  // Each step up converts the area once, through this layer's anchor, transform and position.
  parent->areaChanged(convertRectToSuperlayer(area));
}

Rect Layer::frame() const {
  const Size size = model.bounds.size;
  // The bounds are placed with the anchor at the origin; for size (100, 40) and anchor (0.5, 0.5)
  // that is (-50, -20, 100, 40), to which boxInSuperlayer adds the position.
  return boxInSuperlayer(
      makeRect(-model.anchorPoint.x * size.width, -model.anchorPoint.y * size.height, size.width, size.height));
}

void Layer::setFrame(Rect frame) {
  const Size size{rectGetWidth(frame), rectGetHeight(frame)};
  // The position is derived from the new size, so the anchor keeps its fraction of the frame.
  // Traced for anchor (0.5, 0.5): frame (10, 10, 100, 40) gives position (60, 30).
  setPosition(Point{rectGetMinX(frame) + model.anchorPoint.x * size.width,
                    rectGetMinY(frame) + model.anchorPoint.y * size.height});
  // The bounds' origin is kept, and only the size follows the frame.
  setBounds(Rect{model.bounds.origin, size});
}

void Layer::setBounds(Rect bounds) { changeAnimatable("bounds", bounds); }
void Layer::setPosition(Point position) { changeAnimatable("position", position); }
void Layer::setAnchorPoint(Point anchorPoint) { changeAnimatable("anchorPoint", anchorPoint); }
void Layer::setZPosition(double zPosition) { changeAnimatable("zPosition", zPosition); }
void Layer::setBackgroundColor(Color color) { changeAnimatable("backgroundColor", color); }
void Layer::setCornerRadius(double radius) { changeAnimatable("cornerRadius", radius); }
void Layer::setOpacity(double opacity) { changeAnimatable("opacity", opacity); }

void Layer::setTransform(const Transform3D& transform) {
  // transform, hidden and masksToBounds are not animatable key paths here, so they write the model
  // and report the change at once.
  if (model.transform == transform) return;
  const Rect before = coveredArea();
  model.transform = transform;
  changedFrom(before);
}

void Layer::setHidden(bool hidden) {
  if (model.hidden == hidden) return;
  const Rect before = coveredArea();
  model.hidden = hidden;
  changedFrom(before);
}

void Layer::setMasksToBounds(bool masks) {
  if (model.masksToBounds == masks) return;
  model.masksToBounds = masks;
  // coveredArea as computed here does not read masksToBounds, so the area reported is both the
  // before and the after area.
  changedFrom(coveredArea());
}

std::vector<std::shared_ptr<Layer>> Layer::sublayersInDrawingOrder() const {
  // stable_sort keeps the order of addition among layers with equal z positions.
  auto ordered = children;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->zPosition() < b->zPosition(); });
  return ordered;
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
  if (!layer || layer.get() == this) return;
  // Detaching with the layer's old coverage redraws where it leaves in its former parent. A layer
  // added again to the same parent therefore moves to the end of the list. Its animations survive
  // the move.
  layer->detach(layer->coveredArea());
  layer->parent = this;
  children.push_back(std::move(layer));
  // Reporting from an empty before area makes the new coverage the whole changed area.
  children.back()->changedFrom(Rect{});
}

void Layer::removeFromSuperlayer() {
  if (!parent) return;
  // The parent's vector may hold the last owner of this layer. keepAlive keeps the erase in detach
  // from destroying the layer while its own method is still running.
  const auto keepAlive = shared_from_this();
  // animatedArea is measured before the animations are dropped, so the report also covers where
  // running animations still show the layer.
  detach(rectUnion(coveredArea(), animatedArea(now())));
  dropAnimationsOfSubtree();
}

void Layer::detach(Rect vacated) {
  if (!parent) return;
  Layer* formerParent = parent;
  // vacated is already in the former parent's coordinates, so it goes to that parent directly.
  formerParent->areaChanged(vacated);
  parent = nullptr;
  // Matches by identity, so only this layer's entry is removed.
  std::erase_if(formerParent->children, [this](const std::shared_ptr<Layer>& child) { return child.get() == this; });
}

// Leaving the tree ends what the layers showed: added again, they show their model values.
void Layer::dropAnimationsOfSubtree() {
  animations.clear();
  for (auto& child : children) child->dropAnimationsOfSubtree();
}

void Layer::setNeedsDisplay() {
  // Further calls before display report nothing; display clears the flag.
  if (dirty) return;
  dirty = true;
  changedFrom(coveredArea());
}

// Only where the old drawing or the new one put anything changes, and nothing when they are alike.
void Layer::setContents(std::shared_ptr<const RecordingGraphicsContext> contents) {
  // When the pointer is the same or the operations match, the new pointer is still stored, but no
  // area is reported.
  if (drawing == contents || (drawing && contents && drawing->sameOperations(*contents))) {
    drawing = std::move(contents);
    return;
  }
  const Rect own = ownArea();
  // The old drawing's area is measured before the swap, with the layer's own area passed in.
  const Rect before = drawing ? drawing->drawnArea(own) : Rect{};
  drawing = std::move(contents);
  // The union of old and new drawn areas is in the layer's own coordinates, which is what
  // areaChanged expects.
  areaChanged(rectUnion(before, drawing ? drawing->drawnArea(own) : Rect{}));
}

void Layer::displayIfNeeded() {
  if (dirty) display();
}

void Layer::display() {
  // dirty is cleared before the delegate runs, so a setNeedsDisplay made while it draws takes
  // effect.
  dirty = false;
  if (owner) owner->displayLayer(*this);
}

// An animation that holds its property at the model value, replacing one that did the same,
// shows nothing new: a paused track's progress adds such a pair each second, and asks for no frame.
void Layer::addAnimation(const Animation& animation, const std::string& key) {
  auto copy = animation.copy();
  // A begin time of 0 becomes the present moment. This is set on the copy, never on the caller's
  // animation.
  if (copy->beginTime() == 0) copy->setBeginTime(now());
  const auto holdsStill = [this](const Animation& candidate) {
    const auto modelValue = valueForKeyPath(candidate.keyPath());
    return modelValue && candidate.holdsAt(*modelValue);
  };
  // unseen stays true only when the new animation and every one it replaces hold their property at
  // the model value.
  bool unseen = holdsStill(*copy);
  // Every animation under the key is removed, not only the first.
  std::erase_if(animations, [&](const KeyedAnimation& keyed) {
    if (keyed.key != key) return false;
    unseen = unseen && holdsStill(*keyed.animation);
    return true;
  });
  // before is measured once the replaced animations are gone.
  const Rect before = animatedArea(now());
  animations.push_back(KeyedAnimation{key, std::move(copy)});
  if (!unseen) changedFrom(rectUnion(before, animatedArea(now())));
}

void Layer::removeAnimationForKey(const std::string& key) {
  const Rect before = animatedArea(now());
  // Nothing is reported when no animation had that key.
  if (std::erase_if(animations, [&key](const KeyedAnimation& keyed) { return keyed.key == key; }) > 0)
    changedFrom(before);
}

void Layer::removeAllAnimations() {
  if (animations.empty()) return;
  const Rect before = animatedArea(now());
  animations.clear();
  changedFrom(before);
}

void Layer::dropFinishedAnimations(TimeInterval time) const {
  // animations is mutable so that const readers can trim the list.
  std::erase_if(animations, [time](const KeyedAnimation& keyed) { return keyed.animation->isFinishedAt(time); });
}

std::shared_ptr<const Animation> Layer::animationForKey(const std::string& key) const {
  // Finished animations are dropped first, so a key whose animation has ended reads as nullptr.
  dropFinishedAnimations(now());
  for (const auto& keyed : animations)
    if (keyed.key == key) return keyed.animation;
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  dropFinishedAnimations(now());
  std::vector<std::string> keys;
  for (const auto& keyed : animations) keys.push_back(keyed.key);
  return keys;
}

bool Layer::isAnimating(TimeInterval time) const {
  // Recurses through the whole subtree and stops at the first layer that animates.
  return animatesItselfAt(time) || std::any_of(children.begin(), children.end(),
                            [time](const auto& child) { return child->isAnimating(time); });
}

std::shared_ptr<const Layer> Layer::presentationLayer(TimeInterval time) const {
  // Without animations the layer shows its model values: it is its own presentation, and painting
  // a still window copies no layer.
  if (animations.empty())
    if (auto self = weak_from_this().lock()) return self;
  auto presentation = copyProperties();
  for (const auto& keyed : animations) {
    const auto& path = keyed.animation->keyPath();
    const auto modelValue = valueForKeyPath(path);
    // A key path that the copy's type does not know is skipped.
    if (!modelValue) continue;
    // Animations apply in list order, so for two on one key path the later one wins. An empty
    // result leaves the model value in the copy.
    if (const auto value = keyed.animation->valueAt(time, *modelValue))
      presentation->setValueForKeyPath(path, *value);
  }
  return presentation;
}

std::shared_ptr<const Layer> Layer::presentationLayer() const { return presentationLayer(now()); }

// A layer animates implicitly only with a superlayer, no delegate, and actions enabled. Roots and
// layers with a delegate change at once.
bool Layer::animatesImplicitly() const { return parent && !owner && !Transaction::disableActions(); }

void Layer::changeAnimatable(std::string_view keyPath, const AnimationValue& value) {
  const auto old = valueForKeyPath(keyPath);
  // An unknown key path or an unchanged value writes and reports nothing.
  if (!old || *old == value) return;
  if (!animatesImplicitly()) {
    const Rect before = coveredArea();
    setValueForKeyPath(keyPath, value);
    changedFrom(before);
    return;
  }
  const TimeInterval time = now();
  // from is read before the model is written, so an interrupted animation restarts from where the
  // layer was shown, not from the old model value.
  const auto from = presentationLayer(time)->valueForKeyPath(keyPath);
  // The model takes the new value at once; the animation only changes what is shown.
  setValueForKeyPath(keyPath, value);
  BasicAnimation implicit{std::string(keyPath)};
  implicit.setFromValue(*from);
  implicit.setToValue(value);
  implicit.setDuration(Transaction::animationDuration());
  implicit.setBeginTime(time);
  // Keyed by the key path, so another change of the same property replaces the running implicit
  // animation.
  addAnimation(implicit, std::string(keyPath));
}

std::optional<AnimationValue> Layer::valueForKeyPath(std::string_view keyPath) const {
  if (keyPath == "position") return model.position;
  // The component paths read parts of the same model fields as "position" and "bounds".
  if (keyPath == "position.x") return model.position.x;
  if (keyPath == "position.y") return model.position.y;
  if (keyPath == "bounds") return model.bounds;
  if (keyPath == "bounds.origin") return model.bounds.origin;
  if (keyPath == "bounds.size") return model.bounds.size;
  if (keyPath == "bounds.size.width") return model.bounds.size.width;
  if (keyPath == "bounds.size.height") return model.bounds.size.height;
  if (keyPath == "anchorPoint") return model.anchorPoint;
  if (keyPath == "zPosition") return model.zPosition;
  if (keyPath == "backgroundColor") return model.backgroundColor;
  if (keyPath == "cornerRadius") return model.cornerRadius;
  if (keyPath == "opacity") return model.opacity;
  return std::nullopt;
}

bool Layer::setValueForKeyPath(std::string_view keyPath, const AnimationValue& value) {
  if (keyPath == "position") return assignValue(model.position, value);
  if (keyPath == "position.x") return assignValue(model.position.x, value);
  if (keyPath == "position.y") return assignValue(model.position.y, value);
  if (keyPath == "bounds") return assignValue(model.bounds, value);
  if (keyPath == "bounds.origin") return assignValue(model.bounds.origin, value);
  if (keyPath == "bounds.size") return assignValue(model.bounds.size, value);
  if (keyPath == "bounds.size.width") return assignValue(model.bounds.size.width, value);
  if (keyPath == "bounds.size.height") return assignValue(model.bounds.size.height, value);
  if (keyPath == "anchorPoint") return assignValue(model.anchorPoint, value);
  if (keyPath == "zPosition") return assignValue(model.zPosition, value);
  if (keyPath == "backgroundColor") return assignValue(model.backgroundColor, value);
  if (keyPath == "cornerRadius") return assignValue(model.cornerRadius, value);
  if (keyPath == "opacity") return assignValue(model.opacity, value);
  // An unknown key path returns false. A value of the wrong type makes assignValue return false
  // and changes nothing.
  return false;
}

}  // namespace kit
