#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/Global/Global.h"
#include "app/Visualizers/ZVVisualizerAmplitude.h"
#include "app/Visualizers/ZVVisualizerFourier.h"
#include "app/Visualizers/ZVVisualizerTone.h"
#include "kit/appkit/Screen.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace {

// The desktop of the examples, 1512 × 982, with the Dock on the bottom (argument 0) or on the left
// edge (argument 1); the view has the bar's size there.
kit::Rect placeDock(const benchmark::State& state) {
  const bool bottom = state.range(0) == 0;
  const auto visible = bottom ? kit::makeRect(0, 74, 1512, 883) : kit::makeRect(80, 0, 1432, 957);
  kit::Screen::setScreens({std::make_shared<kit::Screen>(kit::makeRect(0, 0, 1512, 982), visible)});
  zentrel::fourierBarWidth = zentrel::toneBarWidth = 1512 / 64;
  zentrel::fourierBarHeight = zentrel::toneBarHeight = 957 / 64;
  return bottom ? kit::makeRect(0, 0, 1512, 72) : kit::makeRect(0, 0, 78, 957);
}

// One drawing per iteration, into a recording context emptied outside the timing.
void drawRepeatedly(benchmark::State& state, kit::View& view) {
  kit::RecordingGraphicsContext context;
  kit::GraphicsContext::Scope scope(context);
  for (auto _ : state) {
    view.drawRect(view.bounds());
    state.PauseTiming();
    context.clear();
    state.ResumeTiming();
  }
  kit::Screen::setScreens({});
}

// A full-scale level: every block that can show.
void BM_AmplitudeDrawing(benchmark::State& state) {
  zentrel::ZVVisualizerAmplitude view(placeDock(state));
  view._amplitude = 1.0f;
  drawRepeatedly(state, view);
}
BENCHMARK(BM_AmplitudeDrawing)->Arg(0)->Arg(1);

void BM_FourierDrawing(benchmark::State& state) {
  zentrel::ZVVisualizerFourier view(placeDock(state));
  view._barsArray = std::vector<double>(64, 0.4);
  drawRepeatedly(state, view);
}
BENCHMARK(BM_FourierDrawing)->Arg(0)->Arg(1);

void BM_ToneDrawing(benchmark::State& state) {
  zentrel::ZVVisualizerTone view(placeDock(state));
  view._barNumAmpPair = {{"barNum", 32}, {"barAmplitude", 0.2}};
  drawRepeatedly(state, view);
}
BENCHMARK(BM_ToneDrawing)->Arg(0)->Arg(1);

}  // namespace
