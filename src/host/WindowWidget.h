#pragma once

#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "host/OverlayShape.h"
#include "host/controls/ControlPeers.h"
#include "kit/appkit/Event.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Geometry.h"
#include "kit/quartz/LayerLook.h"

class QPainter;

namespace kit {
class View;
}  // namespace kit

namespace zentrel::host {

class CompositorWatch;
class DisplayLink;

// The desktop window of one kit window: it follows the kit window's frame, level, look and
// visibility, paints its content view, hands mouse events to kit's views, and keeps a desktop
// widget for each of kit's controls. Closing it from the window manager closes the kit window. The kit window
// outlives it or detaches it first; after `detach` nothing reaches kit any more. Main thread only.
class WindowWidget final : public QWidget {
  Q_OBJECT

 public:
  WindowWidget(kit::Window& window, DisplayLink& displayLink, const CompositorWatch& compositor);

  void detach() { window = nullptr; }

  void followFrame();
  // Flags and title from the window's level and look; task-bar presence from its look and the
  // application's activation policy. A window that was never shown gets no native window yet.
  void followLook();
  void followVisibility();
  // Takes the keyboard focus, unless the window never takes focus.
  void followKey();
  // An ordinary desktop window: title bar, focus, task bar.
  bool isTitled() const { return window && !window->isBorderless() && !window->isAuxiliary(); }
  // Ordinary windows and popovers take the keyboard focus; the other auxiliary windows never do.
  bool takesFocus() const { return window && (!window->isAuxiliary() || window->popover()); }
  // A clear window over the desktop's dock and panels, which it must leave usable.
  bool isOverlay() const { return window && window->isAuxiliary() && !window->popover(); }
  // The whole window, or `rect` of it (kit's window coordinates), is painted at the next frame.
  void scheduleFrame();
  void scheduleFrame(const kit::Rect& rect);
  // DisplayLink: paints what was scheduled since the last frame, as it is at the frame's `time`.
  void paintScheduled(kit::TimeInterval time);
  // DisplayLink: the frame of `time` shows the running animations where they were shown last and
  // where they are now.
  void scheduleAnimationStep(kit::TimeInterval time);
  // A control or tab view of the content changed what its widget shows.
  void controlChanged(kit::View& control) { peers.update(control); }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Moves, shows and hides the controls' widgets as kit's view tree says.
  void followControls();
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Qt::WindowFlags flagsForWindow() const;
  void followTaskBarPresence();
  kit::Point kitPoint(const QPointF& position) const;
  void pressAt(const QMouseEvent& event, int clickCount);
  // A drag on a popover's background detaches it, and the window manager moves it with the pointer
  // from `press`, on the screen.
  void dragPopover(QPoint press);

  kit::Window* window;
  DisplayLink& displayLink;
  const CompositorWatch& compositor;
  // The view that took the mouse down gets the drags and the mouse up, as on the platform.
  std::weak_ptr<kit::View> tracking;
  QRegion pixelsOf(const kit::Rect& rect) const;
  // After a paint: a step when the running animations next show something new.
  void followAnimations(const kit::View& content, kit::TimeInterval time);
  // Clears `region` and paints the content there.
  void paintRegion(QPainter& painter, const QRegion& region);
  // Where the animations show something else at `time` than at the last paint.
  QRegion animationChanges(const kit::View& content, kit::TimeInterval time) const;

  // Paints `region` into the window's backing store and puts it on screen, without Qt's widget
  // painting: for a frame that only steps animations, where no control's widget shows.
  void paintAnimationStep(const QRegion& region);
  // Whether a control's widget paints something in `region`.
  bool showsControlIn(const QRegion& region) const;

  // What the next frame paints, in Qt's window coordinates.
  QRegion scheduled;
  // Whether the views changed since the controls' widgets last followed them: a frame for an
  // animation step alone leaves the widgets where they are.
  bool viewsChanged = true;
  // What the paint under way paints: a change inside it while it paints is on screen already.
  QRegion painting;
  // The animating layers as the last paint showed them: outside `stale`, the window shows the
  // animations as they were then.
  std::vector<kit::AnimatedLayerLook> shownAnimations;
  // Where a paint left out what the animations changed since the one before it.
  QRegion stale;
  // The time of the frame being painted; none for a paint that Qt asked for.
  std::optional<kit::TimeInterval> frameTime;
  // What the animations changed by the time of this frame's step, which its paint need not work out again.
  std::optional<std::pair<kit::TimeInterval, QRegion>> stepChanges;
  // Where a press on a popover's own background began, on the screen: dragging from there detaches it.
  std::optional<QPointF> popoverDragStart;
  ControlPeers peers{*this};
  OverlayShape overlayShape;
};

}  // namespace zentrel::host
