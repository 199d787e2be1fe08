#pragma once

namespace kit {

class Popover;

// Hears what happens to a popover; every call runs on the main thread.
class PopoverDelegate {
 public:
  virtual ~PopoverDelegate() = default;
  // Whether a drag may turn the popover into a window of its own.
  virtual bool popoverShouldDetach(Popover& popover) = 0;
  virtual void popoverDidDetach(Popover& popover) = 0;
  virtual void popoverDidClose(Popover& popover) = 0;
};

}  // namespace kit
