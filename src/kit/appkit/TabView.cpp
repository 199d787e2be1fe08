/*
 * Keeps a tab view's items and shows the selected item's view below the tabs. Adding the first
 * item and selecting an item both go through show, which takes the previous item's view out, fits
 * the new one into contentRect and then reports to the window through changed.
 */
#include "kit/appkit/TabView.h"

#include <algorithm>

#include "kit/appkit/Window.h"

namespace kit {

TabView::TabView(Rect frame) : View(frame) {}

void TabView::addTabViewItem(std::shared_ptr<TabViewItem> item) {
  // A null item, or one already owned by any tab view (this one included), is ignored, so no item
  // is listed twice.
  if (!item || item->owner) return;
  item->owner = this;
  items.push_back(item);
  if (items.size() == 1)
    show(*item);
  else
    changed();
}

int TabView::indexOfTabViewItem(const TabViewItem& item) const {
  const auto found = std::find_if(items.begin(), items.end(), [&item](const auto& each) { return each.get() == &item; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void TabView::selectTabViewItem(TabViewItem& item) {
  if (indexOfTabViewItem(item) < 0 || selected.lock().get() == &item) return;
  // Keep the item alive through the delegate, which may do anything.
  const auto keepItem = items[static_cast<std::size_t>(indexOfTabViewItem(item))];
  if (const auto listener = tabDelegate.lock()) listener->tabViewWillSelectTabViewItem(*this, item);
  show(item);
}

void TabView::selectTabViewItemAtIndex(int index) {
  if (index >= 0 && index < numberOfTabViewItems()) selectTabViewItem(*items[static_cast<std::size_t>(index)]);
}

Rect TabView::contentRect() const {
  const Rect area = bounds();
  // For example, a tab view 300 high gives content 268 high; below 32 high the height stays at 0
  // rather than going negative.
  return makeRect(0, 0, area.size.width, std::max(0.0, area.size.height - tabsHeight));
}

void TabView::show(TabViewItem& item) {
  if (const auto previous = selected.lock(); previous && previous->view()) previous->view()->removeFromSuperview();
  selected = items[static_cast<std::size_t>(indexOfTabViewItem(item))];
  if (const auto view = item.view()) {
    view->setFrame(contentRect());
    // Because width and height follow the tab view's, a resize keeps the view filling the content
    // rect, whose origin never moves.
    view->setAutoresizingMask(AutoresizingMask{true, true});
    addSubview(view);
  }
  changed();
}

void TabView::changed() {
  if (Window* owner = window()) owner->controlChanged(*this);
}

}  // namespace kit
