#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zentrel::host {

// Calls to one MPRIS player, named by its bus name, on org.mpris.MediaPlayer2.Player. No call
// blocks: each is sent and returns at once. Failures are logged by the transport. Main thread only.
class MprisTransport {
 public:
  // Runs on the main thread once the answer is in: the properties read as a map (D-Bus values as
  // JSON, only those that MprisPlayerState reads), or none when the call failed.
  using PropertiesReply = std::function<void(std::optional<nlohmann::json> properties)>;

  virtual ~MprisTransport() = default;

  // Reads one property of the player interface, or all of them when `property` is empty.
  virtual void readProperties(const std::string& busName, const std::string& property, PropertiesReply reply) = 0;
  // A method without arguments: "PlayPause", "Next", "Previous" (player interface) or "Raise"
  // (root interface).
  virtual void call(const std::string& busName, const std::string& method) = 0;
  // Writes a property of the player interface: a boolean, a text or a number (sent as a double).
  virtual void setProperty(const std::string& busName, const std::string& property, const nlohmann::json& value) = 0;
  virtual void setPosition(const std::string& busName, const std::string& trackId, std::int64_t microseconds) = 0;
  virtual void seek(const std::string& busName, std::int64_t offsetMicroseconds) = 0;
};

}  // namespace zentrel::host
