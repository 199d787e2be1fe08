#include "kit/audio/FrameAccumulator.h"

#include <algorithm>
#include <stdexcept>

namespace kit {

FrameAccumulator::FrameAccumulator(std::size_t frameLength) : length(frameLength) {
  if (frameLength == 0) throw std::invalid_argument("FrameAccumulator: the length must be positive");
}

void FrameAccumulator::append(const AudioBuffer& input, const std::function<void(const AudioBuffer&)>& full) {
  // The sound server hands over fragments of the tap's length: one that starts a buffer is the
  // whole buffer, with nothing to copy.
  if (filled == 0 && input.frameLength() == length) {
    full(input);
    return;
  }
  if (pending.frameLength() != length || !(pending.format() == input.format())) {
    pending = AudioBuffer(input.format(), length);
    filled = 0;
  }
  const std::size_t channels = input.format().channelCount;
  for (std::size_t taken = 0; taken < input.frameLength();) {
    const std::size_t count = std::min(length - filled, input.frameLength() - taken);
    for (std::size_t c = 0; c < channels; ++c) {
      const auto from = input.channel(c).subspan(taken, count);
      std::copy(from.begin(), from.end(), pending.channel(c).begin() + std::ptrdiff_t(filled));
    }
    taken += count;
    filled += count;
    if (filled == length) {
      full(pending);
      filled = 0;
    }
  }
}

}  // namespace kit
