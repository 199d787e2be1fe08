#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/players/model/MprisTransport.h"
#include "host/players/model/PlayerCache.h"
#include "host/players/model/PlayerHandlers.h"
#include "kit/services/ScriptBridge.h"

namespace zentrel::host {

// The bundle's handler class "AppleScriptHandlers" on this desktop: each handler answers for the
// MPRIS player that runs for its player (the first the workspace lists for the bundle
// identifier). Questions are answered from the player cache, so they cost no call; a player that
// is not running or has not yet answered its first reading gives no answer. Commands are sent
// without waiting for the player.
class AppleScriptHandlers final : public kit::ScriptObject {
 public:
  static constexpr const char* className = "AppleScriptHandlers";
  using CoverBytesReader = std::function<std::optional<kit::ScriptValue::Data>(const std::string& url)>;

  // `transport` and `cache` outlive the instance.
  AppleScriptHandlers(MprisTransport& transport, const PlayerCache& cache, CoverBytesReader readCover)
      : transport(transport), cache(cache), readCover(std::move(readCover)) {}

  kit::ScriptValue send(const std::string& handler, const std::vector<std::string>& arguments) override;

 private:
  kit::ScriptValue answer(const PlayerHandler& handler, const std::string& busName);
  void command(const PlayerHandler& handler, const std::string& busName, const std::string& argument);

  MprisTransport& transport;
  const PlayerCache& cache;
  CoverBytesReader readCover;
};

}  // namespace zentrel::host
