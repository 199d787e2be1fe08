#include "kit/audio/PitchTap.h"

#include <utility>

#include "kit/audio/PitchTracker.h"

namespace kit {
namespace {

std::shared_ptr<std::vector<PitchTracker>> firstTracker(std::size_t bufferSize) {
  auto trackers = std::make_shared<std::vector<PitchTracker>>();
  trackers->emplace_back(bufferSize);
  return trackers;
}

// One tracker per channel; the count follows the buffers' format.
void trackChannels(std::vector<PitchTracker>& trackers, std::size_t bufferSize, const AudioBuffer& buffer,
                   std::vector<float>& pitch, std::vector<float>& amplitude) {
  const std::size_t channels = buffer.format().channelCount;
  while (trackers.size() > channels) trackers.pop_back();
  while (trackers.size() < channels) trackers.emplace_back(bufferSize);
  for (std::size_t c = 0; c < channels; ++c) {
    const PitchEstimate estimate = trackers[c].track(buffer.channel(c), buffer.format().sampleRate);
    pitch.push_back(estimate.pitch);
    amplitude.push_back(estimate.amplitude);
  }
}

}  // namespace

PitchTap::PitchTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, Handler handler)
    : AnalysisTap(std::move(input), bufferSize, DispatchQueue::main(),
                  // The first tracker is made here, so that a block size it cannot take fails
                  // now rather than on the capture thread.
                  [handler = std::make_shared<Handler>(std::move(handler)),
                   trackers = firstTracker(bufferSize),
                   bufferSize](const AudioBuffer& buffer) {
                    std::vector<float> pitch, amplitude;
                    trackChannels(*trackers, bufferSize, buffer, pitch, amplitude);
                    return [handler, pitch = std::move(pitch), amplitude = std::move(amplitude)] {
                      (*handler)(pitch, amplitude);
                    };
                  }) {}

}  // namespace kit
