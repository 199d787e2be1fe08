#include "host/SecretServiceKeychain.h"

#include <libsecret/secret.h>

#include <atomic>

#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

constexpr std::string_view logCategory = "keychain";

// The service's own reason (never a secret) for the first failure: the program says once what a
// missing store means, and repeating why on every call would only bury that line.
void logAndFree(const char* what, GError* error) {
  static std::atomic<bool> logged = false;
  if (!logged.exchange(true)) kit::logMessage(logCategory, std::string(what) + ": " + error->message);
  g_error_free(error);
}

// Items are found by service and account; made once, kept for the process's life.
const SecretSchema* schema() {
  static SecretSchema* const made =
      secret_schema_new("org.zentrel.Zentrel.Secret", SECRET_SCHEMA_NONE, "service", SECRET_SCHEMA_ATTRIBUTE_STRING,
                        "account", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return made;
}

}  // namespace

kit::KeychainStatus SecretServiceKeychain::store(const kit::KeychainItem& item, const std::string& secret) {
  GError* error = nullptr;
  const bool stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, item.label.c_str(),
                                                 secret.c_str(), nullptr, &error, "service", item.service.c_str(),
                                                 "account", item.account.c_str(), nullptr);
  if (error) logAndFree("cannot store a secret in the Secret Service", error);
  return stored ? kit::KeychainStatus::success : kit::KeychainStatus::unavailable;
}

kit::KeychainReading SecretServiceKeychain::read(const kit::KeychainItem& item) {
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "service", item.service.c_str(), "account",
                                              item.account.c_str(), nullptr);
  if (error) {
    logAndFree("cannot read a secret from the Secret Service", error);
    return {};
  }
  if (!secret) return {kit::KeychainStatus::itemNotFound, std::nullopt};
  kit::KeychainReading reading{kit::KeychainStatus::success, std::string(secret)};
  // Wiped, not only released.
  secret_password_free(secret);
  return reading;
}

}  // namespace zentrel::host
