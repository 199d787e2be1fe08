#include "support/MemoryKeychain.h"

namespace testsupport {

kit::KeychainStatus MemoryKeychain::store(const kit::KeychainItem& item, const std::string& secret) {
  std::lock_guard lock(mutex);
  if (!available) return kit::KeychainStatus::unavailable;
  secrets[{item.service, item.account}] = secret;
  return kit::KeychainStatus::success;
}

kit::KeychainReading MemoryKeychain::read(const kit::KeychainItem& item) {
  std::lock_guard lock(mutex);
  if (!available) return {};
  const auto found = secrets.find({item.service, item.account});
  if (found == secrets.end()) return {kit::KeychainStatus::itemNotFound, std::nullopt};
  return {kit::KeychainStatus::success, found->second};
}

void MemoryKeychain::setAvailable(bool isAvailable) {
  std::lock_guard lock(mutex);
  available = isAvailable;
}

std::map<std::pair<std::string, std::string>, std::string> MemoryKeychain::contents() const {
  std::lock_guard lock(mutex);
  return secrets;
}

}  // namespace testsupport
