#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "host/players/MprisWorkspace.h"

namespace zentrel::host {

// Posts each followed player's notification ("com.apple.Music.playerInfo",
// "com.spotify.client.PlaybackStateChanged") on kit's distributed centre when its MPRIS player
// properties change or it seeks. Signals arrive through Qt's event loop, so the posts run on the
// main thread.
class PlayerNotifications final : public QObject, protected QDBusContext {
  Q_OBJECT

 public:
  // `workspace` outlives this object.
  PlayerNotifications(QDBusConnection bus, const MprisWorkspace& workspace);

 private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
  void seeked(qlonglong position);

 private:
  void postForSender();

  const MprisWorkspace& workspace;
};

}  // namespace zentrel::host
