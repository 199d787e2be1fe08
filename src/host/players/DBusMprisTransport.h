#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <functional>

#include "host/players/model/MprisTransport.h"

namespace zentrel::host {

// MPRIS calls over the session bus, none of which blocks: each is sent at once and its answer
// handled when the event loop brings it. A failed call is logged with the player's bus name and
// the bus's error, once for each kind of failure. Main thread only; answers arrive on the main thread.
class DBusMprisTransport final : public QObject, public MprisTransport {
  Q_OBJECT

 public:
  // A call still unanswered after this has failed. Slowness is the player cache's to judge.
  static constexpr int timeoutMilliseconds = 2000;

  explicit DBusMprisTransport(QDBusConnection bus) : bus(std::move(bus)) {}

  void readProperties(const std::string& busName, const std::string& property, PropertiesReply reply) override;
  void call(const std::string& busName, const std::string& method) override;
  void setProperty(const std::string& busName, const std::string& property, const nlohmann::json& value) override;
  void setPosition(const std::string& busName, const std::string& trackId, std::int64_t microseconds) override;
  void seek(const std::string& busName, std::int64_t offsetMicroseconds) override;

 private:
  // Sends `message`; `answered` runs with its reply, or not at all when the call failed, which is
  // logged. `failed` runs too in that case.
  void send(const QDBusMessage& message, std::function<void(const QDBusMessage&)> answered,
            std::function<void()> failed = nullptr);

  QDBusConnection bus;
};

}  // namespace zentrel::host
