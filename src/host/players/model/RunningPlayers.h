#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/players/model/PlayersTable.h"
#include "kit/services/RunningApplication.h"

namespace zentrel::host {

// The mapped players whose bus names are owned now, in the order the handlers pick them: table
// order, then each player's preference among its bus names, then name. Each is a
// RunningApplication whose process identity is its bus name.
class RunningPlayers {
 public:
  // `table` outlives this object.
  explicit RunningPlayers(const PlayersTable& table) : table(table) {}

  // The player that `busName` now runs, owned by the connection `owner`; none when the table
  // maps no player to the name or it runs already.
  std::shared_ptr<kit::RunningApplication> add(const std::string& busName, const std::string& owner);
  // The player that ran under `busName`; none when none did.
  std::shared_ptr<kit::RunningApplication> remove(const std::string& busName);

  std::vector<std::shared_ptr<kit::RunningApplication>> applications() const;
  // The table's player when `busName` is the one the handlers follow for its bundle identifier
  // (the first running); none for any other name.
  const PlayersTable::Player* followedPlayer(const std::string& busName) const;
  // The running players' bus names that the connection `owner` holds (a player's signals come
  // from its connection, whichever of its names it is known by).
  std::vector<std::string> busNamesWithOwner(const std::string& owner) const;

 private:
  struct Entry {
    std::shared_ptr<kit::RunningApplication> application;
    std::string owner;
  };

  bool precedes(const Entry& left, const Entry& right) const;

  const PlayersTable& table;
  std::vector<Entry> running;
};

}  // namespace zentrel::host
