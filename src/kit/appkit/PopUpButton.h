#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/appkit/Control.h"

namespace kit {

// A pop-up menu of titled items with at most one selected. Choosing an item sends the action.
class PopUpButton : public Control {
 public:
  explicit PopUpButton(Rect frame = {});

  // A title already present moves to the end, as on the platform: titles stay unique.
  void addItemWithTitle(const std::string& title);
  void addItemsWithTitles(const std::vector<std::string>& titles);
  void removeAllItems();
  const std::vector<std::string>& itemTitles() const { return titles; }
  int numberOfItems() const { return static_cast<int>(titles.size()); }

  // False, and no item selected, when no item has the title.
  bool selectItemWithTitle(const std::string& title);
  // −1 or an index out of range selects nothing.
  void selectItemAtIndex(int index);
  // −1 when nothing is selected.
  int indexOfSelectedItem() const { return selected; }
  std::optional<std::string> titleOfSelectedItem() const;

  // The user chose an item through the host's widget: it is selected, written to a bound key,
  // and the action is sent.
  void userSelectedItemAtIndex(int index);

 private:
  void replaceItems(std::vector<std::string> newTitles);

  std::vector<std::string> titles;
  int selected = -1;
};

}  // namespace kit
