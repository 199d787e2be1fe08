#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/appkit/MenuItem.h"
#include "kit/foundation/Geometry.h"

namespace kit {

class View;

// A menu of items. The application's main menu is one too; on this desktop only its bar height
// matters, which the host takes from the top inset of the work area.
class Menu {
 public:
  // Shows `menu` at `location`, in `view`'s coordinates, until the user chooses or dismisses.
  using PopUpHandler = std::function<void(Menu& menu, Point location, View& view)>;

  explicit Menu(double menuBarHeight = 0) : barHeight(menuBarHeight) {}
  double menuBarHeight() const { return barHeight; }
  void setMenuBarHeight(double height) { barHeight = height; }

  void addItem(std::shared_ptr<MenuItem> item) { entries.push_back(std::move(item)); }
  const std::vector<std::shared_ptr<MenuItem>>& items() const { return entries; }

  // Without a host the menu does not show.
  void popUpMenuAtLocation(Point location, View& view);
  // The host installs how menus show.
  static void setPopUpHandler(PopUpHandler handler);

 private:
  double barHeight;
  std::vector<std::shared_ptr<MenuItem>> entries;
};

}  // namespace kit
