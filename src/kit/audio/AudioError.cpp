/*
 * Renders an AudioError as one log line; an empty message drops the colon.
 */
#include "kit/audio/AudioError.h"

namespace kit {

std::string AudioError::description() const {
  const char* name = code == Code::noInputDevice ? "noInputDevice" : "deviceUnavailable";
  return std::string("AudioError.") + name + (message.empty() ? "" : ": " + message);
}

}  // namespace kit
