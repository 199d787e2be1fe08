/*
 * Shows an alert through the installed presenter; with none installed, it logs both texts and
 * answers the first button.
 */
#include "kit/appkit/Alert.h"

#include "kit/foundation/Log.h"

namespace kit {
namespace {

Alert::Presenter& presenter() {
  static Alert::Presenter installed;
  return installed;
}

}  // namespace

ModalResponse Alert::runModal() const {
  if (presenter()) return presenter()(*this);
  logMessage("alert", messageText + " " + informativeText);
  return ModalResponse::AlertFirstButtonReturn;
}

void Alert::setPresenter(Presenter newPresenter) { presenter() = std::move(newPresenter); }

}  // namespace kit
