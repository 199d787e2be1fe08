/*
 * Stores all channels in one vector, channel after channel, so channel c is the frameLength
 * samples beginning at c times frameLength.
 */
#include "kit/audio/AudioBuffer.h"

#include <stdexcept>

namespace kit {

AudioBuffer::AudioBuffer(AudioFormat format, std::size_t frameLength)
    : bufferFormat(format), frames(frameLength), samples(format.channelCount * frameLength, 0.0f) {}

std::span<float> AudioBuffer::channel(std::size_t index) {
  // An index past the last channel throws; for stereo with 512 frames, channel 1 spans samples 512
  // to 1023.
  if (index >= bufferFormat.channelCount) throw std::out_of_range("AudioBuffer::channel");
  return std::span<float>(samples).subspan(index * frames, frames);
}

std::span<const float> AudioBuffer::channel(std::size_t index) const {
  if (index >= bufferFormat.channelCount) throw std::out_of_range("AudioBuffer::channel");
  return std::span<const float>(samples).subspan(index * frames, frames);
}

}  // namespace kit
