/*
 * Parses MPRIS property maps into MprisPlayerState. apply reads each known property through
 * readValue, which skips absent and null values and adds a quoting complaint when the typed reader
 * refuses. Metadata is cleared and read anew as a whole through readMetadata. readsProperty and
 * readsMetadataKey answer from the two name tables, and isObjectPath checks the D-Bus path syntax
 * that trackId must keep.
 */
#include "host/players/model/MprisPlayerState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "host/players/model/SaturatedInteger.h"

namespace zentrel::host {
namespace {

// MPRIS says "no track" with this path.
constexpr const char* noTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// These tables name what apply and readMetadata read; they must stay in step with the keys read
// below, because the transport passes on only these names.
constexpr std::array readProperties{std::string_view("PlaybackStatus"), std::string_view("LoopStatus"),
                                    std::string_view("Shuffle"),        std::string_view("Volume"),
                                    std::string_view("Rate"),           std::string_view("Position"),
                                    std::string_view("Metadata")};
constexpr std::array readMetadataKeys{std::string_view("xesam:title"),   std::string_view("xesam:artist"),
                                      std::string_view("xesam:album"),   std::string_view("mpris:length"),
                                      std::string_view("mpris:trackid"), std::string_view("mpris:artUrl")};

// A complaint quotes what the player sent, but never more than this of it.
constexpr std::size_t longestQuote = 80;

void complain(std::vector<std::string>& complaints, const std::string& key, const nlohmann::json& value,
              const char* expected) {
  // Binary values are summed up by their size instead of dumped, and a longer dump is cut to
  // longestQuote bytes plus an ellipsis.
  auto quoted = value.is_binary() ? std::to_string(value.get_binary().size()) + " bytes" : value.dump();
  if (quoted.size() > longestQuote) quoted = quoted.substr(0, longestQuote) + "…";
  complaints.push_back("exports " + key + " as " + value.type_name() + " (" + quoted + ") but it should be " +
                       expected);
}

// Calls `read` with the value under `key` when there is one; null is the transport's "no value".
template <typename Reader>
void readValue(const nlohmann::json& map, const std::string& key, std::vector<std::string>& complaints,
               const char* expected, Reader read) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return;
  // The reader returns false to have the value logged; it may still have stored something, as the
  // artist reader does.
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

void readFiniteNumber(const nlohmann::json& map, const std::string& key, std::vector<std::string>& complaints,
                      std::optional<double>& into) {
  readValue(map, key, complaints, "a finite number", [&](const nlohmann::json& value) {
    // get<double> converts any JSON number, so integers are taken too; NaN and infinities are
    // refused with a complaint and leave the old value.
    if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
    into = value.get<double>();
    return true;
  });
}

// Players disagree on the type of lengths and positions (x, t, even d); any size is taken, held
// to the range of microseconds.
void readMicroseconds(const nlohmann::json& map, const std::string& key, std::vector<std::string>& complaints,
                      std::optional<std::int64_t>& into) {
  readValue(map, key, complaints, "an integer of microseconds", [&](const nlohmann::json& value) {
    // Unsigned values above the int64 maximum are held at it; for example, 2^63 + 5 becomes
    // 9223372036854775807.
    if (value.is_number_unsigned()) {
      constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      into = static_cast<std::int64_t>(std::min(value.get<std::uint64_t>(), largest));
      return true;
    }
    if (value.is_number_integer()) {
      into = value.get<std::int64_t>();
      return true;
    }
    // Floats go through saturatedInt64; NaN has no microsecond value and is refused.
    if (value.is_number_float() && !std::isnan(value.get<double>())) {
      into = saturatedInt64(value.get<double>());
      return true;
    }
    return false;
  });
}

// Metadata is one property: a new map replaces the whole of the old one.
void readMetadata(const nlohmann::json& metadata, MprisPlayerState& state, std::vector<std::string>& complaints) {
  // Clearing first makes a key missing from the new map read as missing, not as the previous
  // track's value.
  state.title.clear();
  state.artist.clear();
  state.album.clear();
  state.length.reset();
  state.trackId.clear();
  state.artUrl.clear();
  readText(metadata, "xesam:title", complaints, state.title);
  readText(metadata, "xesam:album", complaints, state.album);
  readText(metadata, "mpris:artUrl", complaints, state.artUrl);
  readMicroseconds(metadata, "mpris:length", complaints, state.length);
  readValue(metadata, "xesam:artist", complaints, "a list of strings", [&](const nlohmann::json& value) {
    // A lone string is a common slip; take it rather than drop the artist.
    if (value.is_string()) {
      state.artist = value.get<std::string>();
      // Returns false so that the slip is still logged, while the artist is kept.
      return false;
    }
    if (!value.is_array()) return false;
    // Only the first artist is kept; an empty list, or a first element that is not a string,
    // leaves artist empty without a complaint.
    if (!value.empty() && value.front().is_string()) state.artist = value.front().get<std::string>();
    return true;
  });
  readValue(metadata, "mpris:trackid", complaints, "an object path", [&](const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const auto text = value.get<std::string>();
    if (!isObjectPath(text)) return false;
    // The NoTrack path is well formed but means no track, so trackId stays empty; a text that is
    // not an object path is refused and also leaves it empty.
    if (text != noTrack) state.trackId = text;
    return true;
  });
}

}  // namespace

bool isObjectPath(const std::string& text) {
  // Example: "/a/b_1" is a path; "//a", "/a/" and "/a-b" are not.
  if (text.empty() || text.front() != '/') return false;
  // The root "/" is the only path that may end in a slash.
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

bool MprisPlayerState::readsProperty(std::string_view property) {
  return std::find(readProperties.begin(), readProperties.end(), property) != readProperties.end();
}

bool MprisPlayerState::readsMetadataKey(std::string_view key) {
  return std::find(readMetadataKeys.begin(), readMetadataKeys.end(), key) != readMetadataKeys.end();
}

void MprisPlayerState::apply(const nlohmann::json& properties, std::vector<std::string>& complaints) {
  // An answer that is not a map changes nothing and is logged under a descriptive key.
  if (!properties.is_object()) {
    complain(complaints, "its player properties", properties, "a map");
    return;
  }
  readText(properties, "PlaybackStatus", complaints, playbackStatus);
  readValue(properties, "LoopStatus", complaints, "a string", [&](const nlohmann::json& value) {
    if (!value.is_string()) return false;
    loopStatus = value.get<std::string>();
    return true;
  });
  readValue(properties, "Shuffle", complaints, "a boolean", [&](const nlohmann::json& value) {
    if (!value.is_boolean()) return false;
    shuffle = value.get<bool>();
    return true;
  });
  readFiniteNumber(properties, "Volume", complaints, volume);
  readFiniteNumber(properties, "Rate", complaints, rate);
  readMicroseconds(properties, "Position", complaints, position);
  // A change map without Metadata keeps every track field as it was.
  readValue(properties, "Metadata", complaints, "a map", [&](const nlohmann::json& value) {
    if (!value.is_object()) return false;
    readMetadata(value, *this, complaints);
    return true;
  });
}

// Starts from a state with everything missing, so only the values the map holds are set.
MprisPlayerState MprisPlayerState::parse(const nlohmann::json& properties, std::vector<std::string>& complaints) {
  MprisPlayerState state;
  state.apply(properties, complaints);
  return state;
}

}  // namespace zentrel::host
