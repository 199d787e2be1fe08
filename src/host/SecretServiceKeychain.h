#pragma once

#include "kit/security/Keychain.h"

namespace zentrel::host {

// kit's credential store on the desktop's Secret Service (gnome-keyring, KWallet …) through
// libsecret, in the default collection. The calls block until the service answers, which may
// include the desktop asking the user to unlock; any thread.
class SecretServiceKeychain final : public kit::Keychain {
 public:
  kit::KeychainStatus store(const kit::KeychainItem& item, const std::string& secret) override;
  kit::KeychainReading read(const kit::KeychainItem& item) override;
};

}  // namespace zentrel::host
