/*
 * Specialises AnalysisTap: on the capture thread each buffer is reduced to one level, and only
 * that float is carried to the callback queue inside the delivery.
 */
#include "kit/audio/AmplitudeTap.h"

#include <utility>

#include "kit/audio/RootMeanSquare.h"

namespace kit {
namespace {

float averageLevel(const AudioBuffer& buffer) {
  const std::size_t channels = buffer.format().channelCount;
  // A buffer without channels, such as a default-constructed AudioBuffer, reads as level 0 instead
  // of dividing by zero.
  if (channels == 0) return 0.0f;
  float sum = 0.0f;
  for (std::size_t c = 0; c < channels; ++c) sum += rootMeanSquare(buffer.channel(c));
  return sum / float(channels);
}

}  // namespace

AmplitudeTap::AmplitudeTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, DispatchQueue& callbackQueue,
                           Handler handler)
    : AnalysisTap(std::move(input), bufferSize, callbackQueue,
                  [handler = std::make_shared<Handler>(std::move(handler))](const AudioBuffer& buffer) {
                    return [handler, level = averageLevel(buffer)] { (*handler)(level); };
                  }) {}

}  // namespace kit
