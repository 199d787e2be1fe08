#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

#include "host/players/model/MprisTransport.h"
#include "host/players/model/UnresponsivePlayers.h"

namespace zentrel::host {

// MPRIS calls over the session bus. Each call blocks without running the event loop (no other
// event is handled meanwhile) for at most `timeoutMilliseconds`; a late or failed answer is
// logged with the player's bus name and the bus's error. A player that let a call time out rests
// for a while (UnresponsivePlayers): calls to it answer none at once.
class DBusMprisTransport final : public MprisTransport {
 public:
  static constexpr int timeoutMilliseconds = 500;

  explicit DBusMprisTransport(QDBusConnection bus) : bus(std::move(bus)) {}

  std::optional<nlohmann::json> playerProperties(const std::string& busName) override;
  bool call(const std::string& busName, const std::string& method) override;
  bool setProperty(const std::string& busName, const std::string& property, const nlohmann::json& value) override;
  bool setPosition(const std::string& busName, const std::string& trackId, std::int64_t microseconds) override;
  bool seek(const std::string& busName, std::int64_t offsetMicroseconds) override;

 private:
  // Sends `message` and answers the reply, or none after logging why there is none.
  std::optional<QDBusMessage> exchange(const QDBusMessage& message);

  QDBusConnection bus;
  UnresponsivePlayers unresponsive;
};

}  // namespace zentrel::host
