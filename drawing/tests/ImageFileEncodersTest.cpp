// The GIF, TIFF and JPEG writers, read back by giflib's, libtiff's and
// libjpeg's readers: a picture of few colours keeps each exactly; one of many
// more than a GIF's 256 keeps its flat areas exactly and its ramp within the
// median cut's steps; a translucent TIFF keeps its alpha; a JPEG keeps its
// flat areas close and is the file dlib's writer makes of the same pixels;
// an unwritable path fails.
#include "drawing/export/ImageFileEncoders.h"

#include "drawing/dc/GraphicsLibraries.h"
#include "testsupport/FileContents.h"
#include "testsupport/readers/PictureFiles.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>
#include <dlib/array2d.h>
#include <dlib/image_saver/save_jpeg.h>
#include <dlib/pixel.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { Graphics().cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

constexpr int kWidth = 600;
constexpr int kHeight = 40;
constexpr std::uint32_t kFlat = 0x1E90C8FF;  // (30, 144, 200), opaque

// The top half a ramp of 600 columns (red 0 to 255, blue 255 to 0, green
// from x mod 7: more than 256 colours), the bottom half flat; translucent
// gives the flat half alpha 0.5 and clears the last column.
SurfacePtr MakeImage(bool manyColours, bool translucent) {
  SurfacePtr image(Graphics().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
  cairo_t* context = Graphics().cairo_create(image.get());
  Graphics().cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  for (int x = 0; x < kWidth; ++x) {
    const double r = manyColours ? x / (kWidth - 1.0) : (x < kWidth / 2 ? 1.0 : 0.0);
    const double g = manyColours ? (x % 7) / 6.0 : 0.0;
    Graphics().cairo_set_source_rgb(context, r, g, 1.0 - r);
    Graphics().cairo_rectangle(context, x, 0, 1, kHeight / 2);
    Graphics().cairo_fill(context);
  }
  Graphics().cairo_set_source_rgba(context, 30 / 255.0, 144 / 255.0, 200 / 255.0, translucent ? 0.5 : 1.0);
  Graphics().cairo_rectangle(context, 0, kHeight / 2, kWidth, kHeight / 2);
  Graphics().cairo_fill(context);
  if (translucent) {
    Graphics().cairo_set_source_rgba(context, 0, 0, 0, 0);
    Graphics().cairo_rectangle(context, kWidth - 1, 0, 1, kHeight);
    Graphics().cairo_fill(context);
  }
  Graphics().cairo_destroy(context);
  Graphics().cairo_surface_flush(image.get());
  return image;
}

int Channel(std::uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); }

class ImageFileEncodersTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (fs::path(folder.Root().string()) / name).string(); }
  testsupport::TempConfigFolder folder{"vq10-image-encoders"};
};

TEST_F(ImageFileEncodersTest, AFewColoursAreKeptExactlyInBothKinds) {
  const SurfacePtr image = MakeImage(false, false);
  ASSERT_TRUE(WriteGifFile(image.get(), Path("few.gif")));
  ASSERT_TRUE(WriteTiffFile(image.get(), Path("few.tif")));
  for (const testsupport::ReadPicture& picture :
       {testsupport::ReadGifFile(Path("few.gif")), testsupport::ReadTiffFile(Path("few.tif"))}) {
    ASSERT_TRUE(picture.read);
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    EXPECT_EQ(picture.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(picture.At(kWidth - 1, 0), 0x0000FFFFu);
    EXPECT_EQ(picture.At(10, kHeight - 1), kFlat);
  }
}

TEST_F(ImageFileEncodersTest, ManyColoursKeepTheFlatAreaAndTheRampClose) {
  const SurfacePtr image = MakeImage(true, false);
  ASSERT_TRUE(WriteGifFile(image.get(), Path("many.gif")));
  const testsupport::ReadPicture gif = testsupport::ReadGifFile(Path("many.gif"));
  ASSERT_TRUE(gif.read);
  ASSERT_EQ(gif.width, kWidth);
  // The flat half is one entry of the table, its colour the mean of its
  // pixels: the colour itself.
  for (const int x : {0, 299, 599}) EXPECT_EQ(gif.At(x, kHeight - 1), kFlat) << x;
  // The ramp: each channel within 16 of the drawn value (the median cut
  // works on 32 levels a channel), red rising across the width.
  int worst = 0;
  for (int x = 0; x < kWidth; ++x) {
    const int red = static_cast<int>(x * 255.0 / (kWidth - 1) + 0.5);
    const int green = static_cast<int>((x % 7) * 255.0 / 6 + 0.5);
    const std::uint32_t p = gif.At(x, 0);
    worst = std::max({worst, std::abs(Channel(p, 24) - red), std::abs(Channel(p, 16) - green),
                      std::abs(Channel(p, 8) - (255 - red))});
  }
  EXPECT_LE(worst, 16);
  EXPECT_LT(Channel(gif.At(20, 0), 24), Channel(gif.At(580, 0), 24));
}

TEST_F(ImageFileEncodersTest, ATranslucentTiffKeepsItsAlpha) {
  const SurfacePtr image = MakeImage(false, true);
  ASSERT_TRUE(WriteTiffFile(image.get(), Path("clear.tif")));
  const testsupport::ReadPicture tiff = testsupport::ReadTiffFile(Path("clear.tif"));
  ASSERT_TRUE(tiff.read);
  EXPECT_EQ(tiff.At(kWidth - 1, 0), 0u);
  EXPECT_EQ(tiff.At(0, 0), 0xFF0000FFu);
  // Half-opaque flat half: alpha 128 of cairo's premultiplied pixel, colour
  // premultiplied again by libtiff's RGBA reader (30, 144, 200 at half).
  const std::uint32_t half = tiff.At(10, kHeight - 1);
  EXPECT_EQ(Channel(half, 0), 128);
  EXPECT_NEAR(Channel(half, 24), 15, 1);
  EXPECT_NEAR(Channel(half, 16), 72, 1);
  EXPECT_NEAR(Channel(half, 8), 100, 1);
}

// Each area a flat colour drawn well inside it: red (255, 0, 0), blue
// (0, 0, 255) and (30, 144, 200); quality 90 leaves each channel within 4 of
// it away from the edges between areas (the 8 x 8 blocks they cross).
TEST_F(ImageFileEncodersTest, AJpegKeepsItsFlatAreasClose) {
  const SurfacePtr image = MakeImage(false, false);
  ASSERT_TRUE(WriteJpegFile(image.get(), Path("few.jpg"), 90));
  const testsupport::ReadPicture jpeg = testsupport::ReadJpegFile(Path("few.jpg"));
  ASSERT_TRUE(jpeg.read);
  EXPECT_EQ(jpeg.width, kWidth);
  EXPECT_EQ(jpeg.height, kHeight);
  const struct {
    int x, y;
    int r, g, b;
  } cases[] = {
      {100, 4, 255, 0, 0}, {500, 4, 0, 0, 255}, {10, kHeight - 4, 30, 144, 200}, {590, kHeight - 4, 30, 144, 200}};
  for (const auto& c : cases) {
    const std::uint32_t p = jpeg.At(c.x, c.y);
    EXPECT_NEAR(Channel(p, 24), c.r, 4) << c.x << "," << c.y;
    EXPECT_NEAR(Channel(p, 16), c.g, 4) << c.x << "," << c.y;
    EXPECT_NEAR(Channel(p, 8), c.b, 4) << c.x << "," << c.y;
  }
}

// dlib's JPEG writer, which wrote the program's JPEG pictures before, makes
// the same file of the same RGB pixels at the same quality.
TEST_F(ImageFileEncodersTest, AJpegIsTheFileDlibWritesOfTheSamePixels) {
  const SurfacePtr image = MakeImage(true, false);
  ASSERT_TRUE(WriteJpegFile(image.get(), Path("many.jpg"), 90));
  const unsigned char* data = Graphics().cairo_image_surface_get_data(image.get());
  const int stride = Graphics().cairo_image_surface_get_stride(image.get());
  dlib::array2d<dlib::rgb_pixel> rgb(kHeight, kWidth);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t argb = 0;
      std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, sizeof(argb));
      rgb[y][x] = dlib::rgb_pixel(static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                  static_cast<unsigned char>(argb));
    }
  dlib::save_jpeg(rgb, Path("dlib.jpg"), 90);
  const std::string ours = testsupport::ReadFileBytes(Path("many.jpg"));
  ASSERT_GT(ours.size(), 100u);
  EXPECT_TRUE(ours == testsupport::ReadFileBytes(Path("dlib.jpg")));
}

TEST_F(ImageFileEncodersTest, AnUnwritablePathFails) {
  const SurfacePtr image = MakeImage(false, false);
  EXPECT_FALSE(WriteGifFile(image.get(), Path("missing/a.gif")));
  EXPECT_FALSE(WriteTiffFile(image.get(), Path("missing/a.tif")));
  EXPECT_FALSE(WriteJpegFile(image.get(), Path("missing/a.jpg"), 90));
  EXPECT_FALSE(fs::exists(Path("missing")));
}

}  // namespace
