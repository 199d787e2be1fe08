#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "kit/audio/AudioBuffer.h"
#include "kit/audio/AudioError.h"
#include "kit/audio/AudioFormat.h"

namespace kit {

// The system's default sound input, as the audio engine captures it. The host implements it over
// the sound server; tests push synthetic buffers.
class AudioCaptureSource {
 public:
  // Called on the capture thread with each captured buffer, of any length. The buffer is lent
  // for the call: the handler may change it in place.
  using Handler = std::function<void(AudioBuffer& buffer)>;
  // Called once, on any thread, when capture that had begun ends by itself (the sound server
  // quit, the input vanished). Nothing more is captured until the source is closed and opened
  // again.
  using EndHandler = std::function<void(const AudioError& reason)>;
  // Answers null when the system has no sound input.
  using Factory = std::function<std::unique_ptr<AudioCaptureSource>()>;

  // The host installs its factory once in main(); tests install theirs in a fixture.
  static void setFactory(Factory factory);
  // A source from the installed factory; null without a factory or without a sound input.
  static std::unique_ptr<AudioCaptureSource> makeDefault();

  AudioCaptureSource() = default;
  AudioCaptureSource(const AudioCaptureSource&) = delete;
  AudioCaptureSource& operator=(const AudioCaptureSource&) = delete;
  virtual ~AudioCaptureSource() = default;

  // Main thread.
  virtual AudioFormat format() const = 0;
  // Starts capturing into `handler`, or answers why it cannot.
  virtual std::optional<AudioError> open(Handler handler, EndHandler ended) = 0;
  // Stops capturing; once it returns, neither handler is called again.
  virtual void close() = 0;
  // Capture thread, from the handler: the consumer takes `frames` frames at a time, so the
  // source may hand them over in fragments of that length and wake no more often than that.
  virtual void preferFragmentFrames(std::size_t) {}
};

}  // namespace kit
