#pragma once

#include <chrono>
#include <map>
#include <string>

namespace zentrel::host {

// Players that let a call time out, left alone for a while. A player that hangs would otherwise
// cost every handler its full timeout: a track refresh sends about ten, and the progress timer
// one a second, each blocking the main thread.
class UnresponsivePlayers {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds restTime{3};

  // `busName` did not answer in time at `now`.
  void noteTimeout(const std::string& busName, Clock::time_point now) { restingUntil[busName] = now + restTime; }
  // True while `busName` rests: calls to it answer none at once.
  bool isResting(const std::string& busName, Clock::time_point now);

 private:
  std::map<std::string, Clock::time_point> restingUntil;
};

}  // namespace zentrel::host
