#include "kit/appkit/Image.h"

#include <map>

namespace kit {
namespace {

std::map<std::string, std::shared_ptr<Image>>& assets() {
  static std::map<std::string, std::shared_ptr<Image>> table;
  return table;
}

}  // namespace

Image::Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba)
    : width(pixelWidth), height(pixelHeight), pixels(std::move(rgba)) {}

std::shared_ptr<Image> Image::named(const std::string& name) {
  const auto found = assets().find(name);
  return found == assets().end() ? nullptr : found->second;
}

void Image::registerAsset(const std::string& name, std::shared_ptr<Image> image) {
  assets().emplace(name, std::move(image));
}

}  // namespace kit
