/*
 * Turns script answers into text, finite numbers, clamped integers and a truth value, giving an
 * empty result for any answer of another form.
 */
#include "app/Global/PlayerAnswers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zentrel {

std::string textAnswer(const kit::ScriptValue& answer) {
  const auto* text = answer.asText();
  return text ? *text : std::string();
}

std::optional<double> numberAnswer(const kit::ScriptValue& answer) {
  double value = 0;
  if (const auto* number = answer.asNumber()) {
    value = *number;
  } else if (const auto* text = answer.asText()) {
    const char* end = text->data() + text->size();
    // `from_chars` must consume the whole text, so "83.5 " or "83.5s" give none; it also rejects a
    // leading "+".
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Infinities and NaN from either form count as no answer.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> int32Answer(const kit::ScriptValue& answer) {
  const auto value = numberAnswer(answer);
  if (!value) return std::nullopt;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // Clamping first keeps the cast defined; for example, 3e10 becomes 2147483647 and -7.9 becomes
  // -7.
  return static_cast<std::int64_t>(std::trunc(std::clamp(*value, lowest, highest)));
}

bool isNumberOne(const kit::ScriptValue& answer) {
  if (const auto* number = answer.asNumber()) return *number == 1.0;
  if (const auto* boolean = answer.asBoolean()) return *boolean;
  return false;
}

}  // namespace zentrel
