/*
 * Loads the view on first call: the builder's view, else an empty View, then runs viewDidLoad
 * once.
 */
#include "kit/appkit/ViewController.h"

namespace kit {

std::shared_ptr<View> ViewController::view() {
  if (!loadedView) {
    loadView();
    if (!loadedView) loadedView = std::make_shared<View>();
    viewDidLoad();
  }
  return loadedView;
}

void ViewController::loadView() {
  if (viewBuilder) loadedView = viewBuilder(*this);
}

}  // namespace kit
