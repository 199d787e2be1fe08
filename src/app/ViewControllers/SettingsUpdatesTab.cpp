// The Updates tab of the settings window.
#include "app/AppDelegate.h"
#include "app/Global/Global.h"
#include "app/ViewControllers/Outlet.h"
#include "app/ViewControllers/SettingsViewController.h"
#include "kit/foundation/Bundle.h"
#include "kit/services/Workspace.h"

namespace zentrel {
namespace {

constexpr const char* latestVersionMessage = "You are running the latest version of Zentrel.";
constexpr double messageFontSize = 13;

// Builds a message in the system font at messageFontSize with the given colour and weight, so a
// problem and an available update differ only in those two.
kit::AttributedString statusMessage(const char* text, kit::Color color, kit::FontWeight weight) {
  kit::TextAttributes look;
  look.font = kit::Font::systemFontOfSize(messageFontSize, weight);
  look.foregroundColor = color;
  return kit::AttributedString(text, look);
}

// A failed check reads in regular-weight gray, unlike the accent-coloured, medium-weight notice of
// an available update.
void showProblem(kit::TextField& message, const char* text) {
  message.setAttributedStringValue(statusMessage(text, kit::Color::systemGrayColor(), kit::FontWeight::Regular));
}

}  // namespace

// Each selection first resets the tab to the installed version and the latest-version message,
// with the update row and notes hidden, before a known update or a new check changes it.
void SettingsViewController::updatesTabWillBeSelected() {
  connected(installedVersionLabel)->setStringValue("Installed version: " + kit::Bundle::main().shortVersionString());
  connected(updatesStatusMessage)->setStringValue(latestVersionMessage);
  connected(updateAvailableRow)->setHidden(true);
  connected(releaseNotes)->setHidden(true);
  // An update already known is shown at once and no new check is started.
  if (updateAvailable) return showUpdateAvailable();
  // A short-lived delegate, as the check needs none of the application's own.
  std::make_shared<AppDelegate>()->checkForUpdates([weakSelf = weakFromThis()] {
    // The completion reaches the controller only while it still exists, and then judges the
    // outcome from the shared flags.
    if (const auto self = weakSelf.lock()) self->showUpdateCheckError();
  });
}

// A network error wins over a general failure. On success with no update, the latest-version
// message set on selection stays.
void SettingsViewController::showUpdateCheckError() {
  if (updateCheckNetworkError) return showProblem(*connected(updatesStatusMessage), "Unable to check for updates: No internet connection");
  if (!updateCheckSucceeded) return showProblem(*connected(updatesStatusMessage), "An error was encountered while checking for updates.");
  if (updateAvailable) showUpdateAvailable();
}

void SettingsViewController::showUpdateAvailable() {
  connected(updatesStatusMessage)
      ->setAttributedStringValue(statusMessage("A newer version of Zentrel is available.",
                                               kit::Color::controlAccentColor(), kit::FontWeight::Medium));
  connected(updateAvailableRow)->setHidden(false);
  // latestVersion and latestReleaseNotes are shared values read with load() each time they are
  // shown.
  connected(downloadButtonText)->setTitle("Download version " + latestVersion.load());
  const auto notes = connected(releaseNotes);
  notes->setHidden(false);
  notes->setStringValue("Release notes:\r\n\r\n" + latestReleaseNotes.load());
}

void SettingsViewController::downloadUpdate(kit::Control&) {
  // Nothing opens when updateArchiveURL gives no URL for the version.
  if (const auto archive = updateArchiveURL(latestVersion.load())) kit::Workspace::shared().openURL(archive->absoluteString());
}

}  // namespace zentrel
