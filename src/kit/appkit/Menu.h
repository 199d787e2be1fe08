#pragma once

namespace kit {

// The application's main menu; on this desktop only its bar height matters, which the host
// takes from the top inset of the work area.
class Menu {
 public:
  explicit Menu(double menuBarHeight = 0) : barHeight(menuBarHeight) {}
  double menuBarHeight() const { return barHeight; }
  void setMenuBarHeight(double height) { barHeight = height; }

 private:
  double barHeight;
};

}  // namespace kit
