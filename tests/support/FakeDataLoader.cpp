/*
 * Installs a transport that queues each request until finishLoads, and removes it again on
 * destruction.
 */
#include "support/FakeDataLoader.h"

namespace testsupport {

FakeDataLoader::FakeDataLoader() {
  kit::DataLoader::setTransport([this](const std::string& url, kit::DataLoader::Completion completion) {
    requested.push_back(url);
    pending.emplace_back(url, std::move(completion));
  });
}

FakeDataLoader::~FakeDataLoader() { kit::DataLoader::setTransport(nullptr); }

void FakeDataLoader::finishLoads() {
  // Moved out first, so loads that the completions start now wait for the next call instead of
  // this one.
  auto answering = std::move(pending);
  pending.clear();
  for (auto& [url, completion] : answering) {
    const auto found = pages.find(url);
    completion(found == pages.end() ? std::nullopt : std::optional(found->second));
  }
}

}  // namespace testsupport
