/*
 * Makes images three ways: by decoding bytes, by looking up a registered asset name, or by a
 * symbol name that has no bitmap. A bitmap decoded from bytes is at most `maximumDisplaySide` on
 * its longer side, and when decoding shrank it the original bytes are kept so that
 * `jpegRepresentation` can decode the full picture again. Loading from a URL decodes on the
 * loader's thread and passes the result to the main queue. The asset and symbol tables are
 * function-local statics that live for the whole program.
 */
#include "kit/appkit/Image.h"

#include <map>

#include "kit/appkit/DecodeBitmap.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/net/DataLoader.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kit {
namespace {

// A function-local static is built on its first use, so registering an asset from another file's
// static initialiser still finds the table.
std::map<std::string, std::shared_ptr<Image>>& assets() {
  static std::map<std::string, std::shared_ptr<Image>> table;
  return table;
}

constexpr int rgbaChannels = 4;
// The encoder's setting for every JPEG we write: a cover keeps its detail at a fraction of its bitmap size.
constexpr int jpegQuality = 90;

// The stb writer calls this for each chunk it produces; `context` is the output vector passed to
// `stbi_write_jpg_to_func`, so the chunks pile up in order.
void appendBytes(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

std::vector<std::uint8_t> encodedAsJPEG(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> jpeg;
  // A 2×3 bitmap must hold exactly 24 bytes; any other length, or a zero or negative side, returns
  // empty without calling the encoder. Multiplying as `size_t` keeps large sides from overflowing
  // `int`.
  const bool wholeBitmap =
      width > 0 && height > 0 &&
      rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * rgbaChannels;
  // The writer returns 0 on failure; any bytes already appended are then dropped by returning an
  // empty vector.
  if (!wholeBitmap || !stbi_write_jpg_to_func(appendBytes, &jpeg, width, height, rgbaChannels, rgba.data(), jpegQuality))
    return {};
  return jpeg;
}

}  // namespace

Image::Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
             std::shared_ptr<const std::vector<std::uint8_t>> encoded)
    : width(pixelWidth), height(pixelHeight), pixels(std::move(rgba)), encoded(std::move(encoded)) {}

std::shared_ptr<Image> Image::systemSymbol(const std::string& name, const std::string& accessibilityDescription) {
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<Image>> symbols;
  // `operator[]` inserts an empty pointer for a new pair, so only the first call for a name and
  // description creates the image.
  auto& image = symbols[{name, accessibilityDescription}];
  if (!image) {
    // Zero sides and no pixels: `jpegRepresentation` of a symbol always comes out empty.
    image = std::make_shared<Image>(0, 0, std::vector<std::uint8_t>{});
    image->symbol = name;
    image->description = accessibilityDescription;
  }
  return image;
}

std::shared_ptr<Image> Image::named(const std::string& name) {
  const auto found = assets().find(name);
  return found == assets().end() ? nullptr : found->second;
}

void Image::registerAsset(const std::string& name, std::shared_ptr<Image> image) {
  // `emplace` does not overwrite, so a second registration under a name keeps the first image.
  assets().emplace(name, std::move(image));
}

std::shared_ptr<Image> Image::imageWithData(std::vector<std::uint8_t> bytes) {
  auto bitmap = decodeBitmap(bytes, maximumDisplaySide);
  if (!bitmap) return nullptr;
  // An unshrunk bitmap already is the full picture, so its bytes are not kept. `bytes` is moved
  // only after decoding has finished with it.
  auto original = bitmap->shrunk ? std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)) : nullptr;
  return std::make_shared<Image>(bitmap->width, bitmap->height, std::move(bitmap->rgba), std::move(original));
}

void Image::loadImageWithContentsOfURL(const std::string& url,
                                       std::function<void(std::shared_ptr<Image>)> completion) {
  // The closure is `mutable` so that `completion` can be moved into the main-queue closure.
  DataLoader::loadDataWithContentsOfURL(url, [completion = std::move(completion)](auto bytes) mutable {
    // On the loader's thread: the decoding stays off the main thread too.
    auto image = bytes ? imageWithData(std::move(*bytes)) : nullptr;
    DispatchQueue::main().async(
        [completion = std::move(completion), image = std::move(image)] { completion(image); });
  });
}

// Saving is rare and asked for by the user: only then is the whole picture decoded again.
std::vector<std::uint8_t> Image::jpegRepresentation() const {
  // Without kept bytes the pixels are the full picture and are encoded directly; otherwise the
  // kept bytes are decoded again at `fullSize`, and a failed decode gives empty.
  if (!encoded) return encodedAsJPEG(width, height, pixels);
  const auto full = decodeBitmap(*encoded, fullSize);
  return full ? encodedAsJPEG(full->width, full->height, full->rgba) : std::vector<std::uint8_t>{};
}

}  // namespace kit
