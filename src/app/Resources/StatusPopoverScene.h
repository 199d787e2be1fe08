#pragma once

namespace zentrel {

class StatusPopoverViewController;

// The view tree of the now-playing popover, built when the controller loads its view, with its
// outlets and actions connected.
void prepareStatusPopoverScene(StatusPopoverViewController& controller);

}  // namespace zentrel
