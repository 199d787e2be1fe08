#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

namespace zentrel::host {

// Tells the installed credential store when the Secret Service unlocks its default collection.
// Services announce it differently: as a change of the collection's Locked property
// (PropertiesChanged) or only as a change of the collection (gnome-keyring: CollectionChanged).
// So either signal makes the watch ask the default collection whether it is still locked, and only
// while the store waits for an unlock. Main thread; the answers come through Qt's event loop.
class SecretServiceUnlockWatch final : public QObject {
  Q_OBJECT

 public:
  explicit SecretServiceUnlockWatch(QDBusConnection bus);

 private slots:
  void collectionMayHaveChanged(const QDBusMessage& message);

 private:
  QDBusConnection bus;
};

}  // namespace zentrel::host
