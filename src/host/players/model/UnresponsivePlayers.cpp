/*
 * Records, per bus name, when its rest ends; expired entries are dropped lazily, the next time
 * that name is asked about.
 */
#include "host/players/model/UnresponsivePlayers.h"

#include <algorithm>

namespace zentrel::host {

void UnresponsivePlayers::noteSlowAnswer(const std::string& busName, kit::TimeInterval calledAt) {
  auto& until = restingUntil[busName];
  // max keeps the later end: a rest running to 13 from a call at 10 is not shortened by a late
  // answer to a call made at 9.
  until = std::max(until, calledAt + restTime);
}

bool UnresponsivePlayers::isResting(const std::string& busName, kit::TimeInterval now) {
  return restEnd(busName, now) > now;
}

kit::TimeInterval UnresponsivePlayers::restEnd(const std::string& busName, kit::TimeInterval now) {
  const auto found = restingUntil.find(busName);
  if (found == restingUntil.end()) return now;
  if (now < found->second) return found->second;
  restingUntil.erase(found);
  return now;
}

}  // namespace zentrel::host
