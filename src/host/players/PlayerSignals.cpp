/*
 * Subscribes to every sender's PropertiesChanged and Seeked signals on the MPRIS object path and
 * passes each into the player cache under the bus names the workspace maps the sender's unique
 * name to. No call goes back to the player, and a change is converted once and shared by all the
 * bus names that connection holds.
 */
#include "host/players/PlayerSignals.h"

#include <array>

#include "host/players/DBusJson.h"
#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Any sender: a player's signals come from its unique name, which the workspace maps back.
struct Subscription {
  const char* interface;
  const char* signal;
  const char* slot;
};
// PropertiesChanged goes to a QDBusMessage slot so that its arguments are read here rather than
// converted by QtDBus.
const std::array subscriptions{
    Subscription{"org.freedesktop.DBus.Properties", "PropertiesChanged", SLOT(propertiesChanged(QDBusMessage))},
    Subscription{"org.mpris.MediaPlayer2.Player", "Seeked", SLOT(seeked(qlonglong))},
};

}  // namespace

PlayerSignals::PlayerSignals(QDBusConnection bus, const MprisWorkspace& players, PlayerCache& playerCache)
    : workspace(players), cache(playerCache) {
  for (const auto& subscription : subscriptions)
    if (!bus.connect(QString(), objectPath, QString::fromLatin1(subscription.interface),
                     QString::fromLatin1(subscription.signal), this, subscription.slot))
      kit::logMessage("players", std::string("cannot watch ") + subscription.signal + ": " +
                                     bus.lastError().message().toStdString());
}

void PlayerSignals::propertiesChanged(const QDBusMessage& message) {
  const auto arguments = message.arguments();
  // A signal with fewer than three arguments, or one about another interface, is dropped.
  if (arguments.size() < 3 || arguments.at(0).toString() != playerInterface) return;
  const auto busNames = workspace.busNamesWithOwner(message.service());
  // Checked before converting, so a connection holding no followed player never has its map
  // converted, however large.
  if (busNames.empty()) return;
  const auto changed = jsonFromPlayerProperties(arguments.at(1));
  std::vector<std::string> invalidated;
  for (const auto& name : arguments.at(2).toStringList()) invalidated.push_back(name.toStdString());
  // The same converted changes go to each bus name the connection holds.
  for (const auto& busName : busNames) cache.propertiesChanged(busName, changed, invalidated);
}

void PlayerSignals::seeked(qlonglong position) {
  // The position is in microseconds; an unmapped sender gives an empty list and nothing is fed.
  for (const auto& busName : workspace.busNamesWithOwner(message().service()))
    cache.seeked(busName, static_cast<std::int64_t>(position));
}

}  // namespace zentrel::host
