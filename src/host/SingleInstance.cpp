#include "host/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <string_view>

#include "host/desktop/model/DesktopActions.h"
#include "kit/appkit/Application.h"
#include "kit/services/WebAuthenticationSession.h"

namespace zentrel::host {
namespace {

const QString serviceName = QStringLiteral("org.zentrel.Zentrel");
const QString objectPath = QStringLiteral("/org/zentrel/Zentrel");
// The running instance answers at once; a hung one must not keep the second start waiting long.
constexpr int reopenTimeoutMilliseconds = 2000;

// What the running instance is asked to do for this start: open a URL given to it (the desktop's
// URL handler does so), else perform its desktop action, else reopen.
QDBusMessage requestForThisStart() {
  const auto arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].contains(QStringLiteral("://"))) continue;
    auto openURL = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("OpenURL"));
    openURL << arguments[i];
    return openURL;
  }
  QString method = QStringLiteral("Reopen");
  if (const auto action = SingleInstance::desktopActionOfThisStart())
    for (const auto& row : desktopActions)
      if (*action == row.action) method = QString::fromLatin1(row.method);
  return QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, method);
}

void perform(const char* method) {
  for (const auto& row : desktopActions)
    if (std::string_view(method) == row.method) kit::Application::shared().performDesktopAction(row.action);
}

}  // namespace

std::optional<std::string> SingleInstance::desktopActionOfThisStart() {
  std::optional<std::string> action;
  const auto arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i)
    for (const auto& row : desktopActions)
      if (arguments[i] == QLatin1String(row.option)) action = row.action;
  return action;
}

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

void SingleInstance::OpenSettings() { perform("OpenSettings"); }

void SingleInstance::OpenAbout() { perform("OpenAbout"); }

void SingleInstance::OpenURL(const QString& url) { kit::WebAuthenticationSession::handleCallbackURL(url.toStdString()); }

}  // namespace zentrel::host
