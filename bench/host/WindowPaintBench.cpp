#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <memory>

#include "host/CompositorWatch.h"
#include "host/DisplayLink.h"
#include "host/HostWindowBackend.h"
#include "host/WindowWidget.h"
#include "kit/appkit/View.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/RunLoop.h"
#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/GraphicsContext.h"
#include "kit/quartz/Layer.h"

namespace {

using zentrel::host::WindowWidget;

constexpr double barWidth = 1512;
constexpr double barHeight = 72;
constexpr int spectrumBars = 64;
constexpr int controlCount = 8;

// 64 bars rising from the bottom edge, as the spectrum visualizer draws them.
class SpectrumView final : public kit::View {
 public:
  using kit::View::View;
  void drawRect(kit::Rect) override {
    auto* context = kit::GraphicsContext::current();
    const double slot = bounds().size.width / spectrumBars;
    context->setFillColor(kit::Color{0.25, 0.75, 0.9, 1});
    for (int bar = 0; bar < spectrumBars; ++bar)
      context->fillRect(kit::makeRect(bar * slot + 2, 0, slot - 4, 4 + (bar * 37) % 60));
  }
};

// A small drawn view standing for a button or a line of the track view.
class ControlView final : public kit::View {
 public:
  using kit::View::View;
  void drawRect(kit::Rect) override {
    auto* context = kit::GraphicsContext::current();
    context->setFillColor(kit::Color{1, 1, 1, 0.8});
    context->fillRect(kit::makeRect(2, 2, bounds().size.width - 4, bounds().size.height - 4));
  }
};

// A clear window of the bottom Dock bar's size, painted through the host's own widget: a tinted
// layer-backed content view, the spectrum over its whole width and a row of controls, as the
// Dock bar shows them. The display link's own pacing is left out: each paint is asked for and
// painted at once, with the work the frame queues behind it (cutting an overlay to its shape).
class DockBarWindow {
 public:
  DockBarWindow() {
    kit::Window::setBackendFactory([this](kit::Window& shown) {
      return std::make_unique<zentrel::host::HostWindowBackend>(shown, displayLink, compositor);
    });
    window = std::make_unique<kit::Window>(kit::makeRect(0, 0, barWidth, barHeight));
    window->setBorderless(true);
    window->setAuxiliary(true);
    window->setOpaque(false);
    window->setLevel(kit::statusWindowLevel);
    content = std::make_shared<kit::View>(kit::makeRect(0, 0, barWidth, barHeight));
    content->setWantsLayer(true);
    content->layer()->setBackgroundColor(kit::Color{0, 0, 0, 0.1});
    content->addSubview(std::make_shared<SpectrumView>(kit::makeRect(0, 0, barWidth, barHeight)));
    for (int control = 0; control < controlCount; ++control)
      content->addSubview(std::make_shared<ControlView>(kit::makeRect(1000 + control * 60, 20, 40, 32)));
    window->setContentView(content);
    window->orderFrontRegardless();
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<WindowWidget*>(shown); found && found->isVisible()) widget = found;
    kit::Window::setBackendFactory(nullptr);
    // A window paints once it is exposed, which the platform tells through its event queue.
    while (!widget->windowHandle() || !widget->windowHandle()->isExposed()) QCoreApplication::processEvents();
    settle();
  }

  // The host deletes a window's widget later; the next run must not find it.
  ~DockBarWindow() {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Paints `rect` of the window (kit's coordinates) the way a frame of the display link does.
  void paint(const kit::Rect& rect) {
    widget->scheduleFrame(rect);
    widget->paintScheduled(kit::RunLoop::main().clock().now());
    settle();
  }

  std::shared_ptr<kit::View> content;

 private:
  void settle() { QCoreApplication::processEvents(); }

  zentrel::host::DisplayLink displayLink;
  zentrel::host::CompositorWatch compositor;
  std::unique_ptr<kit::Window> window;
  WindowWidget* widget = nullptr;
};

kit::Rect shareOfWindow(int percent) { return kit::makeRect(0, 0, barWidth * percent / 100.0, barHeight); }

// The cost of one paint against the share of the window it covers: what stays when the share
// shrinks is the fixed cost of a paint.
void BM_DockBarPaint(benchmark::State& state) {
  DockBarWindow bar;
  const kit::Rect rect = shareOfWindow(static_cast<int>(state.range(0)));
  for (auto _ : state) bar.paint(rect);
  state.counters["pixels"] = rect.size.width * rect.size.height;
}
BENCHMARK(BM_DockBarPaint)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same while a slow animation runs, as the progress bar's does for a ten-minute track: a bar
// that grows by 2 points over a second, so that each paint also looks ahead for the animation's
// next visible change, half a second away.
void BM_DockBarPaintWhileAnimating(benchmark::State& state) {
  DockBarWindow bar;
  auto growing = std::make_shared<kit::Layer>();
  growing->setAnchorPoint({0, 0});
  growing->setFrame(kit::makeRect(0, 30, 600, 9));
  growing->setBackgroundColor(kit::Color{1, 1, 1, 0.5});
  bar.content->layer()->addSublayer(growing);
  kit::BasicAnimation growth("bounds.size.width");
  growth.setFromValue(600.0);
  growth.setToValue(602.0);
  growth.setDuration(1.0);
  growth.setRepeatCount(kit::Animation::repeatForever);
  growing->addAnimation(growth, "bounds.size.width");
  const kit::Rect rect = shareOfWindow(static_cast<int>(state.range(0)));
  for (auto _ : state) bar.paint(rect);
  state.counters["pixels"] = rect.size.width * rect.size.height;
}
BENCHMARK(BM_DockBarPaintWhileAnimating)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
