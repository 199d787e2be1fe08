#pragma once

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
  // Called on the capture thread with each captured buffer, of any length.
  using Handler = std::function<void(const AudioBuffer& buffer)>;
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

  virtual AudioFormat format() const = 0;
  // Starts capturing into `handler`, or answers why it cannot.
  virtual std::optional<AudioError> open(Handler handler) = 0;
  // Stops capturing; once it returns, the handler is not called again.
  virtual void close() = 0;
};

}  // namespace kit
