/*
 * Scales every sample of every channel in place by the fixed gain, before any tap sees it.
 */
#include "kit/audio/Fader.h"

#include <utility>

namespace kit {

Fader::Fader(std::shared_ptr<AudioNode> input, float gain) : AudioNode(std::move(input)), level(gain) {}

void Fader::process(AudioBuffer& buffer) {
  for (std::size_t c = 0; c < buffer.format().channelCount; ++c)
    for (float& sample : buffer.channel(c)) sample *= level;
}

}  // namespace kit
