#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/net/DataLoader.h"

namespace testsupport {

// The web as the loader sees it, for the double's life: a load is answered only when the test calls
// `finishLoads`, from `pages` (every other URL fails); until then it hangs like a server that never
// answers. Records each URL that reached it.
class FakeDataLoader {
 public:
  FakeDataLoader();
  ~FakeDataLoader();
  FakeDataLoader(const FakeDataLoader&) = delete;
  FakeDataLoader& operator=(const FakeDataLoader&) = delete;

  // Answers every load asked so far, on the calling thread as the loader's own thread would.
  void finishLoads();
  std::size_t pendingLoads() const { return pending.size(); }

  std::map<std::string, std::vector<std::uint8_t>> pages;
  std::vector<std::string> requested;

 private:
  std::vector<std::pair<std::string, kit::DataLoader::Completion>> pending;
};

}  // namespace testsupport
