#include "kit/appkit/PopUpButton.h"

#include <algorithm>

#include "kit/appkit/Binding.h"

namespace kit {

PopUpButton::PopUpButton(Rect frame) : Control(frame) {}

void PopUpButton::addItemWithTitle(const std::string& title) { addItemsWithTitles({title}); }

void PopUpButton::addItemsWithTitles(const std::vector<std::string>& newTitles) {
  auto list = titles;
  for (const auto& title : newTitles) {
    std::erase(list, title);
    list.push_back(title);
  }
  replaceItems(std::move(list));
}

void PopUpButton::removeAllItems() { replaceItems({}); }

bool PopUpButton::selectItemWithTitle(const std::string& title) {
  const auto found = std::find(titles.begin(), titles.end(), title);
  selectItemAtIndex(found == titles.end() ? -1 : static_cast<int>(found - titles.begin()));
  return found != titles.end();
}

void PopUpButton::selectItemAtIndex(int index) {
  const int newSelection = index >= 0 && index < numberOfItems() ? index : -1;
  if (selected == newSelection) return;
  selected = newSelection;
  changed();
}

std::optional<std::string> PopUpButton::titleOfSelectedItem() const {
  if (selected < 0) return std::nullopt;
  return titles[static_cast<std::size_t>(selected)];
}

void PopUpButton::userSelectedItemAtIndex(int index) {
  if (!isEnabled() || index < 0 || index >= numberOfItems()) return;
  const auto keepAlive = weak_from_this().lock();
  selectItemAtIndex(index);
  storeBoundValue();
  sendAction();
}

// The selection follows its title through a new list. A bound pop-up shows its key's value among
// the new items; an unbound one with nothing selected selects its first item, as on the platform.
void PopUpButton::replaceItems(std::vector<std::string> newTitles) {
  if (newTitles == titles) return;
  const auto previous = titleOfSelectedItem();
  titles = std::move(newTitles);
  selected = -1;
  if (previous) selectItemWithTitle(*previous);
  if (const Binding* bound = binding())
    bound->showValue();
  else if (selected < 0 && !titles.empty())
    selected = 0;
  changed();
}

}  // namespace kit
