/*
 * Keeps a tab bar in step with a kit tab view. show makes the bar's tabs match kit's items and
 * selects kit's selected item, and a tab the user picks goes back to kit through fromUser. Changes
 * that show makes to the bar raise currentChanged as well, and isUpdating keeps those from
 * reaching kit a second time.
 */
#include "host/controls/TabViewPeer.h"

#include <QTabBar>

#include "kit/appkit/TabView.h"

namespace zentrel::host {

TabViewPeer::TabViewPeer(kit::TabView& tabView, QWidget* parent)
    : ControlPeer(tabView, new QTabBar(parent)), tabBar(static_cast<QTabBar*>(widget())) {
  tabBar->setExpanding(false);
  tabBar->setDrawBase(true);
  QObject::connect(tabBar, &QTabBar::currentChanged, [this](int index) {
    if (isUpdating()) return;
    fromUser([index](kit::View& view) { static_cast<kit::TabView&>(view).selectTabViewItemAtIndex(index); });
  });
}

QRect TabViewPeer::area(const QRect& frame) const {
  // The strip is as wide as the whole frame and tabsHeight tall, starting at the frame's top left
  // corner.
  return QRect(frame.topLeft(), QSize(frame.width(), static_cast<int>(kit::TabView::tabsHeight)));
}

void TabViewPeer::show(kit::View& view) {
  const auto& tabView = static_cast<const kit::TabView&>(view);
  const auto& items = tabView.tabViewItems();
  while (tabBar->count() > static_cast<int>(items.size())) tabBar->removeTab(tabBar->count() - 1);
  // By this point, tabs beyond kit's count are gone. Each existing tab gets a new label only when
  // its text differs, and tabs that are missing are added at the end in order.
  for (std::size_t index = 0; index < items.size(); ++index) {
    // A label's "&" is text, not the mark of a keyboard shortcut.
    const QString label = QString::fromStdString(items[index]->label()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    const int tab = static_cast<int>(index);
    if (tab >= tabBar->count())
      tabBar->addTab(label);
    else if (tabBar->tabText(tab) != label)
      tabBar->setTabText(tab, label);
  }
  if (const auto selected = tabView.selectedTabViewItem()) tabBar->setCurrentIndex(tabView.indexOfTabViewItem(*selected));
}

}  // namespace zentrel::host
