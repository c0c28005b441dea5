/*
 * Exercises the kinds of drawing context beside the plain one: the memory buffer, the recorded
 * picture, the bitmap, and the resource, clipboard and font queries around them. Most tests draw
 * into one context, let it close or go out of scope, and then read pixels of a client target that
 * received the result. The inner blocks therefore matter: a memory buffer copies its area back
 * when it is destroyed, so checks before and after the block see different pixels. The resource
 * folder is a process-wide setting, which a scope object changes for one test and restores.
 */
#include "document/files/OoFileName.h"
#include "drawing/export/Clipboard.h"
#include "drawing/dc/MFCDC.h"
#include "drawing/dc/OoBitmapDC.h"
#include "drawing/export/OoBitmapPicture.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/export/OoDibBitmap.h"
#include "drawing/dc/OoMemoryDC.h"
#include "drawing/dc/OoPictureDC.h"
#include "drawing/dc/ScreenQueries.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/values/OoStringArray.h"
#include "testsupport/ScopedClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

const OoColor kWhite(255, 255, 255);
const OoColor kRed(255, 0, 0);
const OoColor kBlue(0, 0, 255);

// Takes device pixels, not logical units: with a window of 1000 units over 100 pixels, logical 300
// is read at 30.
OoColor PixelOf(const OoClientDC& dc, int x, int y) { return dc.GetDeviceContext().GetPixel(x, y); }

// The resource folder for one test, back to the folder beside the program
// afterwards.
class ResourceFolderScope {
 public:
  // The process id in the name keeps test programs that run at the same time out of each other's
  // folder. Two scopes in one process would share it, so a test holds one at a time.
  ResourceFolderScope()
      : m_folder(std::filesystem::temp_directory_path() / ("vq10-resources-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_folder);
    SetResourceFolder(m_folder.string());
  }
  ~ResourceFolderScope() {
    SetResourceFolder("");
    // With an error code remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the program.
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  // A copy would remove the folder and reset the setting while the other object still relies on
  // them.
  ResourceFolderScope(const ResourceFolderScope&) = delete;
  ResourceFolderScope& operator=(const ResourceFolderScope&) = delete;

  // A 3 × 2 bitmap: blue with a red pixel at (1, 0).
  void WriteBitmap(int id) const {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    cairo_t* context = cairo_create(image);
    cairo_set_source_rgb(context, 0, 0, 1);
    cairo_paint(context);
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_rectangle(context, 1, 0, 1, 1);
    cairo_fill(context);
    cairo_destroy(context);
    // The file is named by the number alone, so bitmap 130 is 130.png; Load(130) finds it under
    // that name.
    cairo_surface_write_to_png(image, (m_folder / (std::to_string(id) + ".png")).c_str());
    cairo_surface_destroy(image);
  }

 private:
  std::filesystem::path m_folder;
};

// A drawing context over a recording, as a printer's.
class PrinterDC : public OoDC {
 public:
  // An image plays the printer's device so that its pixels can be read back, while the kind passed
  // to SetHdc makes the context count as printing. SetHdc gets a bare pointer; the device stays
  // owned by this class.
  PrinterDC() : m_device(OoDeviceContext::CreateImage(20, 20)) { SetHdc(m_device.get(), kDrawingPrinter); }
  // Members are destroyed before the base class, so the device is gone by the time OoDC's
  // destructor runs. Finishing here ends the back end's work while its device still exists.
  ~PrinterDC() override { BackEnd().Finish(); }
  OoDeviceContext& Device() { return *m_device; }

 private:
  std::unique_ptr<OoDeviceContext> m_device;
};

TEST(OoMemoryDC, BuffersAndCopiesItsAreaBackOnce) {
  OoClientDC target(OoSize{20, 20});
  // The buffer starts out filled with the target's background colour; green, unlike the white
  // target, makes that visible.
  target.BackEnd().SetBkColor(OoColor(0, 255, 0));
  {
    OoMemoryDC buffer(target, {5, 5, 15, 15});
    EXPECT_FALSE(buffer.IsPrinting());
    EXPECT_EQ(buffer.BackEnd().GetKind(), kDrawingMemory);
    // The same logical space: (6, 6) of the target is (6, 6) here.
    buffer.BackEnd().FillRect({6, 6, 8, 8}, kRed);
    // The handle counts the buffer's own pixels from its corner: logical (6, 6) less the area's
    // origin (5, 5) is pixel (1, 1).
    EXPECT_EQ(buffer.BackEnd().GetHandle()->GetPixel(1, 1), kRed);
    EXPECT_EQ(buffer.BackEnd().GetHandle()->GetPixel(0, 0), OoColor(0, 255, 0));
    // Nothing reaches the target before the end.
    EXPECT_EQ(PixelOf(target, 6, 6), kWhite);
  }
  EXPECT_EQ(PixelOf(target, 6, 6), kRed);
  // The whole area is copied, not just what was drawn. It reaches from 5 up to but not including
  // 15, so pixel 14 is green and 15 still white.
  EXPECT_EQ(PixelOf(target, 5, 5), OoColor(0, 255, 0));
  EXPECT_EQ(PixelOf(target, 14, 14), OoColor(0, 255, 0));
  EXPECT_EQ(PixelOf(target, 15, 15), kWhite);
  EXPECT_EQ(PixelOf(target, 4, 10), kWhite);
}

// The target maps logical 0..1000 onto 100 pixels: the buffer keeps that.
TEST(OoMemoryDC, KeepsTheTargetsLogicalSpace) {
  OoClientDC target(OoSize{100, 100});
  // The mode is set before window and viewport, since mode 0 would make the window equal to the
  // viewport.
  target.BackEnd().SetMapMode(1);
  target.BackEnd().SetWindow({0, 0, 1000, 1000});
  target.BackEnd().SetViewport({0, 0, 100, 100});
  {
    OoMemoryDC buffer(target, {200, 200, 600, 600});
    EXPECT_EQ(buffer.GetArea(), (OoRect{200, 200, 600, 600}));
    // Ten units a pixel: 200 to 600 is 400 units and so 40 pixels. The fill from 300 to 400 comes
    // back on the target's pixels 30 to 39.
    EXPECT_EQ(buffer.BackEnd().GetHandle()->GetDeviceSize(), (OoSize{40, 40}));
    buffer.BackEnd().FillRect({300, 300, 400, 400}, kBlue);
  }
  EXPECT_EQ(PixelOf(target, 30, 30), kBlue);
  EXPECT_EQ(PixelOf(target, 39, 39), kBlue);
  EXPECT_EQ(PixelOf(target, 40, 40), kWhite);
  EXPECT_EQ(PixelOf(target, 29, 35), kWhite);
}

TEST(OoMemoryDC, OverAPrinterDrawsStraightThroughAndCopiesNothing) {
  PrinterDC printer;
  {
    OoMemoryDC buffer(printer, {0, 0, 10, 10});
    EXPECT_TRUE(buffer.IsPrinting());
    EXPECT_EQ(buffer.BackEnd().GetKind(), kDrawingPrinter);
    // The same device, not a copy of it: what is drawn on the buffer is on the printer at once.
    EXPECT_EQ(buffer.BackEnd().GetHandle(), &printer.Device());
    buffer.BackEnd().FillRect({1, 1, 3, 3}, kRed);
    EXPECT_EQ(printer.Device().GetPixel(2, 2), kRed);
    printer.BackEnd().FillRect({1, 1, 3, 3}, kBlue);
  }
  // No copy at the end puts the memory drawing back over the printer's own.
  EXPECT_EQ(printer.Device().GetPixel(2, 2), kBlue);
}

TEST(OoMemoryDC, AnAreaWithoutPixelsAllocatesAndCopiesNothing) {
  OoClientDC target(OoSize{10, 10});
  // No width, right and bottom before left and top, and nothing at all: each has to give a buffer
  // of 0 × 0 pixels.
  for (const OoRect area : {OoRect{5, 5, 5, 9}, OoRect{5, 5, 2, 2}, OoRect{0, 0, 0, 0}}) {
    {
      OoMemoryDC buffer(target, area);
      EXPECT_EQ(buffer.BackEnd().GetHandle()->GetDeviceSize(), (OoSize{0, 0}));
      // Drawing on the empty buffer must be harmless, and although this fill spans the whole
      // target none of it may arrive there.
      buffer.BackEnd().FillRect({0, 0, 10, 10}, kRed);
    }
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf(target, x, y), kWhite);
    }
  }
}

// A file of 100 pixels over the logical 0..10000: the area 2000..4000 is a
// buffer of 20 pixels, painted into the file at its end.
TEST(OoMemoryDC, OverACairoFilePaintsTheBufferIntoIt) {
  OoDC file;
  // The extension is no picture format, so the drawing stays an image in memory and the folder
  // need not exist.
  file.SetCairo(kDrawingFile, {100, 100}, OoFileName("/nonexistent/picture.raw"));
  {
    OoMemoryDC buffer(file, {2000, 2000, 4000, 4000});
    EXPECT_EQ(buffer.BackEnd().GetHandle()->GetDeviceSize(), (OoSize{20, 20}));
    buffer.BackEnd().FillRect({2500, 2500, 3000, 3000}, kRed);
  }
  const OoPixelRows pixels = file.BackEnd().GetPixels();
  ASSERT_EQ(pixels.size(), 100u);
  // The fill covers pixels 25 to 29 of the file. Pixel 22 is inside the area but outside the fill
  // and gets the buffer's white background; pixel 10 is outside the area and stays transparent.
  EXPECT_EQ(pixels[27][27], 0xFFFF0000u);
  EXPECT_EQ(pixels[22][22], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[10][10], 0u);
}

TEST(OoPictureDC, ClosedPictureHasItsBoundsAndPlaysScaled) {
  OoPictureDC pictureDC(100, 50);
  EXPECT_EQ(pictureDC.BackEnd().GetKind(), kDrawingFile);
  EXPECT_TRUE(pictureDC.IsFileOrMetafile());
  pictureDC.BackEnd().FillRect({0, 0, 5000, 5000}, kRed);
  // ClosePicture returns a reference, and closing ends the drawing: the kind turns to finished.
  const OoMetafilePicture& picture = pictureDC.ClosePicture();
  EXPECT_EQ(picture.GetBounds(), (OoRect{0, 0, 100, 50}));
  EXPECT_EQ(pictureDC.BackEnd().GetKind(), kDrawingFinished);
  // A second close answers the same picture.
  EXPECT_EQ(&pictureDC.ClosePicture(), &picture);
  // 5000 × 101 / 10000 = 50.5 picture pixels across and 25.5 down, doubled.
  OoClientDC white(OoSize{200, 100});
  white.BackEnd().PlayMetafile(picture, {0, 0, 200, 100});
  // Doubled, the edges lie at 101 and 51, so pixel (100, 50) is the last red one and (101, 51) the
  // first white one.
  EXPECT_EQ(PixelOf(white, 100, 50), kRed);
  EXPECT_EQ(PixelOf(white, 0, 0), kRed);
  EXPECT_EQ(PixelOf(white, 101, 51), kWhite);
  EXPECT_EQ(PixelOf(white, 101, 10), kWhite);
  EXPECT_EQ(PixelOf(white, 10, 51), kWhite);
}

TEST(OoPictureDC, AnEmptyPicturePlaysAsNothing) {
  OoClientDC white(OoSize{10, 10});
  // A picture without extent has nothing to scale by, so playing it must leave the target alone,
  // whether it was default-made or recorded at size 0 × 0.
  white.BackEnd().PlayMetafile(OoMetafilePicture(), {0, 0, 10, 10});
  OoPictureDC empty(0, 0);
  empty.BackEnd().FillRect({0, 0, 10000, 10000}, kRed);
  white.BackEnd().PlayMetafile(empty.ClosePicture(), {0, 0, 10, 10});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf(white, x, y), kWhite);
  }
}

TEST(OoPictureDC, PictureGoesOnTheClipboard) {
  testsupport::ScopedClipboard clipboard;
  OoPictureDC pictureDC(10, 10);
  pictureDC.BackEnd().FillRect({0, 0, 10000, 10000}, kBlue);
  ClipboardState state;
  // The state was not opened beforehand, so the call opens the clipboard for itself and closes it
  // again.
  PutMetafileOnClipboard(state, pictureDC.ClosePicture());
  EXPECT_FALSE(IsClipboardStoreOpen());
  // The cast gives null when the clipboard has no picture or one of another kind; the assertion
  // stops the test before it is used.
  const auto* pasted = dynamic_cast<const OoMetafilePicture*>(GetClipboardPicture().get());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetBounds(), (OoRect{0, 0, 10, 10}));
  EXPECT_FALSE(GetClipboardText().has_value());
  OoClientDC white(OoSize{4, 4});
  white.BackEnd().PlayMetafile(*pasted, {0, 0, 4, 4});
  EXPECT_EQ(PixelOf(white, 2, 2), kBlue);
}

TEST(OoBitmapDC, BitmapsLoadFromTheResourceFolderAndBlit) {
  const ResourceFolderScope resources;
  resources.WriteBitmap(130);
  OoBitmapPicture picture;
  ASSERT_TRUE(picture.Load(130));
  EXPECT_EQ(picture.GetRect(), (OoRect{0, 0, 3, 2}));
  OoClientDC target(OoSize{10, 10});
  // The 3 × 2 bitmap covers x 4 to 6 and y 4 to 5, so its red pixel (1, 0) lands on (5, 4), and
  // (7, 4) and (4, 6) lie just outside.
  target.BlitBitmap(picture.GetBitmap(), {4, 4});
  EXPECT_EQ(PixelOf(target, 4, 4), kBlue);
  EXPECT_EQ(PixelOf(target, 5, 4), kRed);
  EXPECT_EQ(PixelOf(target, 6, 5), kBlue);
  EXPECT_EQ(PixelOf(target, 7, 4), kWhite);
  EXPECT_EQ(PixelOf(target, 4, 6), kWhite);
  // The part from (1, 0), one pixel, to (0, 0).
  target.BlitBitmapPart(picture.GetBitmap(), {0, 0, 1, 1}, {1, 0});
  // The rectangle gives place and size on the target, the point the start within the bitmap;
  // swapped, the blue corner pixel would have come out here.
  EXPECT_EQ(PixelOf(target, 0, 0), kRed);
  EXPECT_EQ(PixelOf(target, 1, 0), kWhite);
  // Drawing on the bitmap changes the picture's own pixels.
  {
    OoBitmapDC bitmapDC(picture);
    EXPECT_EQ(bitmapDC.GetWidth(), 3);
    EXPECT_EQ(bitmapDC.BackEnd().GetKind(), kDrawingMemory);
    bitmapDC.BackEnd().FillRect({0, 1, 1, 2}, kWhite);
  }
  // Replaces exact matches of blue and leaves red alone, which is why pixel (1, 7) is still red
  // below.
  picture.ReplaceColor(kBlue, OoColor(0, 255, 0));
  target.BlitBitmap(picture.GetBitmap(), {0, 7});
  EXPECT_EQ(PixelOf(target, 0, 7), OoColor(0, 255, 0));
  EXPECT_EQ(PixelOf(target, 1, 7), kRed);
  EXPECT_EQ(PixelOf(target, 0, 8), kWhite);
  EXPECT_EQ(PixelOf(target, 2, 8), OoColor(0, 255, 0));
}

TEST(OoBitmapDC, AMissingBitmapLoadsAndBlitsNothing) {
  const ResourceFolderScope resources;
  // No file has this number. Loading reports it with an empty bitmap or false, and the later blits
  // and the context over the empty picture have to cope with size 0.
  OoDibBitmap missing = LoadDibResource(4711);
  EXPECT_TRUE(missing.IsEmpty());
  EXPECT_EQ(missing.GetSize(), (OoSize{0, 0}));
  OoBitmapPicture picture;
  EXPECT_FALSE(picture.Load(4711));
  EXPECT_EQ(picture.GetRect(), (OoRect{0, 0, 0, 0}));
  OoClientDC target(OoSize{4, 4});
  target.BlitBitmap(missing, {0, 0});
  target.BlitBitmapPart(picture.GetBitmap(), {0, 0, 4, 4}, {0, 0});
  EXPECT_EQ(PixelOf(target, 0, 0), kWhite);
  const OoBitmapDC none(picture);
  EXPECT_EQ(none.GetWidth(), 0);
}

TEST(OoDibBitmap, TheResourceFolderIsBesideTheProgram) {
  // Linux keeps a link to the running program here, so the expected folder does not depend on the
  // working directory.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(GetResourceFolder(), (program.parent_path() / "resources").string());
}

// fonts-liberation2 is one of the program's packages.
TEST(ScreenQueries, FontNamesAreSortedAndHoldLiberationSans) {
  // The old entry shows that the list is replaced and not added to.
  OoStringArray names{"stale"};
  EXPECT_TRUE(EnumerateFontNames(names));
  EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Sans"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "stale"), names.end());
  // Sorting a copy and finding it unchanged proves the order without naming the installed fonts.
  OoStringArray sorted = names;
  sorted.Sort(true);
  EXPECT_EQ(sorted, names);
  EXPECT_EQ(GetButtonFaceBrush(), SystemColor(kSysColorButtonFace));
}

// Arial's cell of 16 pixels holds an em of 16 × 2048 / 2288 = 14.3 (Liberation
// Sans: ascent 1854, descent 434 per 2048); an em of 14 has the cell
// round(14 × 1854 / 2048) + round(14 × 434 / 2048) = 13 + 3.
TEST(FontMetrics, UnsetHeightsAreMeasured) {
  // The last argument says what the number means: true makes 16 the height of the cell, false
  // makes it the height of the characters. The other height is worked out from the font.
  const OoFontSpec cell("Arial", 16, true);
  EXPECT_EQ(cell.GetCharHeight(), 14);
  EXPECT_EQ(cell.GetCellHeight(), 16);
  const OoFontSpec chars("Arial", 14, false);
  EXPECT_EQ(chars.GetCellHeight(), 16);
  // Measured heights are not part of the font's identity.
  OoFontSpec other("Arial", 14, false);
  // The cell height of chars has already been measured and that of other has not, yet the two are
  // equal and the text form shows just the given height.
  EXPECT_TRUE(other.Equals(chars));
  EXPECT_EQ(chars.ToString(), "Arial,14");
  // A new height is measured again.
  other.SetCharHeight(28);
  // round(28 × 1854 / 2048) + round(28 × 434 / 2048) = 25 + 6.
  EXPECT_EQ(other.GetCellHeight(), 31);
}

}  // namespace
