/*
 * A stream's sample rate and channel count, comparable member by member.
 */
#pragma once

#include <cstddef>

namespace kit {

struct AudioFormat {
  double sampleRate = 48000.0;
  std::size_t channelCount = 1;

  friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

}  // namespace kit
