#include "host/players/DBusMprisTransport.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

#include "host/players/DBusJson.h"
#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage methodCall(const std::string& busName, const QString& interface, const QString& method) {
  return QDBusMessage::createMethodCall(QString::fromStdString(busName), objectPath, interface, method);
}

// Only the forms the callers write: Shuffle (b), LoopStatus (s), Volume (d).
std::optional<QVariant> variantFromJson(const nlohmann::json& value) {
  if (value.is_boolean()) return QVariant(value.get<bool>());
  if (value.is_string()) return QVariant(QString::fromStdString(value.get<std::string>()));
  if (value.is_number()) return QVariant(value.get<double>());
  return std::nullopt;
}

}  // namespace

std::optional<QDBusMessage> DBusMprisTransport::exchange(const QDBusMessage& message) {
  const auto busName = message.service().toStdString();
  if (unresponsive.isResting(busName, UnresponsivePlayers::Clock::now())) return std::nullopt;
  const auto reply = bus.call(message, QDBus::Block, timeoutMilliseconds);
  if (reply.type() == QDBusMessage::ReplyMessage) return reply;
  // The player has just quit; the workspace hears of it next and logs the quit.
  if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) return std::nullopt;
  const bool timedOut = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
                        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout");
  if (timedOut) unresponsive.noteTimeout(busName, UnresponsivePlayers::Clock::now());
  kit::logMessage("players", busName + " " + message.member().toStdString() + ": " + reply.errorName().toStdString() +
                                 " " + reply.errorMessage().toStdString() +
                                 (timedOut ? " (left alone for a while)" : ""));
  return std::nullopt;
}

std::optional<nlohmann::json> DBusMprisTransport::playerProperties(const std::string& busName) {
  auto message = methodCall(busName, propertiesInterface, QStringLiteral("GetAll"));
  message << playerInterface;
  const auto reply = exchange(message);
  if (!reply) return std::nullopt;
  if (reply->arguments().isEmpty()) {
    kit::logMessage("players", busName + " answered GetAll with nothing but it should answer a{sv}");
    return std::nullopt;
  }
  return jsonFromDBus(reply->arguments().constFirst());
}

bool DBusMprisTransport::call(const std::string& busName, const std::string& method) {
  const auto interface = method == "Raise" ? rootInterface : playerInterface;
  return exchange(methodCall(busName, interface, QString::fromStdString(method))).has_value();
}

bool DBusMprisTransport::setProperty(const std::string& busName, const std::string& property,
                                     const nlohmann::json& value) {
  const auto variant = variantFromJson(value);
  if (!variant) return false;
  auto message = methodCall(busName, propertiesInterface, QStringLiteral("Set"));
  message << playerInterface << QString::fromStdString(property) << QVariant::fromValue(QDBusVariant(*variant));
  return exchange(message).has_value();
}

bool DBusMprisTransport::setPosition(const std::string& busName, const std::string& trackId,
                                     std::int64_t microseconds) {
  auto message = methodCall(busName, playerInterface, QStringLiteral("SetPosition"));
  message << QVariant::fromValue(QDBusObjectPath(QString::fromStdString(trackId)))
          << static_cast<qlonglong>(microseconds);
  return exchange(message).has_value();
}

bool DBusMprisTransport::seek(const std::string& busName, std::int64_t offsetMicroseconds) {
  auto message = methodCall(busName, playerInterface, QStringLiteral("Seek"));
  message << static_cast<qlonglong>(offsetMicroseconds);
  return exchange(message).has_value();
}

}  // namespace zentrel::host
