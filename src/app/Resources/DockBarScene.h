#pragma once

namespace zentrel {

class BottomViewController;
class SideViewController;

// The view trees of the bars over the Dock, built when the controller loads its view, with their
// outlets connected.
void prepareBottomBarScene(BottomViewController& controller);
void prepareSideBarScene(SideViewController& controller);

}  // namespace zentrel
