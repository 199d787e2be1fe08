#include "app/ViewControllers/BottomViewController.h"

// FIXME: the track view beside a bottom Dock (artwork, logo, texts, heart) is not built yet; until
// it is, the bottom bar shows none and these operations change nothing.
namespace zentrel {

void BottomViewController::selectTrackAndControlsLayout() {}
void BottomViewController::updateTrackView(bool) {}
void BottomViewController::updateHeartButton() {}
void BottomViewController::refreshHeartAfterToggle() {}
void BottomViewController::refreshTrackView() {}

}  // namespace zentrel
