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

// A search finds nothing in a locked collection of gnome-keyring, so an empty answer may stand for
// a locked store; the default collection's own Locked property tells. No default collection, or
// none that can be asked: nothing is stored.
bool defaultCollectionIsLocked() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  SecretCollection* collection =
      service ? secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr,
                                                 &error)
              : nullptr;
  if (service) g_object_unref(service);
  if (error) {
    logAndFree("cannot ask the Secret Service for its default collection", error);
    return false;
  }
  if (!collection) return false;
  const bool locked = secret_collection_get_locked(collection);
  g_object_unref(collection);
  return locked;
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

// Searched, not looked up: a lookup unlocks a locked item, and with it the read would wait for
// the desktop's unlock prompt. Locked items are found too where the service shows them, so that a
// locked store says so instead of looking empty.
kit::KeychainReading SecretServiceKeychain::readItem(const kit::KeychainItem& item) {
  GError* error = nullptr;
  GList* found = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error, "service",
                                             item.service.c_str(), "account", item.account.c_str(), nullptr);
  if (error) {
    logAndFree("cannot search the Secret Service", error);
    return {};
  }
  if (!found)
    return {defaultCollectionIsLocked() ? kit::KeychainStatus::locked : kit::KeychainStatus::itemNotFound,
            std::nullopt};
  kit::KeychainReading reading{kit::KeychainStatus::itemNotFound, std::nullopt};
  for (GList* entry = found; entry && !reading.secret; entry = entry->next) {
    if (SECRET_IS_ITEM(entry->data) && secret_item_get_locked(SECRET_ITEM(entry->data))) {
      reading.status = kit::KeychainStatus::locked;
      continue;
    }
    SecretValue* value = secret_retrievable_retrieve_secret_sync(SECRET_RETRIEVABLE(entry->data), nullptr, &error);
    if (error) {
      logAndFree("cannot read a secret from the Secret Service", error);
      error = nullptr;
      reading.status = kit::KeychainStatus::unavailable;
      continue;
    }
    if (!value) continue;
    // The value's memory is wiped when it is released.
    if (const gchar* text = secret_value_get_text(value)) reading = {kit::KeychainStatus::success, std::string(text)};
    secret_value_unref(value);
  }
  g_list_free_full(found, g_object_unref);
  return reading;
}

}  // namespace zentrel::host
