#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zentrel::host {

// Calls to one MPRIS player, named by its bus name, on org.mpris.MediaPlayer2.Player. Each call
// blocks the calling thread for at most the transport's timeout; failures answer none or false
// and are logged by the transport. Main thread only.
class MprisTransport {
 public:
  virtual ~MprisTransport() = default;

  // All properties of the player interface, D-Bus values as JSON; none when the player did not
  // answer in time.
  virtual std::optional<nlohmann::json> playerProperties(const std::string& busName) = 0;
  // A method without arguments: "PlayPause", "Next", "Previous" (player interface) or "Raise"
  // (root interface).
  virtual bool call(const std::string& busName, const std::string& method) = 0;
  // Writes a property of the player interface: a boolean, a text or a number (sent as a double).
  virtual bool setProperty(const std::string& busName, const std::string& property, const nlohmann::json& value) = 0;
  virtual bool setPosition(const std::string& busName, const std::string& trackId, std::int64_t microseconds) = 0;
  virtual bool seek(const std::string& busName, std::int64_t offsetMicroseconds) = 0;
};

}  // namespace zentrel::host
