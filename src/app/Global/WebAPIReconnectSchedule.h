#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Clock.h"

namespace kit {
class Timer;
}

namespace zentrel {

// Brings the streaming account back once a Web API request found no service (a network blip, a
// wake from sleep, another Wi-Fi): the connection check is asked again, through the request pacer,
// `firstWait` seconds later, then after twice the wait each time, up to `longestWait`. The checks
// end when one gets an answer the service means (any HTTP status but "too many requests", after
// which the pacer holds the next one back for its Retry-After), and when no access token is held
// any more. The check's own answer handling restores the connection, as at launch, and the surfaces
// are told as when an account is connected. One log line when the service is lost and one when it
// answers again.
//
// Told from the answer handlers on the URL session's queue; its state and its timer belong to the
// main thread.
class WebAPIReconnectSchedule {
 public:
  static constexpr kit::TimeInterval firstWait = 2;
  static constexpr kit::TimeInterval longestWait = 300;

  static WebAPIReconnectSchedule& shared();

  // A Web API request ended without an HTTP answer; `reason` is for the log.
  void serviceUnreachable(std::string reason);
  // A connection check got an HTTP answer with `status`.
  void connectionCheckAnswered(int status);
  // Stops, without a word, and forgets the attempts.
  void reset();

  // The wait before check number `attempt`, counted from 0.
  static kit::TimeInterval waitBefore(int attempt);

 private:
  enum class State { idle, waiting, checking };

  void lost(const std::string& reason);
  void answered(int status);
  void waitThenCheck();
  void check();

  State state = State::idle;
  int attempt = 0;
  kit::TimeInterval lostAt = 0;
  std::shared_ptr<kit::Timer> timer;
};

}  // namespace zentrel
