#pragma once

#include <any>
#include <map>
#include <string>

namespace kit {

using NotificationName = std::string;

struct Notification {
  NotificationName name;
  // Identity of the sender, compared only; never dereferenced by the centre.
  const void* object = nullptr;
  std::map<std::string, std::any> userInfo;
};

}  // namespace kit
