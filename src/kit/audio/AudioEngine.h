#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "kit/audio/AudioBuffer.h"
#include "kit/audio/AudioCaptureSource.h"
#include "kit/audio/AudioError.h"
#include "kit/audio/AudioNode.h"

namespace kit {

// Captures the system's default sound input and pulls it through a graph of nodes to the output.
// Only the nodes on the way from the input node to the output node run: a tap on the input node
// sees nothing until the input is connected to the output (for instance through a Fader at gain
// 0, so that nothing is heard). The output is not played: nothing in the program plays sound.
//
// Threads: everything but rendering runs on the main thread; each captured buffer is rendered on
// the capture thread, where the taps see it.
class AudioEngine {
 public:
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

  // Starts pulling the input, or answers why it cannot; starting a running engine does nothing.
  std::optional<AudioError> start();
  void stop();
  bool isRunning() const { return running; }

 private:
  void render(const AudioBuffer& captured);

  std::unique_ptr<AudioCaptureSource> source;
  std::shared_ptr<AudioNode> input;
  bool running = false;

  // Guards the rendered nodes between setOutput (main thread) and render (capture thread).
  std::mutex graphMutex;
  // From the input node to the output node; empty while the input does not reach the output.
  std::vector<std::shared_ptr<AudioNode>> renderOrder;
  // Capture thread only: the buffer that the nodes process in place.
  AudioBuffer scratch;
};

}  // namespace kit
