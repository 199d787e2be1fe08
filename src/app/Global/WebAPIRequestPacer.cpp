/*
 * Paces requests with one lane per request kind. ask queues completions, dispatch sends one
 * request for all of them once spacing and any hold allow, and settle frees the lane for asks that
 * came meanwhile. holdOff raises a shared quiet-until time that gates every lane and whenAllowed,
 * and reset bumps the generation so queued blocks do nothing.
 */
#include "app/Global/WebAPIRequestPacer.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/Date.h"
#include "kit/foundation/DispatchQueue.h"

namespace zentrel {
namespace {

kit::TimeInterval now() { return kit::Date::now().timeIntervalSince1970(); }

}  // namespace

WebAPIRequestPacer& WebAPIRequestPacer::shared() {
  static WebAPIRequestPacer pacer;
  return pacer;
}

void WebAPIRequestPacer::ask(WebAPIRequestKind kind, Completion completion, Send send) {
  Lane& lane = laneOf(kind);
  lane.waiting.push_back(std::move(completion));
  lane.send = std::move(send);
  // Not at once: the other surfaces that react to the same signal ask in this same turn.
  wakeUp(kind, 0);
}

void WebAPIRequestPacer::whenAllowed(Completion send) {
  const kit::TimeInterval wait = quietUntil.load() - now();
  if (wait <= 0) {
    send();
    return;
  }
  // On waking, the block does not send directly but calls whenAllowed again, because the hold may
  // have been lengthened meanwhile and the wait must be measured anew.
  kit::DispatchQueue::main().asyncAfter(wait, [this, asked = generation, send = std::move(send)]() mutable {
    if (asked == generation) whenAllowed(std::move(send));
  });
}

void WebAPIRequestPacer::holdOff(kit::TimeInterval seconds) {
  const kit::TimeInterval until = now() + seconds;
  kit::TimeInterval held = quietUntil.load();
  // This only ever raises quietUntil: with a hold to 100, a later hold to 90 leaves 100. The loop
  // retries when another thread changed the value first.
  while (held < until && !quietUntil.compare_exchange_weak(held, until)) {
  }
}

void WebAPIRequestPacer::reset() {
  ++generation;
  lanes = {};
  quietUntil = 0;
}

void WebAPIRequestPacer::wakeUp(WebAPIRequestKind kind, kit::TimeInterval delay) {
  Lane& lane = laneOf(kind);
  if (lane.wakeUpQueued) return;
  lane.wakeUpQueued = true;
  kit::DispatchQueue::main().asyncAfter(delay, [this, kind, asked = generation] {
    if (asked == generation) dispatch(kind);
  });
}

void WebAPIRequestPacer::dispatch(WebAPIRequestKind kind) {
  Lane& lane = laneOf(kind);
  lane.wakeUpQueued = false;
  if (lane.inFlight || lane.waiting.empty()) return;
  const kit::TimeInterval moment = now();
  // For example, with the last send at 10.0, no hold and the time now 10.4, earliest is 11.0, so
  // the lane wakes again in 0.6 s.
  const kit::TimeInterval earliest = std::max(lane.lastSent ? *lane.lastSent + spacing : moment, quietUntil.load());
  if (moment < earliest) {
    wakeUp(kind, earliest - moment);
    return;
  }
  // The waiting list is moved out here, so asks that arrive during this request queue up for the
  // next one.
  auto answered = [waiting = std::exchange(lane.waiting, {})] {
    for (const auto& completion : waiting)
      if (completion) completion();
  };
  auto settled = [this, kind, asked = generation] {
    kit::DispatchQueue::main().async([this, kind, asked] {
      if (asked == generation) settle(kind);
    });
  };
  // When send builds nothing, answered is dropped along with the completions it took, and lastSent
  // keeps its old value.
  lane.inFlight = lane.send(std::move(answered), std::move(settled));
  if (lane.inFlight) lane.lastSent = moment;
}

void WebAPIRequestPacer::settle(WebAPIRequestKind kind) {
  Lane& lane = laneOf(kind);
  lane.inFlight = false;
  if (!lane.waiting.empty()) wakeUp(kind, 0);
}

}  // namespace zentrel
