#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/players/model/MprisPlayerState.h"
#include "host/players/model/MprisTransport.h"
#include "host/players/model/PlayerHandlers.h"
#include "kit/services/ScriptBridge.h"

namespace zentrel::host {

// The bundle's handler class "AppleScriptHandlers" on this desktop: each handler answers from
// the MPRIS player that runs for its player (the first the workspace lists for the bundle
// identifier). A player that is not running, does not answer in time, or breaks the protocol
// gives no answer; nothing is cached between sends.
class AppleScriptHandlers final : public kit::ScriptObject {
 public:
  static constexpr const char* className = "AppleScriptHandlers";
  using CoverBytesReader = std::function<std::optional<kit::ScriptValue::Data>(const std::string& url)>;

  // `transport` outlives the instance.
  AppleScriptHandlers(MprisTransport& transport, CoverBytesReader readCover)
      : transport(transport), readCover(std::move(readCover)) {}

  kit::ScriptValue send(const std::string& handler, const std::vector<std::string>& arguments) override;

 private:
  std::optional<MprisPlayerState> state(const std::string& busName);
  kit::ScriptValue answer(const PlayerHandler& handler, const std::string& busName);
  kit::ScriptValue command(const PlayerHandler& handler, const std::string& busName, const std::string& argument);

  MprisTransport& transport;
  CoverBytesReader readCover;
};

}  // namespace zentrel::host
