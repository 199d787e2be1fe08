#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kit {

// The program's bundle: its version and the resources that sit beside the program in a folder
// named "resources".
class Bundle {
 public:
  static Bundle& main();

  // The project version, e.g. "1.0.0".
  std::string shortVersionString() const;
  std::filesystem::path resourcePath() const;
  std::optional<std::filesystem::path> pathForResource(const std::string& name) const;

 private:
  Bundle();
  std::filesystem::path resources;
};

}  // namespace kit
