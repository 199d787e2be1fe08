#include <cmath>
#include <cstddef>

#include "app/Global/Global.h"
#include "app/Global/PlayerAnswers.h"
#include "app/Global/PlayerHandlers.h"

namespace zentrel {
namespace {

enum TrackInfoItem : std::size_t { Title, Artist, Album, Duration };

const kit::ScriptValue& item(const std::vector<kit::ScriptValue>& list, TrackInfoItem index) {
  static const kit::ScriptValue missing;
  return index < list.size() ? list[index] : missing;
}

}  // namespace

TrackInfo currentTrackInfo() {
  const auto reply = sendToCurrentPlayer(PlayerRequest::CurrentTrackInfo);
  if (!reply.player) return {};
  const auto* list = reply.answer.asList();
  trackInfoList = list ? *list : std::vector<kit::ScriptValue>{};

  TrackInfo info{.title = textAnswer(item(trackInfoList, Title)),
                 .artist = textAnswer(item(trackInfoList, Artist)),
                 .album = textAnswer(item(trackInfoList, Album))};
  // Only a finite number is a duration here: a text in its place is the script reporting something
  // else, and the callers divide by the duration and convert what comes out.
  if (const auto* duration = item(trackInfoList, Duration).asNumber(); duration && std::isfinite(*duration)) {
    // Spotify counts in milliseconds, the Music app in seconds.
    info.duration = reply.player == Player::Spotify ? *duration / 1000.0 : *duration;
  }
  return info;
}

}  // namespace zentrel
