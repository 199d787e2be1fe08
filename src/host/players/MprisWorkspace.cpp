/*
 * Tracks which mapped players hold a bus name and answers kit's workspace requests for them. The
 * constructor subscribes to the bus daemon's NameOwnerChanged before listing the names already on
 * the bus, and seeds RunningPlayers and the cache from that list without posting notifications.
 * Later ownership changes go through nameOwnerChanged, which updates RunningPlayers, tells the
 * cache and posts kit's launch or quit notification. Activation, URL opening and launching are
 * handed to the transport, the desktop's URL handler and the desktop entries.
 */
#include "host/players/MprisWorkspace.h"

#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QUrl>
#include <algorithm>
#include <array>

#include "host/players/DesktopEntries.h"
#include "host/players/model/LaunchOrder.h"
#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

// The category of every log line this file writes.
constexpr std::string_view logCategory = "players";

// What openURL hands to the desktop: web pages and the streaming client's own URIs, which its
// desktop entry claims.
constexpr std::array openableSchemes{std::string_view("http"), std::string_view("https"), std::string_view("spotify")};

}  // namespace

// The running set is built over the same table that launchApplication reads.
MprisWorkspace::MprisWorkspace(QDBusConnection connection, const PlayersTable& players, MprisTransport& calls,
                               PlayerCache& playerCache)
    : bus(std::move(connection)), transport(calls), cache(playerCache), table(players), running(players) {
  // Watch first, then list: a player that appears in between is seen by both and counted once.
  if (!bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                   SLOT(nameOwnerChanged(QString, QString, QString))))
    kit::logMessage(logCategory, "cannot watch the session bus's names: " + bus.lastError().message().toStdString());
  // Without the daemon interface no listing is made; the watch set up above still reports later
  // changes.
  auto* daemon = bus.interface();
  if (!daemon) return;
  const QDBusReply<QStringList> names = daemon->registeredServiceNames();
  if (!names.isValid()) {
    kit::logMessage(logCategory, "cannot list the session bus's names: " + names.error().message().toStdString());
    return;
  }
  // Names missing from the table are passed over before any owner query, so only mapped players
  // cost a blocking serviceOwner call.
  for (const auto& name : names.value()) {
    if (!table.playerForBusName(name.toStdString())) continue;
    const QDBusReply<QString> owner = daemon->serviceOwner(name);
    // A name released between the listing and this query gives an invalid reply and is skipped.
    if (!owner.isValid()) continue;
    // Only when add yields an application is the player logged and the cache told; otherwise the
    // name is passed over.
    if (const auto application = running.add(name.toStdString(), owner.value().toStdString())) {
      kit::logMessage(logCategory, "player " + name.toStdString() + " runs as " + application->bundleIdentifier());
      cache.playerAppeared(name.toStdString());
    }
  }
}

// An empty old owner means the name was just taken and an empty new owner that it was released. A
// handover with both set is handled as a quit and then a launch, the removal first so the name can
// be added again under its new owner.
void MprisWorkspace::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner) {
  const auto busName = name.toStdString();
  if (!oldOwner.isEmpty()) {
    if (auto application = running.remove(busName)) {
      kit::logMessage(logCategory, "player " + busName + " quit");
      cache.playerQuit(busName);
      // The application is moved into the notification only after the cache has been told.
      kit::Workspace::shared().postApplicationNotification(kit::workspaceDidTerminateApplicationNotification,
                                                           std::move(application));
    }
  }
  if (!newOwner.isEmpty()) {
    if (auto application = running.add(busName, newOwner.toStdString())) {
      kit::logMessage(logCategory, "player " + busName + " runs as " + application->bundleIdentifier());
      cache.playerAppeared(busName);
      kit::Workspace::shared().postApplicationNotification(kit::workspaceDidLaunchApplicationNotification,
                                                           std::move(application));
    }
  }
}

std::vector<std::shared_ptr<kit::RunningApplication>> MprisWorkspace::runningApplications() {
  return running.applications();
}

const PlayersTable::Player* MprisWorkspace::followedPlayer(const std::string& busName) const {
  return running.followedPlayer(busName);
}

// Signals carry the sender's unique connection name rather than the well-known one; this maps it
// back to the players' bus names.
std::vector<std::string> MprisWorkspace::busNamesWithOwner(const QString& uniqueName) const {
  return running.busNamesWithOwner(uniqueName.toStdString());
}

// Raise is sent without waiting for the player: a slow one must not hold up the caller. A
// failure is logged when the answer comes.
bool MprisWorkspace::activate(const kit::RunningApplication& application, kit::ApplicationActivationOptions) {
  // The process identity serves as the bus name. The result is true whatever the player does,
  // since its answer is not awaited.
  transport.call(application.processIdentity(), "Raise");
  return true;
}

bool MprisWorkspace::openURL(const std::string& url) {
  // StrictMode makes a malformed address invalid rather than repaired, and the scheme is
  // lowercased so "HTTPS" matches "https".
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const auto scheme = address.scheme().toLower().toStdString();
  if (!address.isValid() ||
      std::find(openableSchemes.begin(), openableSchemes.end(), scheme) == openableSchemes.end()) {
    kit::logMessage(logCategory, "not opening \"" + url + "\": not a web address or a streaming client's item");
    return false;
  }
  return QDesktopServices::openUrl(address);
}

bool MprisWorkspace::launchApplication(const std::string& bundleIdentifier) {
  // An unknown bundle identifier returns false without a log line.
  const auto* player = table.playerForBundleIdentifier(bundleIdentifier);
  if (!player) return false;
  std::vector<std::string> defaultHandlers;
  // defaultHandlers keeps the positions of defaultHandlerTypes, with an empty id where a type has
  // no default.
  for (const auto& type : player->defaultHandlerTypes) defaultHandlers.push_back(defaultApplicationFor(type));
  // Entries are tried in the order launchOrder gives; the first that starts ends the search.
  for (const auto& desktopFile : launchOrder(*player, defaultHandlers)) {
    std::string error;
    switch (launchDesktopEntry(desktopFile, error)) {
      case LaunchResult::Started:
        kit::logMessage(logCategory, "started " + desktopFile + " for " + bundleIdentifier);
        return true;
      // A failed start is logged and the next entry tried; an entry that is not installed is
      // skipped silently.
      case LaunchResult::Failed:
        kit::logMessage(logCategory, "could not start " + desktopFile + ": " + error);
        break;
      case LaunchResult::NotInstalled:
        break;
    }
  }
  // Reached when no entry started, an empty order included.
  kit::logMessage(logCategory, "no installed player for " + bundleIdentifier);
  return false;
}

}  // namespace zentrel::host
