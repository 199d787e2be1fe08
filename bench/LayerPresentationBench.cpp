/*
 * Times the per-frame work of reading an animated layer tree: a root layer with two gradient
 * sublayers, one cycling its colours with a keyframe animation and one sweeping its position back
 * and forth. The tree is built once, outside the timing. Each iteration moves a frame time forward
 * from the main run loop's clock, asks the root whether anything animates then, and asks each
 * sublayer, in drawing order, for its presentation layer at that time.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/GradientLayer.h"
#include "kit/quartz/KeyframeAnimation.h"
#include "kit/quartz/Layer.h"

namespace {

// The Dock area at its busiest: a cycling gradient tint and a sweeping band, each frame read as the
// host reads it while something animates.
struct DockAreaTree {
  DockAreaTree() {
    root->addSublayer(tint);
    root->addSublayer(band);
    tint->setColors({kit::Color::systemRedColor(), kit::Color::clearColor()});
    kit::KeyframeAnimation cycle("colors");
    // The first and last values match, so each 2-second cycle wraps round without a jump in
    // colour.
    cycle.setValues({std::vector<kit::Color>{kit::Color::systemRedColor(), kit::Color::clearColor()},
                     std::vector<kit::Color>{kit::Color::systemBlueColor(), kit::Color::clearColor()},
                     std::vector<kit::Color>{kit::Color::systemGreenColor(), kit::Color::clearColor()},
                     std::vector<kit::Color>{kit::Color::systemRedColor(), kit::Color::clearColor()}});
    cycle.setDuration(2.0);
    cycle.setRepeatCount(kit::Animation::repeatForever);
    tint->addAnimation(cycle, "colors");
    kit::BasicAnimation sweep("position");
    sweep.setFromValue(kit::Point{0, 33});
    sweep.setToValue(kit::Point{1512, 33});
    sweep.setDuration(0.75);
    // With autoreverse, one repeat runs there and back, 1.5 seconds in all.
    sweep.setAutoreverses(true);
    sweep.setRepeatCount(kit::Animation::repeatForever);
    band->addAnimation(sweep, "linearMovement");
  }

  std::shared_ptr<kit::Layer> root = std::make_shared<kit::Layer>();
  std::shared_ptr<kit::GradientLayer> tint = std::make_shared<kit::GradientLayer>();
  std::shared_ptr<kit::GradientLayer> band = std::make_shared<kit::GradientLayer>();
};

void BM_DockAreaFrame(benchmark::State& state) {
  DockAreaTree tree;
  double time = kit::RunLoop::main().clock().now();
  for (auto _ : state) {
    // The time is stepped rather than read, so each iteration lands on its own frame, 1/60 s after
    // the last.
    time += 1.0 / 60.0;
    benchmark::DoNotOptimize(tree.root->isAnimating(time));
    for (const auto& layer : tree.root->sublayersInDrawingOrder())
      benchmark::DoNotOptimize(layer->presentationLayer(time));
  }
}
BENCHMARK(BM_DockAreaFrame);

}  // namespace
