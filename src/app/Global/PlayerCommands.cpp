#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "app/Global/Global.h"
#include "app/Global/PlayerHandlers.h"

namespace zentrel {
namespace {

// The shortest decimal that reads back as the same double, never in exponent form and always with
// a digit after the point (90 as "90.0", 83.5 as "83.5"), so the script reads it as a real number.
// Not-a-number and the infinities keep their names ("nan", "inf"): there is no decimal for them.
std::string decimalText(double value) {
  std::array<char, 400> buffer{};  // the longest fixed form of a double has about 330 characters
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  std::string text(buffer.data(), result.ptr);
  if (std::isfinite(value) && text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace

void playPause() { sendToCurrentPlayer(PlayerRequest::PlayPause); }

void playPreviousTrack() { sendToCurrentPlayer(PlayerRequest::PlayPreviousTrack); }

void playNextTrack() { sendToCurrentPlayer(PlayerRequest::PlayNextTrack); }

void toggleShuffle() { sendToCurrentPlayer(PlayerRequest::ToggleShuffle); }

void cycleRepeat() { sendToCurrentPlayer(PlayerRequest::CycleRepeat); }

void setTrackPosition(double seconds) { sendToCurrentPlayer(PlayerRequest::SetTrackPosition, {decimalText(seconds)}); }

void setPlayerVolume(std::int64_t volume) {
  sendToCurrentPlayer(PlayerRequest::SetPlayerVolume, {std::to_string(volume)});
}

}  // namespace zentrel
