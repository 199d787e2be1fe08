#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "kit/foundation/Clock.h"

namespace zentrel {

// The Web API requests whose answers every asker reads the same way, so that asks may share one.
enum class WebAPIRequestKind { connectionCheck, currentlyPlaying, trackSaved };

// Keeps the program's Web API traffic at a pace a service accepts, however fast the players
// signal. Asks for one kind of request share one request and its answer: while one is in flight,
// or sooner than `spacing` after the last one went out, later asks wait, and then a single
// request follows for all of them, built from the shared values of its own moment. After a 429
// answer no request goes to the service before its Retry-After has passed; meanwhile the asks wait
// and the surfaces keep what they show. Asks and sends happen on the main thread; `holdOff` may
// come from any thread.
class WebAPIRequestPacer {
 public:
  using Completion = std::function<void()>;
  // Builds one request from the shared values of this moment and sends it; false when nothing
  // went out. `answered` stands for the askers' completions: the answer handler hands it to the
  // main queue where it would hand one caller's completion. `settled` must be called once the
  // answer has been handled, whatever it was, from any thread.
  using Send = std::function<bool(Completion answered, Completion settled)>;

  static constexpr kit::TimeInterval spacing = 1.0;

  static WebAPIRequestPacer& shared();

  // `completion` runs with the answer of the next request of `kind` that goes out, if that answer
  // calls for it; it is dropped when no request could be built (no access token).
  void ask(WebAPIRequestKind kind, Completion completion, Send send);
  // For requests that are never merged, since each one changes something: `send` runs once the
  // service accepts requests again, at once when it does.
  void whenAllowed(Completion send);
  // The service asked for `seconds` of quiet.
  void holdOff(kit::TimeInterval seconds);
  // Forgets every ask and wait; what is in flight no longer counts.
  void reset();

 private:
  struct Lane {
    std::vector<Completion> waiting;
    Send send;
    bool inFlight = false;
    bool wakeUpQueued = false;
    std::optional<kit::TimeInterval> lastSent;
  };
  static constexpr std::size_t kindCount = 3;

  Lane& laneOf(WebAPIRequestKind kind) { return lanes[static_cast<std::size_t>(kind)]; }
  void wakeUp(WebAPIRequestKind kind, kit::TimeInterval delay);
  void dispatch(WebAPIRequestKind kind);
  void settle(WebAPIRequestKind kind);

  std::array<Lane, kindCount> lanes;
  std::atomic<kit::TimeInterval> quietUntil{0};
  // Blocks queued before a reset find another number and do nothing.
  unsigned generation = 0;
};

}  // namespace zentrel
