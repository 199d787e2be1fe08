#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A PNG of one flat grey, `channels` per pixel (1 grey, 3 RGB, 4 RGBA): a cover of any size made
// in the test, cheap to compress.
std::vector<std::uint8_t> plainPNG(int width, int height, int channels);

}  // namespace testsupport
