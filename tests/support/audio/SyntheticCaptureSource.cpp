#include "support/audio/SyntheticCaptureSource.h"

#include <algorithm>
#include <utility>

namespace testsupport {

SyntheticCaptureSource::SyntheticCaptureSource(kit::AudioFormat format) : captureFormat(format) {}

std::optional<kit::AudioError> SyntheticCaptureSource::open(Handler handler) {
  if (openError) return openError;
  receiver = std::move(handler);
  return std::nullopt;
}

void SyntheticCaptureSource::close() { receiver = nullptr; }

bool SyntheticCaptureSource::push(const kit::AudioBuffer& buffer) {
  if (!receiver) return false;
  receiver(buffer);
  return true;
}

void SyntheticCaptureSource::pushInPieces(const kit::AudioBuffer& buffer, std::size_t pieceFrames) {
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
