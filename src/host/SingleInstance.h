#pragma once

#include <QObject>
#include <optional>
#include <string>

namespace zentrel::host {

// One Zentrel per desktop session. The first start owns a name on the session bus; a later start
// hands the running one what it was started for and ends, so the Dock never gets a second set of
// bars.
class SingleInstance final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.zentrel.Zentrel")

 public:
  // True when this process is the one to run: it now owns the name, or there is no session bus to
  // ask. False when another instance runs; it has been asked to perform this start's desktop
  // action, or to reopen when there is none.
  bool claim();

  // The desktop entry's action this start was made for ("settings" for "--settings", "about" for
  // "--about"; the last one given counts), none for a plain start.
  static std::optional<std::string> desktopActionOfThisStart();

 public slots:
  Q_SCRIPTABLE void Reopen();
  Q_SCRIPTABLE void OpenSettings();
  Q_SCRIPTABLE void OpenAbout();
};

}  // namespace zentrel::host
