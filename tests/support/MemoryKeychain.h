#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "kit/security/Keychain.h"

namespace testsupport {

// A credential store in memory; `available` false makes it act as a missing one, `locked` as one
// that is locked and is not unlocked by a read. Safe from the URL sessions' threads.
class MemoryKeychain final : public kit::Keychain {
 public:
  kit::KeychainStatus store(const kit::KeychainItem& item, const std::string& secret) override;

  void setAvailable(bool isAvailable);
  // Unannounced, as by a store that does not tell when it is unlocked.
  void setLocked(bool isLocked);
  // Unlocks the store and says so, as the desktop's store does.
  void unlock();
  // Until `releaseWrites`, a write waits as it would behind the desktop's prompt to unlock the store.
  void holdWrites();
  void releaseWrites();
  // Waits until a write is waiting; false after a few seconds without one.
  bool waitForHeldWrite();
  // Every secret held, whatever its item, for checks that a value is or is not stored.
  std::map<std::pair<std::string, std::string>, std::string> contents() const;

 private:
  kit::KeychainReading readItem(const kit::KeychainItem& item) override;

  mutable std::mutex mutex;
  bool available = true;
  bool locked = false;
  bool writesHeld = false;
  int writesWaiting = 0;
  std::condition_variable changed;
  std::map<std::pair<std::string, std::string>, std::string> secrets;
};

}  // namespace testsupport
