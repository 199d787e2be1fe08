#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The web as the synchronous loader sees it, for the double's life: URLs answer from `pages`,
// every other URL fails. Records each URL that reached it.
class FakeDataLoader {
 public:
  FakeDataLoader();
  ~FakeDataLoader();
  FakeDataLoader(const FakeDataLoader&) = delete;
  FakeDataLoader& operator=(const FakeDataLoader&) = delete;

  std::map<std::string, std::vector<std::uint8_t>> pages;
  std::vector<std::string> requested;
};

}  // namespace testsupport
