/*
 * Tests the pop-up's item list and selection. Titles stay unique, and "no selection" reads as
 * index -1 with an empty title. A user's choice sends the action only for an index in range on an
 * enabled button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/appkit/PopUpButton.h"

namespace {

TEST(PopUpButton, ItemsKeepUniqueTitlesAndTheFirstIsSelected) {
  kit::PopUpButton popUp;
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  EXPECT_FALSE(popUp.titleOfSelectedItem());
  popUp.addItemsWithTitles({"Red", "Green", "Blue"});
  popUp.addItemWithTitle("Red");
  // Adding "Red" again removes the first copy and appends it. The selection, made on the first
  // item, moves with the title to index 2.
  EXPECT_EQ(popUp.itemTitles(), (std::vector<std::string>{"Green", "Blue", "Red"}));
  EXPECT_EQ(popUp.titleOfSelectedItem(), "Red") << "the selection follows its title";
}

TEST(PopUpButton, SelectionByTitleAndIndex) {
  kit::PopUpButton popUp;
  popUp.addItemsWithTitles({"Left of Dock", "Right of Dock"});
  EXPECT_TRUE(popUp.selectItemWithTitle("Right of Dock"));
  EXPECT_EQ(popUp.indexOfSelectedItem(), 1);
  // Titles compare exactly.
  EXPECT_FALSE(popUp.selectItemWithTitle("right of dock"));
  // A failed select by title clears the selection rather than keeping the previous one.
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  popUp.selectItemAtIndex(0);
  EXPECT_EQ(popUp.titleOfSelectedItem(), "Left of Dock");
  // An index out of range also clears the selection, and so does removeAllItems below.
  popUp.selectItemAtIndex(7);
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  popUp.selectItemAtIndex(1);
  popUp.removeAllItems();
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  EXPECT_TRUE(popUp.itemTitles().empty());
}

TEST(PopUpButton, UserChoiceSelectsAndSendsOnlyWhenEnabled) {
  kit::PopUpButton popUp;
  popUp.addItemsWithTitles({"Automatic", "Edgy", "Light"});
  std::vector<std::string> sent;
  popUp.setAction([&sent](kit::Control& sender) {
    sent.push_back(*static_cast<kit::PopUpButton&>(sender).titleOfSelectedItem());
  });
  popUp.userSelectedItemAtIndex(2);
  // Index 5 is out of range and index 1 arrives while disabled, so neither sends anything. The
  // disabled choice also leaves the selection on "Light".
  popUp.userSelectedItemAtIndex(5);
  popUp.setEnabled(false);
  popUp.userSelectedItemAtIndex(1);
  EXPECT_EQ(sent, std::vector<std::string>{"Light"});
  EXPECT_EQ(popUp.titleOfSelectedItem(), "Light");
}

}  // namespace
