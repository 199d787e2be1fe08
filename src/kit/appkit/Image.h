#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Geometry.h"

namespace kit {

// A decoded bitmap: RGBA, 8 bits per channel, rows from the top. An image whose bitmap was made
// smaller than the picture in its bytes keeps those bytes, so that a saved copy is not smaller.
class Image {
 public:
  // The longer side of the bitmap decoded from bytes. The largest views that show a cover (the
  // popover's artwork, the Dock icon) are a few hundred points, so this is enough at twice the
  // pixel density and keeps each cover at 1 MiB.
  static constexpr int maximumDisplaySide = 512;

  Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
        std::shared_ptr<const std::vector<std::uint8_t>> encoded = nullptr);

  // The same object for the same asset name for the life of the program; none for an unknown name.
  static std::shared_ptr<Image> named(const std::string& name);
  // Registers an asset under its name (the bundle's assets are drawn in code at start).
  static void registerAsset(const std::string& name, std::shared_ptr<Image> image);

  // A symbol of the desktop's icon set, by its symbol name ("play.fill", "repeat.1" …), drawn by the
  // host at the size and tint of where it is shown; the description is what assistive technology
  // reads for it. It has no bitmap of its own. The same object for the same name and description,
  // so that a control given the symbol it shows changes nothing. Main thread.
  static std::shared_ptr<Image> systemSymbol(const std::string& name, const std::string& accessibilityDescription);
  bool isSymbol() const { return !symbol.empty(); }
  const std::string& symbolName() const { return symbol; }
  const std::string& accessibilityDescription() const { return description; }

  // None when the bytes are no image. Reads JPEG and PNG, the forms covers come in, decoded once,
  // at most `maximumDisplaySide` on the longer side. Safe from any thread.
  static std::shared_ptr<Image> imageWithData(std::vector<std::uint8_t> bytes);
  // Loads the bytes as `DataLoader` does and decodes them off the main thread; the completion runs
  // on the main queue, with none when nothing loads or the bytes are no image.
  static void loadImageWithContentsOfURL(const std::string& url,
                                         std::function<void(std::shared_ptr<Image>)> completion);

  // The picture at its own full size as a baseline JPEG (alpha dropped); empty when it cannot be
  // encoded.
  std::vector<std::uint8_t> jpegRepresentation() const;

  int pixelWidth() const { return width; }
  int pixelHeight() const { return height; }
  Size size() const { return Size{static_cast<double>(width), static_cast<double>(height)}; }
  const std::vector<std::uint8_t>& rgba() const { return pixels; }

 private:
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded;
  std::string symbol;
  std::string description;
};

}  // namespace kit
