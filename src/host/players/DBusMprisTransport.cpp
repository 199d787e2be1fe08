/*
 * Sends MPRIS requests to a player's bus name without blocking. Each public method builds a method
 * call on the fixed MPRIS object path and hands it to send, which watches the pending reply and
 * routes it to a callback once the event loop delivers it. readProperties turns a Properties Get
 * or GetAll answer into JSON through jsonFromPlayerProperties, and answers its reply callback with
 * nullopt when the call fails or comes back empty. The command methods pass no callbacks, so a
 * failed command leaves only a log line.
 */
#include "host/players/DBusMprisTransport.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include "host/players/DBusJson.h"
#include "host/players/model/PlayerFaultLog.h"
#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

// The MPRIS object path; methodCall addresses every request of this file to it, so callers give
// only the bus name, interface and method.
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Arguments are appended afterwards by the caller with operator<<, in the order the method takes
// them.
QDBusMessage methodCall(const std::string& busName, const QString& interface, const QString& method) {
  return QDBusMessage::createMethodCall(QString::fromStdString(busName), objectPath, interface, method);
}

// Only the forms the callers write: Shuffle (b), LoopStatus (s), Volume (d).
std::optional<QVariant> variantFromJson(const nlohmann::json& value) {
  // Any JSON number goes out as a double, integers included, so a Volume of 1 is sent as 1.0 (d).
  // Objects, arrays and null give nullopt, and setProperty then sends nothing.
  if (value.is_boolean()) return QVariant(value.get<bool>());
  if (value.is_string()) return QVariant(QString::fromStdString(value.get<std::string>()));
  if (value.is_number()) return QVariant(value.get<double>());
  return std::nullopt;
}

// Written with the plain logger, so unlike the transport errors in send it is logged on every
// occurrence.
void logProtocolBreak(const QDBusMessage& call, const char* expected) {
  kit::logMessage("players", call.service().toStdString() + " answered " + call.member().toStdString() +
                                 " with nothing but it should answer " + expected);
}

}  // namespace

void DBusMprisTransport::send(const QDBusMessage& message, std::function<void(const QDBusMessage&)> answered,
                              std::function<void()> failed) {
  // The watcher is parented to the transport, so one still pending is deleted with it. The timeout
  // turns a silent player into an error reply rather than a call that never finishes.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMilliseconds), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [message, answered = std::move(answered), failed = std::move(failed)](QDBusPendingCallWatcher* call) {
            // deleteLater rather than delete, because the watcher is still emitting finished while
            // this runs.
            call->deleteLater();
            const auto reply = call->reply();
            // Every other reply type, timeouts included, falls through to the failure path.
            if (reply.type() == QDBusMessage::ReplyMessage) {
              if (answered) answered(reply);
              return;
            }
            // A player that has just quit: the workspace hears of it next and logs the quit.
            if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
              logPlayerFaultOnce(message.service().toStdString() + " " + message.member().toStdString() + ": " +
                                 reply.errorName().toStdString() + " " + reply.errorMessage().toStdString());
            // Runs for every failure, ServiceUnknown included, after any logging.
            if (failed) failed();
          });
}

void DBusMprisTransport::readProperties(const std::string& busName, const std::string& property,
                                        PropertiesReply reply) {
  // An empty property name asks GetAll for the whole Player interface; otherwise Get, e.g.
  // Get("org.mpris.MediaPlayer2.Player", "Volume").
  auto message =
      methodCall(busName, propertiesInterface, property.empty() ? QStringLiteral("GetAll") : QStringLiteral("Get"));
  message << playerInterface;
  if (!property.empty()) message << QString::fromStdString(property);
  // Both this lambda and the failure lambda hold a copy of reply; only one of them runs for a
  // call.
  const auto answered = [message, property, reply](const QDBusMessage& answer) {
    if (answer.arguments().isEmpty()) {
      logProtocolBreak(message, property.empty() ? "a{sv}" : "v");
      return reply(std::nullopt);
    }
    // For GetAll this is the a{sv} map, for Get the single variant.
    const auto& value = answer.arguments().constFirst();
    if (property.empty()) return reply(jsonFromPlayerProperties(value));
    // One property answers as a variant; as a map of one it is read like a change.
    QVariantMap one;
    // For example, Get("Volume") answering 0.5 becomes {"Volume": 0.5}, the shape a GetAll answer
    // has for that key.
    one.insert(QString::fromStdString(property), value);
    reply(jsonFromPlayerProperties(QVariant(one)));
  };
  send(message, answered, [reply] { reply(std::nullopt); });
}

void DBusMprisTransport::call(const std::string& busName, const std::string& method) {
  // Only Raise belongs to the root interface; any other name, e.g. "PlayPause", goes to the Player
  // interface unchecked.
  const auto interface = method == "Raise" ? rootInterface : playerInterface;
  send(methodCall(busName, interface, QString::fromStdString(method)), nullptr);
}

void DBusMprisTransport::setProperty(const std::string& busName, const std::string& property,
                                     const nlohmann::json& value) {
  const auto variant = variantFromJson(value);
  // A value variantFromJson cannot express sends nothing and logs nothing.
  if (!variant) return;
  auto message = methodCall(busName, propertiesInterface, QStringLiteral("Set"));
  // Wrapped in QDBusVariant so it is marshalled as the v that Set takes, not as its bare type.
  message << playerInterface << QString::fromStdString(property) << QVariant::fromValue(QDBusVariant(*variant));
  send(message, nullptr);
}

void DBusMprisTransport::setPosition(const std::string& busName, const std::string& trackId,
                                     std::int64_t microseconds) {
  auto message = methodCall(busName, playerInterface, QStringLiteral("SetPosition"));
  // The track id travels as an object path (o) and the position as a 64-bit integer (x).
  message << QVariant::fromValue(QDBusObjectPath(QString::fromStdString(trackId)))
          << static_cast<qlonglong>(microseconds);
  send(message, nullptr);
}

void DBusMprisTransport::seek(const std::string& busName, std::int64_t offsetMicroseconds) {
  auto message = methodCall(busName, playerInterface, QStringLiteral("Seek"));
  // A relative offset in microseconds; a negative one moves back.
  message << static_cast<qlonglong>(offsetMicroseconds);
  send(message, nullptr);
}

}  // namespace zentrel::host
