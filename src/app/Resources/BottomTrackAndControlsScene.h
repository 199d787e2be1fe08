#pragma once

namespace zentrel {

class BottomBarView;
class BottomViewController;

// The track view and the playback controls of a bottom bar, built twice into `root`: left of the
// Dock (the standard set, shown) and its mirror image right of it (the flipped set, hidden), with
// their outlets and actions connected to `controller`, and what follows the bar's height registered
// with `root`.
void buildTrackAndControls(BottomViewController& controller, BottomBarView& root);

}  // namespace zentrel
