#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Geometry.h"
#include "kit/quartz/AnimationValue.h"
#include "kit/quartz/Color.h"
#include "kit/quartz/LayerLook.h"
#include "kit/quartz/Transform3D.h"

namespace kit {

class Animation;
class LayerDelegate;
class RecordingGraphicsContext;

// A node of the layer tree, main thread only. Its properties are model values: what the code set.
// What the host draws at a moment is the presentation layer, the model with the running animations
// applied on kit's clock. A layer that is in a tree and is no view's backing layer animates a
// change of an animatable property implicitly over the transaction's duration (see Transaction).
// Sublayers are owned by their superlayer; the superlayer is a non-owning back-pointer.
class Layer : public std::enable_shared_from_this<Layer> {
 public:
  Layer() = default;
  virtual ~Layer();
  Layer& operator=(const Layer&) = delete;

  // Geometry, in the superlayer's coordinates. The frame is derived from position, bounds, anchor
  // point and transform; setting it sets the position and the bounds' size.
  Rect frame() const;
  void setFrame(Rect frame);
  Rect bounds() const { return model.bounds; }
  void setBounds(Rect bounds);
  Point position() const { return model.position; }
  void setPosition(Point position);
  // The point of the bounds, in unit coordinates, that sits at the position and about which the
  // transform turns; (0.5, 0.5) by default.
  Point anchorPoint() const { return model.anchorPoint; }
  void setAnchorPoint(Point anchorPoint);
  double zPosition() const { return model.zPosition; }
  void setZPosition(double zPosition);
  const Transform3D& transform() const { return model.transform; }
  void setTransform(const Transform3D& transform);

  // Appearance. The background is clear by default.
  Color backgroundColor() const { return model.backgroundColor; }
  void setBackgroundColor(Color color);
  double cornerRadius() const { return model.cornerRadius; }
  void setCornerRadius(double radius);
  double opacity() const { return model.opacity; }
  void setOpacity(double opacity);
  bool isHidden() const { return model.hidden; }
  void setHidden(bool hidden);
  bool masksToBounds() const { return model.masksToBounds; }
  void setMasksToBounds(bool masks);

  // The tree. Sublayers draw in ascending z position, in the order added among equals.
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return children; }
  std::vector<std::shared_ptr<Layer>> sublayersInDrawingOrder() const;
  Layer* superlayer() const { return parent; }
  // Moves `layer` here from any former superlayer, on top of the existing sublayers.
  void addSublayer(std::shared_ptr<Layer> layer);
  // Also removes every animation of this layer and the layers below it.
  void removeFromSuperlayer();

  // Content drawn by the delegate: the host calls displayIfNeeded before it composites a frame and
  // then draws the contents, the delegate's last drawing, over the background.
  LayerDelegate* delegate() const { return owner; }
  void setDelegate(LayerDelegate* delegate) { owner = delegate; }
  void setNeedsDisplay();
  bool needsDisplay() const { return dirty; }
  void displayIfNeeded();
  void display();
  std::shared_ptr<const RecordingGraphicsContext> contents() const { return drawing; }
  void setContents(std::shared_ptr<const RecordingGraphicsContext> contents);

  // Animations, keyed by name; adding under a key in use replaces that animation. The layer keeps
  // a copy; a begin time of 0 becomes the moment of adding.
  void addAnimation(const Animation& animation, const std::string& key);
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();
  // None once the animation has finished.
  std::shared_ptr<const Animation> animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  // This layer or one below it has an animation running at `time`.
  bool isAnimating(TimeInterval time) const;

  // This layer's properties with every animation running at `time` applied: a copy of them in no
  // tree, or the layer itself while no animation is attached; the other form uses the main run
  // loop's clock.
  std::shared_ptr<const Layer> presentationLayer(TimeInterval time) const;
  std::shared_ptr<const Layer> presentationLayer() const;

  // Animatable properties by key path: "position", "position.x", "position.y", "bounds",
  // "bounds.size", "bounds.size.width", "bounds.size.height", "anchorPoint", "zPosition",
  // "backgroundColor", "cornerRadius", "opacity", and those of the subclasses.
  virtual std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const;
  virtual bool setValueForKeyPath(std::string_view keyPath, const AnimationValue& value);

  // Where the layer and its sublayers draw, with model values, in its superlayer's coordinates
  // (a view's backing layer: the view's); nothing while hidden.
  Rect coveredArea() const;
  // `rect` of this layer's coordinates in its superlayer's: its bounding box once transformed.
  Rect convertRectToSuperlayer(Rect rect) const;
  // Whether an animation of this layer itself, not of a sublayer, runs at `time`.
  bool animatesItselfAt(TimeInterval time) const;
  // What the animating layers of this tree show at `time`, appended as whole numbers: the corners
  // of where they draw in whole points, their opacity and background colour in 255ths, and for a
  // layer animating any other property, the time itself, so that it counts as changing always.
  void appendAnimationLook(TimeInterval time, std::vector<long long>& look) const;
  // Where animations running at `time` move anything of this layer's tree, in its superlayer's
  // coordinates: each animating layer where it is shown then and where its model puts it.
  Rect animatedArea(TimeInterval time) const;
  // How the layer is shown at `time`, in its superlayer's coordinates.
  LayerLook lookAt(TimeInterval time) const;

  // A change of what is on screen is told up the tree to the root layer's delegate (the view that
  // the layer backs), with the area it touched: where the layer was and where it is now. A value
  // set to what it already is tells nothing.

 protected:
  // Copies the properties only: the copy is in no tree and runs no animation.
  Layer(const Layer& other);
  virtual std::shared_ptr<Layer> copyProperties() const;

  // Stores `value` in `field` when it holds a T.
  template <typename T>
  static bool assignValue(T& field, const AnimationValue& value) {
    const T* typed = std::get_if<T>(&value);
    if (!typed) return false;
    field = *typed;
    return true;
  }

  // Sets an animatable property, animating the change when the rules above say so.
  void changeAnimatable(std::string_view keyPath, const AnimationValue& value);
  // What the layer draws of itself, in its own coordinates: its bounds.
  virtual Rect ownArea() const;
  // Where the sublayers are and will show anything at `time`, in this layer's coordinates.
  Rect sublayersArea(TimeInterval time) const;
  // The layer changed; `before` is its coveredArea() before the change.
  void changedFrom(Rect before);

 private:
  struct Model {
    Rect bounds;
    Point position;
    Point anchorPoint{0.5, 0.5};
    double zPosition = 0;
    Transform3D transform;
    Color backgroundColor = Color::clearColor();
    double cornerRadius = 0;
    double opacity = 1;
    bool hidden = false;
    bool masksToBounds = false;
  };
  struct KeyedAnimation {
    std::string key;
    std::shared_ptr<const Animation> animation;
  };

  // `area` of this layer's coordinates shows something else now.
  void areaChanged(Rect area);
  void dropFinishedAnimations(TimeInterval now) const;
  // `moved`, relative to the anchor point, once transformed and placed: its bounding box.
  Rect boxInSuperlayer(Rect moved) const;
  void dropAnimationsOfSubtree();
  // Unlinks from the superlayer, keeping the animations (a move to another superlayer); the
  // superlayer redraws `vacated`, in this layer's superlayer coordinates.
  void detach(Rect vacated);
  bool animatesImplicitly() const;

  Model model;
  std::vector<std::shared_ptr<Layer>> children;
  Layer* parent = nullptr;
  LayerDelegate* owner = nullptr;
  bool dirty = false;
  std::shared_ptr<const RecordingGraphicsContext> drawing;
  // Finished animations are dropped lazily, also by the const readers.
  mutable std::vector<KeyedAnimation> animations;
};

}  // namespace kit
