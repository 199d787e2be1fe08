/*
 * Finds the resources folder once, in the singleton's constructor, and answers every later
 * resource question from that stored path.
 */
#include "kit/foundation/Bundle.h"

#include <system_error>

namespace kit {

Bundle& Bundle::main() {
  static Bundle bundle;
  return bundle;
}

Bundle::Bundle() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Where /proc/self/exe cannot be read, "resources" is taken relative to the working directory.
  resources = error ? std::filesystem::path("resources") : program.parent_path() / "resources";
}

std::string Bundle::shortVersionString() const { return ZENTREL_VERSION; }

std::filesystem::path Bundle::resourcePath() const { return resources; }

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name) const {
  auto path = resources / name;
  std::error_code error;
  // A folder, a missing path or any filesystem error all give none.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

}  // namespace kit
