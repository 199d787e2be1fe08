/*
 * Holds one player's properties and works out its position from a base value and the time that
 * value was heard. apply settles the running advance under the old status and rate before they
 * change, and it stamps a new base time whenever a position arrives. seeked sets the base
 * directly.
 */
#include "host/players/model/CachedPlayer.h"

#include <algorithm>

#include "host/players/model/SaturatedInteger.h"

namespace zentrel::host {

std::optional<std::int64_t> CachedPlayer::positionAt(kit::TimeInterval now) const {
  if (!current.position) return std::nullopt;
  auto position = *current.position;
  if (current.playbackStatus == "Playing") {
    const double elapsed = std::max(now - positionHeardAt, 0.0);
    // Example: 10,000,000 µs heard at t=5 s, rate 1.5, now t=7 s gives 10,000,000 + 1.5 × 2 × 1e6
    // = 13,000,000 µs, which is then clamped by the length.
    position = saturatedInt64(static_cast<double>(position) + current.rate.value_or(1.0) * elapsed * 1e6);
  }
  if (current.length && *current.length > 0) position = std::min(position, *current.length);
  return std::max<std::int64_t>(position, 0);
}

void CachedPlayer::settlePosition(kit::TimeInterval now) {
  current.position = positionAt(now);
  positionHeardAt = now;
}

bool CachedPlayer::apply(const nlohmann::json& changed, kit::TimeInterval now, std::vector<std::string>& complaints) {
  if (changed.is_object() && (changed.contains("PlaybackStatus") || changed.contains("Rate"))) settlePosition(now);
  auto next = current;
  next.apply(changed, complaints);
  if (changed.is_object() && changed.contains("Position")) positionHeardAt = now;
  // The old position is copied in before comparing, so a change that touches only the position
  // answers false.
  auto withoutPosition = next;
  withoutPosition.position = current.position;
  const bool changedMore = !(withoutPosition == current);
  current = std::move(next);
  return changedMore;
}

void CachedPlayer::seeked(std::int64_t position, kit::TimeInterval now) {
  current.position = position;
  positionHeardAt = now;
}

}  // namespace zentrel::host
