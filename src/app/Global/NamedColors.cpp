/*
 * Looks colours up by name in one fixed table of names and system-colour getters. The tint lookups
 * search the same table without its final grey row, and gradient names are the tint names with "
 * Gradient" appended.
 */
#include "app/Global/NamedColors.h"

#include <array>
#include <span>

namespace zentrel {

namespace {

struct NamedColor {
  std::string_view name;
  // The colour is made by calling this getter at each lookup, not stored in the table.
  kit::Color (*color)();
};

// "Gray" comes last, so that the tint's names are the table without its last row.
constexpr std::array<NamedColor, 13> namedColors{{
    {"Red", &kit::Color::systemRedColor},
    {"Green", &kit::Color::systemGreenColor},
    {"Blue", &kit::Color::systemBlueColor},
    {"Orange", &kit::Color::systemOrangeColor},
    {"Yellow", &kit::Color::systemYellowColor},
    {"Brown", &kit::Color::systemBrownColor},
    {"Pink", &kit::Color::systemPinkColor},
    {"Purple", &kit::Color::systemPurpleColor},
    {"Teal", &kit::Color::systemTealColor},
    {"Indigo", &kit::Color::systemIndigoColor},
    {"Cyan", &kit::Color::cyanColor},
    {"Magenta", &kit::Color::magentaColor},
    {"Gray", &kit::Color::systemGrayColor},
}};

constexpr std::string_view gradientSuffix = " Gradient";

// Linear, exact, case-sensitive match; the first matching row wins.
std::optional<kit::Color> find(std::span<const NamedColor> table, std::string_view name) {
  for (const auto& row : table)
    if (row.name == name) return row.color();
  return std::nullopt;
}

std::span<const NamedColor> tintColors() { return std::span(namedColors).first(namedColors.size() - 1); }

}  // namespace

std::optional<kit::Color> colorNamed(std::string_view name) { return find(namedColors, name); }

std::optional<kit::Color> tintColorNamed(std::string_view name) { return find(tintColors(), name); }

std::optional<kit::Color> tintGradientColorNamed(std::string_view name) {
  if (!name.ends_with(gradientSuffix)) return std::nullopt;
  // For example, "Teal Gradient" becomes "Teal". "Gray Gradient" becomes "Gray", which the tint
  // table lacks, so it gives none.
  name.remove_suffix(gradientSuffix.size());
  return find(tintColors(), name);
}

}  // namespace zentrel
