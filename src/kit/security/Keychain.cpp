/*
 * Tracks, from any thread, whether a read found the store locked, and turns the first sign of
 * unlocking into a single notification. It also holds the installed keychain behind a mutex.
 */
#include "kit/security/Keychain.h"

#include <mutex>

#include "kit/foundation/NotificationCenter.h"

namespace kit {
namespace {

std::mutex installedMutex;
std::shared_ptr<Keychain> installed;

}  // namespace

KeychainReading Keychain::read(const KeychainItem& item) {
  auto reading = readItem(item);
  if (reading.status == KeychainStatus::locked) {
    awaitingUnlock = true;
  } else if (reading.status == KeychainStatus::success) {
    // Not every store tells when it is unlocked; finding an item is proof enough.
    storeUnlocked();
  }
  return reading;
}

bool Keychain::isAwaitingUnlock() const { return awaitingUnlock; }

void Keychain::storeUnlocked() {
  // `exchange` clears the flag and returns its old value in one atomic step, so racing unlock
  // signals post once for each time the flag was set.
  if (awaitingUnlock.exchange(false))
    NotificationCenter::defaultCenter().post(Notification{keychainDidUnlockNotification, this, {}});
}

std::shared_ptr<Keychain> Keychain::standard() {
  std::lock_guard lock(installedMutex);
  return installed;
}

void Keychain::setStandard(std::shared_ptr<Keychain> keychain) {
  std::lock_guard lock(installedMutex);
  installed = std::move(keychain);
}

}  // namespace kit
