#include "kit/audio/PitchTap.h"

#include <utility>

#include "kit/audio/PitchTracker.h"

namespace kit {

PitchTap::PitchTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, Handler handler)
    : AnalysisTap(std::move(input), bufferSize, DispatchQueue::main(),
                  // The tracker is made here, so that a block size it cannot take fails now rather
                  // than on the capture thread.
                  [handler = std::make_shared<Handler>(std::move(handler)),
                   tracker = std::make_shared<PitchTracker>(bufferSize)](const AudioBuffer& buffer) {
                    const PitchEstimate estimate = tracker->track(buffer.channel(0), buffer.format().sampleRate);
                    return [handler, estimate] { (*handler)({estimate.pitch}, {estimate.amplitude}); };
                  }) {}

}  // namespace kit
