/*
 * Wraps a PowerSpectrum in an AnalysisTap: each buffer yields its first channel's spectrum, and a
 * returned closure hands those values to the shared handler.
 */
#include "kit/audio/FFTTap.h"

#include <utility>

#include "kit/audio/PowerSpectrum.h"

namespace kit {

FFTTap::FFTTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, DispatchQueue& callbackQueue,
               Handler handler)
    : AnalysisTap(std::move(input), bufferSize, callbackQueue,
                  [handler = std::make_shared<Handler>(std::move(handler)),
                   spectrum = std::make_shared<PowerSpectrum>(bufferSize)](const AudioBuffer& buffer) {
                    // No channels gives frameCount / 2 zeros, the usual length: 512 for 1024
                    // frames.
                    std::vector<float> values = buffer.format().channelCount > 0
                                                    ? spectrum->compute(buffer.channel(0))
                                                    : std::vector<float>(spectrum->frameCount() / 2, 0.0f);
                    return [handler, values = std::move(values)] { (*handler)(values); };
                  }) {}

}  // namespace kit
