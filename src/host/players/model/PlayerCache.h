#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/players/model/CachedPlayer.h"
#include "host/players/model/MprisTransport.h"
#include "host/players/model/UnresponsivePlayers.h"

namespace zentrel::host {

// The running players' properties, kept current as mature MPRIS clients keep them: all of them
// read once when a player appears, then each change applied as its PropertiesChanged or Seeked
// signal brings it, and what a signal only invalidates read again. Questions about a player are
// answered from here without a call. Reads never wait: the answer is applied when it comes.
// At most one read of each property is under way per player, and a player that answers late
// rests (UnresponsivePlayers) before it is asked again, so neither a flood of signals nor a slow
// player piles up calls. Main thread only.
class PlayerCache {
 public:
  // Told of each player whose properties changed (other than its position's steady advance),
  // at most once per turn of the main run loop however many signals came in that turn.
  using ChangeHandler = std::function<void(const std::string& busName)>;

  // `transport` outlives the cache.
  PlayerCache(MprisTransport& transport, ChangeHandler changed);

  void playerAppeared(const std::string& busName);
  void playerQuit(const std::string& busName);
  void propertiesChanged(const std::string& busName, const nlohmann::json& changed,
                         const std::vector<std::string>& invalidated);
  void seeked(const std::string& busName, std::int64_t position);

  // The player as last heard; none until its first reading of all properties is in.
  const CachedPlayer* player(const std::string& busName) const;

 private:
  // The property name under which a reading of all of them goes.
  static constexpr const char* allProperties = "";

  struct Entry {
    CachedPlayer cache;
    bool read = false;
    // Properties being read, and those to read (again) once that reading or a rest is over.
    std::set<std::string> reading;
    std::set<std::string> wanted;
    bool retryQueued = false;
  };

  void read(const std::string& busName, const std::string& property);
  void received(const std::string& busName, const std::string& property, kit::TimeInterval calledAt,
                const std::optional<nlohmann::json>& properties);
  void retryAfterRest(const std::string& busName, Entry& entry, kit::TimeInterval now);
  void readWanted(const std::string& busName);
  void apply(const std::string& busName, Entry& entry, const nlohmann::json& changed);
  void noteChange(const std::string& busName);
  void postChanges();
  static kit::TimeInterval now();

  MprisTransport& transport;
  ChangeHandler changed;
  UnresponsivePlayers unresponsive;
  std::map<std::string, Entry> players;
  std::set<std::string> changedPlayers;
  bool postQueued = false;
  // Answers and queued blocks that arrive after the cache is gone find this expired.
  std::shared_ptr<PlayerCache*> self;
};

}  // namespace zentrel::host
