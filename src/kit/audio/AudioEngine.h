#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "kit/audio/AudioBuffer.h"
#include "kit/audio/AudioCaptureSource.h"
#include "kit/audio/AudioError.h"
#include "kit/audio/AudioNode.h"
#include "kit/foundation/Clock.h"

namespace kit {

// Captures the system's default sound input and pulls it through a graph of nodes to the output.
// Only the nodes on the way from the input node to the output node run: a tap on the input node
// sees nothing until the input is connected to the output (for instance through a Fader at gain
// 0, so that nothing is heard). The output is not played: nothing in the program plays sound.
//
// From start to stop the engine keeps its input: a start that failed (no sound server yet) and
// capture that ended (the server quit or restarted) are tried again on the main queue after
// `firstRetryDelay`, the pause doubling up to `longestRetryDelay` while the input stays away.
//
// Capture runs only while a tap watches a node that the engine pulls: a running engine whose taps
// are all removed lets its input go on the main queue's next turn (a tap replaced within one turn
// keeps it), so that an idle program neither wakes for nor costs the sound server anything, and
// opens it again when a tap is installed. `start` opens the input at once all the same, so that
// its answer tells whether the input can be captured.
//
// Threads: everything but rendering runs on the main thread; each captured buffer is rendered on
// the capture thread, where the taps see it.
class AudioEngine {
 public:
  static constexpr TimeInterval firstRetryDelay = 0.5;
  static constexpr TimeInterval longestRetryDelay = 8.0;

  // The engine of the system's default sound input (AudioCaptureSource::makeDefault()).
  AudioEngine();
  // The engine of `source`; a null source means there is no sound input.
  explicit AudioEngine(std::unique_ptr<AudioCaptureSource> source);
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;
  ~AudioEngine();

  // The node of the sound input; null when the system offers none.
  const std::shared_ptr<AudioNode>& inputNode() const { return input; }
  // The node whose output the engine pulls.
  void setOutput(std::shared_ptr<AudioNode> node);

  // Starts pulling the input, or answers why it cannot now; starting a running engine does
  // nothing. Without a sound input at all nothing is tried again.
  std::optional<AudioError> start();
  void stop();
  // Whether the engine is started and has its input: capturing, or ready to capture as soon as a
  // tap watches.
  bool isRunning() const { return running; }
  // Whether the input is being captured now.
  bool isCapturing() const { return capturing; }

 private:
  std::optional<AudioError> open();
  void close();
  // Whether a tap watches one of the rendered nodes. Main thread.
  bool isListened();
  void tapsChanged();
  void closeUnlessListened();
  void captureEnded(std::uint64_t open, const AudioError& reason);
  void scheduleRetry();
  void retry(std::uint64_t round);
  void render(AudioBuffer& captured);

  std::unique_ptr<AudioCaptureSource> source;
  std::shared_ptr<AudioNode> input;
  bool running = false;
  bool capturing = false;

  // Main thread. `wanted` from start to stop; each open and each close gets a new number, and a
  // report or a retry of an earlier number is stale. `retryPending` while a retry is scheduled.
  bool wanted = false;
  bool retryPending = false;
  TimeInterval retryDelay = firstRetryDelay;
  std::uint64_t opens = 0;
  std::uint64_t retryRound = 0;
  // Blocks queued on the main queue hold it weakly, so they do nothing once the engine is gone.
  std::shared_ptr<AudioEngine*> alive;

  // Guards the rendered nodes between setOutput (main thread) and render (capture thread).
  std::mutex graphMutex;
  // From the input node to the output node; empty while the input does not reach the output.
  std::vector<std::shared_ptr<AudioNode>> renderOrder;
  // Capture thread (set on the main thread before each open): the fragment length last asked of
  // the source, 0 for none yet.
  std::size_t preferredFrames = 0;
};

}  // namespace kit
