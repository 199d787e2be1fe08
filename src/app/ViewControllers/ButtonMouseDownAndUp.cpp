/*
 * Makes the button send its action both when the left mouse button goes down and when it goes up.
 */
#include "app/ViewControllers/ButtonMouseDownAndUp.h"

namespace zentrel {

ButtonMouseDownAndUp::ButtonMouseDownAndUp(kit::Rect frame) : kit::Button(frame) {
  sendActionOn(kit::EventMask::LeftMouseDown | kit::EventMask::LeftMouseUp);
}

}  // namespace zentrel
