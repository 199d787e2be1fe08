#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zentrel::host {

// When windows are painted, at the display rate at most. A requested frame comes as soon as the
// rate allows. An animation step comes in the first frame at or after it is due, whichever window
// that frame is for, so that a slow animation beside a busy one (a progress bar beside a
// visualizer) costs no wake-up of its own; only when no frame comes by the step's deadline does
// it get one. While another window paints at least once every `rideWait`, a step waits that long
// for its frame even past its deadline: a bar that grows faster than the visualizer draws then
// moves in the visualizer's frames, a little more than a pixel at a time, rather than waking the
// loop between them. Times in seconds.
template <typename Window>
class FrameSchedule {
 public:
  struct Frame {
    // Every window the frame paints.
    std::vector<Window> windows;
    // Those of them whose animation step it shows.
    std::vector<Window> steps;
  };

  FrameSchedule(double frameInterval, double rideWait) : frameInterval(frameInterval), rideWait(rideWait) {}

  void requestFrame(Window window) {
    if (std::find(pending.begin(), pending.end(), window) == pending.end()) pending.push_back(window);
  }

  // Replaces the window's step. A deadline before the step is due is taken as the due time.
  void requestStep(Window window, double due, double deadline) {
    cancelStep(window);
    steps.push_back(Step{window, due, std::max(due, deadline)});
  }

  void cancelStep(Window window) {
    std::erase_if(steps, [window](const Step& step) { return step.window == window; });
  }

  // A frame is painted at `now`: one was asked for, or a step reached its deadline, and the last
  // frame is a display interval ago.
  bool frameDueAt(double now) const {
    if (now < nextAllowed()) return false;
    return !pending.empty() ||
           std::any_of(steps.begin(), steps.end(), [&](const Step& step) { return deadlineOf(step) <= now; });
  }

  // When the next frame is due if nothing else asks for one; none when nothing waits.
  std::optional<double> nextFrame() const {
    std::optional<double> wake;
    if (!pending.empty()) wake = nextAllowed();
    for (const Step& step : steps) {
      const double stepWake = std::max(deadlineOf(step), nextAllowed());
      wake = wake ? std::min(*wake, stepWake) : stepWake;
    }
    return wake;
  }

  // The frame painted at `now`: what was asked for, and every step due by then.
  Frame takeFrame(double now) {
    lastFrame = now;
    Frame frame{std::exchange(pending, {}), {}};
    std::erase_if(steps, [&](const Step& step) {
      if (step.due > now) return false;
      frame.steps.push_back(step.window);
      if (std::find(frame.windows.begin(), frame.windows.end(), step.window) == frame.windows.end())
        frame.windows.push_back(step.window);
      return true;
    });
    for (const Window& window : frame.windows) {
      auto painted = std::find_if(lastPainted.begin(), lastPainted.end(),
                                  [&](const auto& entry) { return entry.first == window; });
      if (painted == lastPainted.end())
        lastPainted.emplace_back(window, now);
      else
        painted->second = now;
    }
    return frame;
  }

 private:
  struct Step {
    Window window;
    double due;
    double deadline;
  };

  double nextAllowed() const { return lastFrame ? *lastFrame + frameInterval : 0.0; }

  // The step's own deadline, or later while another window paints often enough to take it along.
  double deadlineOf(const Step& step) const {
    for (const auto& [window, time] : lastPainted)
      if (window != step.window && step.due - time <= rideWait) return std::max(step.deadline, step.due + rideWait);
    return step.deadline;
  }

  double frameInterval;
  double rideWait;
  std::optional<double> lastFrame;
  // When each window was last painted.
  std::vector<std::pair<Window, double>> lastPainted;
  std::vector<Window> pending;
  std::vector<Step> steps;
};

}  // namespace zentrel::host
