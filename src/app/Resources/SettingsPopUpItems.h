#pragma once

#include <string>
#include <vector>

namespace zentrel {

// The items of one pop-up of the settings window: each title is the value that choosing it stores
// under the pop-up's key, and each is a value that the key's readers act on.
struct SettingsPopUpItems {
  const char* key;
  std::vector<std::string> titles;
};

// Every pop-up of the settings window, in the order the window shows them.
const std::vector<SettingsPopUpItems>& settingsPopUpItems();
// The items bound to `key`; a key without a pop-up is a fault of the build (std::logic_error).
const std::vector<std::string>& settingsPopUpTitles(const std::string& key);

}  // namespace zentrel
