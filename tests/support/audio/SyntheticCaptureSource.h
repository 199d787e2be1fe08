#pragma once

#include <optional>

#include "kit/audio/AudioCaptureSource.h"

namespace testsupport {

// A sound input that delivers only what the test pushes, at once, on the test's thread (standing
// in for the capture thread).
class SyntheticCaptureSource final : public kit::AudioCaptureSource {
 public:
  explicit SyntheticCaptureSource(kit::AudioFormat format = {48000.0, 2});

  kit::AudioFormat format() const override { return captureFormat; }
  std::optional<kit::AudioError> open(Handler handler, EndHandler ended) override;
  void close() override;
  void preferFragmentFrames(std::size_t frames) override { preferredFrames = frames; }

  // Every later open fails with `error`, until openings are accepted again.
  void failOpening(kit::AudioError error) { openError = std::move(error); }
  void acceptOpening() { openError.reset(); }
  bool isOpen() const { return static_cast<bool>(receiver); }
  int openCount() const { return opens; }
  // The fragment length the engine asked for last; 0 before it asked.
  std::size_t preferredFragmentFrames() const { return preferredFrames; }
  // Capture ends by itself, as when the sound server quits: reported, then nothing is delivered.
  void end(const kit::AudioError& reason);
  // Delivers `buffer` if the source is open; answers whether it was delivered.
  bool push(const kit::AudioBuffer& buffer);
  // Delivers `buffer` cut into pieces of `pieceFrames` frames (the last may be shorter), as a
  // sound server hands over its fragments.
  void pushInPieces(const kit::AudioBuffer& buffer, std::size_t pieceFrames);

 private:
  kit::AudioFormat captureFormat;
  std::optional<kit::AudioError> openError;
  Handler receiver;
  EndHandler endReceiver;
  int opens = 0;
  std::size_t preferredFrames = 0;
};

}  // namespace testsupport
