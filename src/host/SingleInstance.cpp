#include "host/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include "kit/appkit/Application.h"
#include "kit/services/WebAuthenticationSession.h"

namespace zentrel::host {
namespace {

const QString serviceName = QStringLiteral("org.zentrel.Zentrel");
const QString objectPath = QStringLiteral("/org/zentrel/Zentrel");
// The running instance answers at once; a hung one must not keep the second start waiting long.
constexpr int reopenTimeoutMilliseconds = 2000;

// What the running instance is asked to do for this start.
QDBusMessage requestForThisStart() {
  const auto arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].contains(QStringLiteral("://"))) continue;
    auto openURL = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("OpenURL"));
    openURL << arguments[i];
    return openURL;
  }
  return QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("Reopen"));
}

}  // namespace

bool SingleInstance::claim() {
  auto bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return true;
  if (bus.registerService(serviceName)) {
    bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
    return true;
  }
  bus.call(requestForThisStart(), QDBus::Block, reopenTimeoutMilliseconds);
  return false;
}

void SingleInstance::Reopen() { kit::Application::shared().reopen(false); }

void SingleInstance::OpenURL(const QString& url) { kit::WebAuthenticationSession::handleCallbackURL(url.toStdString()); }

}  // namespace zentrel::host
