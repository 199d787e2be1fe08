#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <vector>

#include "host/players/model/MprisTransport.h"
#include "host/players/model/PlayerCache.h"
#include "host/players/model/PlayersTable.h"
#include "host/players/model/RunningPlayers.h"
#include "kit/services/Workspace.h"

namespace zentrel::host {

// The desktop's players as kit's workspace sees them: a mapped MPRIS player runs while its bus
// name is owned. Each name that gains an owner posts the workspace's launch notification, each
// that loses it the quit notification, on the main thread; the player cache learns of both.
// Main thread only.
class MprisWorkspace final : public QObject, public kit::WorkspaceBackend {
  Q_OBJECT

 public:
  // `table`, `transport` and `cache` outlive the workspace. The players running now count as
  // running without a launch notification.
  MprisWorkspace(QDBusConnection bus, const PlayersTable& table, MprisTransport& transport, PlayerCache& cache);

  std::vector<std::shared_ptr<kit::RunningApplication>> runningApplications() override;
  bool activate(const kit::RunningApplication& application, kit::ApplicationActivationOptions options) override;
  // Web pages and the streaming client's item URIs only.
  bool openURL(const std::string& url) override;
  bool launchApplication(const std::string& bundleIdentifier) override;

  // The table's player when the handlers follow `busName` for it; none for any other name.
  const PlayersTable::Player* followedPlayer(const std::string& busName) const;
  // The running players' bus names that the connection `uniqueName` holds.
  std::vector<std::string> busNamesWithOwner(const QString& uniqueName) const;

 private slots:
  void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

 private:
  QDBusConnection bus;
  MprisTransport& transport;
  PlayerCache& cache;
  const PlayersTable& table;
  RunningPlayers running;
};

}  // namespace zentrel::host
