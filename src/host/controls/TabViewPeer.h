#pragma once

#include "host/controls/ControlPeer.h"

class QTabBar;

namespace kit {
class TabView;
}

namespace zentrel::host {

// The tabs of a kit tab view as a tab bar along its top; the selected item's view is kit's, with
// controls of its own peers. A tab the user picks is selected through kit, delegate first.
class TabViewPeer final : public ControlPeer {
 public:
  TabViewPeer(kit::TabView& tabView, QWidget* parent);

  // The tabs' strip along the top; the rest shows the item's view.
  QRect area(const QRect& frame) const override;

 protected:
  void show(kit::View& view) override;

 private:
  QTabBar* tabBar;
};

}  // namespace zentrel::host
