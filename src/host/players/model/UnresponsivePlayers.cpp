#include "host/players/model/UnresponsivePlayers.h"

namespace zentrel::host {

bool UnresponsivePlayers::isResting(const std::string& busName, Clock::time_point now) {
  const auto found = restingUntil.find(busName);
  if (found == restingUntil.end()) return false;
  if (now < found->second) return true;
  restingUntil.erase(found);
  return false;
}

}  // namespace zentrel::host
