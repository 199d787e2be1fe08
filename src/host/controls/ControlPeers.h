#pragma once

#include <map>
#include <memory>

#include <QRegion>

#include "host/controls/RadioArrowKeys.h"

class QObject;
class QWidget;

namespace kit {
class View;
}

namespace zentrel::host {

class ControlPeer;

// The peers of the controls and tab views of one window's content, children of the window's
// widget. Main thread only.
class ControlPeers {
 public:
  explicit ControlPeers(QWidget& windowWidget);
  ~ControlPeers();

  // Makes, places and drops peers so that each control of the tree has one where it lies.
  // `focusable`: the window takes the keyboard focus, and so its controls may.
  void follow(kit::View* content, bool focusable);
  // The view's state changed: its peer shows it now. A view without a peer gets one at the next
  // `follow`.
  void update(kit::View& view);
  // Where the shown peers that take the pointer lie, in the window widget's coordinates.
  QRegion pointerArea() const;

 private:
  struct Placement;
  void visit(kit::View& view, const Placement& placement, std::map<kit::View*, std::unique_ptr<ControlPeer>>& kept);
  kit::View* viewOf(const QObject& widget) const;
  QWidget* widgetOf(const kit::View& view) const;

  QWidget& windowWidget;
  bool focusable = true;
  std::map<kit::View*, std::unique_ptr<ControlPeer>> peers;
  RadioArrowKeys radioKeys{[this](const QObject& widget) { return viewOf(widget); },
                           [this](const kit::View& view) { return widgetOf(view); }};
};

}  // namespace zentrel::host
