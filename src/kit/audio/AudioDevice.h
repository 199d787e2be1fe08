#pragma once

#include <string>

namespace kit {

// A sound device as the audio-device layer lists it.
struct AudioDevice {
  // The sound server's identity of the device; stable while the device is present.
  std::string id;
  // What the user sees, for instance "Built-in Microphone".
  std::string name;

  friend bool operator==(const AudioDevice&, const AudioDevice&) = default;
};

}  // namespace kit
