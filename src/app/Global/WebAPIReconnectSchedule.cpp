#include "app/Global/WebAPIReconnectSchedule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Global/Global.h"
#include "kit/foundation/Date.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Timer.h"

namespace zentrel {
namespace {

constexpr std::string_view logCategory = "webapi";
constexpr int tooManyRequests = 429;

kit::TimeInterval now() { return kit::Date::now().timeIntervalSince1970(); }

std::string wholeSeconds(kit::TimeInterval seconds) { return std::to_string(std::llround(seconds)) + " s"; }

}  // namespace

WebAPIReconnectSchedule& WebAPIReconnectSchedule::shared() {
  static WebAPIReconnectSchedule schedule;
  return schedule;
}

kit::TimeInterval WebAPIReconnectSchedule::waitBefore(int attempt) {
  return std::min(std::ldexp(firstWait, attempt), longestWait);
}

void WebAPIReconnectSchedule::serviceUnreachable(std::string reason) {
  kit::DispatchQueue::main().async([this, reason = std::move(reason)] { lost(reason); });
}

void WebAPIReconnectSchedule::connectionCheckAnswered(int status) {
  kit::DispatchQueue::main().async([this, status] { answered(status); });
}

void WebAPIReconnectSchedule::reset() {
  if (timer) timer->invalidate();
  timer.reset();
  state = State::idle;
  attempt = 0;
}

void WebAPIReconnectSchedule::lost(const std::string& reason) {
  switch (state) {
    case State::idle:
      attempt = 0;
      lostAt = now();
      kit::logMessage(logCategory, "the streaming service cannot be reached (" + reason +
                                       "): the connection is checked again in " + wholeSeconds(waitBefore(0)) +
                                       ", then less and less often");
      waitThenCheck();
      return;
    case State::checking:
      ++attempt;
      waitThenCheck();
      return;
    case State::waiting:
      // Another request that went out before the loss; the wait under way stands.
      return;
  }
}

void WebAPIReconnectSchedule::answered(int status) {
  if (state == State::idle) return;
  if (status == tooManyRequests) {
    // The service is there but asks for quiet: the pacer holds the next check for as long as it asked.
    if (state == State::checking) {
      ++attempt;
      waitThenCheck();
    }
    return;
  }
  kit::logMessage(logCategory, "the streaming service answers again, " + wholeSeconds(now() - lostAt) +
                                   " after it was lost (status " + std::to_string(status) + ")");
  reset();
  // The surfaces learn of a connection only from this notification; a connection that came back
  // would otherwise show no heart until the player next changed.
  if (webAPIConnected) kit::NotificationCenter::defaultCenter().postNotificationName(spotifyConnectionStatusChangeNotification);
}

void WebAPIReconnectSchedule::waitThenCheck() {
  state = State::waiting;
  if (timer) timer->invalidate();
  timer = kit::Timer::scheduledTimerWithTimeInterval(waitBefore(attempt), false, [this](kit::Timer&) { check(); });
}

void WebAPIReconnectSchedule::check() {
  // Dropped, not invalidated: the timer is running this block.
  timer.reset();
  // The account is no longer connected: there is nothing to check with.
  if (!accessToken.load()) {
    reset();
    return;
  }
  state = State::checking;
  checkWebAPIConnection({});
}

}  // namespace zentrel
