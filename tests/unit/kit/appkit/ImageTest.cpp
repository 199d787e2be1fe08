#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/appkit/Image.h"
#include "support/FakeDataLoader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Left half red, right half blue: enough to see that pixels survive the trip, not only the size.
kit::Image twoColours(int width, int height) {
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
  EXPECT_EQ(kit::Image::imageWithData(Bytes(jpeg.begin(), jpeg.begin() + 20)), nullptr);
}

TEST(Image, ABitmapThatIsNotWholeIsNotEncoded) {
  EXPECT_TRUE(kit::Image(0, 0, {}).jpegRepresentation().empty());
  EXPECT_TRUE(kit::Image(4, 4, Bytes(4 * 4 * 4 - 1, 0)).jpegRepresentation().empty());
}

TEST(Image, FromAURLThroughTheLoader) {
  testsupport::FakeDataLoader web;
  web.pages["https://covers.example/a"] = twoColours(6, 4).jpegRepresentation();
  web.pages["https://covers.example/page"] = {'<', 'h', 't', 'm', 'l', '>'};

  const auto cover = kit::Image::imageWithContentsOfURL("https://covers.example/a");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->pixelWidth(), 6);
  EXPECT_EQ(kit::Image::imageWithContentsOfURL("https://covers.example/page"), nullptr);
  EXPECT_EQ(kit::Image::imageWithContentsOfURL("https://covers.example/missing"), nullptr);
}

}  // namespace
