// The picture, bitmap, colour box, font sample and image controls: what each
// loads and when, what it draws, and the image holder under the image
// control. Resources come from the tests' folder: metafile-100.svg (red left
// half, blue right half, 40 x 20), 7.png (3 x 2, red at its top-left),
// image-1001.png (300 x 10 blue) and image-1002.png (10 x 6 green).
#include "foundation/values/OoValue.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/custom/OoBitmapCtl.h"
#include "ui/toolkit/custom/OoCImageCtl.h"
#include "ui/toolkit/custom/OoCImageDC.h"
#include "ui/toolkit/custom/OoColorBox.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/custom/OoFontSample.h"
#include "ui/toolkit/custom/OoImageHolder.h"
#include "ui/toolkit/custom/OoPictureCtl.h"
#include "ui/toolkit/tests/ControlTestHost.h"
#include "ui/toolkit/tests/WindowPixels.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const OoColor kRed(255, 0, 0);
const OoColor kGreen(0, 255, 0);
const OoColor kBlue(0, 0, 255);
// Handed over as text rather than by resource id. It is green all over, so any point of the
// stretched picture can be tested.
const std::string kGreenSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="10"><rect width="30" height="10" fill="#00ff00"/></svg>)";

class PictureControlsTest : public ControlTest {
 protected:
  // Creates a control from code, with only an id, and sizes it once its window exists. The EXPECT
  // does not stop the test, since a function returning a pointer cannot use ASSERT.
  template <class Control>
  Control* Make(int id, const OoSize& size) {
    auto* control = new Control(Host(), id);
    EXPECT_EQ(control->CreateWnd(nullptr), 1);
    SizeWindowTo(*control, size);
    return control;
  }
  // A control of a template, made through the factory from its placeholder.
  template <class Control>
  Control* FromTemplate(int id, const std::string& text, const OoRect& rect) {
    wxWindow* placeholder = Native("XCUSTOM", id, 0, text, rect);
    // The cast gives null both when the factory makes nothing and when it makes another kind of
    // control, so callers check the result before using it.
    return dynamic_cast<Control*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), placeholder));
  }
  // As fixture members, the resource folder and the message box recorder are in place before SetUp
  // and last until after TearDown.
  ScopedResourceFolder m_resources;
  testsupport::MessageBoxRecorder m_boxes;
};

}  // namespace

TEST_F(PictureControlsTest, APictureIsLoadedWhenItsIdIsSetAndStretched) {
  auto* picture = Make<OoPictureCtl>(500, {100, 100});
  // The control starts with an id, but that alone loads nothing; the picture comes only when an id
  // is set through the property.
  EXPECT_EQ(picture->GetResourceId(), 1000);
  EXPECT_FALSE(picture->HasPicture());
  EXPECT_TRUE(WindowPixels(*picture, {100, 100}).AllOneColor());
  ASSERT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(100)));
  EXPECT_EQ(picture->GetPictureBounds(), (OoRect{0, 0, 40, 20}));
  // 40 x 20 stretched to 100 x 100: red left, blue right, top to bottom.
  const WindowPixels pixels(*picture, {100, 100}, "picture-100.png");
  // Blue starts at 20 * 100 / 40 = 50, so x = 20 and x = 80 lie well inside each half.
  // Unstretched, the picture would be 20 high and the rows at 50 and 96 would miss it.
  for (const int y : {3, 50, 96}) {
    EXPECT_EQ(pixels.At(20, y), kRed) << y;
    EXPECT_EQ(pixels.At(80, y), kBlue) << y;
  }
}

TEST_F(PictureControlsTest, MinusOneKeepsThePictureAndDoesNotRepaint) {
  auto* picture = Make<OoPictureCtl>(500, {100, 100});
  ASSERT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(100)));
  // Taken after the first load and compared before the pixels are read, so only a repaint caused
  // by setting -1 could change it.
  const int repaints = picture->GetRepaintCount();
  EXPECT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(-1)));
  EXPECT_EQ(picture->GetRepaintCount(), repaints);
  EXPECT_TRUE(picture->HasPicture());
  EXPECT_EQ(WindowPixels(*picture, {100, 100}).At(20, 50), kRed);
}

// Once a picture is handed over directly, the id reads as -1. Writing that value back keeps the
// picture, so a value read and restored does no harm to it. Setting 100 again loads the resource,
// although 100 was also the last id loaded.
TEST_F(PictureControlsTest, APictureCopyMakesTheIdMinusOneAndAnIdLoadsAgain) {
  auto* picture = Make<OoPictureCtl>(500, {100, 100});
  ASSERT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(100)));
  ASSERT_TRUE(picture->SetValue(OoPropertyKey("pict"), OoValue(kGreenSvg)));
  EXPECT_EQ(picture->GetResourceId(), -1);
  OoValue value;
  ASSERT_TRUE(picture->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), -1);
  EXPECT_EQ(WindowPixels(*picture, {100, 100}).At(20, 50), kGreen);
  ASSERT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(100)));
  EXPECT_EQ(WindowPixels(*picture, {100, 100}).At(20, 50), kRed);
}

TEST_F(PictureControlsTest, AnUnknownResourceDrawsNothingAndSaysNothing) {
  auto* picture = Make<OoPictureCtl>(500, {100, 100});
  ASSERT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(100)));
  // Setting the id succeeds even though nothing can be loaded: the result says that the property
  // was accepted, not that a picture exists. Loading 100 first shows that the failure also drops
  // the old picture.
  EXPECT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(555)));
  EXPECT_FALSE(picture->HasPicture());
  EXPECT_TRUE(WindowPixels(*picture, {100, 100}).AllOneColor());
  auto* bitmap = Make<OoBitmapCtl>(501, {20, 20});
  EXPECT_TRUE(bitmap->SetValue(OoPropertyKey("bmid"), OoValue(555)));
  EXPECT_EQ(bitmap->GetBitmapRect(), OoRect{});
  EXPECT_TRUE(WindowPixels(*bitmap, {20, 20}).AllOneColor());
  auto* image = Make<OoCImageCtl>(502, {20, 20});
  EXPECT_TRUE(image->SetValue(OoPropertyKey(0, 0), OoValue(555)));
  EXPECT_EQ(image->GetImage().GetBitmap(), nullptr);
  EXPECT_TRUE(WindowPixels(*image, {20, 20}).AllOneColor());
  // The recorder would hold the id of a message box shown by any of the three controls.
  EXPECT_TRUE(m_boxes.Ids().empty());
}

TEST_F(PictureControlsTest, ABitmapShowsNothingUntilItsIdIsSet) {
  auto* bitmap = Make<OoBitmapCtl>(501, {20, 20});
  // A default id is present, but the bitmap stays empty until \"bmid\" is set.
  EXPECT_EQ(bitmap->GetBitmapId(), 7777);
  EXPECT_TRUE(bitmap->GetBitmap().IsEmpty());
  EXPECT_TRUE(WindowPixels(*bitmap, {20, 20}).AllOneColor());
  ASSERT_TRUE(bitmap->SetValue(OoPropertyKey("bmid"), OoValue(7)));
  EXPECT_EQ(bitmap->GetBitmapRect(), (OoRect{0, 0, 3, 2}));
  const WindowPixels pixels(*bitmap, {20, 20}, "bitmap-7.png");
  EXPECT_EQ(pixels.At(0, 0), kRed);
  // The bitmap is drawn at its own 3 x 2 pixels, not stretched, so this point lies outside it.
  EXPECT_NE(pixels.At(10, 10), kRed);
  // Set again: the old bitmap goes, the new one comes.
  ASSERT_TRUE(bitmap->SetValue(OoPropertyKey("bmid"), OoValue(7)));
  EXPECT_EQ(bitmap->GetBitmapRect(), (OoRect{0, 0, 3, 2}));
  EXPECT_EQ(WindowPixels(*bitmap, {20, 20}).At(0, 0), kRed);
}

// The template text \"clbx\" alone only names the kind of control and leaves the caption empty,
// whereas \"clbx1\" becomes the caption as it stands. The box's value is its colour as an integer.
TEST_F(PictureControlsTest, AColorBoxDrawsItsTextUnlessItIsTheBareTag) {
  auto* bare = FromTemplate<OoColorBox>(510, "clbx", OoRect{10, 10, 70, 40});
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetColor(), OoColor(255, 255, 255));
  ASSERT_TRUE(bare->SetValue(OoPropertyKey(0, 0), OoValue(kRed.ToInt())));
  EXPECT_EQ(bare->GetCaption(), "");
  // Inside the black outline only the colour.
  const WindowPixels plain(*bare, {60, 30}, "colorbox-bare.png");
  EXPECT_EQ(plain.At(0, 0), OoColor(0, 0, 0));
  bool onlyRed = true;
  // Rows 1 to 28 and columns 1 to 58 cover everything but the one-pixel outline of the 60 x 30
  // box. Folding them into one flag gives a single failure instead of up to 1624.
  for (int y = 1; y < 29; ++y)
    for (int x = 1; x < 59; ++x) onlyRed = onlyRed && plain.At(x, y) == kRed;
  EXPECT_TRUE(onlyRed);
  auto* titled = FromTemplate<OoColorBox>(511, "clbx1", OoRect{80, 10, 140, 40});
  ASSERT_NE(titled, nullptr);
  ASSERT_TRUE(titled->SetValue(OoPropertyKey(0, 0), OoValue(kRed.ToInt())));
  EXPECT_EQ(titled->GetCaption(), "clbx1");
  const WindowPixels text(*titled, {60, 30}, "colorbox-text.png");
  // The area is inset by 5, so the black outline cannot be mistaken for text.
  EXPECT_TRUE(text.HoldsDark(OoRect{5, 5, 55, 25}));
  // A box made by code shows only its title.
  auto* coded = Make<OoColorBox>(512, {60, 30});
  EXPECT_EQ(coded->GetCaption(), "");
  ASSERT_TRUE(coded->SetValue(OoPropertyKey("titl"), OoValue("Red")));
  EXPECT_EQ(coded->GetCaption(), "Red");
}

TEST_F(PictureControlsTest, AColorBoxHandsTheFocusToItsDialog) {
  auto* box = FromTemplate<OoColorBox>(510, "clbx", OoRect{10, 10, 70, 40});
  ASSERT_NE(box, nullptr);
  wxFocusEvent focus(wxEVT_SET_FOCUS, box->GetPeer()->GetId());
  focus.SetEventObject(box->GetPeer());
  box->GetPeer()->GetEventHandler()->ProcessEvent(focus);
  // The focus change is waited for rather than read at once, since it may complete only when
  // events are processed.
  EXPECT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == Host(); }));
  EXPECT_NE(wxWindow::FindFocus(), box->GetPeer());
}

// The default value and \"font\" are two ways to the same font: either can set it, and both read
// back alike. The readings are compared with each other rather than with the text that was set, so
// the test does not depend on how a font is written out.
TEST_F(PictureControlsTest, AFontSampleIsItsFont) {
  auto* sample = Make<OoFontSample>(520, {120, 30});
  ASSERT_TRUE(sample->SetValue(OoPropertyKey(0, 0), OoValue("Courier New,12")));
  OoValue value;
  OoValue font;
  ASSERT_TRUE(sample->GetValue(OoPropertyKey(0, 0), value));
  ASSERT_TRUE(sample->GetValue(OoPropertyKey("font"), font));
  EXPECT_EQ(value.ToString(), font.ToString());
  EXPECT_EQ(sample->GetFont().ToString(), font.ToString());
  ASSERT_TRUE(sample->SetValue(OoPropertyKey("font"), OoValue("Courier New,20")));
  ASSERT_TRUE(sample->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_NE(value.ToString().find("20"), std::string::npos) << value.ToString();
  ASSERT_TRUE(sample->SetValue(OoPropertyKey("titl"), OoValue("AaBb")));
  const WindowPixels pixels(*sample, {120, 30}, "fontsample.png");
  EXPECT_EQ(pixels.At(60, 2), OoColor(255, 255, 255));
  EXPECT_TRUE(pixels.HoldsDark(OoRect{2, 2, 118, 28}));
}

TEST_F(PictureControlsTest, AnImageIsCentredWhenSmallerAndStartsAtTheEdgeWhenLarger) {
  auto* image = Make<OoCImageCtl>(530, {100, 50});
  EXPECT_EQ(image->GetResourceId(), 1000);
  EXPECT_EQ(image->GetImage().GetBitmap(), nullptr);
  // 10 x 6 in 100 x 50: at ((100 - 10) / 2, (50 - 6) / 2) = (45, 22).
  ASSERT_TRUE(image->SetValue(OoPropertyKey("imag"), OoValue(1002)));
  EXPECT_EQ(image->ImageOrigin({100, 50}), (OoPoint{45, 22}));
  const WindowPixels small(*image, {100, 50}, "image-small.png");
  EXPECT_EQ(small.At(45, 22), kGreen);
  // The last pixel of the image: 45 + 10 - 1 = 54 and 22 + 6 - 1 = 27. The two points below lie
  // one pixel outside opposite corners.
  EXPECT_EQ(small.At(54, 27), kGreen);
  EXPECT_NE(small.At(44, 22), kGreen);
  EXPECT_NE(small.At(55, 28), kGreen);
  // 300 x 10: from x 0, centred in y at (50 - 10) / 2 = 20.
  ASSERT_TRUE(image->SetValue(OoPropertyKey(0, 0), OoValue(1001)));
  // Plain centring would give x = (100 - 300) / 2 = -100; the origin is held at 0 instead, so the
  // left end shows and the right 200 columns are cut off.
  EXPECT_EQ(image->ImageOrigin({100, 50}), (OoPoint{0, 20}));
  const WindowPixels wide(*image, {100, 50}, "image-wide.png");
  EXPECT_EQ(wide.At(0, 20), kBlue);
  // The control's last column, and the image's last row at 20 + 10 - 1 = 29.
  EXPECT_EQ(wide.At(99, 29), kBlue);
  EXPECT_NE(wide.At(0, 19), kBlue);
  // -1 loads nothing and keeps the image.
  EXPECT_TRUE(image->SetValue(OoPropertyKey(0, 0), OoValue(-1)));
  EXPECT_EQ(image->GetImage().GetBounds(), (OoRect{0, 0, 300, 10}));
}

TEST_F(PictureControlsTest, TheImageHolderReplacesItsBitmap) {
  OoImageHolder holder;
  ASSERT_TRUE(holder.LoadFromResource(1001));
  EXPECT_EQ(holder.GetBounds(), (OoRect{0, 0, 300, 10}));
  EXPECT_EQ(holder.GetLoadedSize(), (OoSize{300, 10}));
  ASSERT_TRUE(holder.LoadFromResource(1002));
  EXPECT_EQ(holder.GetBounds(), (OoRect{0, 0, 10, 6}));
  {
    // Drawing into the picture through its context changes the held bitmap.
    OoCImageDC context(holder);
    // The context lives in its own block, so it has ended before the holder's bitmap is replaced
    // below.
    EXPECT_EQ(context.GetSize(), (OoSize{10, 6}));
    context.BackEnd().FillRect(OoRect{0, 0, 10, 6}, kRed);
  }
  OoImageHolder copy;
  ASSERT_TRUE(copy.LoadFromResource(1002));
  // A failed load empties the holder instead of keeping the earlier bitmap, unlike an id of -1 set
  // on the image control.
  EXPECT_FALSE(holder.LoadFromResource(555));
  EXPECT_EQ(holder.GetBitmap(), nullptr);
  EXPECT_EQ(holder.GetBounds(), OoRect{});
}

TEST_F(PictureControlsTest, EveryCustomControlInOneWindow) {
  // One window holding each kind, as a dialog template lays them out, kept as
  // a PNG to look at.
  auto* gauge = FromTemplate<OoWnd>(101, "gage mini=0 maxi=10 titl='Flow rate'", OoRect{10, 10, 240, 40});
  auto* rotor = FromTemplate<OoWnd>(10101, "rotr angt=0.3 angp=-0.4", OoRect{250, 10, 350, 110});
  auto* picture = FromTemplate<OoWnd>(102, "pict", OoRect{10, 50, 90, 90});
  auto* bitmap = FromTemplate<OoWnd>(103, "bmap bmid=7", OoRect{100, 50, 130, 70});
  auto* box = FromTemplate<OoWnd>(104, "clbx1", OoRect{140, 50, 200, 80});
  auto* sample = FromTemplate<OoWnd>(105, "fnsm titl='Sample text' font='Serif,14'", OoRect{10, 120, 200, 150});
  auto* image = FromTemplate<OoWnd>(106, "imag", OoRect{210, 120, 330, 150});
  for (OoWnd* control : {gauge, rotor, picture, bitmap, box, sample, image}) ASSERT_NE(control, nullptr);
  ASSERT_TRUE(gauge->SetValue(OoPropertyKey(0, 0), OoValue(5.0)));
  ASSERT_TRUE(picture->SetValue(OoPropertyKey(0, 0), OoValue(100)));
  ASSERT_TRUE(image->SetValue(OoPropertyKey(0, 0), OoValue(1002)));
  ASSERT_TRUE(box->SetValue(OoPropertyKey(0, 0), OoValue(OoColor(255, 255, 0).ToInt())));
  const std::string path = (std::filesystem::temp_directory_path() / "custom-controls.png").string();
  // The whole frame is saved, so the points below are a control's own position plus an offset
  // inside it.
  ASSERT_TRUE(SaveWindowPng(*m_frame, path));
  if (const char* keep = std::getenv("VQ10_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(path, std::string(keep) + "/custom-controls.png",
                               std::filesystem::copy_options::overwrite_existing);
  // The gauge's needle at 5 of 0 .. 10 on a 230-pixel track: 10 + 15 + 100.
  EXPECT_EQ(PngPixel(path, 125, 25), kRed);
  // The picture's red half, the colour box's yellow, the image's green.
  EXPECT_EQ(PngPixel(path, 20, 70), kRed);
  // Three pixels in from the box's corner at (140, 50), which is past the outline and clear of the
  // centre.
  EXPECT_EQ(PngPixel(path, 143, 53), OoColor(255, 255, 0));
  // The 10 x 6 image is centred in a 120 x 30 control, so it starts at 210 + 55 = 265 and 120 + 12
  // = 132, and this point falls inside it.
  EXPECT_EQ(PngPixel(path, 270, 135), kGreen);
  std::filesystem::remove(path);
}
