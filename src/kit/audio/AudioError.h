#pragma once

#include <string>

namespace kit {

// Why the audio engine could not start.
struct AudioError {
  enum class Code {
    // The system offers no sound input to capture.
    noInputDevice,
    // The sound server refused or lost the capture stream.
    deviceUnavailable,
  };

  Code code = Code::deviceUnavailable;
  std::string message;

  // One line for the log: the code's name and the message.
  std::string description() const;
};

}  // namespace kit
