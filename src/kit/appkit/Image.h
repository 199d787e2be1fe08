#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Geometry.h"

namespace kit {

// A decoded bitmap: RGBA, 8 bits per channel, rows from the top.
class Image {
 public:
  Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba);

  // The same object for the same asset name for the life of the program; none for an unknown name.
  static std::shared_ptr<Image> named(const std::string& name);
  // Registers an asset under its name (the bundle's assets are drawn in code at start).
  static void registerAsset(const std::string& name, std::shared_ptr<Image> image);

  // None when the bytes are no image. Reads JPEG and PNG, the forms covers come in.
  static std::shared_ptr<Image> imageWithData(const std::vector<std::uint8_t>& bytes);
  // Loads on the calling thread, bounded as `DataLoader` says; none when nothing loads or the
  // bytes are no image.
  static std::shared_ptr<Image> imageWithContentsOfURL(const std::string& url);

  // The bitmap as a baseline JPEG (alpha dropped); empty when it cannot be encoded.
  std::vector<std::uint8_t> jpegRepresentation() const;

  int pixelWidth() const { return width; }
  int pixelHeight() const { return height; }
  Size size() const { return Size{static_cast<double>(width), static_cast<double>(height)}; }
  const std::vector<std::uint8_t>& rgba() const { return pixels; }

 private:
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
};

}  // namespace kit
