#include "app/Resources/FormLayout.h"

#include "kit/appkit/TextField.h"

namespace zentrel {

void FormLayout::row(const std::vector<Item>& items, double indent, double height) {
  double x = margin + indent;
  // kit's y axis runs up from the container's bottom edge.
  const double y = container.frame().size.height - top - height;
  for (const auto& [view, width] : items) {
    // A label's text starts at its top: beside controls of one line it starts lower, on their line.
    const auto* label = dynamic_cast<const kit::TextField*>(view.get());
    const double drop = label && !label->isEditable() && height == rowHeight ? labelDrop : 0;
    view->setFrame(kit::makeRect(x, y, width, height - drop));
    container.addSubview(view);
    x += width + itemSpacing;
  }
  top += height + rowSpacing;
}

double FormLayout::widthFrom(double indent) const { return container.frame().size.width - 2 * margin - indent; }

}  // namespace zentrel
