#include "app/Resources/FormLayout.h"

namespace zentrel {

void FormLayout::row(const std::vector<Item>& items, double indent, double height) {
  double x = margin + indent;
  // kit's y axis runs up from the container's bottom edge.
  const double y = container.frame().size.height - top - height;
  for (const auto& [view, width] : items) {
    view->setFrame(kit::makeRect(x, y, width, height));
    container.addSubview(view);
    x += width + itemSpacing;
  }
  top += height + rowSpacing;
}

double FormLayout::widthFrom(double indent) const { return container.frame().size.width - 2 * margin - indent; }

}  // namespace zentrel
