/*
 * Keeps the running mapped players in a vector sorted by rank. Each new bus name is inserted at
 * its place and removed when that name goes away. Ranking and lookups both consult the borrowed
 * PlayersTable, and followedPlayer relies on the sort order to pick the first running instance of
 * a bundle.
 */
#include "host/players/model/RunningPlayers.h"

#include <algorithm>
#include <tuple>

namespace zentrel::host {

bool RunningPlayers::precedes(const Entry& left, const Entry& right) const {
  const auto rank = [this](const Entry& entry) {
    const auto& name = entry.application->processIdentity();
    // The table index comes from a pointer difference, which is valid because add only admits
    // names that the table maps. Example: with row 0 listing a1 then a2, a running a1.instance5
    // ranks (0, 0, ...) and a2 ranks (0, 1, ...), so the instance comes first.
    return std::make_tuple(table.playerForBusName(name) - table.players().data(), table.preferenceOfBusName(name),
                           name);
  };
  return rank(left) < rank(right);
}

std::shared_ptr<kit::RunningApplication> RunningPlayers::add(const std::string& busName, const std::string& owner) {
  const auto* player = table.playerForBusName(busName);
  if (!player) return nullptr;
  const bool known = std::any_of(running.begin(), running.end(),
                                 [&](const Entry& entry) { return entry.application->processIdentity() == busName; });
  if (known) return nullptr;
  Entry entry{std::make_shared<kit::RunningApplication>(player->bundleIdentifier, player->localizedName, busName),
              owner};
  // upper_bound keeps the vector sorted. Duplicate names were refused above, and the name is part
  // of the rank, so ranks never tie.
  const auto place = std::upper_bound(running.begin(), running.end(), entry,
                                      [this](const Entry& left, const Entry& right) { return precedes(left, right); });
  return running.insert(place, std::move(entry))->application;
}

std::shared_ptr<kit::RunningApplication> RunningPlayers::remove(const std::string& busName) {
  const auto found = std::find_if(running.begin(), running.end(),
                                  [&](const Entry& entry) { return entry.application->processIdentity() == busName; });
  if (found == running.end()) return nullptr;
  auto application = std::move(found->application);
  running.erase(found);
  return application;
}

std::vector<std::shared_ptr<kit::RunningApplication>> RunningPlayers::applications() const {
  std::vector<std::shared_ptr<kit::RunningApplication>> applications;
  for (const auto& entry : running) applications.push_back(entry.application);
  return applications;
}

const PlayersTable::Player* RunningPlayers::followedPlayer(const std::string& busName) const {
  const auto* player = table.playerForBusName(busName);
  if (!player) return nullptr;
  const auto first = std::find_if(running.begin(), running.end(), [&](const Entry& entry) {
    return entry.application->bundleIdentifier() == player->bundleIdentifier;
  });
  // Only the best-ranked entry of the bundle counts. With a1 and a1.instance7 both running, a1
  // sorts first by name, so a1.instance7 gets none.
  return first != running.end() && first->application->processIdentity() == busName ? player : nullptr;
}

std::vector<std::string> RunningPlayers::busNamesWithOwner(const std::string& owner) const {
  std::vector<std::string> names;
  for (const auto& entry : running)
    if (entry.owner == owner) names.push_back(entry.application->processIdentity());
  return names;
}

}  // namespace zentrel::host
