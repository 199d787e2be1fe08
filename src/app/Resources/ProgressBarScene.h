#pragma once

namespace zentrel {

class ProgressBarViewController;

// The view tree of the progress-bar window, built when the controller loads its view, with its
// outlets and actions connected.
void prepareProgressBarScene(ProgressBarViewController& controller);

}  // namespace zentrel
