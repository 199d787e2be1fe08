#include "kit/security/Keychain.h"

#include <mutex>

namespace kit {
namespace {

std::mutex installedMutex;
std::shared_ptr<Keychain> installed;

}  // namespace

std::shared_ptr<Keychain> Keychain::standard() {
  std::lock_guard lock(installedMutex);
  return installed;
}

void Keychain::setStandard(std::shared_ptr<Keychain> keychain) {
  std::lock_guard lock(installedMutex);
  installed = std::move(keychain);
}

}  // namespace kit
