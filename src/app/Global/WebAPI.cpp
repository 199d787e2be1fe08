#include "app/Global/Global.h"

namespace zentrel {

// FIXME: the Web API client does not exist yet; until it does, no request is sent.
void checkWebAPIConnection(std::function<void()>) {}
void fetchCurrentlyPlaying(std::function<void()>) {}
void checkTrackSaved(std::function<void()>) {}
void toggleTrackSaved(std::function<void()>) {}

}  // namespace zentrel
