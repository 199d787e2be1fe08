/*
 * Publishes the program's status item on the session bus and registers it with the desktop's
 * watcher. The streaming operators turn icon bitmaps and the tool tip into D-Bus structures. The
 * constructor registers those types before the object is exported. setIcon and setLabel store the
 * new state and emit the matching signals, so that hosts read the properties again. Every click
 * slot hands its point to the single callback.
 */
#include "host/status/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QtEndian>

#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

constexpr const char* logCategory = "status";
const QString objectPath = QStringLiteral("/StatusNotifierItem");
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
constexpr int watcherTimeoutMilliseconds = 2000;

// Each pixel becomes one 32-bit word in big-endian order, so a 16×16 icon gives 256 words, that is
// 1024 bytes.
StatusIconPixmap networkOrderPixmap(const QImage& icon) {
  const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
  StatusIconPixmap pixmap{argb.width(), argb.height(), QByteArray()};
  // The width is widened before multiplying, so the byte count is computed in qsizetype rather
  // than int.
  pixmap.bytes.resize(static_cast<qsizetype>(argb.width()) * argb.height() * 4);
  auto* out = reinterpret_cast<quint32*>(pixmap.bytes.data());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
    // On a little-endian machine a pixel 0xAARRGGBB sits in memory as B, G, R, A; swapping it puts
    // it on the wire as A, R, G, B.
    for (int x = 0; x < argb.width(); ++x) *out++ = qToBigEndian(line[x]);
  }
  return pixmap;
}

}  // namespace

// The fields are written in the order width, height, bytes (int, int, byte array), which is the
// structure readers of IconPixmap expect.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusIconPixmap& pixmap) {
  argument.beginStructure();
  argument << pixmap.width << pixmap.height << pixmap.bytes;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusIconPixmap& pixmap) {
  argument.beginStructure();
  argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
  argument.endStructure();
  return argument;
}

// The field order matters to readers: icon name, the pixmap list, title, then description.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusToolTip& toolTip) {
  argument.beginStructure();
  argument << toolTip.iconName << toolTip.icon << toolTip.title << toolTip.description;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusToolTip& toolTip) {
  argument.beginStructure();
  argument >> toolTip.iconName >> toolTip.icon >> toolTip.title >> toolTip.description;
  argument.endStructure();
  return argument;
}

// The metatypes are registered here, before registerWithWatcher exports the object, so QtDBus can
// marshal the IconPixmap and ToolTip properties.
StatusNotifierItem::StatusNotifierItem(std::function<void(int, int)> activate) : activated(std::move(activate)) {
  qDBusRegisterMetaType<StatusIconPixmap>();
  qDBusRegisterMetaType<StatusIconPixmaps>();
  qDBusRegisterMetaType<StatusToolTip>();
}

// Answers false without logging when there is no bus or no watcher. It logs when exporting fails
// or the watcher's call fails.
bool StatusNotifierItem::registerWithWatcher() {
  auto bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  if (!bus.interface()->isServiceRegistered(watcherService)) return false;
  // The name carries the process id, so each running instance asks for a name of its own.
  serviceName = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
  // ExportAllProperties publishes the Q_PROPERTY getters; the scriptable flags publish only the
  // Q_SCRIPTABLE slots and signals.
  if (!bus.registerService(serviceName) ||
      !bus.registerObject(objectPath, this,
                          QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals |
                              QDBusConnection::ExportAllProperties)) {
    kit::logMessage(logCategory, "cannot export the status item: " + bus.lastError().message().toStdString());
    return false;
  }
  auto call = QDBusMessage::createMethodCall(watcherService, watcherPath, watcherService,
                                             QStringLiteral("RegisterStatusNotifierItem"));
  call << serviceName;
  // Blocks the main thread for at most watcherTimeoutMilliseconds; a timeout also comes back as an
  // error reply.
  const auto reply = bus.call(call, QDBus::Block, watcherTimeoutMilliseconds);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    kit::logMessage(logCategory, "the status-item watcher refused the item: " + reply.errorMessage().toStdString());
    return false;
  }
  return true;
}

void StatusNotifierItem::setIcon(const QImage& icon) {
  // A null icon publishes an empty list rather than an empty bitmap.
  pixmaps = icon.isNull() ? StatusIconPixmaps{} : StatusIconPixmaps{networkOrderPixmap(icon)};
  emit NewIcon();
  // The tool tip carries the same pixmaps, so it changes with the icon.
  emit NewToolTip();
}

void StatusNotifierItem::setLabel(const QString& label) {
  // An unchanged label emits nothing, so hosts are not asked to redraw.
  if (label == currentLabel) return;
  currentLabel = label;
  emit NewTitle();
  // The label is passed as both the label and the guide.
  emit XAyatanaNewLabel(currentLabel, currentLabel);
}

void StatusNotifierItem::Activate(int x, int y) { activated(x, y); }

// The item has one action; the other clicks do what a click does.
void StatusNotifierItem::SecondaryActivate(int x, int y) { activated(x, y); }
// A context-menu request opens the same popover as a primary click.
void StatusNotifierItem::ContextMenu(int x, int y) { activated(x, y); }
// Scrolling is ignored.
void StatusNotifierItem::Scroll(int, const QString&) {}

}  // namespace zentrel::host
