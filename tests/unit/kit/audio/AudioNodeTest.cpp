/*
 * Tests how a node's single tap cuts rendered buffers of any length into buffers of exactly the
 * tap's size. Leftover frames are held between renders, and a second tap is refused with a logged
 * fault. Held frames are dropped when the tap size or the channel count changes. The ramp signal
 * numbers every frame, so a delivered buffer's first and last samples show which stream frames it
 * holds.
 */
#include "kit/audio/AudioNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/audio/Signals.h"

namespace {

// The left channel counts up from start and the right holds the negation, so both position and
// channel are readable from any sample.
kit::AudioBuffer ramp(std::size_t frames, float start) {
  std::vector<float> left(frames), right(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    left[i] = start + float(i);
    right[i] = -(start + float(i));
  }
  return testsupport::bufferOf(44100.0, {left, right});
}

// Whatever lengths arrive, the tap sees buffers of exactly its size, consecutive and without
// overlap; frames short of a whole buffer wait for the next arrival.
TEST(AudioNodeTap, CutsTheStreamIntoBuffersOfTheTapsSize) {
  const struct {
    const char* name;
    std::size_t bufferSize;
    std::size_t pieceFrames;
    std::size_t pieces;
  } cases[] = {
      {"pieces as long as the tap's buffer", 1024, 1024, 3},
      {"a sound server's odd fragments", 1024, 441, 10},
      {"pieces longer than the tap's buffer", 1024, 2500, 3},
      {"spectrum-sized buffers from small pieces", 4096, 480, 20},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    kit::AudioNode node;
    std::vector<kit::AudioBuffer> seen;
    ASSERT_TRUE(node.installTap(row.bufferSize, [&](const kit::AudioBuffer& buffer) { seen.push_back(buffer); }));
    for (std::size_t p = 0; p < row.pieces; ++p) {
      // Each piece starts where the last one ended, so the stream counts 0, 1, 2 and so on without
      // a gap.
      auto piece = ramp(row.pieceFrames, float(p * row.pieceFrames));
      node.render(piece);
    }
    // Only whole buffers are delivered. For example, 441 × 10 = 4410 frames give 4 buffers of 1024
    // with 314 frames still waiting, and 480 × 20 = 9600 give 2 buffers of 4096.
    ASSERT_EQ(seen.size(), row.pieceFrames * row.pieces / row.bufferSize);
    for (std::size_t b = 0; b < seen.size(); ++b) {
      ASSERT_EQ(seen[b].frameLength(), row.bufferSize);
      // Buffer b must begin at stream frame b × size: with size 1024, b = 2 runs from 2048 to
      // 3071.
      const float first = float(b * row.bufferSize);
      EXPECT_EQ(seen[b].channel(0).front(), first);
      EXPECT_EQ(seen[b].channel(0).back(), first + float(row.bufferSize - 1));
      EXPECT_EQ(seen[b].channel(1).back(), -(first + float(row.bufferSize - 1)));
    }
  }
}

TEST(AudioNodeTap, OneTapPerNodeKeepsTheFirst) {
  kit::AudioNode node;
  int first = 0, second = 0;
  ASSERT_TRUE(node.installTap(256, [&](const kit::AudioBuffer&) { ++first; }));
  ::testing::internal::CaptureStderr();
  // A second install answers false and leaves the first tap in place.
  EXPECT_FALSE(node.installTap(256, [&](const kit::AudioBuffer&) { ++second; }));
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("fault"), std::string::npos) << logged;
  EXPECT_NE(logged.find("already installed"), std::string::npos) << logged;

  auto buffer = ramp(256, 0.0f);
  node.render(buffer);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST(AudioNodeTap, RemovedTapSeesNothingAndLeavesRoomForAnother) {
  kit::AudioNode node;
  int first = 0, second = 0;
  node.installTap(256, [&](const kit::AudioBuffer&) { ++first; });
  auto half = ramp(128, 0.0f);
  node.render(half);
  node.removeTap();
  // After removal no callback runs, and the first tap never filled its 256 frames.
  node.render(half);
  EXPECT_EQ(first, 0);

  // The second tap reaches one delivery after only 128 new frames, so frames held from before its
  // install count towards it.
  ASSERT_TRUE(node.installTap(256, [&](const kit::AudioBuffer&) { ++second; }));
  node.render(half);
  EXPECT_EQ(second, 1) << "the new tap of the same size goes on from the first tap's half buffer";
}

TEST(AudioNodeTap, ATapOfAnotherSizeStartsFromAnEmptyBuffer) {
  kit::AudioNode node;
  std::vector<kit::AudioBuffer> seen;
  node.installTap(256, [](const kit::AudioBuffer&) {});
  auto first = ramp(128, 0.0f);
  node.render(first);
  node.removeTap();

  // The new size of 128 discards the 128 frames held for the 256-frame tap, so the single buffer
  // starts at 1000.
  ASSERT_TRUE(node.installTap(128, [&](const kit::AudioBuffer& buffer) { seen.push_back(buffer); }));
  auto second = ramp(128, 1000.0f);
  node.render(second);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].channel(0).front(), 1000.0f) << "nothing of the other tap's frames";
}

TEST(AudioNodeTap, AChangeOfFormatStartsTheBufferAgain) {
  kit::AudioNode node;
  std::vector<kit::AudioBuffer> seen;
  node.installTap(256, [&](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  auto stereo = ramp(200, 0.0f);
  node.render(stereo);
  auto mono = testsupport::bufferOf(44100.0, {std::vector<float>(256, 0.5f)});
  // The mono piece cannot join the 200 held stereo frames; they are dropped, and the 256 mono
  // frames alone fill one buffer.
  node.render(mono);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].format().channelCount, 1u);
  EXPECT_EQ(seen[0].channel(0).front(), 0.5f);
}

}  // namespace
