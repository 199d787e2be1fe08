#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/DefaultsFile.h"
#include "kit/foundation/DefaultsValue.h"
#include "kit/foundation/ObserverToken.h"

namespace kit {

// The application's defaults domain. Key-value observers of a key are called after each change of
// its value, on the writer's thread, with only the key path. Changes are saved on the next pass of
// the main queue, or at once by `synchronize`.
class UserDefaults {
 public:
  using KeyObserver = std::function<void(const std::string& keyPath)>;

  static UserDefaults& standard();
  // The program installs the file-backed domain at start; tests install their own.
  static void setStandard(std::unique_ptr<UserDefaults> defaults);

  // With no file the domain lives in memory only.
  explicit UserDefaults(std::optional<DefaultsFile> file = std::nullopt);
  ~UserDefaults();

  std::optional<DefaultsValue> objectForKey(const std::string& key) const;
  // False when absent; a number counts when not 0; a text "YES", "true" or "1" counts.
  bool boolForKey(const std::string& key) const;
  // Texts, and numbers as text; absent otherwise.
  std::optional<std::string> stringForKey(const std::string& key) const;
  std::optional<Date> dateForKey(const std::string& key) const;

  void setBool(bool value, const std::string& key);
  void setString(const std::string& value, const std::string& key);
  void setDate(Date value, const std::string& key);
  void setObject(const DefaultsValue& value, const std::string& key);
  void removeObjectForKey(const std::string& key);

  ObserverToken addObserver(const std::string& keyPath, KeyObserver observer);
  void removeObserver(ObserverToken token);
  std::size_t observerCount() const { return observers.size(); }
  // Expires when this domain goes, so that a registration held elsewhere knows not to remove itself.
  std::weak_ptr<const void> lifetime() const { return alive; }

  bool synchronize();

 private:
  struct Observer {
    ObserverToken token;
    std::string keyPath;
    std::shared_ptr<KeyObserver> handler;
  };

  void changed(const std::string& key);

  std::optional<DefaultsFile> file;
  DefaultsDomain domain;
  std::vector<Observer> observers;
  std::uint64_t nextToken = 1;
  std::shared_ptr<bool> saveScheduled = std::make_shared<bool>(false);
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

}  // namespace kit
