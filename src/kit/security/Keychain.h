#pragma once

#include <memory>
#include <optional>
#include <string>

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
  // The store holds the item but is locked: reading it would wait for the user to unlock it.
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
class Keychain {
 public:
  virtual ~Keychain() = default;

  // Writes the item, replacing the secret it held.
  virtual KeychainStatus store(const KeychainItem& item, const std::string& secret) = 0;
  // Never waits for the user to unlock the store: a locked store answers `locked`.
  virtual KeychainReading read(const KeychainItem& item) = 0;

  // The store that the host installed at start (tests install their own), or null: then nothing
  // can be stored. Safe from any thread.
  static std::shared_ptr<Keychain> standard();
  static void setStandard(std::shared_ptr<Keychain> keychain);
};

}  // namespace kit
