#pragma once

namespace kit {
class View;
}

namespace zentrel {

class BottomViewController;

// The track view and the playback controls of a bottom bar, built twice into `root`: left of the
// Dock (the standard set, shown) and its mirror image right of it (the flipped set, hidden), with
// their outlets and actions connected to `controller`.
void buildTrackAndControls(BottomViewController& controller, kit::View& root);

}  // namespace zentrel
