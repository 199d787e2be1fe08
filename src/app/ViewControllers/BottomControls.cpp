#include "app/ViewControllers/BottomViewController.h"

// FIXME: the playback controls beside a bottom Dock (previous, play/pause, next, shuffle, repeat,
// volume) are not built yet; until they are, the bottom bar shows none and these operations
// change nothing.
namespace zentrel {

void BottomViewController::updateControlsView(bool) {}
void BottomViewController::updatePlayPauseButton() {}
void BottomViewController::scheduleShuffleRepeatUpdate() {}
void BottomViewController::startCombinedRepeatingUIChecksTimer() {}

}  // namespace zentrel
