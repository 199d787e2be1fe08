#include "host/players/PlayersHost.h"

#include "host/players/model/AppleScriptHandlers.h"
#include "host/players/model/CoverReader.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/services/ScriptBridge.h"

namespace zentrel::host {
namespace {

// Without its table the program follows no player; it still runs.
PlayersTable loadTable() {
  const auto file = kit::Bundle::main().pathForResource("players.json");
  if (!file) {
    kit::logMessage("players", "the bundle has no players.json: no player is followed");
    return {};
  }
  std::string error;
  auto table = PlayersTable::load(*file, error);
  if (!table) {
    kit::logMessage("players", file->string() + " is no players table (" + error + "): no player is followed");
    return {};
  }
  return std::move(*table);
}

// The players' traffic has a connection of its own: one message reaches the program after the
// other on a connection, so a player's flood of signals or megabytes of metadata would otherwise
// hold up the program's own service (a second start's Reopen, the desktop actions) behind it.
const QString playersConnection = QStringLiteral("zentrel-players");

}  // namespace

PlayersHost::PlayersHost() : table(loadTable()) {
  auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, playersConnection);
  if (!bus.isConnected())
    kit::logMessage("players", "no session bus (" + bus.lastError().message().toStdString() + "): no player runs");
  transport = std::make_unique<DBusMprisTransport>(bus);
  cache = std::make_unique<PlayerCache>(*transport, [this](const std::string& busName) {
    if (const auto* player = workspace ? workspace->followedPlayer(busName) : nullptr)
      kit::DistributedNotificationCenter::defaultCenter().postNotificationName(player->notification);
  });
  workspace = std::make_unique<MprisWorkspace>(bus, table, *transport, *cache);
  signalFeed = std::make_unique<PlayerSignals>(bus, *workspace, *cache);
  kit::Workspace::shared().setBackend(workspace.get());
  kit::ScriptBridge::setBundleScriptsLoader([this] {
    kit::ScriptBridge::registerClass(AppleScriptHandlers::className, [this] {
      return std::make_unique<AppleScriptHandlers>(*transport, *cache, &CoverReader::read);
    });
  });
}

PlayersHost::~PlayersHost() {
  kit::ScriptBridge::setBundleScriptsLoader(nullptr);
  kit::ScriptBridge::unregisterClass(AppleScriptHandlers::className);
  kit::Workspace::shared().setBackend(nullptr);
  signalFeed.reset();
  workspace.reset();
  cache.reset();
  transport.reset();
  QDBusConnection::disconnectFromBus(playersConnection);
}

}  // namespace zentrel::host
