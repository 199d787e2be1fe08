#include "host/players/model/MprisPlayerState.h"

#include <cmath>

namespace zentrel::host {
namespace {

// MPRIS says "no track" with this path.
constexpr const char* noTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

void complain(std::vector<std::string>& complaints, const std::string& key, const nlohmann::json& value,
              const char* expected) {
  complaints.push_back("exports " + key + " as " + value.type_name() + " (" + value.dump() + ") but it should be " +
                       expected);
}

template <typename Reader>
void readValue(const nlohmann::json& map, const std::string& key, std::vector<std::string>& complaints,
               const char* expected, Reader read) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return;
  if (!read(*found)) complain(complaints, key, *found, expected);
}

void readText(const nlohmann::json& map, const std::string& key, std::vector<std::string>& complaints,
              std::string& into) {
  readValue(map, key, complaints, "a string", [&](const nlohmann::json& value) {
    if (!value.is_string()) return false;
    into = value.get<std::string>();
    return true;
  });
}

// Players disagree on the integer type of lengths and positions (x, t, even d).
void readMicroseconds(const nlohmann::json& map, const std::string& key, std::vector<std::string>& complaints,
                      std::optional<std::int64_t>& into) {
  readValue(map, key, complaints, "an integer of microseconds", [&](const nlohmann::json& value) {
    if (value.is_number_integer()) {
      into = value.get<std::int64_t>();
      return true;
    }
    if (value.is_number_float() && std::isfinite(value.get<double>())) {
      into = static_cast<std::int64_t>(value.get<double>());
      return true;
    }
    return false;
  });
}

void readMetadata(const nlohmann::json& metadata, MprisPlayerState& state, std::vector<std::string>& complaints) {
  readText(metadata, "xesam:title", complaints, state.title);
  readText(metadata, "xesam:album", complaints, state.album);
  readText(metadata, "mpris:artUrl", complaints, state.artUrl);
  readMicroseconds(metadata, "mpris:length", complaints, state.length);
  readValue(metadata, "xesam:artist", complaints, "a list of strings", [&](const nlohmann::json& value) {
    // A lone string is a common slip; take it rather than drop the artist.
    if (value.is_string()) {
      state.artist = value.get<std::string>();
      return false;
    }
    if (!value.is_array()) return false;
    if (!value.empty() && value.front().is_string()) state.artist = value.front().get<std::string>();
    return true;
  });
  readValue(metadata, "mpris:trackid", complaints, "an object path", [&](const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const auto text = value.get<std::string>();
    if (!isObjectPath(text)) return false;
    if (text != noTrack) state.trackId = text;
    return true;
  });
}

}  // namespace

bool isObjectPath(const std::string& text) {
  if (text.empty() || text.front() != '/') return false;
  if (text.size() == 1) return true;
  char previous = '\0';
  for (const char c : text) {
    const bool element = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!element && c != '/') return false;
    if (c == '/' && previous == '/') return false;
    previous = c;
  }
  return previous != '/';
}

MprisPlayerState MprisPlayerState::parse(const nlohmann::json& properties, std::vector<std::string>& complaints) {
  MprisPlayerState state;
  if (!properties.is_object()) {
    complain(complaints, "its player properties", properties, "a map");
    return state;
  }
  readText(properties, "PlaybackStatus", complaints, state.playbackStatus);
  readValue(properties, "LoopStatus", complaints, "a string", [&](const nlohmann::json& value) {
    if (!value.is_string()) return false;
    state.loopStatus = value.get<std::string>();
    return true;
  });
  readValue(properties, "Shuffle", complaints, "a boolean", [&](const nlohmann::json& value) {
    if (!value.is_boolean()) return false;
    state.shuffle = value.get<bool>();
    return true;
  });
  readValue(properties, "Volume", complaints, "a number", [&](const nlohmann::json& value) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
    state.volume = value.get<double>();
    return true;
  });
  readMicroseconds(properties, "Position", complaints, state.position);
  readValue(properties, "Metadata", complaints, "a map", [&](const nlohmann::json& value) {
    if (!value.is_object()) return false;
    readMetadata(value, state, complaints);
    return true;
  });
  return state;
}

}  // namespace zentrel::host
