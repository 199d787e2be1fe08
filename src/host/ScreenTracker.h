#pragma once

#include <QObject>
#include <QRect>
#include <vector>

class QScreen;

namespace zentrel::host {

// Keeps kit's screens and the menu bar height in step with the desktop. The visible frame is the
// desktop's work area (the space panels and docks leave free, which Qt reads from _NET_WORKAREA
// on X11 and follows live); the menu bar is the work area's top inset. After a change it posts
// applicationDidChangeScreenParametersNotification on the default centre. Main thread only.
class ScreenTracker final : public QObject {
  Q_OBJECT

 public:
  ScreenTracker();

 private:
  struct Snapshot {
    std::vector<std::pair<QRect, QRect>> screens;  // geometry and work area, the primary first
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  static Snapshot takeSnapshot();
  void watch(QScreen* screen);
  void refresh();
  void publish();

  Snapshot current;
};

}  // namespace zentrel::host
