#include "app/Global/RetryAfter.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace zentrel {
namespace {

// A server may ask for any wait; beyond a day the number says "not now" and nothing finer.
constexpr kit::TimeInterval longestWait = 24 * 60 * 60;

std::optional<kit::TimeInterval> delaySeconds(const std::string& value) {
  if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error == std::errc::result_out_of_range) return longestWait;
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return std::min<kit::TimeInterval>(static_cast<kit::TimeInterval>(seconds), longestWait);
}

// The preferred form of an HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT".
std::optional<kit::TimeInterval> httpDate(const std::string& value) {
  std::tm parts{};
  std::istringstream text(value);
  text.imbue(std::locale::classic());
  text >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S GMT");
  if (text.fail()) return std::nullopt;
  text >> std::ws;
  if (!text.eof()) return std::nullopt;
  return static_cast<kit::TimeInterval>(timegm(&parts));
}

}  // namespace

std::optional<kit::TimeInterval> retryAfterSeconds(const std::string& value, kit::TimeInterval now) {
  if (const auto seconds = delaySeconds(value)) return seconds;
  if (const auto date = httpDate(value)) return std::clamp(*date - now, 0.0, longestWait);
  return std::nullopt;
}

}  // namespace zentrel
