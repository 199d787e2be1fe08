#include "host/WindowWidget.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include "host/CompositorWatch.h"
#include "host/DisplayLink.h"
#include "host/ScreenCoordinates.h"
#include "host/ViewPainter.h"
#include "host/X11WindowMove.h"
#include "host/X11WindowState.h"
#include "kit/appkit/Appearance.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Popover.h"
#include "kit/appkit/View.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"

namespace zentrel::host {
namespace {

// A wheel notch is 120 eighths of a degree; kit counts scrolled lines.
constexpr double wheelUnitsPerLine = 120.0;
// A press that moves further than this on a popover's background is a drag, not a click.
constexpr double popoverDetachDistance = 4.0;
// Animations are looked ahead at the display rate, up to this far.
constexpr kit::TimeInterval animationFrame = 1.0 / 60.0;
constexpr kit::TimeInterval animationLookAhead = 1.0;

kit::TimeInterval now() { return kit::RunLoop::main().clock().now(); }

// Light text and knobs for controls on a dark ground, whatever the desktop's theme.
QPalette vibrantDarkPalette() {
  QPalette palette;
  const struct {
    QPalette::ColorRole role;
    QColor colour;
  } roles[] = {
      {QPalette::Window, QColor(0x26, 0x26, 0x26)},        {QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2)},
      {QPalette::Base, QColor(0x1c, 0x1c, 0x1c)},          {QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c)},
      {QPalette::Text, QColor(0xf2, 0xf2, 0xf2)},          {QPalette::Button, QColor(0x3a, 0x3a, 0x3a)},
      {QPalette::ButtonText, QColor(0xf2, 0xf2, 0xf2)},    {QPalette::BrightText, Qt::white},
      {QPalette::Light, QColor(0x6a, 0x6a, 0x6a)},         {QPalette::Midlight, QColor(0x50, 0x50, 0x50)},
      {QPalette::Mid, QColor(0x30, 0x30, 0x30)},           {QPalette::Dark, QColor(0x1a, 0x1a, 0x1a)},
      {QPalette::Shadow, Qt::black},                       {QPalette::Highlight, QColor(0x3d, 0x8f, 0xe0)},
      {QPalette::HighlightedText, Qt::white},              {QPalette::ToolTipBase, QColor(0x26, 0x26, 0x26)},
      {QPalette::ToolTipText, QColor(0xf2, 0xf2, 0xf2)},   {QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a)},
  };
  for (const auto& row : roles) palette.setColor(row.role, row.colour);
  return palette;
}

}  // namespace

WindowWidget::WindowWidget(kit::Window& window, DisplayLink& displayLink, const CompositorWatch& compositor)
    : QWidget(nullptr), window(&window), displayLink(displayLink), compositor(compositor) {
  // Every window can be clear: an opaque one paints its own background.
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  // Qt shows tooltips only in the active window, and the bars over the dock never take the focus.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  // Without a compositor an overlay shows only what it paints; with one, all of it.
  connect(&compositor, &CompositorWatch::runningChanged, this, [this] {
    if (isOverlay() && isVisible()) scheduleFrame();
  });
}

Qt::WindowFlags WindowWidget::flagsForWindow() const {
  Qt::WindowFlags flags = Qt::Window;
  if (window->isBorderless()) flags |= Qt::FramelessWindowHint;
  if (window->isAuxiliary()) flags |= Qt::Tool;
  // A popover takes the focus, so that losing it tells of a click elsewhere, and so that the
  // keyboard reaches its controls.
  if (!takesFocus()) flags |= Qt::WindowDoesNotAcceptFocus;
  if (!window->hasShadow()) flags |= Qt::NoDropShadowWindowHint;
  if (window->ignoresMouseEvents()) flags |= Qt::WindowTransparentForInput;
  const int level = window->level();
  // A popover stays managed: the window manager gives it the focus and moves it when it is dragged.
  if (level >= kit::statusWindowLevel && !window->popover()) {
    // Over the desktop's own dock and panels: unmanaged, so no window manager moves it off them.
    flags |= Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
  } else if (level > kit::normalWindowLevel) {
    flags |= Qt::WindowStaysOnTopHint;
  } else if (level < kit::normalWindowLevel) {
    flags |= Qt::WindowStaysOnBottomHint;
  }
  return flags;
}

void WindowWidget::followFrame() {
  if (!window) return;
  QRect geometry = qtRectFromKit(window->frame(), mainScreenGeometry());
  // X11 has no empty windows; a window of no height keeps one row, which it leaves clear.
  geometry.setSize(geometry.size().expandedTo(QSize(1, 1)));
  setGeometry(geometry);
}

void WindowWidget::followLook() {
  if (!window) return;
  const bool shown = isVisible();
  const Qt::WindowFlags flags = flagsForWindow();
  if (flags != windowFlags()) {
    if (QWindow* handle = windowHandle(); handle && shown && window->popover()) {
      // A popover turns into a window of its own while the user drags it: its native window takes
      // the new look where it is, so that the drag goes on.
      overrideWindowFlags(flags);
      handle->setFlags(flags);
    } else {
      // New flags hide the window, and Qt may replace its native window at the next show, which
      // would lose the task-bar state set below; a fresh native window made before then keeps it.
      setWindowFlags(flags);
      if ((handle = windowHandle())) handle->destroy();
    }
  }
  setWindowTitle(QString::fromStdString(window->title()));
  setPalette(window->appearance() == kit::appearanceNameVibrantDark ? vibrantDarkPalette() : QPalette());
  setAttribute(Qt::WA_ShowWithoutActivating, !takesFocus());
  setAttribute(Qt::WA_X11DoNotAcceptFocus, !takesFocus());
  if (!shown) return;
  followTaskBarPresence();
  if (!isVisible()) show();
}

void WindowWidget::followTaskBarPresence() {
  const bool inTaskBar =
      !window->isAuxiliary() && kit::Application::shared().activationPolicy() == kit::ActivationPolicy::Regular;
  // winId() creates the native window, so a window not yet shown has its state before it maps.
  winId();
  if (QWindow* handle = windowHandle()) setSkipTaskbar(*handle, !inTaskBar);
}

void WindowWidget::followVisibility() {
  if (!window) return;
  if (window->isVisible()) {
    followLook();
    followFrame();
    followTaskBarPresence();
    show();
    raise();
    // Ordinary windows (settings, about) and popovers come forward with the keyboard focus, as a
    // window made key does.
    if (takesFocus()) activateWindow();
    scheduleFrame();
  } else {
    hide();
  }
}

void WindowWidget::followKey() {
  if (!window || !window->isVisible() || window->isAuxiliary()) return;
  raise();
  activateWindow();
}

void WindowWidget::scheduleFrame() {
  viewsChanged = true;
  scheduled = QRegion(rect());
  displayLink.requestFrame(this);
}

// Each repaint first brings the controls' widgets in line with the view tree, so they move, show
// and hide in the same frame as kit's own drawing.
bool WindowWidget::event(QEvent* event) {
  if (event->type() == QEvent::UpdateRequest) followControls();
  // A popover loses the activation when the user clicks anywhere else.
  if (event->type() == QEvent::WindowDeactivate && window && window->popover() && window->isVisible())
    window->popover()->userClickedOutside();
  return QWidget::event(event);
}

void WindowWidget::followControls() {
  viewsChanged = false;
  if (!window) return;
  peers.follow(window->contentView().get(), takesFocus());
  if (isOverlay()) overlayShape.followControls(*this, peers.pointerArea());
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  // kit's close runs the content's disappearance; it may drop the kit window, and this widget with it.
  if (window && window->isVisible()) window->close();
}

// kit's window coordinates grow upward from the lower left. A point more on every side takes in
// the edge pixels that antialiasing touches.
QRegion WindowWidget::pixelsOf(const kit::Rect& rect) const {
  if (kit::rectGetWidth(rect) == 0 || kit::rectGetHeight(rect) == 0) return QRegion();
  const QRectF area(kit::rectGetMinX(rect), height() - kit::rectGetMaxY(rect), kit::rectGetWidth(rect),
                    kit::rectGetHeight(rect));
  return QRegion(area.toAlignedRect().adjusted(-1, -1, 1, 1) & this->rect());
}

void WindowWidget::scheduleFrame(const kit::Rect& rect) {
  viewsChanged = true;
  const QRegion pixels = pixelsOf(rect) - painting;
  if (pixels.isEmpty()) return;
  scheduled += pixels;
  displayLink.requestFrame(this);
}

void WindowWidget::paintScheduled(kit::TimeInterval time) {
  const QRegion region = std::exchange(scheduled, QRegion());
  if (region.isEmpty() || !isVisible()) {
    followControls();
  } else if (!viewsChanged && !showsControlIn(region)) {
    // A frame that only steps animations where no control's widget shows skips Qt's widget
    // painting and the controls' bookkeeping, which cost many times the few pixels of a step.
    frameTime = time;
    paintAnimationStep(region);
  } else {
    // A direct repaint sends no update request, so the controls are brought in line here too.
    followControls();
    frameTime = time;
    repaint(region);
  }
  frameTime.reset();
  stepChanges.reset();
}

bool WindowWidget::showsControlIn(const QRegion& region) const {
  for (const QObject* child : children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget && widget->isVisible() && widget->updatesEnabled() && region.intersects(widget->geometry())) return true;
  }
  return false;
}

// Qt's own paint first waits for the X server to have read the last upload wherever it overlaps the
// new paint, a round trip that every step would pay, since a step's pixels overlap the last one's.
// A step is painted without that wait: should the server still be reading, it shows some of the
// newer pixels a moment early, and they are uploaded again at once.
void WindowWidget::paintAnimationStep(const QRegion& region) {
  QBackingStore* store = backingStore();
  if (!store || !windowHandle() || !store->paintDevice()) return;
  {
    QPainter painter(store->paintDevice());
    paintRegion(painter, region);
  }
  if (isOverlay()) overlayShape.followPainting(*this, compositor.isRunning(), region);
  store->flush(region, windowHandle());
}

// Animations are painted when they show something new, not at every display interval: a bar that
// grows by a point a second costs a frame a second. A frame painted for anything else until just
// before the change after that shows the step as well, and spares it a frame of its own.
void WindowWidget::followAnimations(const kit::View& content, kit::TimeInterval time) {
  const auto next = content.nextAnimationChange(time, animationFrame, animationLookAhead);
  if (!next) {
    displayLink.cancelStep(this);
    return;
  }
  const auto after = content.nextAnimationChange(*next, animationFrame, animationLookAhead);
  displayLink.requestStep(this, *next, after ? *after - animationFrame : *next);
}

QRegion WindowWidget::animationChanges(const kit::View& content, kit::TimeInterval time) const {
  QRegion changes;
  for (const kit::Rect& rect : content.animationChangesInWindow(shownAnimations, time)) changes += pixelsOf(rect);
  return changes;
}

// A step paints only where the animations changed what they show: a growing bar its moving end.
void WindowWidget::scheduleAnimationStep(kit::TimeInterval time) {
  if (!window || !window->contentView() || !isVisible()) return;
  stepChanges = std::pair(time, animationChanges(*window->contentView(), time));
  const QRegion changes = stale + stepChanges->second;
  // A step that changes no pixel paints nothing, and the next one is asked for at once.
  if (changes.isEmpty() && scheduled.isEmpty()) followAnimations(*window->contentView(), time);
  scheduled += changes;
}

// Only the region asked for is cleared and painted again; everything drawn is clipped to it.
void WindowWidget::paintEvent(QPaintEvent* event) {
  const QRegion region = event->region();
  {
    QPainter painter(this);
    paintRegion(painter, region);
  }
  // An overlay is cut to what it shows before Qt puts the frame on screen, so that the pixels it
  // newly shows arrive with the frame rather than in a second one for their exposure. The controls'
  // widgets paint after this one, inside the area that the shape takes in whole.
  if (isOverlay() && isVisible()) overlayShape.followPainting(*this, compositor.isRunning(), region);
}

void WindowWidget::paintRegion(QPainter& painter, const QRegion& region) {
  painter.setClipRegion(region);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& part : region) painter.fillRect(part, Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!window) return;
  if (window->isOpaque())
    for (const QRect& part : region) painter.fillRect(part, palette().window());
  const auto content = window->contentView();
  if (!content) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const kit::TimeInterval time = frameTime.value_or(now());
  painting = region;
  ViewPainter(painter, time, region.boundingRect()).paintContent(*content, height());
  painting = QRegion();
  const bool changesKnown = stepChanges && stepChanges->first == time;
  stale = (stale + (changesKnown ? stepChanges->second : animationChanges(*content, time))) - region;
  shownAnimations = content->animatedLayerLooks(time);
  followAnimations(*content, time);
}

kit::Point WindowWidget::kitPoint(const QPointF& position) const {
  return kit::Point{position.x(), height() - position.y()};
}

void WindowWidget::pressAt(const QMouseEvent& event, int clickCount) {
  if (!window || !window->contentView()) return;
  const kit::Point point = kitPoint(event.position());
  kit::View* hit = window->contentView()->hitTest(point);
  if (!hit) return;
  tracking = hit->weak_from_this();
  popoverDragStart.reset();
  if (window->popover() && hit == window->contentView().get()) popoverDragStart = event.globalPosition();
  // While the button is held only common-mode timers fire, as while tracking a control.
  kit::RunLoop::main().setCurrentMode(kit::RunLoopMode::EventTracking);
  hit->mouseDown(kit::Event{kit::EventType::LeftMouseDown, point, clickCount, 0});
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressAt(*event, 1);
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressAt(*event, 2);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
  if (popoverDragStart && window && window->popover() && (event->buttons() & Qt::LeftButton) &&
      (event->globalPosition() - *popoverDragStart).manhattanLength() > popoverDetachDistance) {
    const QPoint press = popoverDragStart->toPoint();
    popoverDragStart.reset();
    dragPopover(press);
    return;
  }
  const auto view = tracking.lock();
  if (!window || !view || !(event->buttons() & Qt::LeftButton)) return;
  view->mouseDragged(kit::Event{kit::EventType::LeftMouseDragged, kitPoint(event->position()), 1, 0});
}

void WindowWidget::dragPopover(QPoint press) {
  kit::Popover* popover = window->popover();
  popover->userDraggedAway();
  if (!popover->isDetached()) return;
  // The press's view gets no mouse up: the window manager takes the pointer until the release.
  tracking.reset();
  kit::RunLoop::main().setCurrentMode(kit::RunLoopMode::Default);
  if (!windowHandle() || !startWindowManagerMove(*windowHandle(), press))
    kit::logMessage("windows", "the window manager does not move windows for programs (_NET_WM_MOVERESIZE)");
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto view = tracking.lock();
  tracking.reset();
  popoverDragStart.reset();
  kit::RunLoop::main().setCurrentMode(kit::RunLoopMode::Default);
  if (window && view) view->mouseUp(kit::Event{kit::EventType::LeftMouseUp, kitPoint(event->position()), 1, 0});
}

// Keys the focused control left alone reach the window: Escape cancels, as on the desktop's dialogs.
void WindowWidget::keyPressEvent(QKeyEvent* event) {
  if (window && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    window->cancelOperation();
    return;
  }
  QWidget::keyPressEvent(event);
}

void WindowWidget::wheelEvent(QWheelEvent* event) {
  if (!window || !window->contentView()) return;
  const kit::Point point = kitPoint(event->position());
  if (kit::View* hit = window->contentView()->hitTest(point))
    hit->scrollWheel(kit::Event{kit::EventType::ScrollWheel, point, 0, event->angleDelta().y() / wheelUnitsPerLine});
}

}  // namespace zentrel::host
