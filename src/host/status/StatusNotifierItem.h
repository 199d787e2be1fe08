#pragma once

#include <QDBusArgument>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace zentrel::host {

// One bitmap of an item's icon as the protocol carries it: ARGB32 in network byte order.
struct StatusIconPixmap {
  int width = 0;
  int height = 0;
  QByteArray bytes;
};
using StatusIconPixmaps = QList<StatusIconPixmap>;

// The tool tip: icon name, icon, title and description.
struct StatusToolTip {
  QString iconName;
  StatusIconPixmaps icon;
  QString title;
  QString description;
};

// The program's item in the desktop's status area, exported on the session bus under the
// StatusNotifierItem protocol and registered with the desktop's watcher. Indicator hosts show the
// label beside the icon. Main thread only.
class StatusNotifierItem final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ category)
  Q_PROPERTY(QString Id READ id)
  Q_PROPERTY(QString Title READ title)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(StatusIconPixmaps IconPixmap READ iconPixmap)
  Q_PROPERTY(StatusToolTip ToolTip READ toolTip)
  Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
  Q_PROPERTY(QString XAyatanaLabel READ label)

 public:
  // `activate` runs with the click's point in X coordinates.
  explicit StatusNotifierItem(std::function<void(int x, int y)> activate);

  // False when no watcher on the session bus takes the item: the desktop shows no such items.
  bool registerWithWatcher();

  void setIcon(const QImage& icon);
  void setLabel(const QString& label);

  QString category() const { return QStringLiteral("ApplicationStatus"); }
  QString id() const { return QStringLiteral("zentrel"); }
  QString title() const { return currentLabel.isEmpty() ? QStringLiteral("Zentrel") : currentLabel; }
  QString status() const { return QStringLiteral("Active"); }
  StatusIconPixmaps iconPixmap() const { return pixmaps; }
  StatusToolTip toolTip() const { return {QString(), pixmaps, title(), QString()}; }
  bool itemIsMenu() const { return false; }
  QString label() const { return currentLabel; }

 public slots:
  Q_SCRIPTABLE void Activate(int x, int y);
  Q_SCRIPTABLE void SecondaryActivate(int x, int y);
  Q_SCRIPTABLE void ContextMenu(int x, int y);
  Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);

 signals:
  Q_SCRIPTABLE void NewIcon();
  Q_SCRIPTABLE void NewTitle();
  Q_SCRIPTABLE void NewStatus(const QString& status);
  Q_SCRIPTABLE void NewToolTip();
  Q_SCRIPTABLE void XAyatanaNewLabel(const QString& label, const QString& guide);

 private:
  std::function<void(int, int)> activated;
  StatusIconPixmaps pixmaps;
  QString currentLabel;
  QString serviceName;
};

QDBusArgument& operator<<(QDBusArgument& argument, const StatusIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusIconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusToolTip& toolTip);

}  // namespace zentrel::host

Q_DECLARE_METATYPE(zentrel::host::StatusIconPixmap)
Q_DECLARE_METATYPE(zentrel::host::StatusToolTip)
