#pragma once

#include "host/controls/ControlPeer.h"

class QSlider;

namespace kit {
class Slider;
}

namespace zentrel::host {

// A kit slider as a horizontal QSlider of fixed resolution over the kit slider's range. A press
// anywhere on the groove puts the knob there, as on the platform; the press, each move and the
// release reach kit as its mouse down, drags and mouse up, and keys as key presses.
class SliderPeer final : public ControlPeer {
 public:
  SliderPeer(kit::Slider& slider, QWidget* parent);

 protected:
  void show(kit::View& view) override;

 private:
  void slid(int position, int phase);

  QSlider* slider;
};

}  // namespace zentrel::host
