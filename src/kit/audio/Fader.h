#pragma once

#include <memory>

#include "kit/audio/AudioNode.h"

namespace kit {

// Passes its input on at a fixed gain. At gain 0 it lets the engine pull the input through to
// the output without anything being heard.
class Fader final : public AudioNode {
 public:
  Fader(std::shared_ptr<AudioNode> input, float gain);

  float gain() const { return level; }

 protected:
  void process(AudioBuffer& buffer) override;

 private:
  const float level;
};

}  // namespace kit
