/*
 * Builds the order in two passes: first the defaults that are among the player's entries, in the
 * desktop's order, then all entries, with addOnce dropping repeats. Example: entries [a,b,c] and
 * defaults [x,c] give [c,a,b].
 */
#include "host/players/model/LaunchOrder.h"

#include <algorithm>

namespace zentrel::host {

std::vector<std::string> launchOrder(const PlayersTable::Player& player, const std::vector<std::string>& defaultHandlers) {
  const auto& entries = player.desktopFiles;
  std::vector<std::string> order;
  const auto addOnce = [&order](const std::string& entry) {
    if (std::find(order.begin(), order.end(), entry) == order.end()) order.push_back(entry);
  };
  for (const auto& handler : defaultHandlers)
    if (std::find(entries.begin(), entries.end(), handler) != entries.end()) addOnce(handler);
  for (const auto& entry : entries) addOnce(entry);
  return order;
}

}  // namespace zentrel::host
