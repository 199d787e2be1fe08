/*
 * Keeps secrets in a map keyed by service and account, with all state behind one mutex so the test
 * and the URL sessions' threads can share it. The condition variable links writes to the test:
 * store announces itself and blocks while writes are held, waitForHeldWrite watches for that, and
 * releaseWrites lets it through.
 */
#include "support/MemoryKeychain.h"

#include <chrono>

namespace testsupport {

kit::KeychainStatus MemoryKeychain::store(const kit::KeychainItem& item, const std::string& secret) {
  std::unique_lock lock(mutex);
  ++writesWaiting;
  changed.notify_all();
  // When nothing is held, the predicate is already true, so the mutex is never released between
  // the increment and the decrement; waitForHeldWrite therefore sees only a write that really
  // blocks.
  changed.wait(lock, [this] { return !writesHeld; });
  --writesWaiting;
  if (!available) return kit::KeychainStatus::unavailable;
  secrets[{item.service, item.account}] = secret;
  return kit::KeychainStatus::success;
}

kit::KeychainReading MemoryKeychain::readItem(const kit::KeychainItem& item) {
  std::lock_guard lock(mutex);
  if (!available) return {};
  if (locked) return {kit::KeychainStatus::locked, std::nullopt};
  const auto found = secrets.find({item.service, item.account});
  if (found == secrets.end()) return {kit::KeychainStatus::itemNotFound, std::nullopt};
  return {kit::KeychainStatus::success, found->second};
}

void MemoryKeychain::setAvailable(bool isAvailable) {
  std::lock_guard lock(mutex);
  available = isAvailable;
}

void MemoryKeychain::setLocked(bool isLocked) {
  std::lock_guard lock(mutex);
  locked = isLocked;
}

void MemoryKeychain::unlock() {
  // The flag is cleared before storeUnlocked runs, so a read made in response finds the store
  // unlocked.
  setLocked(false);
  storeUnlocked();
}

void MemoryKeychain::holdWrites() {
  std::lock_guard lock(mutex);
  writesHeld = true;
}

void MemoryKeychain::releaseWrites() {
  {
    std::lock_guard lock(mutex);
    writesHeld = false;
  }
  changed.notify_all();
}

bool MemoryKeychain::waitForHeldWrite() {
  std::unique_lock lock(mutex);
  return changed.wait_for(lock, std::chrono::seconds(10), [this] { return writesWaiting > 0; });
}

std::map<std::pair<std::string, std::string>, std::string> MemoryKeychain::contents() const {
  std::lock_guard lock(mutex);
  return secrets;
}

}  // namespace testsupport
