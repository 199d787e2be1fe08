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

  // A symbol of the desktop's icon set, by its symbol name ("play.fill", "repeat.1" …), drawn by the
  // host at the size and tint of where it is shown; the description is what assistive technology
  // reads for it. It has no bitmap of its own.
  static std::shared_ptr<Image> systemSymbol(const std::string& name, const std::string& accessibilityDescription);
  bool isSymbol() const { return !symbol.empty(); }
  const std::string& symbolName() const { return symbol; }
  const std::string& accessibilityDescription() const { return description; }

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
  std::string symbol;
  std::string description;
};

}  // namespace kit
