#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/appkit/Event.h"
#include "kit/foundation/Geometry.h"
#include "kit/quartz/LayerDelegate.h"

namespace kit {

class Layer;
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

  bool isHidden() const { return hidden; }
  void setHidden(bool isHidden);
  double alphaValue() const { return alpha; }
  void setAlphaValue(double value);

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

  // Drawing: drawRect paints through GraphicsContext::current(); display asks for it now. A
  // layer-backed view draws only when it needs display, and calls viewWillDraw just before.
  virtual void viewWillDraw() {}
  virtual void drawRect(Rect dirtyRect);
  virtual bool isFlipped() const { return false; }
  void display();
  void setNeedsDisplay(bool needs);
  bool needsDisplay() const { return dirty; }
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
  void setWindow(Window* window);
  void ensureLayer();
  void askHostToRedraw(bool animated);

  Rect frameRect;
  AutoresizingMask resizing{};
  bool hidden = false;
  double alpha = 1.0;
  std::vector<std::shared_ptr<View>> children;
  View* parent = nullptr;
  Window* owningWindow = nullptr;
  bool layerBacked = false;
  std::shared_ptr<Layer> backingLayer;
  bool dirty = true;
  std::uint64_t displays = 0;
};

}  // namespace kit
