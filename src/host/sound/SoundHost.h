#pragma once

namespace zentrel::host {

// Installs PulseAudio as kit's sound input and audio-device layer. Create it once in main(),
// before kit's application main; destroying it takes the installations back.
class SoundHost {
 public:
  SoundHost();
  SoundHost(const SoundHost&) = delete;
  SoundHost& operator=(const SoundHost&) = delete;
  ~SoundHost();
};

}  // namespace zentrel::host
