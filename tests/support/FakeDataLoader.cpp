#include "support/FakeDataLoader.h"

#include "kit/net/DataLoader.h"

namespace testsupport {

FakeDataLoader::FakeDataLoader() {
  kit::DataLoader::setFetch([this](const std::string& url) -> std::optional<std::vector<std::uint8_t>> {
    requested.push_back(url);
    const auto found = pages.find(url);
    if (found == pages.end()) return std::nullopt;
    return found->second;
  });
}

FakeDataLoader::~FakeDataLoader() { kit::DataLoader::setFetch(nullptr); }

}  // namespace testsupport
