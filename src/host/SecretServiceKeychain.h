#pragma once

#include "kit/security/Keychain.h"

namespace zentrel::host {

// kit's credential store on the desktop's Secret Service (gnome-keyring, KWallet …) through
// libsecret, in the default collection. The calls block until the service answers; a write to a
// locked store also waits for the desktop's prompt to unlock it, a read never does. Any thread.
// SecretServiceUnlockWatch tells it when the store is unlocked.
class SecretServiceKeychain final : public kit::Keychain {
 public:
  kit::KeychainStatus store(const kit::KeychainItem& item, const std::string& secret) override;

 private:
  kit::KeychainReading readItem(const kit::KeychainItem& item) override;
};

}  // namespace zentrel::host
