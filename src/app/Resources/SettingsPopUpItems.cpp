/*
 * Builds the title lists of the settings window's pop-ups once, on the first call, as one
 * function-local static table of key and titles pairs, and answers lookups by key with a linear
 * scan. The colour lists are assembled from the shared tint names by small helpers, so several
 * pop-ups reuse the same names with or without Gray and the extra entries.
 */
#include "app/Resources/SettingsPopUpItems.h"

#include <stdexcept>

namespace zentrel {
namespace {

// The colour names of the colour preferences, without "Gray" for the Dock's own colours.
const std::vector<std::string> tintColors = {"Red",  "Green",  "Blue",   "Orange", "Yellow", "Brown",
                                             "Pink", "Purple", "Teal",   "Indigo", "Cyan",   "Magenta"};

// Takes the list by value, so the shared tintColors stays untouched; from the 12 tint names this
// returns 13 titles with Gray last.
std::vector<std::string> withGray(std::vector<std::string> colors) {
  colors.push_back("Gray");
  return colors;
}

// The Dock tint: a solid colour, a gradient of each colour, a cycling colour (solid or gradient)
// and the two effects.
std::vector<std::string> dockTintItems() {
  // The order is 12 solid colours, then their 12 gradients, then the 4 extra entries, which gives
  // 28 titles and no Gray.
  std::vector<std::string> items = tintColors;
  for (const auto& color : tintColors) items.push_back(color + " Gradient");
  items.insert(items.end(), {"Cycle Color", "Cycle Color Gradient", "Emergency", "KITT"});
  return items;
}

std::vector<std::string> progressInDockItems() {
  // The 12 tint names, then Gray, then Cycle Color, which gives 14 titles.
  std::vector<std::string> items = withGray(tintColors);
  items.push_back("Cycle Color");
  return items;
}

}  // namespace

const std::vector<SettingsPopUpItems>& settingsPopUpItems() {
  // A function-local static is built once, on the first call, so the returned reference and every
  // titles vector in it stay valid for the rest of the program.
  static const std::vector<SettingsPopUpItems> items = {
      {"dockIconImage", {"Current Album Art", "Zentrel Icon"}},
      {"statusBarTrackInfo", {"Icon", "Song", "Artist", "Album", "Song — Artist", "Song — Artist — Album"}},
      {"popoverProgressBarColor", withGray(tintColors)},
      {"dockVisualizer", {"Amplitude", "Fourier", "Tone"}},
      {"dockTintColor", dockTintItems()},
      {"progressInDockColor", progressInDockItems()},
      {"progressInDockDirection", {"Longways", "Shortways"}},
      {"trackViewSide", {"Left of Dock", "Right of Dock"}},
      {"controlsStyle", {"Automatic", "Light", "Dark", "Edgy"}},
      {"controlsSize", {"Manspreading", "Polite"}},
      {"progressBarWindowLevel", {"Behind Other Apps", "Always On Top"}},
      {"progressBarColor", withGray(tintColors)},
  };
  return items;
}

const std::vector<std::string>& settingsPopUpTitles(const std::string& key) {
  // Compares each stored key's characters against `key` and returns the first match; if a key
  // appeared twice, the later entry could never be found.
  for (const auto& popUp : settingsPopUpItems())
    if (key == popUp.key) return popUp.titles;
  throw std::logic_error("the settings window has no pop-up for \"" + key + "\"");
}

}  // namespace zentrel
