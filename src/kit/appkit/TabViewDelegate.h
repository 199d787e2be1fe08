#pragma once

namespace kit {

class TabView;
class TabViewItem;

// Hears of a tab's selection before the tab view shows the item.
class TabViewDelegate {
 public:
  virtual ~TabViewDelegate() = default;
  virtual void tabViewWillSelectTabViewItem(TabView& tabView, TabViewItem& item) = 0;
};

}  // namespace kit
