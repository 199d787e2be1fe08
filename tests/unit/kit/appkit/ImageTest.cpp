/*
 * Tests kit::Image in four areas: encoding an RGBA bitmap to JPEG and reading encoded bytes back,
 * and refusing bytes that hold no readable image. It also covers loading from a URL through a fake
 * loader, with completions delivered on the main queue under virtual time. Finally it checks that
 * large pictures are scaled down for display while the full picture is kept for saving. twoColours
 * builds the bitmaps most tests encode, and testsupport::plainPNG builds PNGs of a chosen size and
 * channel count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/appkit/DecodeBitmap.h"
#include "kit/appkit/Image.h"
#include "support/FakeDataLoader.h"
#include "support/PlainPNG.h"
#include "support/VirtualTime.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Left half red, right half blue: enough to see that pixels survive the trip, not only the size.
kit::Image twoColours(int width, int height) {
  // Four bytes per pixel, row by row, so a width × height bitmap holds width × height × 4 bytes.
  // In a 16 × 8 image the halves split at x 8.
  Bytes pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool left = x < width / 2;
      pixels.insert(pixels.end(), {std::uint8_t(left ? 220 : 20), 20, std::uint8_t(left ? 20 : 220), 255});
    }
  return kit::Image(width, height, std::move(pixels));
}

TEST(Image, JpegReadsBackAsTheSameBitmap) {
  const auto original = twoColours(16, 8);
  const Bytes jpeg = original.jpegRepresentation();
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);  // start of image
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);  // end of image

  const auto decoded = kit::Image::imageWithData(jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->pixelWidth(), 16);
  EXPECT_EQ(decoded->pixelHeight(), 8);
  ASSERT_EQ(decoded->rgba().size(), original.rgba().size());
  // Lossy, so only near: a far corner of each half.
  for (const std::size_t pixel : {std::size_t{0}, std::size_t{8 * 16 - 1}}) {
    SCOPED_TRACE(pixel);
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(decoded->rgba()[pixel * 4 + channel], original.rgba()[pixel * 4 + channel], 24);
  }
}

TEST(Image, BytesThatAreNoImageGiveNone) {
  const Bytes jpeg = twoColours(8, 8).jpegRepresentation();
  static const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"PNG signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
      {"JPEG start only", {0xFF, 0xD8, 0xFF}},
      {"GIF, not read", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::Image::imageWithData(row.bytes), nullptr);
  }
  SCOPED_TRACE("JPEG cut after its header");
  // The first 20 bytes of a valid JPEG begin correctly but hold no complete image, so reading them
  // must fail.
  EXPECT_EQ(kit::Image::imageWithData(Bytes(jpeg.begin(), jpeg.begin() + 20)), nullptr);
}

TEST(Image, ABitmapThatIsNotWholeIsNotEncoded) {
  // A 4 × 4 bitmap needs 4 × 4 × 4 = 64 bytes, and 63 is one short. An empty 0 × 0 bitmap also
  // yields no bytes.
  EXPECT_TRUE(kit::Image(0, 0, {}).jpegRepresentation().empty());
  EXPECT_TRUE(kit::Image(4, 4, Bytes(4 * 4 * 4 - 1, 0)).jpegRepresentation().empty());
}

TEST(Image, FromAURLOffTheMainThreadBackOnTheMainQueue) {
  testsupport::VirtualTime time;
  testsupport::FakeDataLoader web;
  web.pages["https://covers.example/a"] = twoColours(6, 4).jpegRepresentation();
  web.pages["https://covers.example/page"] = {'<', 'h', 't', 'm', 'l', '>'};
  std::map<std::string, std::shared_ptr<kit::Image>> delivered;
  for (const char* url : {"https://covers.example/a", "https://covers.example/page", "https://covers.example/missing"})
    kit::Image::loadImageWithContentsOfURL(url, [&delivered, url](auto image) { delivered[url] = image; });

  // All three requests are made before any of them finishes. After finishLoads the results still
  // wait until runPending runs the main queue. Each URL then gets exactly one callback, with null
  // for the HTML page and for the missing one.
  EXPECT_EQ(web.requested.size(), 3u);
  web.finishLoads();
  EXPECT_TRUE(delivered.empty()) << "completions wait for the main queue";
  time.runPending();

  ASSERT_EQ(delivered.size(), 3u);
  ASSERT_NE(delivered["https://covers.example/a"], nullptr);
  EXPECT_EQ(delivered["https://covers.example/a"]->pixelWidth(), 6);
  EXPECT_EQ(delivered["https://covers.example/page"], nullptr);
  EXPECT_EQ(delivered["https://covers.example/missing"], nullptr);
}

// A cover far larger than any view is decoded once to the size that views show; saving it still
// gives the whole picture.
TEST(Image, ALargeCoverIsDecodedToTheDisplaySizeAndSavedWhole) {
  // The longer side comes down to 512 and the other side is scaled with it, rounded down. For 1500
  // × 1000 that gives 1000 × 512 / 1500 = 341.33, so 341, and for 600 × 1200 it gives 256. A 300 ×
  // 200 cover stays as it is, and savedWidth 0 marks the row whose re-encoding is skipped.
  static const struct {
    const char* name;
    Bytes bytes;
    int width, height;
    int savedWidth, savedHeight;
  } cases[] = {
      {"8192 × 8192 PNG", testsupport::plainPNG(8192, 8192, 1), 512, 512, 0, 0},
      {"wide PNG with alpha", testsupport::plainPNG(1500, 1000, 4), 512, 341, 1500, 1000},
      {"tall JPEG", twoColours(600, 1200).jpegRepresentation(), 256, 512, 600, 1200},
      {"small cover unchanged", twoColours(300, 200).jpegRepresentation(), 300, 200, 300, 200},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto image = kit::Image::imageWithData(row.bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), row.width);
    EXPECT_EQ(image->pixelHeight(), row.height);
    EXPECT_EQ(image->rgba().size(), static_cast<std::size_t>(row.width * row.height * 4));
    if (row.savedWidth == 0) continue;  // encoding 64 megapixels would only slow the test
    // jpegRepresentation of the scaled image must still encode the original size, which
    // decodeBitmap with fullSize reads back unscaled.
    const auto saved = kit::decodeBitmap(image->jpegRepresentation(), kit::fullSize);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, row.savedWidth);
    EXPECT_EQ(saved->height, row.savedHeight);
  }
}

TEST(Image, EveryChannelLayoutReadsAsRGBA) {
  static const struct {
    const char* name;
    int channels;
    std::uint8_t alpha;
  } cases[] = {
      {"grey", 1, 255},
      {"grey and alpha", 2, 120},
      {"RGB", 3, 255},
      {"RGBA", 4, 120},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Side 4 is kept as it is, while twice maximumDisplaySide is scaled down, so both paths must
    // expand 1, 2, 3 or 4 channels into RGBA. The expected bytes show every pixel as grey 120,
    // with alpha 120 where the PNG has alpha and 255 where it has none.
    for (const int side : {4, 2 * kit::Image::maximumDisplaySide}) {
      SCOPED_TRACE(side);
      const auto image = kit::Image::imageWithData(testsupport::plainPNG(side, side, row.channels));
      ASSERT_NE(image, nullptr);
      const auto& rgba = image->rgba();
      ASSERT_EQ(rgba.size(), static_cast<std::size_t>(image->pixelWidth() * image->pixelHeight() * 4));
      for (const std::size_t pixel : {std::size_t{0}, rgba.size() / 4 - 1})
        EXPECT_EQ(Bytes(rgba.begin() + pixel * 4, rgba.begin() + pixel * 4 + 4), (Bytes{120, 120, 120, row.alpha}));
    }
  }
}

// The header alone decides: nothing is allocated for a picture past the limit.
TEST(Image, APictureOfTooManyPixelsIsRefusedFromItsHeader) {
  // A real 1 × 1 RGB PNG whose width and height fields are rewritten to a claimed size. No pixel
  // data for that size follows them.
  const Bytes header = testsupport::plainPNG(1, 1, 3);
  const auto claim = [&](std::uint32_t width, std::uint32_t height) {
    Bytes bytes = header;
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));  // IHDR width, big-endian
      bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
  };
  // 8192 × 8192 is accepted in the test above, so 8193 on each side is just past it. 100000 × 10
  // holds only a million pixels, yet it is refused as well.
  for (const auto& [width, height] : {std::pair{8193u, 8193u}, std::pair{60000u, 60000u}, std::pair{100000u, 10u}}) {
    SCOPED_TRACE(std::to_string(width) + " × " + std::to_string(height));
    EXPECT_EQ(kit::Image::imageWithData(claim(width, height)), nullptr);
  }
}

}  // namespace
