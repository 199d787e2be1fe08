#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zentrel::host {

// What an MPRIS player reports on org.mpris.MediaPlayer2.Player, without the D-Bus types: the
// transport hands the property map over as JSON (object paths as texts). A value that is missing
// stays missing; a value of the wrong type is dropped with a complaint for the log. Numbers beyond
// the range of microseconds are held at its ends.
struct MprisPlayerState {
  std::string playbackStatus;  // "Playing", "Paused", "Stopped", or empty when unreported
  std::optional<std::string> loopStatus;  // "None", "Track" or "Playlist"
  std::optional<bool> shuffle;
  std::optional<double> volume;  // 0 to 1, though some players go above
  std::optional<double> rate;  // 1 is normal speed
  std::optional<std::int64_t> position;  // microseconds

  std::string title;
  std::string artist;  // the first of xesam:artist
  std::string album;
  std::optional<std::int64_t> length;  // microseconds
  // A D-Bus object path, or empty when the player names no track or names it in a form that
  // SetPosition cannot take (the streaming client has sent its URIs as plain texts).
  std::string trackId;
  std::string artUrl;

  // The properties in `properties` (all of them or only those that changed) replace what this
  // state holds for them; a property that `properties` leaves out keeps its value. `complaints`
  // receives one line for each property that breaks the protocol.
  void apply(const nlohmann::json& properties, std::vector<std::string>& complaints);
  static MprisPlayerState parse(const nlohmann::json& properties, std::vector<std::string>& complaints);

  // The only properties and metadata keys read: the transport skips all others unread, however
  // large their values.
  static bool readsProperty(std::string_view property);
  static bool readsMetadataKey(std::string_view key);

  bool operator==(const MprisPlayerState&) const = default;
};

// True when `text` is a D-Bus object path: "/" or "/"-separated non-empty elements of
// [A-Za-z0-9_].
bool isObjectPath(const std::string& text);

}  // namespace zentrel::host
