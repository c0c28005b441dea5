/*
 * Builds dialog children from templates and checks them as windows, as control objects and as
 * pixels. The order is fixed: CreateTemplateChildren makes native windows on the host from an
 * OoDialogTemplate, then WrapTemplateChildren has a factory give each one its control, and only
 * then can values be set through the controls. The first test compares geometry, font, style and
 * text with the template. The second fills a dialog of many kinds, saves the frame as a PNG and
 * counts the colours in each control's rectangle. It points the shared resource folder at a
 * temporary one and sets it back at the end.
 */
#include "ui/toolkit/dialogs/TemplateChildren.h"

#include "drawing/export/OoDibBitmap.h"
#include "ui/toolkit/custom/OoBitmapButton.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ControlTestHost.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

// Window style bits as the Windows API numbers them. This one joins child (0x40000000) and visible
// (0x10000000); the low bits added to items further down choose the variant within a class.
constexpr std::uint32_t kShown = 0x50000000u;
constexpr std::uint32_t kTabStop = 0x00010000u;
constexpr std::uint32_t kBorder = 0x00800000u;
constexpr std::uint32_t kVScroll = 0x00200000u;
constexpr std::uint32_t kGroup = 0x00020000u;

class TemplateChildrenTest : public ControlTest {};

// The distinct colours inside a rectangle of a PNG file.
std::size_t ColoursIn(const std::string& path, const wxRect& rect) {
  // On failure cairo returns a surface in an error state, not null, so the status is what tells,
  // and the destroy at the end is right in both cases. An unreadable file counts 0 colours.
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  std::set<std::uint32_t> colours;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // The rectangle is clipped to the image: y = -3 with height 10 reads rows 0 to 6. One wholly
    // outside gives no colours.
    for (int y = std::max(0, rect.y); y < std::min(height, rect.y + rect.height); ++y)
      for (int x = std::max(0, rect.x); x < std::min(width, rect.x + rect.width); ++x) {
        std::uint32_t pixel = 0;
        // Rows are stride bytes apart, which may be more than 4 * width. The copy avoids reading
        // the bytes through a pointer of another type.
        std::memcpy(&pixel, data + y * stride + 4 * x, 4);
        // Drops the top byte, so pixels that differ only in alpha count as one colour.
        colours.insert(pixel & 0xFFFFFFu);
      }
  }
  cairo_surface_destroy(image);
  return colours.size();
}

TEST_F(TemplateChildrenTest, ItemsBecomeNativeChildrenInDialogUnits) {
  OoDialogTemplate layout;
  layout.fontFace = "Liberation Sans";
  layout.fontSize = 9;
  layout.width = 200;
  layout.height = 100;
  // Each item is class, id, x, y, width, height, style and text, with the geometry in dialog
  // units. The children come back in this order.
  layout.items = {
      {"EDIT", 1001, 10, 20, 80, 14, kShown | kBorder | kTabStop, "0.05"},
      {"STATIC", 1002, 10, 40, 80, 10, kShown, "Alpha"},
      {"LISTBOX", 1003, 100, 10, 90, 60, kShown & ~0x10000000u, ""},
  };
  const std::vector<wxWindow*> children = CreateTemplateChildren(Host(), layout);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(Host()->GetFont().GetPointSize(), 9);
  EXPECT_EQ(Host()->GetClientSize(), Host()->ConvertDialogToPixels(wxSize(200, 100)));
  // Dialog units in the template's font.
  const wxPoint origin = Host()->ConvertDialogToPixels(wxPoint(10, 20));
  const wxSize size = Host()->ConvertDialogToPixels(wxSize(80, 14));
  EXPECT_EQ(children[0]->GetRect(), wxRect(origin, size));
  // The expected rectangle comes from the same conversion as the child's, so this shows that the
  // conversion does scale: 80 units must be more than 80 pixels.
  EXPECT_GT(size.x, 80);
  const OoWindowSpec spec = ReadWindowSpec(children[0]);
  EXPECT_EQ(spec.className, "EDIT");
  EXPECT_EQ(spec.id, 1001);
  EXPECT_EQ(spec.text, "0.05");
  // Compared whole, so a style bit lost or added on the way through the native window fails here.
  EXPECT_EQ(spec.style, kShown | kBorder | kTabStop);
  EXPECT_EQ(GetPlainWindowText(children[1]), "Alpha");
  // Without WS_VISIBLE the child is hidden.
  EXPECT_FALSE(children[2]->IsShown());
  // Wrapped: each child gets its control.
  const std::vector<OoWnd*> controls = WrapTemplateChildren(Host(), OoControlFactory::Instance());
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0]->GetControlId(), 1001);
  // A second pass finds nothing to wrap, since each child already has its control; no window gets
  // two.
  EXPECT_TRUE(WrapTemplateChildren(Host(), OoControlFactory::Instance()).empty());
}

// A dialog with one control of each kind, on the screen: every control's
// rectangle holds two colours or more.
TEST_F(TemplateChildrenTest, OneControlOfEachKindIsDrawn) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "templatechildren-resources";
  std::filesystem::create_directories(folder);
  {
    // A blue square of 16 on a yellow ground of 24, so the picture alone brings two colours to the
    // button that shows it.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.2);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
    cairo_rectangle(cr, 4, 4, 16, 16);
    cairo_fill(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(image, (folder / "3101.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(image);
  }
  // Must come before the button is given picture 3101, which is looked up here as 3101.png.
  SetResourceFolder(folder.string());
  m_host->SetBackground(OoColor(236, 236, 236));

  OoDialogTemplate layout;
  layout.fontFace = "Liberation Sans";
  layout.fontSize = 9;
  layout.width = 330;
  layout.height = 200;
  layout.title = "Every kind";
  // The order matters: controls[n] below is the item at index n, counted from 0, so 6 is the
  // bitmap button 2007, 8 and 9 the combo boxes and 12 the tab strip. An item inserted in between
  // shifts them all.
  layout.items = {
      {"STATIC", 2001, 7, 7, 60, 10, kShown, "Runs:"},
      {"EDIT", 2002, 70, 5, 60, 14, kShown | kBorder | kTabStop, "12.5"},
      {"BUTTON", 2003, 140, 5, 50, 14, kShown | kTabStop, "OK"},
      {"BUTTON", 2004, 200, 5, 60, 12, kShown | kTabStop | 3, "Blocked"},
      {"BUTTON", 2005, 265, 5, 60, 12, kShown | kTabStop | kGroup | 9, "Coded"},
      {"BUTTON", 2006, 7, 25, 150, 60, kShown | 7, "Factors"},
      {"BUTTON", 2007, 20, 40, 20, 20, kShown | kTabStop | 11, ""},
      {"LISTBOX", 2008, 165, 25, 75, 60, kShown | kBorder | kVScroll | 1, ""},
      {"COMBOBOX", 2009, 250, 25, 75, 60, kShown | kVScroll | kTabStop | 2, ""},
      {"COMBOBOX", 2010, 250, 50, 75, 60, kShown | kVScroll | kTabStop | 3, ""},
      {"msctls_progress32", 2011, 7, 95, 150, 10, kShown, ""},
      {"msctls_trackbar32", 2012, 165, 92, 160, 20, kShown | kTabStop, ""},
      {"SysTabControl32", 2013, 7, 120, 318, 70, kShown | kTabStop, ""},
      {"XCUSTOM", 1190, 0, 0, 1, 1, kShown | kTabStop, "tabh"},
      {"XCUSTOM", 1220, 1, 0, 1, 1, kShown | kTabStop, "dumm"},
  };
  CreateTemplateChildren(Host(), layout);
  // Fits the frame to the host, so that no control is cut off in the saved picture.
  m_frame->SetClientSize(Host()->GetSize());
  // The dialog's factory makes its owner-drawn button a bitmap button.
  class DialogFactory : public OoControlFactory {
   public:
    // Receives each new control and returns the one to use. For 2007 it deletes the control it was
    // given and returns another in its place; the parent is read first, since it is reached
    // through the control being deleted.
    OoWnd* OnCreated(OoWnd* control) override {
      if (control->GetControlId() != 2007) return control;
      wxWindow* parent = control->GetParentWindow();
      delete control;
      return new OoBitmapButton(parent, 2007);
    }
  };
  DialogFactory factory;
  const std::vector<OoWnd*> controls = WrapTemplateChildren(Host(), factory);
  ASSERT_EQ(controls.size(), layout.items.size());
  ASSERT_NE(dynamic_cast<OoBitmapButton*>(controls[6]), nullptr);
  // What a dialog sets on its controls.
  ASSERT_TRUE(controls[6]->SetValue(OoPropertyKey("bmid"), OoValue(3101)));
  controls[7]->SetValue(OoPropertyKey("list"), OoValue("Actual|Coded|Pseudo"));
  // The list is split at the bars and "stng" selects by text, here the second entry.
  controls[7]->SetValue(OoPropertyKey("stng"), OoValue("Coded"));
  controls[8]->SetValue(OoPropertyKey("list"), OoValue("Minimize|Maximize"));
  controls[8]->SetValue(OoPropertyKey("stng"), OoValue("Maximize"));
  controls[9]->SetValue(OoPropertyKey("list"), OoValue("Linear|Quadratic"));
  // This combo box has low style bits 3, a drop-list, whose value is its selection index: 1 picks
  // "Quadratic".
  controls[9]->SetValue(OoPropertyKey(0, 0), OoValue(1));
  controls[11]->SetValue(OoPropertyKey(0, 0), OoValue(30));
  controls[12]->SetValue(OoPropertyKey("list"), OoValue("Design|Analysis|Optimization"));
  controls[3]->SetValue(OoPropertyKey(0, 0), OoValue(1));

  // The condition never holds, so the event loop runs until the time limit, which lets the
  // controls paint before the picture is taken.
  PumpUntil([] { return false; }, 300);
  const std::string path = (std::filesystem::temp_directory_path() / "template-every-kind.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, path));
  // Copies the picture out before it is removed below. The variable has to name an existing
  // folder, as copy_file throws otherwise.
  if (const char* keep = std::getenv("VQ10_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(path, std::string(keep) + "/template-every-kind.png",
                               std::filesystem::copy_options::overwrite_existing);
  for (const OoTemplateItem& item : layout.items) {
    // The XCUSTOM items are only one dialog unit square and are left out of the colour count.
    if (item.className == "XCUSTOM") continue;
    wxWindow* child = FindChildWindow(Host(), item.id);
    ASSERT_NE(child, nullptr) << item.id;
    // The picture is of the frame, while a child's position is relative to the host, so the host's
    // own offset is added: a host at (0, 5) and a child at (14, 10) give (14, 15).
    const wxRect rect(Host()->GetPosition() + child->GetPosition(), child->GetSize());
    // A control that painted nothing would leave a single flat colour.
    EXPECT_GE(ColoursIn(path, rect), 2u) << item.className << " " << item.id;
  }
  std::filesystem::remove(path);
  // The folder setting is dropped before the files go, so it does not keep naming a deleted
  // folder.
  SetResourceFolder({});
  std::filesystem::remove_all(folder);
}

}  // namespace
