/*
 * Wakes the installed credential store when the Secret Service's default collection becomes
 * unlocked. The constructor subscribes to two signals of the service, and a failed subscription is
 * only logged. Each signal, while the store awaits an unlock, sends an asynchronous Get of the
 * collection's Locked property. The answer's handler calls storeUnlocked only for a reply that is
 * no error and says false.
 */
#include "host/SecretServiceUnlockWatch.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <array>

#include "kit/foundation/Log.h"
#include "kit/security/Keychain.h"

namespace zentrel::host {
namespace {

const QString secretService = QStringLiteral("org.freedesktop.secrets");
const QString defaultCollectionPath = QStringLiteral("/org/freedesktop/secrets/aliases/default");
const QString collectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

struct Subscription {
  const char* path;  // empty: any object of the service
  const char* interface;
  const char* signal;
};
// PropertiesChanged from any object of the service triggers the slot, not just the collection's,
// so the slot filters before asking anything.
const std::array subscriptions{
    Subscription{"", "org.freedesktop.DBus.Properties", "PropertiesChanged"},
    Subscription{"/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "CollectionChanged"},
};

void unlockedIfSo(QDBusPendingCallWatcher* answered) {
  // Queued first so that every return below still frees the watcher once control is back in the
  // event loop.
  answered->deleteLater();
  const QDBusPendingReply<QDBusVariant> reply = *answered;
  // An error or a collection still locked leaves the store waiting; the next signal asks again.
  if (reply.isError() || reply.value().variant().toBool()) return;
  // The store is looked up again here, since the installed one may have changed or gone while the
  // call was pending.
  if (const auto keychain = kit::Keychain::standard()) keychain->storeUnlocked();
}

}  // namespace

SecretServiceUnlockWatch::SecretServiceUnlockWatch(QDBusConnection connection) : bus(std::move(connection)) {
  for (const auto& subscription : subscriptions)
    if (!bus.connect(secretService, QString::fromLatin1(subscription.path), QString::fromLatin1(subscription.interface),
                     QString::fromLatin1(subscription.signal), this, SLOT(collectionMayHaveChanged(QDBusMessage))))
      kit::logMessage("keychain", std::string("cannot watch the Secret Service's ") + subscription.signal + ": " +
                                      bus.lastError().message().toStdString());
}

void SecretServiceUnlockWatch::collectionMayHaveChanged(const QDBusMessage&) {
  const auto keychain = kit::Keychain::standard();
  // Asking only while the store waits keeps frequent property changes of unrelated objects from
  // costing a bus call each.
  if (!keychain || !keychain->isAwaitingUnlock()) return;
  auto ask = QDBusMessage::createMethodCall(secretService, defaultCollectionPath, propertiesInterface,
                                            QStringLiteral("Get"));
  ask << collectionInterface << QStringLiteral("Locked");
  // Parented to the watch, so pending watchers die with it and their handler never runs
  // afterwards.
  auto* answered = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
  connect(answered, &QDBusPendingCallWatcher::finished, this, unlockedIfSo);
}

}  // namespace zentrel::host
