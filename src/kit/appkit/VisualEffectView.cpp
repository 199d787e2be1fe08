/*
 * Stores the appearance name and asks for a repaint only when it changes.
 */
#include "kit/appkit/VisualEffectView.h"

namespace kit {

void VisualEffectView::setAppearance(std::string name) {
  if (appearanceName == name) return;
  appearanceName = std::move(name);
  setNeedsDisplay(true);
}

}  // namespace kit
