#pragma once

#include <memory>

#include "host/sound/PulseConnection.h"
#include "kit/audio/AudioCaptureSource.h"

namespace zentrel::host {

// The default PulseAudio source as kit's audio engine captures it: 32-bit float at the source's
// own rate, mono or stereo. The stream names no device, so it follows the default source when
// that changes. Captured fragments, as long as the engine's tap takes, reach the handler on the
// connection's loop thread; so does the end of the stream.
class PulseCaptureSource final : public kit::AudioCaptureSource {
 public:
  PulseCaptureSource() = default;
  ~PulseCaptureSource() override { close(); }

  // The planned format until open succeeds, then the stream's.
  kit::AudioFormat format() const override { return streamFormat; }
  // Fails with noInputDevice when there is no server or no default source, and with
  // deviceUnavailable when the server refuses the stream.
  std::optional<kit::AudioError> open(Handler handler, EndHandler ended) override;
  void close() override;
  void preferFragmentFrames(std::size_t frames) override;

 private:
  static void readFragments(pa_stream* stream, std::size_t bytes, void* userdata);
  static void streamStateChanged(pa_stream* stream, void* userdata);

  std::optional<kit::AudioError> connectStream(const PulseConnection::Source& source);
  void deliver(const float* samples, std::size_t frames);

  kit::AudioFormat streamFormat{48000.0, 1};
  pa_sample_spec sampleSpec{};
  // No fragment is asked shorter than this; 0 but on PipeWire.
  std::size_t shortestFragmentFrames = 0;
  Handler receiver;
  EndHandler endReceiver;
  // Loop thread: the buffer that each fragment is deinterleaved into.
  kit::AudioBuffer fragment;
  pa_stream* stream = nullptr;
  // Set once the stream records, under the loop's lock.
  bool recording = false;
  // Last, so that it is destroyed first: its loop thread calls into the members above.
  std::unique_ptr<PulseConnection> connection;
};

}  // namespace zentrel::host
