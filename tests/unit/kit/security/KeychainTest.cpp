/*
 * Tests that a keychain posts keychainDidUnlockNotification once for each time a read found it
 * locked, whether the unlock is announced or shown by a later successful read. Each row runs its
 * steps on a fresh MemoryKeychain that holds one item.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/foundation/NotificationCenter.h"
#include "support/MemoryKeychain.h"

namespace {

using testsupport::MemoryKeychain;

const kit::KeychainItem item{"org.zentrel.Test", "token", "test token"};

TEST(Keychain, TellsOfAnUnlockOnceForEachTimeAReadFoundTheStoreLocked) {
  enum class Step { lock, read, unlockSilently, unlockAnnounced };
  using enum Step;
  static const struct {
    const char* name;
    std::vector<Step> steps;
    int told;
  } cases[] = {
      {"the store announces its unlock", {lock, read, unlockAnnounced}, 1},
      // A store that never announces it: the next read finding the item is the sign.
      {"a later read finds the item", {lock, read, unlockSilently, read}, 1},
      {"announced, then found: once", {lock, read, unlockAnnounced, read}, 1},
      {"no read found it locked", {lock, unlockAnnounced, read}, 0},
      {"locked again and found so: told again", {lock, read, unlockAnnounced, lock, read, unlockAnnounced}, 2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    auto& center = kit::NotificationCenter::defaultCenter();
    MemoryKeychain keychain;
    ASSERT_EQ(keychain.store(item, "secret"), kit::KeychainStatus::success);
    int told = 0;
    // The observer hears only notifications sent by this keychain, and it is removed before the
    // count is checked.
    const auto token = center.addObserverForName(kit::Keychain::keychainDidUnlockNotification, &keychain,
                                                 [&told](const kit::Notification&) { ++told; });
    for (const auto step : row.steps) {
      switch (step) {
        case lock:
          keychain.setLocked(true);
          break;
        case read:
          // A read while locked marks the keychain as awaiting an unlock.
          keychain.read(item);
          break;
        case unlockSilently:
          keychain.setLocked(false);
          break;
        case unlockAnnounced:
          keychain.unlock();
          break;
      }
    }
    center.removeObserver(token);
    EXPECT_EQ(told, row.told);
    // Every row ends with no unlock still awaited.
    EXPECT_FALSE(keychain.isAwaitingUnlock());
  }
}

}  // namespace
