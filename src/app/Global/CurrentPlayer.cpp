#include "app/Global/Global.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/RunningApplication.h"

namespace zentrel {

std::string currentPlayer() {
  const bool musicRuns = !kit::RunningApplication::runningApplicationsWithBundleIdentifier(musicBundleIdentifier).empty();
  const bool spotifyRuns =
      !kit::RunningApplication::runningApplicationsWithBundleIdentifier(spotifyBundleIdentifier).empty();
  if (musicRuns && spotifyRuns) return kit::UserDefaults::standard().stringForKey("preferredPlayer").value_or("Spotify");
  if (spotifyRuns) return "Spotify";
  if (musicRuns) return "Apple Music";
  return "none";
}

}  // namespace zentrel
