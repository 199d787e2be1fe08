#pragma once

#include "app/ViewControllers/MoreInfoViewController.h"

namespace zentrel {

// The text on the sound input; the storyboard lays it out.
class SoundInputMoreInfoViewController final : public MoreInfoViewController {};

}  // namespace zentrel
