#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/players/model/MprisTransport.h"

namespace hosttest {

// Players on a pretend bus. Reads wait until the test answers them (answerReads); every call
// and write is recorded as one line ("PlayPause", "Shuffle=true", "SetPosition /t/1 83500000",
// "Seek -2000000").
class FakeMprisTransport final : public zentrel::host::MprisTransport {
 public:
  struct Read {
    std::string busName;
    std::string property;  // empty: all properties
    PropertiesReply reply;
  };

  void readProperties(const std::string& busName, const std::string& property, PropertiesReply reply) override {
    reads.push_back({busName, property, std::move(reply)});
  }
  void call(const std::string& busName, const std::string& method) override { record(busName, method); }
  void setProperty(const std::string& busName, const std::string& property, const nlohmann::json& value) override {
    record(busName, property + "=" + value.dump());
  }
  void setPosition(const std::string& busName, const std::string& trackId, std::int64_t microseconds) override {
    record(busName, "SetPosition " + trackId + " " + std::to_string(microseconds));
  }
  void seek(const std::string& busName, std::int64_t offset) override {
    record(busName, "Seek " + std::to_string(offset));
  }

  // Answers every waiting read from `players` (the properties asked for, or none for a player
  // that is not there), oldest first. Answers the number of reads answered.
  std::size_t answerReads() {
    const auto waiting = std::exchange(reads, {});
    for (const auto& read : waiting) {
      const auto found = players.find(read.busName);
      if (found == players.end()) {
        read.reply(std::nullopt);
        continue;
      }
      if (read.property.empty()) {
        read.reply(found->second);
        continue;
      }
      auto one = nlohmann::json::object();
      if (found->second.contains(read.property)) one[read.property] = found->second[read.property];
      read.reply(one);
    }
    return waiting.size();
  }

  // Bus name → the player interface's properties; a missing name does not answer.
  std::map<std::string, nlohmann::json> players;
  std::vector<Read> reads;
  std::map<std::string, std::vector<std::string>> calls;

 private:
  void record(const std::string& busName, std::string line) { calls[busName].push_back(std::move(line)); }
};

}  // namespace hosttest
