#pragma once

namespace zentrel {

// The storyboard "Zentrel" and the assets, registered once before anything instantiates them.
void registerZentrelStoryboard();
void registerAssets();

inline void registerBundleResources() {
  registerZentrelStoryboard();
  registerAssets();
}

}  // namespace zentrel
