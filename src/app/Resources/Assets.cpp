/*
 * Draws the program's built-in images in code and registers them under asset names. Each drawing
 * starts a Canvas filled with a background colour and paints shapes over it in order, so later
 * shapes cover earlier ones, including transparent shapes that cut pieces away. The result becomes
 * an Image of RGBA bytes, four per pixel, row by row.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Resources/BundleResources.h"
#include "kit/appkit/Image.h"

namespace zentrel {
namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// A small canvas for the program's own simple drawings: filled discs and rings.
class Canvas {
 public:
  // The buffer is size*size pixels at four bytes each; a 64-pixel canvas holds 16384 bytes.
  Canvas(int size, Rgba background) : size(size), pixels(static_cast<std::size_t>(size * size) * 4) {
    for (int i = 0; i < size * size; ++i) put(i, background);
  }

  // Relative coordinates: 0 to 1 across the canvas.
  void disc(double centerX, double centerY, double radius, Rgba colour) { ring(centerX, centerY, 0, radius, colour); }

  void ring(double centerX, double centerY, double inner, double outer, Rgba colour) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Each pixel is tested at its centre in relative units: on a 16-pixel canvas, pixel 0 sits
        // at 0.03125.
        const double dx = (x + 0.5) / size - centerX;
        const double dy = (y + 0.5) / size - centerY;
        const double distance = std::sqrt(dx * dx + dy * dy);
        // Both bounds are inclusive, so an inner radius of 0 gives a filled disc.
        if (distance >= inner && distance <= outer) put(y * size + x, colour);
      }
  }

  void box(double left, double top, double right, double bottom, Rgba colour) {
    // Edges are truncated to whole pixels: a box from 0.15 to 0.30 on an 18-pixel canvas covers
    // columns 2 to 4.
    for (int y = static_cast<int>(top * size); y < static_cast<int>(bottom * size); ++y)
      for (int x = static_cast<int>(left * size); x < static_cast<int>(right * size); ++x) put(y * size + x, colour);
  }

  std::shared_ptr<kit::Image> image() const { return std::make_shared<kit::Image>(size, size, pixels); }

 private:
  void put(int index, Rgba colour) {
    if (index < 0 || index >= size * size) return;
    auto* pixel = &pixels[static_cast<std::size_t>(index) * 4];
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
    pixel[3] = colour.a;
  }

  int size;
  std::vector<std::uint8_t> pixels;
};

constexpr Rgba transparent{0, 0, 0, 0};
constexpr Rgba white{255, 255, 255, 255};

// A vinyl record on a dark sleeve: the cover shown when there is none.
std::shared_ptr<kit::Image> missingArtwork(int size) {
  Canvas canvas(size, Rgba{44, 44, 48, 255});
  canvas.disc(0.5, 0.5, 0.40, Rgba{20, 20, 22, 255});
  canvas.ring(0.5, 0.5, 0.22, 0.23, Rgba{60, 60, 66, 255});
  canvas.ring(0.5, 0.5, 0.31, 0.32, Rgba{60, 60, 66, 255});
  canvas.disc(0.5, 0.5, 0.12, Rgba{120, 120, 132, 255});
  // The last and smallest disc repaints the sleeve colour to leave a centre hole.
  canvas.disc(0.5, 0.5, 0.02, Rgba{44, 44, 48, 255});
  return canvas.image();
}

// A disc with three sound waves: the streaming client's mark.
std::shared_ptr<kit::Image> streamingLogo(int size) {
  Canvas canvas(size, transparent);
  canvas.disc(0.5, 0.5, 0.48, Rgba{30, 185, 84, 255});
  canvas.ring(0.5, 0.78, 0.30, 0.36, Rgba{20, 20, 20, 255});
  canvas.ring(0.5, 0.80, 0.22, 0.27, Rgba{20, 20, 20, 255});
  canvas.ring(0.5, 0.82, 0.14, 0.18, Rgba{20, 20, 20, 255});
  // These two transparent shapes trim the ring parts below 0.62 and outside the 0.48 disc, leaving
  // only the upper arcs.
  canvas.box(0, 0.62, 1, 1, transparent);
  canvas.ring(0.5, 0.5, 0.48, 0.8, transparent);
  return canvas.image();
}

// A red disc with a white note: the local music player's mark.
std::shared_ptr<kit::Image> musicLogo(int size) {
  Canvas canvas(size, transparent);
  canvas.disc(0.5, 0.5, 0.48, Rgba{250, 45, 72, 255});
  canvas.disc(0.40, 0.66, 0.09, white);
  // The stem runs from the head's centre height up to 0.26, and the next box extends right from
  // its top.
  canvas.box(0.47, 0.26, 0.52, 0.66, white);
  canvas.box(0.47, 0.26, 0.66, 0.32, white);
  return canvas.image();
}

// Two bars of a level meter: the status item's icon.
std::shared_ptr<kit::Image> menuBarIcon(int size) {
  Canvas canvas(size, transparent);
  canvas.box(0.15, 0.45, 0.30, 0.90, white);
  canvas.box(0.42, 0.15, 0.57, 0.90, white);
  canvas.box(0.69, 0.30, 0.84, 0.90, white);
  return canvas.image();
}

}  // namespace

void registerAssets() {
  // Sizes are in pixels; the two missing-artwork assets are the same drawing at 256 and 128.
  kit::Image::registerAsset("menu_bar_icon", menuBarIcon(18));
  kit::Image::registerAsset("missing_artwork_popover", missingArtwork(256));
  kit::Image::registerAsset("missing_artwork_offset", missingArtwork(128));
  kit::Image::registerAsset("spotify_icon_green", streamingLogo(64));
  kit::Image::registerAsset("apple_music_icon_red", musicLogo(64));
  kit::Image::registerAsset("spotify_icon_green_tiny", streamingLogo(16));
  kit::Image::registerAsset("apple_music_icon_red_tiny", musicLogo(16));
}

}  // namespace zentrel
