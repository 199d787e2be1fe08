#pragma once

#include <memory>

#include "host/players/DBusMprisTransport.h"
#include "host/players/MprisWorkspace.h"
#include "host/players/PlayerSignals.h"
#include "host/players/model/PlayerCache.h"
#include "host/players/model/PlayersTable.h"

namespace zentrel::host {

// The two players on this desktop: installs the MPRIS workspace as kit's workspace backend and,
// as the bundle's scripts, the handler class "AppleScriptHandlers", which answers from the player
// cache. Posts each followed player's notification ("com.apple.Music.playerInfo",
// "com.spotify.client.PlaybackStateChanged") on kit's distributed centre when its cached
// properties change, once per turn of the main run loop. Create it once in main(),
// after the Qt application and before kit's application main; kit points into it until it is
// destroyed, which takes both installations back.
class PlayersHost {
 public:
  PlayersHost();
  PlayersHost(const PlayersHost&) = delete;
  PlayersHost& operator=(const PlayersHost&) = delete;
  ~PlayersHost();

 private:
  PlayersTable table;
  std::unique_ptr<DBusMprisTransport> transport;
  std::unique_ptr<PlayerCache> cache;
  std::unique_ptr<MprisWorkspace> workspace;
  std::unique_ptr<PlayerSignals> signalFeed;
};

}  // namespace zentrel::host
