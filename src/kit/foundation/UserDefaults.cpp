/*
 * Keeps one in-memory domain of key values, loaded from a defaults file when there is one, with
 * typed readers that convert between stored kinds. Each real change notifies observers of that
 * exact key and queues at most one pending save on the main queue. A shared flag marks that
 * pending save so synchronize or destruction can cancel it. A file that failed to load is never
 * written.
 */
#include "kit/foundation/UserDefaults.h"

#include <algorithm>
#include <charconv>

#include "kit/foundation/DispatchQueue.h"

namespace kit {
namespace {

std::unique_ptr<UserDefaults>& standardSlot() {
  static std::unique_ptr<UserDefaults> slot;
  return slot;
}

std::string numberText(double number) {
  char text[32];
  // to_chars gives the shortest text that reads back as the same double: 1.5 gives "1.5", and 3.0
  // gives "3".
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

}  // namespace

// Created on first use from the standard path unless setStandard has installed another.
UserDefaults& UserDefaults::standard() {
  auto& slot = standardSlot();
  if (!slot) slot = std::make_unique<UserDefaults>(DefaultsFile(DefaultsFile::standardPath()));
  return *slot;
}

void UserDefaults::setStandard(std::unique_ptr<UserDefaults> defaults) { standardSlot() = std::move(defaults); }

UserDefaults::UserDefaults(std::optional<DefaultsFile> file) : file(std::move(file)) {
  if (!this->file) return;
  // A failed load leaves the domain empty and blocks every save, so the unread contents are not
  // overwritten.
  if (auto loaded = this->file->load())
    domain = std::move(*loaded);
  else
    fileKeptUnread = true;
}

UserDefaults::~UserDefaults() {
  // Writes a change still waiting for its queued save; clearing the flag also turns that queued
  // save into a no-op.
  if (*saveScheduled) synchronize();
}

std::optional<DefaultsValue> UserDefaults::objectForKey(const std::string& key) const {
  const auto found = domain.find(key);
  if (found == domain.end()) return std::nullopt;
  return found->second;
}

bool UserDefaults::boolForKey(const std::string& key) const {
  const auto value = objectForKey(key);
  if (!value) return false;
  if (const auto* flag = std::get_if<bool>(&*value)) return *flag;
  if (const auto* number = std::get_if<double>(&*value)) return *number != 0;
  // Text counts as true only when it is exactly "YES", "true" or "1"; dates and other text read as
  // false.
  if (const auto* text = std::get_if<std::string>(&*value)) return *text == "YES" || *text == "true" || *text == "1";
  return false;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  const auto value = objectForKey(key);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  if (const auto* number = std::get_if<double>(&*value)) return numberText(*number);
  return std::nullopt;
}

std::optional<Date> UserDefaults::dateForKey(const std::string& key) const {
  const auto value = objectForKey(key);
  if (!value) return std::nullopt;
  if (const auto* date = std::get_if<Date>(&*value)) return *date;
  return std::nullopt;
}

void UserDefaults::setBool(bool value, const std::string& key) { setObject(value, key); }
void UserDefaults::setString(const std::string& value, const std::string& key) { setObject(value, key); }
void UserDefaults::setDate(Date value, const std::string& key) { setObject(value, key); }

void UserDefaults::setObject(const DefaultsValue& value, const std::string& key) {
  const auto found = domain.find(key);
  // Storing an equal value neither saves nor notifies.
  if (found != domain.end() && found->second == value) return;
  domain[key] = value;
  changed(key);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  if (domain.erase(key) == 0) return;
  changed(key);
}

ObserverToken UserDefaults::addObserver(const std::string& keyPath, KeyObserver observer) {
  const ObserverToken token{nextToken++};
  observers.push_back(Observer{token, keyPath, std::make_shared<KeyObserver>(std::move(observer))});
  return token;
}

void UserDefaults::removeObserver(ObserverToken token) {
  std::erase_if(observers, [token](const Observer& observer) { return observer.token == token; });
}

bool UserDefaults::synchronize() {
  *saveScheduled = false;
  // Returns false without writing when the file could not be read; with no file there is nothing
  // to save, and the result is true.
  if (fileKeptUnread) return false;
  return !file || file->save(domain);
}

void UserDefaults::changed(const std::string& key) {
  if (file && !fileKeptUnread && !*saveScheduled) {
    *saveScheduled = true;
    // The flag outlives this object, so a save queued for a replaced domain does nothing.
    DispatchQueue::main().async([this, scheduled = saveScheduled] {
      if (*scheduled) synchronize();
    });
  }
  // Handlers are collected first, so one may add or remove observers while they are being called.
  std::vector<std::shared_ptr<KeyObserver>> handlers;
  for (const auto& observer : observers)
    if (observer.keyPath == key) handlers.push_back(observer.handler);
  for (const auto& handler : handlers) (*handler)(key);
}

}  // namespace kit
