#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

class Image;

// One entry of a menu: a title with an optional image that runs its action when chosen, or a
// separator line. Main thread only.
class MenuItem {
 public:
  MenuItem(std::string title, std::function<void()> action) : itemTitle(std::move(title)), itemAction(std::move(action)) {}
  static std::shared_ptr<MenuItem> separatorItem() { return std::make_shared<MenuItem>(std::string(), nullptr); }

  const std::string& title() const { return itemTitle; }
  bool isSeparatorItem() const { return itemTitle.empty() && !itemAction; }
  std::shared_ptr<Image> image() const { return itemImage; }
  void setImage(std::shared_ptr<Image> image) { itemImage = std::move(image); }
  // What choosing the item does.
  void performAction() const {
    if (itemAction) itemAction();
  }

 private:
  std::string itemTitle;
  std::function<void()> itemAction;
  std::shared_ptr<Image> itemImage;
};

}  // namespace kit
