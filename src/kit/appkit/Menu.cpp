/*
 * Menus show only through a handler the host stores in a process-wide static; until one is set,
 * nothing pops up.
 */
#include "kit/appkit/Menu.h"

namespace kit {
namespace {

Menu::PopUpHandler& popUpHandler() {
  static Menu::PopUpHandler handler;
  return handler;
}

}  // namespace

void Menu::popUpMenuAtLocation(Point location, View& view) {
  if (popUpHandler()) popUpHandler()(*this, location, view);
}

void Menu::setPopUpHandler(PopUpHandler handler) { popUpHandler() = std::move(handler); }

}  // namespace kit
