#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "kit/appkit/Event.h"
#include "kit/appkit/Shadow.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Geometry.h"
#include "kit/quartz/LayerDelegate.h"
#include "kit/quartz/LayerLook.h"

namespace kit {

class Layer;
class LayoutConstraint;
class RecordingGraphicsContext;
class Window;
class View;

// Changes made through a view's animator: the model value changes at once and the host shows the
// change animated.
class ViewAnimator {
 public:
  explicit ViewAnimator(View& view) : view(view) {}
  void setHidden(bool hidden);
  void setAlphaValue(double alpha);
  void setFrame(Rect frame);

 private:
  View& view;
};

struct AutoresizingMask {
  bool widthSizable = false;
  bool heightSizable = false;
};

// A rectangle of a window's content. Subviews are owned by their superview; the superview and the
// window are weak back-pointers.
class View : public std::enable_shared_from_this<View>, public LayerDelegate {
 public:
  explicit View(Rect frame = {});
  virtual ~View();

  Rect frame() const { return frameRect; }
  void setFrame(Rect frame);
  void setFrameSize(Size size) { setFrame(Rect{frameRect.origin, size}); }
  Rect bounds() const { return Rect{{0, 0}, frameRect.size}; }
  // Which of the view's width and height grow and shrink with its superview's; the origin stays.
  void setAutoresizingMask(AutoresizingMask mask) { resizing = mask; }
  // Lays the subviews out again after the view's size changed: resizes those that follow it, then
  // resolves the constraints the view holds. A view whose content depends on its size in ways that
  // constraints do not say extends it.
  virtual void resizeSubviewsWithOldSize(Size oldSize);

  // Constraints that place this view's subviews; they are resolved whenever this view's size or
  // one of their constants changes, and at once when added.
  void addConstraint(std::shared_ptr<LayoutConstraint> constraint);
  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return layoutConstraints; }

  bool isHidden() const { return hidden; }
  void setHidden(bool isHidden);
  double alphaValue() const { return alpha; }
  void setAlphaValue(double value);
  // The shadow of what the view draws; none by default.
  const std::optional<Shadow>& shadow() const { return contentShadow; }
  void setShadow(std::optional<Shadow> shadow);

  void addSubview(std::shared_ptr<View> view);
  void removeFromSuperview();
  const std::vector<std::shared_ptr<View>>& subviews() const { return children; }
  View* superview() const { return parent; }
  Window* window() const;
  // A point of the window's content in this view's own coordinates (no view on the way is flipped).
  Point convertPointFromWindow(Point pointInWindow) const;

  // Layers: a layer-backed view draws into its own layer, which the host composites. As on the
  // platform, the subviews of a layer-backed view get layers of their own too.
  bool wantsLayer() const { return layerBacked; }
  void setWantsLayer(bool wants);
  std::shared_ptr<Layer> layer() const { return backingLayer; }
  void setLayer(std::shared_ptr<Layer> layer);
  // The view is its backing layer's delegate: it draws into the layer's contents, which the host
  // shows until the view or its layer needs display again.
  void displayLayer(Layer& layer) override;
  // Tells the window the part of the view that the layer's change touched.
  void layerChanged(std::optional<Rect> area) override;
  // Where animations running at `time` move anything of the tree's layers, in the window's
  // coordinates: the host paints that again at every frame while they run.
  Rect animatedAreaInWindow(TimeInterval time) const;
  // The first moment after `time`, looking ahead in steps of `step` up to `horizon`, at which the
  // running animations show something else: a layer moved or resized by a whole point, or its
  // opacity or colour changed by a visible step. A slow animation thus costs a frame per visible
  // change rather than one per display interval. Past the horizon when nothing shows a change
  // before it; none when nothing animates.
  std::optional<TimeInterval> nextAnimationChange(TimeInterval time, TimeInterval step, TimeInterval horizon) const;
  // The tree's layers that animate at `time`, each as it is shown then, in the window's coordinates.
  std::vector<AnimatedLayerLook> animatedLayerLooks(TimeInterval time) const;
  // Where the tree shows other pixels at `time` than when `shown` was taken, in the window's
  // coordinates, as far as its animations go: any other change is told to the window as it is made.
  std::vector<Rect> animationChangesInWindow(const std::vector<AnimatedLayerLook>& shown, TimeInterval time) const;

  // Drawing: drawRect paints through GraphicsContext::current(), and a view draws only when it
  // needs display, calling viewWillDraw just before; in between the host shows its last drawing.
  // display draws at once (a view shown in a window; others when the host next paints them) and
  // tells the window only the part that changed: where the last drawing or the new one put
  // anything, and nothing when the new drawing is the last one again. setNeedsDisplay leaves the
  // drawing to the host's next paint.
  virtual void viewWillDraw() {}
  virtual void drawRect(Rect dirtyRect);
  virtual bool isFlipped() const { return false; }
  void display();
  void setNeedsDisplay(bool needs);
  bool needsDisplay() const { return dirty; }
  // A view without a layer: its last drawing, none before the first.
  std::shared_ptr<const RecordingGraphicsContext> drawing() const { return lastDrawing; }
  // A view without a layer draws now into a new drawing; answers where the previous drawing or
  // the new one drew, in the view's coordinates.
  Rect redraw();
  // How often display() was asked for; tests read it.
  std::uint64_t displayCount() const { return displays; }

  ViewAnimator animator() { return ViewAnimator(*this); }

  // Hit testing and mouse events, points in the superview's coordinates.
  virtual View* hitTest(Point pointInSuperview);
  virtual void mouseDown(const Event& event);
  virtual void mouseUp(const Event& event);
  virtual void mouseDragged(const Event& event);
  virtual void scrollWheel(const Event& event);

 private:
  friend class Window;
  friend class ViewAnimator;
  friend class LayoutConstraint;
  void setWindow(Window* window);
  void layoutChanged(bool animated);
  void ensureLayer();
  void askHostToRedraw(bool animated);
  // What the animating layers of the tree show at `time`, rounded to what can be seen.
  void appendAnimationLook(TimeInterval time, std::vector<long long>& look) const;
  // The looks at `time` of the tree's layers that animate then or are among `wanted`.
  void appendLayerLooks(TimeInterval time, const std::vector<const Layer*>& wanted,
                        std::vector<AnimatedLayerLook>& looks) const;
  void appendSublayerLooks(const Layer& layer, TimeInterval time, const std::vector<const Layer*>& wanted,
                           std::vector<AnimatedLayerLook>& looks) const;
  // Whether the view and all its superviews are shown, up to a window.
  bool isShownInWindow() const;
  // `rect` of the view's coordinates in its window's, which grow upward from the lower left.
  Rect rectInWindow(Rect rect) const;
  // The frame, widened to where the last drawing reached, in the window's coordinates.
  Rect areaInWindow() const;

  Rect frameRect;
  AutoresizingMask resizing{};
  bool hidden = false;
  double alpha = 1.0;
  std::optional<Shadow> contentShadow;
  std::vector<std::shared_ptr<View>> children;
  std::vector<std::shared_ptr<LayoutConstraint>> layoutConstraints;
  View* parent = nullptr;
  Window* owningWindow = nullptr;
  bool layerBacked = false;
  std::shared_ptr<Layer> backingLayer;
  std::shared_ptr<const RecordingGraphicsContext> lastDrawing;
  bool dirty = true;
  std::uint64_t displays = 0;
};

}  // namespace kit
