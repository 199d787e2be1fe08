#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "kit/security/Keychain.h"

namespace testsupport {

// A credential store in memory; `available` false makes it act as a missing or locked one.
// Safe from the URL sessions' threads.
class MemoryKeychain final : public kit::Keychain {
 public:
  kit::KeychainStatus store(const kit::KeychainItem& item, const std::string& secret) override;
  kit::KeychainReading read(const kit::KeychainItem& item) override;

  void setAvailable(bool isAvailable);
  // Every secret held, whatever its item, for checks that a value is or is not stored.
  std::map<std::pair<std::string, std::string>, std::string> contents() const;

 private:
  mutable std::mutex mutex;
  bool available = true;
  std::map<std::pair<std::string, std::string>, std::string> secrets;
};

}  // namespace testsupport
