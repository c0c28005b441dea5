// A dialog template read from its resource file and built into a window:
// every control shows, a custom control takes its presets from the
// template's text, and the window can be looked at as a PNG.
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "ui/toolkit/dialogs/DialogTemplateReader.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/custom/OoCustom.h"
#include "ui/toolkit/dialogs/TemplateChildren.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// A custom control of the tests: its background with a frame in its text
// colour, as the colour box draws.
class SampleCustom : public OoCustom {
 public:
  SampleCustom(wxWindow* parent, int controlId) : OoCustom(parent, controlId) {}
  void Draw(OoDC& dc) override {
    const OoSize size = GetClientSize();
    dc.BackEnd().FillRect(OoRect{0, 0, size.width, size.height}, GetBackColor());
    dc.BackEnd().SetPenColor(GetTextColor());
    dc.DrawRectOutline(OoRect{0, 0, size.width, size.height});
  }
};

// The number of colours inside the rectangle of an image.
int ColorsIn(const wxImage& image, const wxRect& rect) {
  std::set<std::uint32_t> colors;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      colors.insert(static_cast<std::uint32_t>(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 |
                    image.GetBlue(x, y));
  return static_cast<int>(colors.size());
}

}  // namespace

// dialog-100.xml: one control of each kind, two invisible tab stops and a
// custom control "tcst" preset to the title "Flow rate" and the text colour
// 255 (red).
TEST(TemplateWindow, EveryControlOfTheTemplateShows) {
  OoControlFactory::RegisterCustomTag("tcst", [](OoControlFactory& factory, wxWindow* parent, int id) {
    return factory.OnCreated(new SampleCustom(parent, id));
  });
  const ScopedResourceFolder resources;
  const OoDialogTemplate layout = LoadDialogTemplate(100);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Every kind", wxPoint(0, 0), wxSize(640, 520));
  CreateTemplateChildren(frame, layout);
  const std::vector<OoWnd*> controls = WrapTemplateChildren(frame, OoControlFactory::Instance());
  // Every item is wrapped, the colour box ("clbx") too.
  EXPECT_EQ(controls.size(), layout.items.size());
  OoCustom* custom = nullptr;
  for (OoWnd* control : controls)
    if (auto* found = dynamic_cast<SampleCustom*>(control)) custom = found;
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->GetControlId(), 18);
  EXPECT_EQ(custom->GetTitle(), "Flow rate");
  EXPECT_EQ(custom->GetTextColor(), OoColor(255, 0, 0));

  frame->Show();
  ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }));
  PumpUntil([] { return false; }, 300);
  const ScratchFolder folder("template");
  const std::string png = (folder.Path() / "every-kind.png").string();
  ASSERT_TRUE(SaveWindowPng(*frame, png));
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler());
  wxImage image;
  ASSERT_TRUE(image.LoadFile(png, wxBITMAP_TYPE_PNG));
  for (const OoTemplateItem& item : layout.items) {
    // The tab stops are invisible by design.
    if (item.id == 1190 || item.id == 1220) continue;
    const wxPoint origin = frame->ConvertDialogToPixels(wxPoint(item.x, item.y));
    const wxSize size = frame->ConvertDialogToPixels(wxSize(item.w, item.h));
    EXPECT_GE(ColorsIn(image, wxRect(origin, size).Intersect(wxRect(image.GetSize()))), 2)
        << item.className << " " << item.id;
  }
  const wxPoint customAt = frame->ConvertDialogToPixels(wxPoint(70, 120));
  EXPECT_EQ(PngPixel(png, customAt.x, customAt.y), OoColor(255, 0, 0));
  frame->Destroy();
}
