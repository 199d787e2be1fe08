#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Notification.h"

namespace kit {

// One secret of the program, found by its service and account; the label is what the desktop's
// password manager shows.
struct KeychainItem {
  std::string service;
  std::string account;
  std::string label;
};

enum class KeychainStatus {
  success,
  itemNotFound,
  // The store is locked: it may hold the item, but reading it would wait for the user to unlock it.
  locked,
  // No store, or one that refused and stays so.
  unavailable,
};

struct KeychainReading {
  KeychainStatus status = KeychainStatus::unavailable;
  // Set only with success.
  std::optional<std::string> secret;
};

// The desktop's credential store. Implementations may be called from any thread and may block for
// as long as the store takes to answer.
//
// Once a read has found the store locked, the keychain posts keychainDidUnlockNotification on the
// default notification centre (with itself as the object, observers on the main thread) when the
// store is unlocked: when its implementation hears so from the desktop, or when a later read finds
// the item. Once for each time it was found locked.
class Keychain {
 public:
  static inline const NotificationName keychainDidUnlockNotification = "keychainDidUnlock";

  virtual ~Keychain() = default;

  // Writes the item, replacing the secret it held.
  virtual KeychainStatus store(const KeychainItem& item, const std::string& secret) = 0;
  // Never waits for the user to unlock the store: a locked store answers `locked`.
  KeychainReading read(const KeychainItem& item);

  // Whether a read found the store locked and no unlock has been seen since; an implementation
  // asks the desktop whether the store is unlocked only while this holds. Any thread.
  bool isAwaitingUnlock() const;
  // The implementation saw the store unlocked. Any thread.
  void storeUnlocked();

  // The store that the host installed at start (tests install their own), or null: then nothing
  // can be stored. Safe from any thread.
  static std::shared_ptr<Keychain> standard();
  static void setStandard(std::shared_ptr<Keychain> keychain);

 private:
  virtual KeychainReading readItem(const KeychainItem& item) = 0;

  std::atomic<bool> awaitingUnlock = false;
};

}  // namespace kit
