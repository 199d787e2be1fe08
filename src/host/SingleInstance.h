#pragma once

#include <QObject>

namespace zentrel::host {

// One Zentrel per desktop session. The first start owns a name on the session bus; a later start
// asks it to reopen (which brings the current player forward) and ends, so the Dock never gets a
// second set of bars.
class SingleInstance final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.zentrel.Zentrel")

 public:
  // True when this process is the one to run: it now owns the name, or there is no session bus to
  // ask. False when another instance runs; it has been asked to reopen, or, when this start was
  // given a URL (the desktop's URL handler does so), handed that URL.
  bool claim();

 public slots:
  Q_SCRIPTABLE void Reopen();
  // A URL of the program's scheme, e.g. the end of a sign-in in the browser. It may carry a
  // secret: it is handed on, never logged.
  Q_SCRIPTABLE void OpenURL(const QString& url);
};

}  // namespace zentrel::host
