/*
 * Decides which player to follow from the running applications, and tells whether a workspace
 * notification is about one of the two players.
 */
#include "app/Global/Global.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/RunningApplication.h"
#include "kit/services/Workspace.h"

namespace zentrel {

std::string currentPlayer() {
  const bool musicRuns = !kit::RunningApplication::runningApplicationsWithBundleIdentifier(musicBundleIdentifier).empty();
  const bool spotifyRuns =
      !kit::RunningApplication::runningApplicationsWithBundleIdentifier(spotifyBundleIdentifier).empty();
  // With both players running, the stored preference decides; with none stored, Spotify wins.
  if (musicRuns && spotifyRuns) return kit::UserDefaults::standard().stringForKey("preferredPlayer").value_or("Spotify");
  if (spotifyRuns) return "Spotify";
  if (musicRuns) return "Apple Music";
  return "none";
}

bool concernsPlayer(const kit::Notification& notification) {
  const auto entry = notification.userInfo.find(kit::workspaceApplicationKey);
  if (entry == notification.userInfo.end()) return false;
  // `any_cast` on a pointer yields null rather than throwing when the value holds another type; a
  // null application pointer also counts as unrelated.
  const auto* application = std::any_cast<std::shared_ptr<kit::RunningApplication>>(&entry->second);
  if (!application || !*application) return false;
  const auto& identifier = (*application)->bundleIdentifier();
  return identifier == musicBundleIdentifier || identifier == spotifyBundleIdentifier;
}

}  // namespace zentrel
