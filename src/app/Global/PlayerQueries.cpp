/*
 * Asks the current player through the handler script and turns each answer into a plain value,
 * with a fallback when nothing usable comes back.
 */
#include "app/Global/Global.h"
#include "app/Global/PlayerAnswers.h"
#include "app/Global/PlayerHandlers.h"

namespace zentrel {

double currentTrackPosition() {
  // No number in the answer reads as position 0.
  return numberAnswer(sendToCurrentPlayer(PlayerRequest::CurrentTrackPosition).answer).value_or(0);
}

std::string playerState() { return textAnswer(sendToCurrentPlayer(PlayerRequest::PlayerState).answer); }

bool isCurrentTrackLoved() {
  const auto answer = sendPlayerHandler(appleMusicCurrentTrackLovedHandler);
  // This always goes to the Music app's handler, whichever player is current; only an answer equal
  // to the number one counts as loved.
  return answer && isNumberOne(*answer);
}

bool isShuffleOn() { return isNumberOne(sendToCurrentPlayer(PlayerRequest::ShuffleState).answer); }

std::string repeatState() {
  const auto reply = sendToCurrentPlayer(PlayerRequest::RepeatState);
  // A missing handler class reads as "off".
  if (!reply.handlerClassFound) return "off";
  return textAnswer(reply.answer);
}

std::int64_t playerVolume() { return int32Answer(sendToCurrentPlayer(PlayerRequest::PlayerVolume).answer).value_or(0); }

}  // namespace zentrel
