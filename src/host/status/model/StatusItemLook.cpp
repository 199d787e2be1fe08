#include "host/status/model/StatusItemLook.h"

#include "host/controls/model/ShownText.h"
#include "kit/appkit/Image.h"

namespace zentrel::host {

StatusItemLook statusItemLook(const kit::Button& button) {
  StatusItemLook look;
  // A symbol has no pixels of its own to hand over.
  if (const auto image = button.image(); image && !image->isSymbol()) look.icon = image;
  if (button.imagePosition() != kit::ImagePosition::ImageOnly)
    look.label = shownText(button.attributedTitle().empty() ? button.title() : button.attributedTitle().string());
  return look;
}

}  // namespace zentrel::host
