#pragma once

#include "app/ViewControllers/MoreInfoViewController.h"

namespace zentrel {

// The text on the visualizers; the storyboard lays it out.
class VisualizerMoreInfoViewController final : public MoreInfoViewController {};

}  // namespace zentrel
