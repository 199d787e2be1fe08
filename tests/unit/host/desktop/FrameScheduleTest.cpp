#include "host/desktop/model/FrameSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zentrel::host::FrameSchedule;

constexpr double interval = 1.0 / 60;
constexpr double rideWait = 0.1;
constexpr int visualizer = 1;
constexpr int progressBar = 2;

// A progress step rides the visualizer's frame once it is due, and is not painted before.
TEST(FrameSchedule, StepRidesTheNextFrameOfAnotherWindow) {
  FrameSchedule<int> schedule(interval, rideWait);
  schedule.requestStep(progressBar, 1.00, 1.04);
  EXPECT_EQ(schedule.nextFrame(), 1.04);

  schedule.requestFrame(visualizer);
  ASSERT_TRUE(schedule.frameDueAt(0.99));
  auto early = schedule.takeFrame(0.99);
  EXPECT_EQ(early.windows, std::vector{visualizer});
  EXPECT_TRUE(early.steps.empty());

  schedule.requestFrame(visualizer);
  EXPECT_FALSE(schedule.frameDueAt(1.0));  // within a display interval of the last frame
  ASSERT_TRUE(schedule.frameDueAt(1.01));
  auto frame = schedule.takeFrame(1.01);
  EXPECT_EQ(frame.windows, (std::vector{visualizer, progressBar}));
  EXPECT_EQ(frame.steps, std::vector{progressBar});
  EXPECT_FALSE(schedule.nextFrame());
}

// Without another frame the step gets one of its own at its deadline, not before. While another
// window paints at least every `rideWait`, a step waits that long for its frame even past its own
// deadline; otherwise, or when its deadline is later anyway, it keeps it.
TEST(FrameSchedule, StepWithoutAnotherFrameWakesAtItsDeadline) {
  const struct {
    const char* name;
    int paintedWindow;
    double paintedAt;
    double due;
    double deadline;
    double expectedWake;
  } cases[] = {
      {"at the deadline", progressBar, 0.0, 1.0, 1.04, 1.04},
      {"a deadline before the due time is the due time", progressBar, 0.0, 1.0, 0.9, 1.0},
      {"not within a display interval of the last frame", progressBar, 0.995, 1.0, 1.0, 0.995 + interval},
      {"another window painted within the wait", visualizer, 0.95, 1.0, 1.04, 1.1},
      {"another window painted just the wait before", visualizer, 0.9, 1.0, 1.04, 1.1},
      {"another window painted longer ago", visualizer, 0.85, 1.0, 1.04, 1.04},
      {"only its own window painted within the wait", progressBar, 0.95, 1.0, 1.04, 1.04},
      {"its own deadline is later than the wait", visualizer, 0.95, 1.0, 1.4, 1.4},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    FrameSchedule<int> schedule(interval, rideWait);
    schedule.requestFrame(row.paintedWindow);
    schedule.takeFrame(row.paintedAt);
    schedule.requestStep(progressBar, row.due, row.deadline);
    ASSERT_TRUE(schedule.nextFrame());
    EXPECT_DOUBLE_EQ(*schedule.nextFrame(), row.expectedWake);
    EXPECT_FALSE(schedule.frameDueAt(row.expectedWake - 0.001));
    ASSERT_TRUE(schedule.frameDueAt(row.expectedWake));
    EXPECT_EQ(schedule.takeFrame(row.expectedWake).steps, std::vector{progressBar});
  }
}

// The visualizer's next frame takes the waiting step along.
TEST(FrameSchedule, AWaitingStepRidesTheNextFrameOfTheWindowThatPaintsOften) {
  FrameSchedule<int> schedule(interval, rideWait);
  schedule.requestFrame(visualizer);
  schedule.takeFrame(0.95);
  schedule.requestStep(progressBar, 1.0, 1.04);
  schedule.requestFrame(visualizer);
  ASSERT_TRUE(schedule.frameDueAt(1.035));
  EXPECT_EQ(schedule.takeFrame(1.035).steps, std::vector{progressBar});
}

TEST(FrameSchedule, ANewStepReplacesTheLastAndACancelledOneIsNotPainted) {
  FrameSchedule<int> schedule(interval, rideWait);
  schedule.requestStep(progressBar, 1.0, 1.5);
  schedule.requestStep(progressBar, 2.0, 2.5);
  EXPECT_EQ(schedule.nextFrame(), 2.5);
  schedule.requestFrame(visualizer);
  EXPECT_TRUE(schedule.takeFrame(1.2).steps.empty());
  schedule.cancelStep(progressBar);
  EXPECT_FALSE(schedule.nextFrame());
  EXPECT_FALSE(schedule.frameDueAt(3.0));
}

}  // namespace
