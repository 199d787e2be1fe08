/*
 * Subscribes to every sender's PropertiesChanged and Seeked signals on the MPRIS object path. For
 * each that comes from a followed player it posts that player's notification. The changed values
 * are never read: a signal only triggers a post, and the workspace maps the sender's unique name
 * to the player.
 */
#include "host/players/PlayerNotifications.h"

#include <QDBusMessage>
#include <array>

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"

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
// Each slot's signature must match its signal's arguments for bus.connect to succeed. A failed
// subscription is logged and the remaining ones are still made.
const std::array subscriptions{
    Subscription{"org.freedesktop.DBus.Properties", "PropertiesChanged",
                 SLOT(propertiesChanged(QString, QVariantMap, QStringList))},
    Subscription{"org.mpris.MediaPlayer2.Player", "Seeked", SLOT(seeked(qlonglong))},
};

}  // namespace

PlayerNotifications::PlayerNotifications(QDBusConnection bus, const MprisWorkspace& players) : workspace(players) {
  for (const auto& subscription : subscriptions)
    if (!bus.connect(QString(), objectPath, QString::fromLatin1(subscription.interface),
                     QString::fromLatin1(subscription.signal), this, subscription.slot))
      kit::logMessage("players", std::string("cannot watch ") + subscription.signal + ": " +
                                     bus.lastError().message().toStdString());
}

// Changes to any other interface, the root one included, post nothing.
void PlayerNotifications::propertiesChanged(const QString& interface, const QVariantMap&, const QStringList&) {
  if (interface == playerInterface) postForSender();
}

void PlayerNotifications::seeked(qlonglong) { postForSender(); }

// message() describes the bus message being delivered, so this is called only from the two slots;
// a sender the workspace does not map posts nothing.
void PlayerNotifications::postForSender() {
  if (const auto* player = workspace.followedPlayerWithOwner(message().service()))
    kit::DistributedNotificationCenter::defaultCenter().postNotificationName(player->notification);
}

}  // namespace zentrel::host
