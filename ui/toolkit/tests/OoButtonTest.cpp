#include "ui/toolkit/controls/OoButton.h"

#include "drawing/export/OoDibBitmap.h"
#include "ui/toolkit/custom/OoBitmapButton.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <cairo.h>

#include <filesystem>

namespace {

class OoButtonTest : public ControlTest {
 protected:
  OoButton* Wrap(wxWindow* child) {
    return dynamic_cast<OoButton*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), child));
  }
};

constexpr std::uint32_t kAutoRadio = 9;
constexpr std::uint32_t kAutoCheck = 3;
constexpr std::uint32_t kGroup = 0x00020000u;

// Two radio buttons bound to one variable: the checked one writes its id,
// writing the variable checks the button of that id.
TEST_F(OoButtonTest, RadioButtonsShareOneVariable) {
  wxWindow* seven = Native("BUTTON", 7, kAutoRadio | kGroup, "Seven");
  wxWindow* eight = Native("BUTTON", 8, kAutoRadio, "Eight", OoRect{10, 50, 160, 80});
  OoButton* radio7 = Wrap(seven);
  OoButton* radio8 = Wrap(eight);
  ASSERT_NE(radio7, nullptr);
  ASSERT_NE(radio8, nullptr);
  EXPECT_TRUE(radio8->SetValue(OoPropertyKey(0, 0), OoValue(8)));
  EXPECT_TRUE(static_cast<wxRadioButton*>(eight)->GetValue());
  EXPECT_FALSE(static_cast<wxRadioButton*>(seven)->GetValue());
  // 7 written to the unchecked button of id 7 checks it.
  EXPECT_TRUE(radio7->SetValue(OoPropertyKey(0, 0), OoValue(7)));
  EXPECT_TRUE(static_cast<wxRadioButton*>(seven)->GetValue());
  EXPECT_FALSE(static_cast<wxRadioButton*>(eight)->GetValue());
  // Reading the unchecked one leaves its variable as it was.
  OoValue value;
  EXPECT_TRUE(radio8->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 8);
  EXPECT_TRUE(radio7->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 7);
  // A click is a change; other codes are not.
  EXPECT_TRUE(radio7->OnReflectedCommand(0));
  EXPECT_FALSE(radio7->OnReflectedCommand(5));
}

// The user checks eight: seven still holds 7. Writing 7 to it again (its
// group's value went back to it) must check it once more.
TEST_F(OoButtonTest, ARadioButtonIsCheckedAgainWhenItsValueComesBack) {
  wxWindow* seven = Native("BUTTON", 7, kAutoRadio | kGroup, "Seven");
  wxWindow* eight = Native("BUTTON", 8, kAutoRadio, "Eight", OoRect{10, 50, 160, 80});
  OoButton* radio7 = Wrap(seven);
  ASSERT_NE(radio7, nullptr);
  ASSERT_NE(Wrap(eight), nullptr);
  EXPECT_TRUE(radio7->SetValue(OoPropertyKey(0, 0), OoValue(7)));
  ASSERT_TRUE(static_cast<wxRadioButton*>(seven)->GetValue());
  static_cast<wxRadioButton*>(eight)->SetValue(true);
  ASSERT_FALSE(static_cast<wxRadioButton*>(seven)->GetValue());
  EXPECT_TRUE(radio7->SetValue(OoPropertyKey(0, 0), OoValue(7)));
  EXPECT_TRUE(static_cast<wxRadioButton*>(seven)->GetValue());
  EXPECT_FALSE(static_cast<wxRadioButton*>(eight)->GetValue());
}

TEST_F(OoButtonTest, CheckBoxesAndPushButtons) {
  wxWindow* box = Native("BUTTON", 20, kAutoCheck, "Center points");
  OoButton* check = Wrap(box);
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->SetValue(OoPropertyKey(0, 0), OoValue(1)));
  EXPECT_TRUE(static_cast<wxCheckBox*>(box)->GetValue());
  static_cast<wxCheckBox*>(box)->SetValue(false);
  OoValue value;
  EXPECT_TRUE(check->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 0);
  // A push button reads 4 while held down (as written), else 0.
  OoButton* push = Wrap(Native("BUTTON", 21, 0, "Go", OoRect{10, 50, 160, 80}));
  ASSERT_NE(push, nullptr);
  EXPECT_TRUE(push->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 0);
  EXPECT_TRUE(push->SetValue(OoPropertyKey(0, 0), OoValue(1)));
  EXPECT_TRUE(push->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 4);
}

// The four states of a bitmap button: pressed it shows the alternate
// bitmap with the flag clear and the active one with the flag set.
TEST_F(OoButtonTest, BitmapButtonStates) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "oobitmapbutton-resources";
  std::filesystem::create_directories(folder);
  const int sizes[3][2] = {{16, 16}, {20, 12}, {24, 18}};
  for (int i = 0; i < 3; ++i) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sizes[i][0], sizes[i][1]);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0.2 * i, 0.4, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::string path = (folder / (std::to_string(11 + i) + ".png")).string();
    ASSERT_EQ(cairo_surface_write_to_png(image, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(image);
  }
  SetResourceFolder(folder.string());
  auto* button = dynamic_cast<OoBitmapButton*>(OoControlFactory::Instance().CreateBitmapButton(Host(), 30));
  ASSERT_NE(button, nullptr);
  OoWindowSpec spec = button->GetSpec();
  spec.rect = OoRect{10, 10, 60, 50};
  ASSERT_EQ(button->CreateWnd(&spec), 1);
  EXPECT_TRUE(button->SetValue(OoPropertyKey("bmid"), OoValue(11)));
  EXPECT_TRUE(button->SetValue(OoPropertyKey("abid"), OoValue(12)));
  EXPECT_TRUE(button->SetValue(OoPropertyKey("fbid"), OoValue(13)));
  // Set only: every other tag is refused.
  EXPECT_FALSE(button->SetValue(OoPropertyKey("titl"), OoValue("x")));
  EXPECT_FALSE(button->SetValue(OoPropertyKey(0, 0), OoValue(1)));
  struct Case {
    int flag;
    bool pressed;
    int shown;
  };
  const Case cases[] = {{0, false, 11}, {0, true, 13}, {1, false, 13}, {1, true, 12}};
  for (const Case& c : cases) {
    EXPECT_TRUE(button->SetValue(OoPropertyKey("focu"), OoValue(c.flag)));
    EXPECT_EQ(button->ShownBitmapId(c.pressed), c.shown) << c.flag << c.pressed;
  }
  // The window shows them: flag set, alternate (24 x 18) normally.
  auto* peer = dynamic_cast<wxBitmapButton*>(button->GetPeer());
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->GetBitmapLabel().GetSize(), wxSize(24, 18));
  EXPECT_EQ(peer->GetBitmapPressed().GetSize(), wxSize(20, 12));
  // A missing resource shows no bitmap.
  EXPECT_TRUE(button->SetValue(OoPropertyKey("fbid"), OoValue(4040)));
  EXPECT_EQ(button->ShownBitmapId(false), 4040);
  EXPECT_FALSE(peer->GetBitmapLabel().IsOk());
  EXPECT_EQ(peer->GetBitmapPressed().GetSize(), wxSize(20, 12));
  SetResourceFolder({});
  std::filesystem::remove_all(folder);
}

}  // namespace
