#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>

#include "host/players/MprisWorkspace.h"
#include "host/players/model/PlayerCache.h"

namespace zentrel::host {

// Feeds the players' MPRIS signals (PropertiesChanged, Seeked) into the player cache, for every
// running player that the sending connection holds. The signals arrive through Qt's event loop,
// so the cache is fed on the main thread; each is handled without a call to the player, so a
// flood of them costs little.
class PlayerSignals final : public QObject, protected QDBusContext {
  Q_OBJECT

 public:
  // `workspace` and `cache` outlive this object.
  PlayerSignals(QDBusConnection bus, const MprisWorkspace& workspace, PlayerCache& cache);

 private slots:
  // The whole message: its map of changes is read without converting the values of keys that
  // are never read.
  void propertiesChanged(const QDBusMessage& message);
  void seeked(qlonglong position);

 private:
  const MprisWorkspace& workspace;
  PlayerCache& cache;
};

}  // namespace zentrel::host
