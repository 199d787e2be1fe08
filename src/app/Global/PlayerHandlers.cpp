/*
 * Maps the current player's name to a `Player` and a `PlayerRequest` to that player's handler
 * name, then sends it to a new instance of the handler script class. `sendToCurrentPlayer` also
 * records in its `PlayerReply` whether that class was found and which player got the request.
 * `sendPlayerHandler` sends a named handler as it stands, whichever player is current.
 */
#include "app/Global/PlayerHandlers.h"

#include "app/Global/Global.h"
#include "kit/services/ScriptBridge.h"

namespace zentrel {

std::optional<Player> playerNamed(const std::string& name) {
  // Only an exact match counts: "spotify" or "Apple Music " gives none.
  if (name == "Spotify") return Player::Spotify;
  if (name == "Apple Music") return Player::AppleMusic;
  return std::nullopt;
}

std::string handlerName(PlayerRequest request, Player player) {
  // The table row is found by the request's enum value, which the header's static_assert ties to
  // the row's position. Any player but Spotify takes the Music app's name.
  const auto& row = playerHandlerTable[static_cast<std::size_t>(request)];
  return std::string(player == Player::Spotify ? row.spotify : row.appleMusic);
}

PlayerReply sendToCurrentPlayer(PlayerRequest request, const std::vector<std::string>& arguments) {
  const auto player = playerNamed(currentPlayer());
  // The instance lives for this one send only.
  const auto handlers = kit::ScriptBridge::makeInstance(playerHandlerClassName);
  // Without the class nothing is sent and every field keeps its default.
  if (!handlers) return {};
  // A current player of "none" or an unknown name stops here.
  if (!player) return {.handlerClassFound = true, .player = std::nullopt, .answer = {}};
  return {
      .handlerClassFound = true, .player = player, .answer = handlers->send(handlerName(request, *player), arguments)};
}

std::optional<kit::ScriptValue> sendPlayerHandler(const std::string& handler,
                                                  const std::vector<std::string>& arguments) {
  const auto handlers = kit::ScriptBridge::makeInstance(playerHandlerClassName);
  if (!handlers) return std::nullopt;
  return handlers->send(handler, arguments);
}

}  // namespace zentrel
