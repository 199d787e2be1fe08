#pragma once

#include <memory>
#include <string>

#include "kit/appkit/View.h"

namespace kit {

class TabView;

// One tab: its label, an identifier for the program, and the view shown while it is selected.
class TabViewItem {
 public:
  explicit TabViewItem(std::string identifier = {}) : itemIdentifier(std::move(identifier)) {}

  const std::string& identifier() const { return itemIdentifier; }
  const std::string& label() const { return itemLabel; }
  void setLabel(std::string label) { itemLabel = std::move(label); }
  std::shared_ptr<View> view() const { return itemView; }
  void setView(std::shared_ptr<View> view) { itemView = std::move(view); }
  // The tab view the item belongs to; none before it is added.
  TabView* tabView() const { return owner; }

 private:
  friend class TabView;

  std::string itemIdentifier;
  std::string itemLabel;
  std::shared_ptr<View> itemView;
  TabView* owner = nullptr;
};

}  // namespace kit
