#include "kit/appkit/Image.h"

#include <climits>
#include <map>

#include "kit/net/DataLoader.h"

// The decoders only ever see bytes from other programs and the network: keep to the formats
// covers use, and refuse sizes whose bitmap alone would take hundreds of megabytes.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kit {
namespace {

std::map<std::string, std::shared_ptr<Image>>& assets() {
  static std::map<std::string, std::shared_ptr<Image>> table;
  return table;
}

constexpr int rgbaChannels = 4;
// The encoder's setting for every JPEG we write: a cover keeps its detail at a fraction of its bitmap size.
constexpr int jpegQuality = 90;

void appendBytes(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

Image::Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba)
    : width(pixelWidth), height(pixelHeight), pixels(std::move(rgba)) {}

std::shared_ptr<Image> Image::systemSymbol(const std::string& name, const std::string& accessibilityDescription) {
  auto image = std::make_shared<Image>(0, 0, std::vector<std::uint8_t>{});
  image->symbol = name;
  image->description = accessibilityDescription;
  return image;
}

std::shared_ptr<Image> Image::named(const std::string& name) {
  const auto found = assets().find(name);
  return found == assets().end() ? nullptr : found->second;
}

void Image::registerAsset(const std::string& name, std::shared_ptr<Image> image) {
  assets().emplace(name, std::move(image));
}

std::shared_ptr<Image> Image::imageWithData(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  int decodedWidth = 0;
  int decodedHeight = 0;
  int channelsInFile = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &decodedWidth, &decodedHeight,
                            &channelsInFile, rgbaChannels),
      stbi_image_free);
  if (!decoded || decodedWidth <= 0 || decodedHeight <= 0) return nullptr;
  const std::size_t length =
      static_cast<std::size_t>(decodedWidth) * static_cast<std::size_t>(decodedHeight) * rgbaChannels;
  return std::make_shared<Image>(decodedWidth, decodedHeight,
                                 std::vector<std::uint8_t>(decoded.get(), decoded.get() + length));
}

std::shared_ptr<Image> Image::imageWithContentsOfURL(const std::string& url) {
  const auto bytes = DataLoader::dataWithContentsOfURL(url);
  return bytes ? imageWithData(*bytes) : nullptr;
}

std::vector<std::uint8_t> Image::jpegRepresentation() const {
  std::vector<std::uint8_t> jpeg;
  const bool wholeBitmap =
      width > 0 && height > 0 &&
      pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * rgbaChannels;
  if (!wholeBitmap ||
      !stbi_write_jpg_to_func(appendBytes, &jpeg, width, height, rgbaChannels, pixels.data(), jpegQuality))
    return {};
  return jpeg;
}

}  // namespace kit
