#pragma once

#include <optional>

#include "host/players/model/MprisPlayerState.h"
#include "kit/foundation/Clock.h"

namespace zentrel::host {

// One player's properties as last heard from it. MPRIS announces every change but the position's
// steady advance, so the position is read once and then moved on at the playback rate while the
// player plays; a seek or a fresh read sets it again.
class CachedPlayer {
 public:
  const MprisPlayerState& state() const { return current; }

  // Microseconds at `now`: the last position heard, advanced by the rate times the time since,
  // while the player plays; never below 0 and never past a known length. None when the player
  // has not reported one.
  std::optional<std::int64_t> positionAt(kit::TimeInterval now) const;

  // Applies the properties in `changed`, heard at `now`. Answers true when anything but the
  // position changed.
  bool apply(const nlohmann::json& changed, kit::TimeInterval now, std::vector<std::string>& complaints);
  void seeked(std::int64_t position, kit::TimeInterval now);

 private:
  // Takes the advance up to `now` into the stored position, before the rate or the state changes.
  void settlePosition(kit::TimeInterval now);

  MprisPlayerState current;
  kit::TimeInterval positionHeardAt = 0;
};

}  // namespace zentrel::host
