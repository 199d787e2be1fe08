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
  // ask. False when another instance runs; it has been handed the URL this start was given (the
  // desktop's URL handler does so), else asked to perform this start's desktop action, else to
  // reopen.
  bool claim();

  // The desktop entry's action this start was made for ("settings" for "--settings", "about" for
  // "--about"; the last one given counts), none for a plain start.
  static std::optional<std::string> desktopActionOfThisStart();

 public slots:
  Q_SCRIPTABLE void Reopen();
  Q_SCRIPTABLE void OpenSettings();
  Q_SCRIPTABLE void OpenAbout();
  // A URL of the program's scheme, e.g. the end of a sign-in in the browser. It may carry a
  // secret: it is handed on, never logged.
  Q_SCRIPTABLE void OpenURL(const QString& url);
};

}  // namespace zentrel::host
