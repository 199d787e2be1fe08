#pragma once

#include <cstddef>
#include <functional>

#include "kit/audio/AudioBuffer.h"

namespace kit {

// Cuts a stream of buffers of any length into consecutive, non-overlapping buffers of one
// length, as a tap asks for. Not thread-safe: it belongs to the capture thread.
class FrameAccumulator {
 public:
  explicit FrameAccumulator(std::size_t frameLength);

  std::size_t frameLength() const { return length; }
  // Appends `input`; calls `full` with each buffer that it completes, in order. A change of
  // format drops the frames held so far.
  void append(const AudioBuffer& input, const std::function<void(const AudioBuffer&)>& full);

 private:
  std::size_t length;
  AudioBuffer pending;
  std::size_t filled = 0;
};

}  // namespace kit
