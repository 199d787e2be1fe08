/*
 * Feeds buffers from the test to whatever handler open installed; after close or end, push reports
 * false.
 */
#include "support/audio/SyntheticCaptureSource.h"

#include <algorithm>
#include <utility>

namespace testsupport {

SyntheticCaptureSource::SyntheticCaptureSource(kit::AudioFormat format) : captureFormat(format) {}

std::optional<kit::AudioError> SyntheticCaptureSource::open(Handler handler, EndHandler ended) {
  // The count is taken before the error check, so failed opens count too; a failed open leaves any
  // earlier handlers in place.
  ++opens;
  if (openError) return openError;
  receiver = std::move(handler);
  endReceiver = std::move(ended);
  return std::nullopt;
}

void SyntheticCaptureSource::close() {
  receiver = nullptr;
  endReceiver = nullptr;
}

void SyntheticCaptureSource::end(const kit::AudioError& reason) {
  // Both handlers are cleared before the end handler runs, so a second end finds nothing to call.
  const auto ended = std::exchange(endReceiver, nullptr);
  receiver = nullptr;
  if (ended) ended(reason);
}

bool SyntheticCaptureSource::push(const kit::AudioBuffer& buffer) {
  if (!receiver) return false;
  kit::AudioBuffer lent = buffer;
  receiver(lent);
  return true;
}

void SyntheticCaptureSource::pushInPieces(const kit::AudioBuffer& buffer, std::size_t pieceFrames) {
  // Example: 10 frames in pieces of 4 are pushed as 4, 4 and 2 frames; the result of each push is
  // ignored.
  for (std::size_t start = 0; start < buffer.frameLength(); start += pieceFrames) {
    const std::size_t count = std::min(pieceFrames, buffer.frameLength() - start);
    kit::AudioBuffer piece(buffer.format(), count);
    for (std::size_t c = 0; c < buffer.format().channelCount; ++c) {
      const auto from = buffer.channel(c).subspan(start, count);
      std::copy(from.begin(), from.end(), piece.channel(c).begin());
    }
    push(piece);
  }
}

}  // namespace testsupport
