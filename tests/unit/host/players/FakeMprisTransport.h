#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/players/model/MprisTransport.h"

namespace hosttest {

// Players on a pretend bus: properties per bus name, and every call and write recorded as one
// line ("PlayPause", "Shuffle=true", "SetPosition /t/1 83500000", "Seek -2000000").
class FakeMprisTransport final : public zentrel::host::MprisTransport {
 public:
  std::optional<nlohmann::json> playerProperties(const std::string& busName) override {
    ++reads;
    const auto found = players.find(busName);
    if (found == players.end()) return std::nullopt;
    return found->second;
  }
  bool call(const std::string& busName, const std::string& method) override { return record(busName, method); }
  bool setProperty(const std::string& busName, const std::string& property, const nlohmann::json& value) override {
    return record(busName, property + "=" + value.dump());
  }
  bool setPosition(const std::string& busName, const std::string& trackId, std::int64_t microseconds) override {
    return record(busName, "SetPosition " + trackId + " " + std::to_string(microseconds));
  }
  bool seek(const std::string& busName, std::int64_t offset) override {
    return record(busName, "Seek " + std::to_string(offset));
  }

  // Bus name → the player interface's properties; a missing name does not answer.
  std::map<std::string, nlohmann::json> players;
  std::map<std::string, std::vector<std::string>> calls;
  int reads = 0;

 private:
  bool record(const std::string& busName, std::string line) {
    calls[busName].push_back(std::move(line));
    return players.count(busName) > 0;
  }
};

}  // namespace hosttest
