#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "kit/appkit/View.h"

namespace zentrel {

// Places views the way a form reads: rows from the top of a container down, and within a row
// from left to right. The container keeps its size, which must be set before the first row.
class FormLayout {
 public:
  static constexpr double margin = 20;
  static constexpr double rowHeight = 24;
  static constexpr double rowSpacing = 6;
  static constexpr double itemSpacing = 8;
  // How far a row of controls that depend on the row above moves right.
  static constexpr double dependentIndent = 24;
  static constexpr double labelDrop = 4;

  using Item = std::pair<std::shared_ptr<kit::View>, double>;  // a view and its width

  explicit FormLayout(kit::View& container) : container(container) {}

  // Adds the views as the next row, `indent` points in from the left margin, all `height` high.
  void row(const std::vector<Item>& items, double indent = 0, double height = rowHeight);
  // The width left for a row from `indent` to the right margin.
  double widthFrom(double indent) const;
  // Leaves room between groups of rows.
  void space(double points) { top += points; }

 private:
  kit::View& container;
  double top = margin;
};

}  // namespace zentrel
