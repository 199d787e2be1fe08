#pragma once

#include <memory>
#include <vector>

#include "kit/foundation/Geometry.h"

namespace kit {

// A screen in kit's coordinates. The host keeps the list current and posts
// applicationDidChangeScreenParametersNotification after a change.
class Screen {
 public:
  Screen(Rect frame, Rect visibleFrame) : frameRect(frame), visibleRect(visibleFrame) {}

  // The first screen of the list; none while the host has told of no screen.
  static std::shared_ptr<Screen> mainScreen();
  static std::vector<std::shared_ptr<Screen>> screens();
  static void setScreens(std::vector<std::shared_ptr<Screen>> screens);

  Rect frame() const { return frameRect; }
  // The frame less the menu bar and the dock.
  Rect visibleFrame() const { return visibleRect; }

 private:
  Rect frameRect;
  Rect visibleRect;
};

}  // namespace kit
