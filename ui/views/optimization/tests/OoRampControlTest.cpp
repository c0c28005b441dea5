// The ramp control on the display: drags sent through the pointer, what the
// record holds afterwards, what the parent hears and what the screen shows.
#include "ui/views/optimization/OoRampControl.h"

#include "optimization/OoOptiGoal.h"
#include "testsupport/KeptPictures.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes down what the dialog stand-in is told.
class Listener : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { notified.push_back(key); }
  std::vector<OoPropertyKey> notified;
};

// The dialog stand-in: a window of ours that passes its notifications on.
class Host : public OoWindow {
 public:
  Host(wxWindow* parent, Listener& listener) : OoWindow(parent, Spec()) { SetListener(&listener); }

 private:
  static const OoWindowSpec* Spec() {
    static OoWindowSpec spec;
    spec = OoWindowSpec{};
    spec.rect = OoRect{0, 0, 700, 500};
    return &spec;
  }
};

OoOptiDisplayRecord MaximizeRecord() {
  OoOptiDisplayRecord record;
  record.name = "Yield";
  record.label = "Yield";
  record.criterionKind = 1;
  record.goal.SetKind(kGoalMaximize);
  record.goal.SetLimits(10, 20);
  record.goal.SetDataRangeValues(5, 25);
  return record;
}

class OoRampControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "ramp", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(700, 500);
    m_host = new Host(m_frame, m_listener);
    ASSERT_EQ(m_host->CreateWnd(nullptr), 1);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }

  OoRampControl* Open(OoOptiDisplayRecord& record) {
    auto* ramp = new OoRampControl(m_host->GetPeer(), &record, kRampNormalMode);
    EXPECT_EQ(ramp->CreateAt(OoRect{0, 0, 600, 400}), 1);
    EXPECT_TRUE(PumpUntil([&] { return ramp->GetPeer()->IsShownOnScreen() && ramp->rect.Width() == 600; }));
    return ramp;
  }

  // Press at one client point, move through the others, release at the last.
  void Drag(OoRampControl* ramp, const std::vector<OoPoint>& path) {
    wxUIActionSimulator input;
    const wxPoint origin = ramp->GetPeer()->ClientToScreen(wxPoint(0, 0));
    const auto at = [&](const OoPoint& p) { return origin + wxPoint(p.x, p.y); };
    input.MouseMove(at(path.front()));
    PumpUntil([] { return false; }, 100);
    input.MouseDown();
    PumpUntil([] { return false; }, 50);
    for (std::size_t i = 1; i < path.size(); ++i) {
      input.MouseMove(at(path[i]));
      PumpUntil([] { return false; }, 50);
    }
    input.MouseUp();
    PumpUntil([] { return false; }, 200);
  }

  int ChangesFromTheRamp() const {
    int n = 0;
    for (const OoPropertyKey& key : m_listener.notified)
      if (key == OoPropertyKey(OoRampControl::kControlId, 0)) ++n;
    return n;
  }

  // The picture of the frame; the control's client origin within it.
  std::string Picture(OoRampControl* ramp, const std::string& name, wxPoint& origin) {
    const std::string png = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(SaveWindowPng(*m_frame, png));
    testsupport::KeepPicture(png);
    origin = ramp->GetPeer()->ClientToScreen(wxPoint(0, 0)) - m_frame->GetScreenPosition();
    return png;
  }

  // Outlives the windows, which the frame takes down after the test.
  Listener m_listener;
  wxFrame* m_frame = nullptr;
  Host* m_host = nullptr;
};

bool IsDark(const OoColor& color) {
  return !(color == OoColor::None()) && color.Red() + color.Green() + color.Blue() < 3 * 96;
}

// A dark pixel within two pixels of the point.
bool InkNear(const std::string& png, const wxPoint& origin, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (IsDark(PngPixel(png, origin.x + x + dx, origin.y + y + dy))) return true;
  return false;
}

}  // namespace

// Weight 1 draws the straight side through (250, 175) on a white ground;
// dragging the lower handle from 150 down to 175 gives the weight whose
// handle sits there (by hand from the handle heights: 1.975665), and the
// parent hears of it once.
TEST_F(OoRampControlTest, DraggingTheLowerHandleSetsTheWeight) {
  OoOptiDisplayRecord record = MaximizeRecord();
  OoRampControl* ramp = Open(record);
  wxPoint origin;
  const std::string before = Picture(ramp, "ramp-control-weight-1.png", origin);
  EXPECT_EQ(PngPixel(before, origin.x + 5, origin.y + 5), OoColor(255, 255, 255));
  EXPECT_TRUE(InkNear(before, origin, 250, 175));
  EXPECT_FALSE(InkNear(before, origin, 250, 140));

  Drag(ramp, {{300, 150}, {300, 160}, {300, 175}});
  ASSERT_TRUE(PumpUntil([&] { return ChangesFromTheRamp() >= 1; }));
  PumpUntil([] { return false; }, 200);
  EXPECT_NEAR(record.goal.GetWeights().first, 1.975665, 1e-6);
  EXPECT_DOUBLE_EQ(record.goal.GetWeights().second, 1.0);
  EXPECT_EQ(ChangesFromTheRamp(), 1);
  EXPECT_EQ(ramp->GetDragState(), kRampDragNone);
  // Weight about 2: the curve now passes below (250, 175), at 200 - 100 * 0.25^2 = 193.
  const std::string after = Picture(ramp, "ramp-control-weight-2.png", origin);
  EXPECT_TRUE(InkNear(after, origin, 250, 193));
  EXPECT_FALSE(InkNear(after, origin, 250, 175));
}

// The target dragged beyond the right end of the axis stays at the high
// limit; a press away from every handle changes nothing and tells nobody.
TEST_F(OoRampControlTest, TheTargetStaysInsideTheLimits) {
  OoOptiDisplayRecord record = MaximizeRecord();
  record.goal.SetKind(kGoalTarget);
  record.goal.SetTargetValue(15);
  OoRampControl* ramp = Open(record);
  Drag(ramp, {{300, 150}, {400, 150}, {560, 150}});
  ASSERT_TRUE(PumpUntil([&] { return ChangesFromTheRamp() >= 1; }));
  EXPECT_DOUBLE_EQ(record.goal.GetTargetValue(), 20.0);
  EXPECT_EQ(ChangesFromTheRamp(), 1);
  wxPoint origin;
  Picture(ramp, "ramp-control-target.png", origin);

  Drag(ramp, {{50, 50}, {80, 60}, {120, 70}});
  PumpUntil([] { return false; }, 300);
  EXPECT_DOUBLE_EQ(record.goal.GetTargetValue(), 20.0);
  EXPECT_EQ(record.goal.GetWeights(), (std::pair<double, double>{1.0, 1.0}));
  EXPECT_EQ(ChangesFromTheRamp(), 1);
  EXPECT_EQ(ramp->GetDragState(), kRampDragNone);
}

// Read-only ramps as the results view draws them, on the screen: a target
// goal with the marker of its value 13 (((13 - 10) / 5)^1 = 0.6, the height
// 200 - 60 = 140 at x 260) in the response colour, and the dashed ramp of a
// categoric factor "equal to" its third level under "Treatments".
TEST_F(OoRampControlTest, ReadOnlyRampsShowTheirValue) {
  OoOptiDisplayRecord target = MaximizeRecord();
  target.goal.SetKind(kGoalTarget);
  target.goal.SetTargetValue(15);
  OoOptiDisplayRecord categoric;
  categoric.name = "Catalyst";
  categoric.goal.SetNumeric(0);
  categoric.goal.SetKind(kGoalEqualTo);
  categoric.goal.SetLimits(0, 3);
  categoric.goal.SetDataRangeValues(0, 3);
  categoric.goal.SetTargetValue(2);
  struct Case {
    OoOptiDisplayRecord* record;
    double value;
    std::string name;
  };
  for (const Case& c :
       {Case{&target, 13.0, "ramp-read-only-target.png"}, Case{&categoric, 2.0, "ramp-read-only-categoric.png"}}) {
    OoRampControl* ramp = Open(*c.record);
    ramp->interactive = false;
    ramp->value = c.value;
    for (const char* level : {"Fe", "Ni", "Pt", "Pd"}) ramp->levelNames.Add(level, ramp->levelNames.Count());
    ramp->FitToClient();
    PumpUntil([] { return false; }, 100);
    wxPoint origin;
    const std::string png = Picture(ramp, c.name, origin);
    EXPECT_EQ(PngPixel(png, origin.x + 5, origin.y + 5), OoColor(255, 255, 255)) << c.name;
    if (c.record == &target) {
      EXPECT_EQ(PngPixel(png, origin.x + 260, origin.y + 140), ramp->responseColour);
    }
    ramp->Destroy();
    PumpUntil([] { return false; }, 50);
  }
}
