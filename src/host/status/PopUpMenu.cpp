#include "host/status/PopUpMenu.h"

#include <QCursor>
#include <QMenu>
#include <map>
#include <memory>

namespace zentrel::host {

// The desktop places the menu at the pointer, which is over the control that asked for it.
void popUpMenu(kit::Menu& menu, kit::Point, kit::View&) {
  QMenu shown;
  std::map<QAction*, std::shared_ptr<kit::MenuItem>> actions;
  for (const auto& item : menu.items()) {
    if (item->isSeparatorItem()) {
      shown.addSeparator();
      continue;
    }
    actions[shown.addAction(QString::fromStdString(item->title()))] = item;
  }
  QAction* chosen = shown.exec(QCursor::pos());
  // The item runs after the menu has gone, so that it may open windows or end the program.
  if (const auto found = actions.find(chosen); found != actions.end()) found->second->performAction();
}

}  // namespace zentrel::host
