/*
 * Maps the controls-size and controls-look preference strings and the player's play and repeat
 * states to fixed sizes, looks and symbols, through small constant tables searched by exact name.
 * Each lookup falls back to a default row when nothing matches, so an unset or unknown value still
 * yields a usable result.
 */
#include "app/ViewControllers/BottomControlsTables.h"

#include <string_view>

namespace zentrel {
namespace {

struct NamedSize {
  std::string_view name;
  ControlsSize size;
};
// Only this size has a name to match, and controlsSizeNamed compares against it alone; every other
// value gets manspreadingSize.
constexpr NamedSize politeSize{"Polite", {130.0, 3.0, 3.0}};
constexpr ControlsSize manspreadingSize{190.0, 12.0, 12.0};

struct NamedLook {
  std::string_view name;
  kit::Color (*contentTint)();
  double layerOpacity;
  bool edgyShadows;
  kit::Color (*offTint)();
};
// A null offTint leaves ControlsLook::offTint empty, as for "Edgy", and "Edgy" is also the only
// row that asks for shadows.
constexpr NamedLook looks[] = {
    {"Edgy", &kit::Color::blackColor, 0.5, true, nullptr},
    {"Light", &kit::Color::whiteColor, 0.5, false, &kit::Color::whiteColor},
    {"Dark", &kit::Color::blackColor, 0.5, false, &kit::Color::blackColor},
};
// Opacity of the fallback look that controlsLookNamed returns when no row's name matches.
constexpr double automaticOpacity = 1.0;

// A white shadow falling down and away from the middle button: left of previous, right of the
// other two.
std::array<kit::Shadow, 3> edgyShadows() {
  const auto white = [](double dx) { return kit::Shadow{kit::Color::whiteColor(), {dx, -2.0}, 0}; };
  return {white(-2.0), white(2.0), white(2.0)};
}

// Turns an optional colour function into an optional colour: nullptr gives std::nullopt, and
// otherwise the function is called.
std::optional<kit::Color> colorOf(kit::Color (*color)()) {
  if (!color) return std::nullopt;
  return color();
}

constexpr Symbol playSymbol{"play.fill", "Play"};
constexpr Symbol pauseSymbol{"pause.fill", "Pause"};

struct RepeatRow {
  std::string_view state;
  Symbol symbol;
};
constexpr RepeatRow repeatRows[] = {
    {"all", {"repeat", "Repeat All"}},
    {"one", {"repeat.1", "Repeat Song"}},
};
constexpr Symbol repeatOffSymbol{"repeat", "Repeat Off"};

}  // namespace

ControlsSize controlsSizeNamed(const std::optional<std::string>& name) {
  // An empty optional never equals "Polite", so no preference gives the roomy size: nullopt and
  // "Other" both give {190, 12, 12}.
  return name == politeSize.name ? politeSize.size : manspreadingSize;
}

ControlsLook controlsLookNamed(const std::optional<std::string>& name) {
  for (const auto& look : looks) {
    // An optional with no value compares unequal to every name, so an unset preference skips all
    // rows.
    if (name != look.name) continue;
    // contentTint is called without a null check, so every row of looks must supply one; rows
    // without edgyShadows get default-constructed shadows.
    return ControlsLook{look.contentTint(), look.layerOpacity,
                        look.edgyShadows ? edgyShadows() : std::array<kit::Shadow, 3>{}, colorOf(look.offTint)};
  }
  // No tint, full opacity, default shadows and no off tint.
  return ControlsLook{std::nullopt, automaticOpacity, {}, std::nullopt};
}

Symbol playPauseSymbol(const std::string& playerState) {
  // The comparison is exact and case-sensitive, so "Paused", "playing" or an empty state all give
  // the play symbol.
  return playerState == "Playing" ? pauseSymbol : playSymbol;
}

bool isRepeatOn(const std::string& repeatState) {
  // isRepeatOn and repeatSymbol search the same rows, so a state added to repeatRows becomes "on"
  // and gets its symbol together.
  for (const auto& row : repeatRows)
    if (row.state == repeatState) return true;
  return false;
}

Symbol repeatSymbol(const std::string& repeatState) {
  for (const auto& row : repeatRows)
    if (row.state == repeatState) return row.symbol;
  // Any other state, such as "off" or an empty string, gets this symbol, which shares the "repeat"
  // image with "all" and differs only in its accessibility description.
  return repeatOffSymbol;
}

}  // namespace zentrel
