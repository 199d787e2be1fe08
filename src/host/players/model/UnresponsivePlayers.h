#pragma once

#include <map>
#include <string>

#include "kit/foundation/Clock.h"

namespace zentrel::host {

// Players that answered a call late or not at all, left alone for a while. A late answer counts
// like none, and the rest is measured from the call: a player that always answers just under a
// time-out would otherwise never rest, and one that rests is asked again only once it is over.
class UnresponsivePlayers {
 public:
  // An answer later than this after its call marks the player as slow.
  static constexpr kit::TimeInterval slowAnswer = 0.25;
  static constexpr kit::TimeInterval restTime = 3;

  // `busName` answered a call made at `calledAt` late, or not at all.
  void noteSlowAnswer(const std::string& busName, kit::TimeInterval calledAt);
  // True while `busName` rests at `now`: nothing is asked of it.
  bool isResting(const std::string& busName, kit::TimeInterval now);
  // When the rest of `busName` ends; `now` when it does not rest.
  kit::TimeInterval restEnd(const std::string& busName, kit::TimeInterval now);

 private:
  std::map<std::string, kit::TimeInterval> restingUntil;
};

}  // namespace zentrel::host
