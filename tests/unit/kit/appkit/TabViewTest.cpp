/*
 * Tests TabView selection. The delegate is told before each change, and is not told for the first
 * item added. Only the selected item's view is a subview, and it is fitted to the content rect,
 * including after a resize. An item that already belongs to another tab view is refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/appkit/TabView.h"

namespace {

// Records what the delegate hears and what the tab view shows at that moment.
class RecordingDelegate final : public kit::TabViewDelegate {
 public:
  // Reads the tab view's selection inside the callback. A recorded name that is still the old item
  // shows the notice comes before the switch.
  void tabViewWillSelectTabViewItem(kit::TabView& tabView, kit::TabViewItem& item) override {
    const auto shown = tabView.selectedTabViewItem();
    calls.push_back(item.label() + " while " + (shown ? shown->label() : std::string("none")) + " is selected");
  }
  std::vector<std::string> calls;
};

// Gives each item its own view, so tests can tell which view is installed.
std::shared_ptr<kit::TabViewItem> makeItem(const std::string& label) {
  auto item = std::make_shared<kit::TabViewItem>(label);
  item->setLabel(label);
  item->setView(std::make_shared<kit::View>());
  return item;
}

TEST(TabView, DelegateHearsTheSelectionBeforeItHappens) {
  kit::TabView tabView(kit::makeRect(0, 0, 500, 400));
  auto delegate = std::make_shared<RecordingDelegate>();
  tabView.setDelegate(delegate);
  auto general = makeItem("General");
  auto logins = makeItem("Streaming Logins");
  auto updates = makeItem("Updates");
  for (const auto& item : {general, logins, updates}) tabView.addTabViewItem(item);
  EXPECT_EQ(tabView.selectedTabViewItem(), general);
  EXPECT_TRUE(delegate->calls.empty()) << "the first item is selected without asking";

  // Selecting the already selected item again, and index 9 past the end, make no delegate call.
  // They also leave the selection on logins.
  tabView.selectTabViewItem(*updates);
  tabView.selectTabViewItem(*updates);
  tabView.selectTabViewItemAtIndex(1);
  tabView.selectTabViewItemAtIndex(9);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"Updates while General is selected",
                                                       "Streaming Logins while Updates is selected"}));
  EXPECT_EQ(tabView.selectedTabViewItem(), logins);
}

TEST(TabView, SelectedItemsViewFillsTheContentArea) {
  kit::TabView tabView(kit::makeRect(0, 0, 500, 400));
  auto general = makeItem("General");
  auto updates = makeItem("Updates");
  tabView.addTabViewItem(general);
  tabView.addTabViewItem(updates);
  tabView.selectTabViewItem(*updates);
  // Only the selected item's view is installed; the other has no superview.
  ASSERT_EQ(tabView.subviews().size(), 1u);
  EXPECT_EQ(tabView.subviews()[0], updates->view());
  EXPECT_EQ(updates->view()->frame(), tabView.contentRect());
  EXPECT_EQ(general->view()->superview(), nullptr);
  EXPECT_EQ(tabView.indexOfTabViewItem(*updates), 1);
  EXPECT_EQ(updates->tabView(), &tabView);

  // A resize refits the selected view to the new content rect.
  tabView.setFrameSize(kit::Size{600, 450});
  EXPECT_EQ(updates->view()->frame(), tabView.contentRect());
}

TEST(TabView, ItemOfAnotherTabViewIsNotSelected) {
  kit::TabView tabView;
  kit::TabView other;
  auto mine = makeItem("Mine");
  auto foreign = makeItem("Foreign");
  tabView.addTabViewItem(mine);
  other.addTabViewItem(foreign);
  // foreign already belongs to other, so this add is refused: the count stays 1, and selecting it
  // leaves mine selected.
  tabView.addTabViewItem(foreign);
  tabView.selectTabViewItem(*foreign);
  EXPECT_EQ(tabView.selectedTabViewItem(), mine);
  EXPECT_EQ(tabView.numberOfTabViewItems(), 1);
}

}  // namespace
