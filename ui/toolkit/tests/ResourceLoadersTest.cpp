// The window layer's resource loaders over the tests' resource files
// (tests/data) and the program's own resources beside the test program.
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Channels are held as int so that a failed comparison shows them as numbers. The defaulted ==
// compares all four, so a wrong alpha fails a test as surely as a wrong colour.
struct Rgba {
  int red, green, blue, alpha;
  bool operator==(const Rgba&) const = default;
};

// An image without an alpha channel has no alpha to read, so its pixels count as opaque, 255. This
// lets one expected value serve both sorts of image. The point must lie inside the image.
Rgba PixelOf(const wxImage& image, int x, int y) {
  return Rgba{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
              image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

// Returns the message of a std::runtime_error thrown by the call. Any other exception type passes
// through and fails the test. The text "no error" holds none of the fragments searched for below,
// so a loader that stops throwing fails those checks too.
std::string ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

// 7.png holds red, green, blue over white, black and red at alpha 128.
TEST(LoadBitmapById, ShowsTheResourcePixels) {
  // A named local, so that it lives until the last load of the test; a temporary would be gone
  // before the first.
  const ScopedResourceFolder resources;
  const wxBitmap bitmap = LoadBitmapById(7);
  ASSERT_TRUE(bitmap.IsOk());
  EXPECT_EQ(bitmap.GetWidth(), 3);
  EXPECT_EQ(bitmap.GetHeight(), 2);
  const wxImage image = bitmap.ConvertToImage();
  // The extra parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the commas inside the braces.
  EXPECT_EQ(PixelOf(image, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelOf(image, 1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(PixelOf(image, 2, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(PixelOf(image, 0, 1), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(PixelOf(image, 1, 1), (Rgba{0, 0, 0, 255}));
  // Stored premultiplied as 255 * 128 / 255 = 128, shown as 128 * 255 / 128.
  EXPECT_EQ(PixelOf(image, 2, 1), (Rgba{255, 0, 0, 128}));
}

TEST(LoadBitmapById, AMissingResourceIsNoBitmap) {
  const ScopedResourceFolder resources;
  // The three loaders report a missing resource by an object that is not Ok. An exception from any
  // of them would fail this test.
  EXPECT_FALSE(LoadBitmapById(4711).IsOk());
  EXPECT_FALSE(LoadIconResource(4711).IsOk());
  EXPECT_FALSE(LoadCursorResource(4711).IsOk());
}

TEST(LoadIconResource, ReadsTheIconAtItsSize) {
  const ScopedResourceFolder resources;
  const wxIcon icon = LoadIconResource(7);
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetWidth(), 16);
  EXPECT_EQ(icon.GetHeight(), 16);
}

// The program's pointing hand, from the resources beside the test program:
// its hot spot, the top-left pixel, is the finger's tip.
TEST(LoadCursorResource, TheHandPointsWithItsTopLeftPixel) {
  EXPECT_TRUE(LoadCursorResource(6217).IsOk());
  OoResourceData resource;
  // A wxCursor does not give its pixels back, so the raw resource is found and decoded as a PNG
  // here.
  ASSERT_TRUE(resource.Find(6217, kResourceCursor));
  wxImage image;
  // The stream reads from the resource's buffer without copying it, so the resource must stay
  // alive and unchanged while the image loads.
  wxMemoryInputStream stream(resource.data.data(), resource.data.size());
  ASSERT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_PNG));
  EXPECT_EQ(PixelOf(image, 0, 0), (Rgba{0, 0, 0, 255}));
}

TEST(LoadMenuResource, ReadsPopupsItemsAndSeparators) {
  const ScopedResourceFolder resources;
  const std::vector<OoMenuItem> menu = LoadMenuResource(100);
  // The size checks are ASSERTs because the indexing after them would run past the end of a
  // shorter menu.
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].text, "&File");
  ASSERT_EQ(menu[0].submenu.size(), 3u);
  EXPECT_EQ(menu[0].submenu[0].text, "&Open...");
  EXPECT_EQ(menu[0].submenu[0].id, 57601);
  // A separator comes back as an item with an empty text and id 0, in its place between the
  // others.
  EXPECT_TRUE(menu[0].submenu[1].text.empty());
  EXPECT_EQ(menu[0].submenu[1].id, 0);
  EXPECT_EQ(menu[0].submenu[2].text, "E&xit");
  EXPECT_EQ(menu[0].submenu[2].id, 57665);
  EXPECT_EQ(menu[1].text, "&Help");
  ASSERT_EQ(menu[1].submenu.size(), 1u);
  EXPECT_EQ(menu[1].submenu[0].id, 57664);
}

TEST(LoadMenuResource, AMissingMenuIsEmptyAndABadOneNamesItsFile) {
  const ScopedResourceFolder resources;
  // A menu that does not exist gives an empty list, while one that exists but cannot be used
  // throws, so the two cases can be told apart.
  EXPECT_TRUE(LoadMenuResource(4711).empty());
  const std::string unclosed = ErrorOf([] { LoadMenuResource(101); });
  EXPECT_NE(unclosed.find("menu-101.xml"), std::string::npos) << unclosed;
  EXPECT_NE(unclosed.find("bad XML"), std::string::npos) << unclosed;
  const std::string noId = ErrorOf([] { LoadMenuResource(102); });
  EXPECT_NE(noId.find("menu-102.xml"), std::string::npos) << noId;
  // Besides the file, this message has to quote the text of the entry, "Close".
  EXPECT_NE(noId.find("\"Close\""), std::string::npos) << noId;
}

// metafile-100.svg: red on its left half, blue on its right, viewBox 40 x 20.
TEST(LoadMetafileResource, DrawsTheSvgWithTheBoundsOfItsViewBox) {
  const ScopedResourceFolder resources;
  // Starts with values the loader should not give back, so that bounds left untouched would be
  // noticed.
  OoRect bounds{1, 1, 1, 1};
  const wxBitmapBundle picture = LoadMetafileResource(100, bounds);
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(bounds, (OoRect{0, 0, 40, 20}));
  // Drawn at one pixel to a viewBox unit: x = 5 lies well inside the left half (0 to 19) and x =
  // 35 inside the right (20 to 39), both clear of blending at the edge.
  const wxImage image = picture.GetBitmap(wxSize(40, 20)).ConvertToImage();
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(PixelOf(image, 5, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelOf(image, 35, 10), (Rgba{0, 0, 255, 255}));
  // Without a viewBox the width and height bound it.
  EXPECT_TRUE(LoadMetafileResource(101, bounds).IsOk());
  EXPECT_EQ(bounds, (OoRect{0, 0, 30, 10}));
}

TEST(LoadMetafileResource, NoSizeOrNoFileIsNoPicture) {
  const ScopedResourceFolder resources;
  OoRect bounds{1, 1, 1, 1};
  EXPECT_FALSE(LoadMetafileResource(102, bounds).IsOk());
  EXPECT_EQ(bounds, (OoRect{}));
  // Set again because the failed load above has emptied it; otherwise the last check would pass
  // even if the loader never wrote the bounds.
  bounds = OoRect{1, 1, 1, 1};
  EXPECT_FALSE(LoadMetafileResource(4711, bounds).IsOk());
  EXPECT_EQ(bounds, (OoRect{}));
}

TEST(LoadCImageResource, DecodesPngAndJpeg) {
  {
    // The inner block ends this folder's scope before a second one is set up further down.
    const ScopedResourceFolder resources;
    OoSize size;
    const wxBitmap sample = LoadCImageResource("sample", size);
    ASSERT_TRUE(sample.IsOk());
    EXPECT_EQ(size, (OoSize{5, 4}));
    // In a picture of 5 x 4, (4, 3) is the last pixel, so the whole picture has to be decoded.
    EXPECT_EQ(PixelOf(sample.ConvertToImage(), 4, 3), (Rgba{0, 255, 0, 255}));
  }
  // A JPEG written by the toolkit's own encoder.
  const ScratchFolder folder("cimage");
  // JPEG is lossy, so only the success of the load and the size are checked, not the grey.
  wxImage photo(8, 6);
  photo.SetRGB(wxRect(0, 0, 8, 6), 128, 128, 128);
  ASSERT_TRUE(photo.SaveFile((folder.Path() / "image-photo.jpg").string(), wxBITMAP_TYPE_JPEG));
  // Declared after the scratch folder and so destroyed before it.
  const ScopedResourceFolder resources(folder.Path().string());
  OoSize size;
  EXPECT_TRUE(LoadCImageResource("photo", size).IsOk());
  EXPECT_EQ(size, (OoSize{8, 6}));
}

// Broken bytes show as no picture, quietly (a toolkit error would fail the
// test); a name that is a path finds nothing.
TEST(LoadCImageResource, BrokenBytesOrAPathNameAreNoPicture) {
  const ScratchFolder folder("broken");
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // loader opens the file.
  std::ofstream(folder.Path() / "image-broken.png") << "not a picture";
  // The first four bytes are those of a PNG signature and the fifth is wrong, so a look at the
  // start alone is not enough to refuse it.
  std::ofstream(folder.Path() / "7.png") << "\x89PNG but no more";
  const ScopedResourceFolder resources(folder.Path().string());
  OoSize size{1, 1};
  EXPECT_FALSE(LoadCImageResource("broken", size).IsOk());
  EXPECT_EQ(size, (OoSize{}));
  EXPECT_FALSE(LoadBitmapById(7).IsOk());
  EXPECT_FALSE(LoadCImageResource("../data/image-sample", size).IsOk());
}
