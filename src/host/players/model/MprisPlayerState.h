#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zentrel::host {

// What an MPRIS player reports on org.mpris.MediaPlayer2.Player, without the D-Bus types: the
// transport hands the property map over as JSON (object paths as texts). A value that is missing
// stays missing; a value of the wrong type is dropped with a complaint for the log.
struct MprisPlayerState {
  std::string playbackStatus;  // "Playing", "Paused", "Stopped", or empty when unreported
  std::optional<std::string> loopStatus;  // "None", "Track" or "Playlist"
  std::optional<bool> shuffle;
  std::optional<double> volume;  // 0 to 1, though some players go above
  std::optional<std::int64_t> position;  // microseconds

  std::string title;
  std::string artist;  // the first of xesam:artist
  std::string album;
  std::optional<std::int64_t> length;  // microseconds
  // A D-Bus object path, or empty when the player names no track or names it in a form that
  // SetPosition cannot take (the streaming client has sent its URIs as plain texts).
  std::string trackId;
  std::string artUrl;

  // `complaints` receives one line for each property that breaks the protocol.
  static MprisPlayerState parse(const nlohmann::json& properties, std::vector<std::string>& complaints);
};

// True when `text` is a D-Bus object path: "/" or "/"-separated non-empty elements of
// [A-Za-z0-9_].
bool isObjectPath(const std::string& text);

}  // namespace zentrel::host
