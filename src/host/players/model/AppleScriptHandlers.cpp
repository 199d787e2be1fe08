/*
 * Answers the handler calls that scripts make by name, from the player cache and the MPRIS
 * transport. send looks up the handler and its player's running bus name, then splits into
 * commands, which go to the transport without waiting and return an empty value, and queries,
 * which read only the cached state. The texts and numbers scripts use, repeat modes, states,
 * volume percent and seconds, are translated to and from their MPRIS forms here.
 */
#include "host/players/model/AppleScriptHandlers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "host/players/model/PlayerFaultLog.h"
#include "host/players/model/SaturatedInteger.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/services/RunningApplication.h"

namespace zentrel::host {
namespace {

using kit::ScriptValue;
using enum PlayerOperation;

constexpr std::string_view logCategory = "players";

// MPRIS LoopStatus against the repeat texts, in the order that cycling walks them.
struct LoopRow {
  std::string_view loopStatus;
  std::string_view repeat;
  std::string_view next;
};
// Each row's next is the loop status one cycle step on; e.g. cycleRepeat on "Playlist" sets
// "Track", which reads back as "one".
constexpr std::array loopRows{
    LoopRow{"None", "off", "Playlist"},
    LoopRow{"Playlist", "all", "Track"},
    LoopRow{"Track", "one", "None"},
};

// A missing or unknown LoopStatus counts as the first row, "None" or "off", so cycling from it
// sets "Playlist".
const LoopRow& loopRow(const std::optional<std::string>& loopStatus) {
  for (const auto& row : loopRows)
    if (loopStatus && row.loopStatus == *loopStatus) return row;
  return loopRows.front();
}

// The only PlaybackStatus values passed through to scripts as they are.
constexpr std::array playbackStates{std::string_view("Playing"), std::string_view("Paused"),
                                    std::string_view("Stopped")};

// The streaming client once named covers on a host that no longer serves them; the same image
// id is served by its image host.
constexpr std::string_view oldCoverHost = "https://open.spotify.com/image/";
constexpr std::string_view coverHost = "https://i.scdn.co/image/";

// rfind at position 0 tests for the prefix: an old-host URL keeps its image id under the new host,
// and any other URL, empty included, comes back unchanged.
std::string streamingCoverURL(const std::string& artUrl) {
  if (artUrl.rfind(oldCoverHost, 0) != 0) return artUrl;
  return std::string(coverHost) + artUrl.substr(oldCoverHost.size());
}

// The whole text must be consumed: "12" gives 12, while "12abc", " 12" and "" give nullopt.
template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
  Number value{};
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

kit::TimeInterval now() { return kit::RunLoop::main().clock().now(); }

// The first running application with that bundle identifier; its process identity is used as the
// bus name.
std::optional<std::string> runningBusName(std::string_view bundleIdentifier) {
  const auto running = kit::RunningApplication::runningApplicationsWithBundleIdentifier(std::string(bundleIdentifier));
  if (running.empty()) return std::nullopt;
  return running.front()->processIdentity();
}

}  // namespace

ScriptValue AppleScriptHandlers::send(const std::string& name, const std::vector<std::string>& arguments) {
  const auto* handler = findPlayerHandler(name);
  // An unknown handler name is logged and answered with an empty value.
  if (!handler) {
    kit::logMessage(logCategory, "no handler named " + name);
    return {};
  }
  // MPRIS knows no loved tracks: never loved, and the toggle changes nothing.
  if (handler->operation == loved) return ScriptValue::boolean(false);
  if (handler->operation == toggleLoved) return {};

  // A player that is not running gets an empty answer without a log line.
  const auto busName = runningBusName(handler->player->bundleIdentifier);
  if (!busName) return {};
  // Only the first argument is read; a missing one becomes an empty text, which both number
  // parsers reject.
  const std::string argument = arguments.empty() ? std::string() : arguments.front();
  switch (handler->operation) {
    case playPause:
    case previousTrack:
    case nextTrack:
    case toggleShuffle:
    case cycleRepeat:
    case setPosition:
    case setVolume:
      command(*handler, *busName, argument);
      return {};
    default:
      // Every other operation is a query answered from the cache.
      return answer(*handler, *busName);
  }
}

ScriptValue AppleScriptHandlers::answer(const PlayerHandler& handler, const std::string& busName) {
  // A player the cache does not yet hold answers empty.
  const auto* cached = cache.player(busName);
  if (!cached) return {};
  const auto* player = &cached->state();
  switch (handler.operation) {
    case trackInfo: {
      // The length in microseconds becomes seconds, then is scaled by the player's durationScale;
      // e.g. 215000000 gives 215 before scaling, and a missing length gives 0.
      const double seconds = static_cast<double>(player->length.value_or(0)) / 1e6;
      return ScriptValue::list({ScriptValue::text(player->title), ScriptValue::text(player->artist),
                                ScriptValue::text(player->album),
                                ScriptValue::number(seconds * handler.player->durationScale)});
    }
    case position:
      // The streaming client has left Position out; the callers read 0 as the start.
      return ScriptValue::number(static_cast<double>(cached->positionAt(now()).value_or(0)) / 1e6);
    case playerState: {
      // Any other status is logged once per kind and reported as "Stopped".
      const auto known = std::find(playbackStates.begin(), playbackStates.end(), player->playbackStatus);
      if (known != playbackStates.end()) return ScriptValue::text(player->playbackStatus);
      logPlayerFaultOnce(busName + " exports PlaybackStatus \"" + player->playbackStatus +
                         "\" but it should be Playing, Paused or Stopped");
      return ScriptValue::text("Stopped");
    }
    case artwork:
      // Players whose cover is a URL text get the URL; the others get the bytes readCover returns,
      // and an empty or unreadable art URL gives an empty answer.
      if (handler.player->cover == PlayerProfile::Cover::urlText)
        return ScriptValue::text(streamingCoverURL(player->artUrl));
      if (player->artUrl.empty()) return {};
      if (auto bytes = readCover(player->artUrl)) return ScriptValue::data(std::move(*bytes));
      return {};
    case shuffleState:
      return ScriptValue::boolean(player->shuffle.value_or(false));
    case repeatState:
      return ScriptValue::text(std::string(loopRow(player->loopStatus).repeat));
    case volume:
      // Volume is clamped to 0–1 and rounded as a percent: 0.456 gives 46, 1.2 gives 100, and a
      // missing volume gives 0.
      return ScriptValue::number(std::round(std::clamp(player->volume.value_or(0.0), 0.0, 1.0) * 100.0));
    default:
      return {};
  }
}

void AppleScriptHandlers::command(const PlayerHandler& handler, const std::string& busName,
                                  const std::string& argument) {
  // May be null; the commands that need the current state then do nothing, while PlayPause,
  // Previous and Next are still sent.
  const auto* cached = cache.player(busName);
  switch (handler.operation) {
    case playPause:
      transport.call(busName, "PlayPause");
      break;
    case previousTrack:
      transport.call(busName, "Previous");
      break;
    case nextTrack:
      transport.call(busName, "Next");
      break;
    case toggleShuffle:
      // An unknown shuffle state counts as off, so the toggle sets true.
      if (cached) transport.setProperty(busName, "Shuffle", !cached->state().shuffle.value_or(false));
      break;
    case cycleRepeat:
      if (cached) transport.setProperty(busName, "LoopStatus", std::string(loopRow(cached->state().loopStatus).next));
      break;
    case setPosition: {
      const auto seconds = parseNumber<double>(argument);
      // from_chars also accepts "inf" and "nan", which the isfinite check turns away.
      if (!seconds || !std::isfinite(*seconds)) {
        kit::logMessage(logCategory, "position \"" + argument + "\" is no number of seconds");
        break;
      }
      if (!cached) break;
      // A negative position counts as 0; e.g. "61.5" gives 61500000 microseconds.
      const auto target = saturatedInt64(std::round(std::max(*seconds, 0.0) * 1e6));
      // SetPosition needs the track's object path; without one, Seek moves by the difference.
      if (!cached->state().trackId.empty())
        transport.setPosition(busName, cached->state().trackId, target);
      else
        transport.seek(busName, saturatedInt64(static_cast<double>(target) -
                                               static_cast<double>(cached->positionAt(now()).value_or(0))));
      // For the Seek path, a target of 61.5 s with a cached position of 60 s sends an offset of
      // +1500000.
      break;
    }
    case setVolume: {
      // Whole numbers only: "50.5" is rejected and logged.
      const auto percent = parseNumber<long long>(argument);
      if (!percent) {
        kit::logMessage(logCategory, "volume \"" + argument + "\" is no whole number");
        break;
      }
      // Clamped to 0–100 and scaled to 0–1: 150 gives 1.0, -5 gives 0.0 and 50 gives 0.5.
      transport.setProperty(busName, "Volume", static_cast<double>(std::clamp(*percent, 0LL, 100LL)) / 100.0);
      break;
    }
    default:
      break;
  }
}

}  // namespace zentrel::host
