#pragma once

#include <memory>
#include <vector>

#include "kit/appkit/TabViewDelegate.h"
#include "kit/appkit/TabViewItem.h"
#include "kit/appkit/View.h"

namespace kit {

// Tabs along the top and, below them, the view of the selected item. The first item added is
// selected. The delegate is weak, like an outlet. Main thread only.
class TabView : public View {
 public:
  // The height the tabs take at the top; the items' views fill the rest.
  static constexpr double tabsHeight = 32;

  explicit TabView(Rect frame = {});

  void addTabViewItem(std::shared_ptr<TabViewItem> item);
  const std::vector<std::shared_ptr<TabViewItem>>& tabViewItems() const { return items; }
  int numberOfTabViewItems() const { return static_cast<int>(items.size()); }
  // −1 when the item is not one of this view's.
  int indexOfTabViewItem(const TabViewItem& item) const;

  // Asks the delegate first, then shows the item's view. An item of another tab view, or the one
  // already selected, changes nothing.
  void selectTabViewItem(TabViewItem& item);
  void selectTabViewItemAtIndex(int index);
  std::shared_ptr<TabViewItem> selectedTabViewItem() const { return selected.lock(); }

  std::shared_ptr<TabViewDelegate> delegate() const { return tabDelegate.lock(); }
  void setDelegate(std::weak_ptr<TabViewDelegate> delegate) { tabDelegate = std::move(delegate); }

  // Where the selected item's view lies, in this view's coordinates.
  Rect contentRect() const;

 private:
  void show(TabViewItem& item);
  // Tells the host's tab bar of new tabs or a new selection.
  void changed();

  std::vector<std::shared_ptr<TabViewItem>> items;
  std::weak_ptr<TabViewItem> selected;
  std::weak_ptr<TabViewDelegate> tabDelegate;
};

}  // namespace kit
