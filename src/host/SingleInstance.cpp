#include "host/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "kit/appkit/Application.h"

namespace zentrel::host {
namespace {

const QString serviceName = QStringLiteral("org.zentrel.Zentrel");
const QString objectPath = QStringLiteral("/org/zentrel/Zentrel");
// The running instance answers at once; a hung one must not keep the second start waiting long.
constexpr int reopenTimeoutMilliseconds = 2000;

}  // namespace

bool SingleInstance::claim() {
  auto bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return true;
  if (bus.registerService(serviceName)) {
    bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
    return true;
  }
  const auto reopen = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("Reopen"));
  bus.call(reopen, QDBus::Block, reopenTimeoutMilliseconds);
  return false;
}

void SingleInstance::Reopen() { kit::Application::shared().reopen(false); }

}  // namespace zentrel::host
