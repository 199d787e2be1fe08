/*
 * Builds the positional text by dividing the whole seconds by each allowed unit's length, largest
 * first, and carrying the remainder down to the next unit.
 */
#include "kit/foundation/DateComponentsFormatter.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kit {

std::optional<std::string> DateComponentsFormatter::stringFromTimeInterval(TimeInterval interval) const {
  if (!std::isfinite(interval) || interval < 0) return std::nullopt;
  // Largest unit first, each with its length in seconds.
  std::vector<std::int64_t> unitSeconds;
  if (units.hour) unitSeconds.push_back(3600);
  if (units.minute) unitSeconds.push_back(60);
  if (units.second) unitSeconds.push_back(1);
  if (unitSeconds.empty()) return std::nullopt;

  // The fraction is dropped here: 75.9 s counts as 75.
  std::int64_t remaining = static_cast<std::int64_t>(std::floor(interval));
  std::string text;
  for (std::size_t index = 0; index < unitSeconds.size(); ++index) {
    const std::int64_t amount = remaining / unitSeconds[index];
    remaining %= unitSeconds[index];
    const bool last = index + 1 == unitSeconds.size();
    if (text.empty()) {
      // Leading zero units are skipped, but the last unit always prints, so 0 s in minutes and
      // seconds reads "0".
      if (amount == 0 && !last) continue;
      text = std::to_string(amount);
      continue;
    }
    // Only units after the first are padded: 3605 s in hours, minutes and seconds gives "1", then
    // ":00", then ":05".
    text += amount < 10 ? ":0" : ":";
    text += std::to_string(amount);
  }
  return text;
}

}  // namespace kit
