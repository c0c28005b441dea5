// The factors tool's base page and the crosshairs pages on the display: the
// run list, "Default", and the crosshairs text with its sizing.
#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/factors_tool/OoFlagWindow.h"
#include "ui/views/design/factors_tool/OoSpaceToolDialog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/minifram.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// Stores the key ids in order of arrival, so a test can check both how many reports came and their
// sequence.
class Recorder : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key.id); }
  std::vector<int> keys;
};

// Keeps the graph preferences of the design points and puts them back.
class ScopedPointPrefs {
 public:
  ScopedPointPrefs() {
    // Saves the verification preference too, although Set leaves that one alone; kIds and m_saved
    // share their index.
    for (std::size_t i = 0; i < 4; ++i) m_saved[i] = GetGraphPrefs().GetValue(kIds[i]);
  }
  // Runs even when a failed ASSERT leaves the test early, so changed preferences do not leak into
  // the next test.
  ~ScopedPointPrefs() {
    for (std::size_t i = 0; i < 4; ++i) GetGraphPrefs().SetValue(kIds[i], m_saved[i]);
  }
  // Set saves nothing itself; a ScopedPointPrefs object must already be alive in the test for the
  // old values to return.
  static void Set(bool points, bool missing, bool ignored) {
    GetGraphPrefs().SetValue(OoGraphPrefs::kShowDesignPoints, OoValue(points ? 1 : 0));
    GetGraphPrefs().SetValue(OoGraphPrefs::kShowMissingDesignPoints, OoValue(missing ? 1 : 0));
    GetGraphPrefs().SetValue(OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(ignored ? 1 : 0));
  }

 private:
  static constexpr std::size_t kIds[4] = {OoGraphPrefs::kShowDesignPoints, OoGraphPrefs::kShowMissingDesignPoints,
                                          OoGraphPrefs::kShowIgnoredDesignPoints,
                                          OoGraphPrefs::kShowVerificationDesignPoints};
  OoValue m_saved[4];
};

class FactorsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(300, 100), wxSize(600, 700));
    m_frame->Show();
    // A failed ASSERT in SetUp keeps the test body from running without a visible host window.
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_frame->Destroy();
    // Destroy only schedules the deletion of a top-level window, so events are pumped until the
    // list is empty and the next test starts without leftovers.
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  wxFrame* m_frame = nullptr;
};

// Five runs of two numeric factors and a response whose third value is
// missing; run 5 (run order 4) is ignored.
struct RunDesign {
  RunDesign() {
    DesignBuilder(design)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0.5, 0}})
        .Responses(1)
        .ResponseValues(0, {1, 2, kMissingValue, 4, 5})
        .Build();
    // Index 4 is the fifth run, the point (0.5, 0); its label then carries braces, "{5}".
    design.GetRun(4).rowStatus = kRowIgnored;
    data = std::make_shared<OoModelGraphData>(&design);
    // Statuses and labels are asked for per response, so the missing third value counts only once
    // this response is chosen.
    data->SetResponse(design.GetResponseId(0));
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
};

TEST_F(FactorsToolTest, RunListFollowsThePointPreferences) {
  const ScopedPointPrefs keep;
  RunDesign d;
  // A value other than -1, so that the constructor's reset can be seen.
  d.data->SetRunToSelect(3);
  OoSpaceToolDialog page(m_frame, d.data->GetFactorSettings(), d.design, d.data);
  EXPECT_EQ(d.data->GetRunToSelect(), -1);
  ScopedPointPrefs::Set(true, false, false);
  // Run 3 has no response value and run 5 is ignored; with both of their preferences off, neither
  // is listed.
  EXPECT_EQ(page.BuildRunList(), "Run #|1|2|4");
  ScopedPointPrefs::Set(false, true, true);
  // The general point preference outranks the two others: with it off, runs 3 and 5 stay hidden
  // although their own preferences are on.
  EXPECT_EQ(page.BuildRunList(), "Run #|1|2|4");
  ScopedPointPrefs::Set(true, true, true);
  EXPECT_EQ(page.BuildRunList(), "Run #|1|2|(3)|4|{5}");
  // Without graph data every run passes.
  OoFactorSettings settings = d.data->GetFactorSettings();
  OoSpaceToolDialog bare(m_frame, settings, d.design, nullptr);
  ScopedPointPrefs::Set(false, false, false);
  // Without graph data the labels are made for response -1, so run 3 loses its parentheses, while
  // run 5 is ignored as a whole row and keeps its braces.
  EXPECT_EQ(bare.BuildRunList(), "Run #|1|2|3|4|{5}");
}

TEST_F(FactorsToolTest, RunListIsInRunOrder) {
  RunDesign d;
  // Runs in standard order 0..4 get run orders 4, 3, 2, 1, 0.
  for (int r = 0; r < 5; ++r) d.design.SetRunOrder(r, 4 - r);
  OoFactorSettings settings = d.data->GetFactorSettings();
  OoSpaceToolDialog bare(m_frame, settings, d.design, nullptr);
  // The last row now has run order 0, so it comes first and is labelled {1}: the numbers follow
  // the run order, not the row.
  EXPECT_EQ(bare.BuildRunList(), "Run #|{1}|2|3|4|5");
}

TEST_F(FactorsToolTest, ChoosingARunHoldsItsPoint) {
  const ScopedPointPrefs keep;
  // Set before CreatePage, because attaching the controls builds the list from these preferences.
  ScopedPointPrefs::Set(true, false, true);
  RunDesign d;
  OoFactorSettings& s = d.data->GetFactorSettings();
  OoSpaceToolDialog* page = new OoSpaceToolDialog(m_frame, s, d.design, d.data);
  Recorder view;
  page->SetListener(&view);
  ASSERT_TRUE(page->CreatePage(m_frame));
  EXPECT_EQ(page->GetRunText(), "Run #");
  EXPECT_EQ(page->GetRunListItems(), "Run #|1|2|4|{5}");
  // Stands for the user's pick. The 5 in the label leads to run order 4, the row (0.5, 0).
  page->SetRunText("{5}");
  page->Notify(OoPropertyKey(kSpaceToolRunList, 0));
  EXPECT_EQ(s.GetFactorLevel(0), 0.5);
  EXPECT_EQ(s.GetFactorLevel(1), 0.0);
  EXPECT_EQ(s.GetSelectedRun(), 5);
  EXPECT_EQ(view.keys, (std::vector<int>{kSpaceToolChangedKey}));
  // The recorder does not answer reports, so the test sends the refresh that a view would send.
  page->Notify(OoPropertyKey(kSpaceToolRefreshKey, 0));
  EXPECT_EQ(page->GetRunText(), "{5}");
  EXPECT_EQ(d.data->GetRunToSelect(), 5);
  // A value moved afterwards: the run list shows "Run #" at the next refresh.
  s.SetFactorLevel(0, 0.25);
  page->Notify(OoPropertyKey(kSpaceToolRefreshKey, 0));
  EXPECT_EQ(page->GetRunText(), "Run #");
  // The selected run is still 5, but 0.25 differs from its 0.5, so the text falls back to "Run #",
  // whose digits give 0.
  EXPECT_EQ(d.data->GetRunToSelect(), 0);
  // "Run #" chooses nothing.
  view.keys.clear();
  page->Notify(OoPropertyKey(kSpaceToolRunList, 0));
  EXPECT_TRUE(view.keys.empty());
}

// The run list beside "Default" holds its items, shows "Run #" and is as wide
// as its items need (the toolkit's list button alone fills its 54-pixel
// place); the page holds it.
TEST_F(FactorsToolTest, RunListIsWideEnoughForItsItems) {
  RunDesign d;
  OoSpaceToolDialog* page = new OoSpaceToolDialog(m_frame, d.data->GetFactorSettings(), d.design, d.data);
  ASSERT_TRUE(page->CreatePage(m_frame));
  OoWnd* list = nullptr;
  for (OoWnd* control : page->Controls())
    if (control->GetControlId() == kSpaceToolRunList) list = control;
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetPeer(), nullptr);
  auto* choice = list->GetPeer();
  const wxRect at = choice->GetRect();
  EXPECT_EQ(at.x, 53);
  EXPECT_EQ(at.y, 2);
  EXPECT_GE(at.width, 54);
  // wxWidgets caches a control's best size; without this call the width could be compared with a
  // stale one.
  choice->InvalidateBestSize();
  EXPECT_GE(at.width, choice->GetBestSize().x);
  EXPECT_GE(page->GetTopBarWidth(), at.x + at.width);
  // The list holds the items and shows "Run #".
  OoValue shown;
  ASSERT_TRUE(list->GetValue(OoPropertyKey("stng"), shown));
  EXPECT_EQ(shown.ToString(), "Run #");
  // A longer item widens it at the next refresh.
  for (int r = 0; r < 5; ++r) d.design.SetRunOrder(r, 4 - r);
  // The refresh rebuilds the items and then fits the list again, so its bounds must follow the new
  // labels.
  page->Notify(OoPropertyKey(kSpaceToolRefreshKey, 0));
  choice->InvalidateBestSize();
  EXPECT_GE(choice->GetRect().width, choice->GetBestSize().x);
}

TEST_F(FactorsToolTest, CurrentRunTextNeedsExactEquality) {
  RunDesign d;
  // A copy, so the levels set below do not touch the graph data's own settings.
  OoFactorSettings settings = d.data->GetFactorSettings();
  OoSpaceToolDialog page(m_frame, settings, d.design, nullptr);
  settings.SetFactorLevel(0, 1.0);
  settings.SetFactorLevel(1, -1.0);
  // Run 2 is the point (1, -1), exactly the held values. Run 1 differs in its first factor, and 0
  // and 6 lie outside the five runs.
  EXPECT_EQ(page.CurrentRunText(2), "2");
  EXPECT_EQ(page.CurrentRunText(1), "Run #");
  EXPECT_EQ(page.CurrentRunText(0), "Run #");
  EXPECT_EQ(page.CurrentRunText(6), "Run #");
  // The sum is still a different double from -1.0, so even this tiny step breaks the match.
  settings.SetFactorLevel(1, -1.0 + 1e-15);
  EXPECT_EQ(page.CurrentRunText(2), "Run #");
  // NaN equals nothing, so a held value that is unknown never matches a run.
  settings.SetFactorLevel(1, std::nan(""));
  EXPECT_EQ(page.CurrentRunText(2), "Run #");
}

TEST_F(FactorsToolTest, DefaultResetsToTheReferenceOrTheTracePoint) {
  for (const bool trace : {false, true}) {
    OoDesign design;
    DesignBuilder(design).Kinds({kFactorNumeric, kFactorNumeric, kFactorMixture, kFactorMixture}).Runs(4).Build();
    auto data = std::make_shared<OoModelGraphData>(&design);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    // Puts the first factor on an axis, to show below that "Default" leaves the axes alone.
    s.SetAxisFactor(0, 0);
    if (trace) {
      data->SetGraphMethod(kGraphTrace);
      OoFloatArray reference;
      // The last two values belong to the mixture components and add up to 1.
      for (const double x : {0.1, 0.2, 0.3, 0.7}) reference.push_back(x);
      data->SetTraceReference(reference);
    }
    // From here to the recency order, each value is moved off its default so that the reset has
    // something to undo.
    s.SetFactorLevel(1, 0.9);
    s.SetDisplayLow(0, -0.3);
    s.SetDisplayHigh(0, 0.4);
    s.SetDisplayLow(2, 0.2);
    s.recency = {3, 2, 1, 0};
    auto* page = new OoSpaceToolDialog(m_frame, s, design, data);
    Recorder view;
    page->SetListener(&view);
    ASSERT_TRUE(page->CreatePage(m_frame));
    // Any text but "Run #" will do, so that its return can be seen.
    page->SetRunText("2");
    page->Notify(OoPropertyKey(kSpaceToolDefaultButton, 0));
    // With the trace graph the second reference value, 0.2, wins over the reference level; both
    // replace the 0.9 set above.
    const double expected1 = trace ? 0.2 : s.referenceLevels[1];
    EXPECT_DOUBLE_EQ(s.GetFactorLevel(1), expected1) << trace;
    if (trace) {
      EXPECT_DOUBLE_EQ(s.GetFactorLevel(2), 0.3);
      EXPECT_DOUBLE_EQ(s.GetFactorLevel(3), 0.7);
    }
    EXPECT_EQ(s.GetAxisSlotOf(0), 0);
    // ApplyDefault writes the factor limits over the default range where both are known, so these
    // checks cover the result of both steps.
    EXPECT_EQ(s.displayLow[0], -1.0);
    EXPECT_EQ(s.displayHigh[0], 1.0);
    EXPECT_EQ(s.displayLow[2], 0.0) << s.limitLow[2] << " " << s.limitHigh[2];
    EXPECT_EQ(s.displayHigh[2], 1.0);
    EXPECT_EQ(s.recency, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(page->GetRunText(), "Run #");
    // The reset key must come before the change key, and each exactly once.
    EXPECT_EQ(view.keys, (std::vector<int>{kSpaceToolResetKey, kSpaceToolChangedKey}));
  }
}

// Rows 0, 1 and 2 hold the response's figures and row 12 the factors, one column each. Row 2 is
// the one the small page leaves out.
OoFlagInfo FiveRows() {
  OoFlagInfo info;
  const OoRef<OoFilter> general = MakeFormatFilter();
  info.SetRow(0, 0, "Prediction", 12.5, general);
  info.SetRow(1, 0, "Observed", 11, general);
  info.SetRow(2, 0, "95% CI low", 10.25, general);
  info.SetRow(12, 0, "X1", -0.5, general);
  info.SetRow(12, 1, "X2", 0.75, general);
  return info;
}

TEST_F(FactorsToolTest, CrosshairsSmallAndFullPages) {
  auto* small = new OoFlagWindow(m_frame, true, nullptr);
  auto* full = new OoFlagWindow(m_frame, false, nullptr);
  ASSERT_TRUE(small->CreatePage(m_frame));
  ASSERT_TRUE(full->CreatePage(m_frame));
  LBroadcaster view;
  // Both pages listen to one broadcaster, so a single message shows how differently they render
  // the same rows.
  view.AddListener(small);
  view.AddListener(full);
  OoFlagInfo info = FiveRows();
  view.Broadcast(OoFlagWindow::kMsgPointInfo, &info);
  EXPECT_EQ(small->GetText(), "Prediction 12.5\nObserved 11\nX1 -0.5\nX2 0.75\n");
  EXPECT_EQ(small->GetLineCount(), 4);
  EXPECT_EQ(full->GetText(), "Prediction 12.5\nObserved 11\n95% CI low 10.25\nX1 -0.5\nX2 0.75\n");
  EXPECT_EQ(full->GetLineCount(), 5);
  view.Broadcast(OoFlagWindow::kMsgPointerLeft, nullptr);
  // A cleared page holds one space, not an empty text.
  EXPECT_EQ(small->GetText(), " ");
  EXPECT_EQ(full->GetText(), " ");
  OoFlagInfo empty;
  // The pages are filled again first; otherwise the blank left by the previous message would
  // satisfy the checks.
  view.Broadcast(OoFlagWindow::kMsgPointInfo, &info);
  view.Broadcast(OoFlagWindow::kMsgPointInfo, &empty);
  EXPECT_EQ(small->GetText(), " ");
  EXPECT_EQ(full->GetText(), " ");
}

TEST_F(FactorsToolTest, ObservedValuesShareOneLineAndShortLinesArePadded) {
  auto* page = new OoFlagWindow(m_frame, false, nullptr);
  ASSERT_TRUE(page->CreatePage(m_frame));
  OoFlagInfo info;
  const OoRef<OoFilter> general = MakeFormatFilter();
  info.SetRow(1, 0, "Obs", 1, general);
  info.SetRow(1, 1, "Other", 2, general);
  info.SetRow(1, 2, "Third", 3, general);
  page->ShowPointInfo(info);
  // Only the first label is kept in row 1; the values of the later columns follow it on the same
  // line, and their labels are dropped.
  EXPECT_EQ(page->GetText(), "Obs 1 2 3\n");
  EXPECT_EQ(page->GetLineCount(), 1);
  OoFlagInfo tiny;
  tiny.SetRow(12, 0, "X", 1, general);  // "X 1": three characters
  page->ShowPointInfo(tiny);
  OoFontSpec font = GetControlFont();
  // The least width is that of twelve spaces in the control font, so it is measured here rather
  // than fixed in pixels.
  const int twelve = MeasureText(font, std::string(12, ' ')).width;
  EXPECT_GE(page->GetFittedSize().width, OoFlagWindow::PageWidthFor(twelve));
}

TEST_F(FactorsToolTest, CrosshairsPalettePicture) {
  OoToolbox palette(m_frame, kCrosshairsCommand, "Crosshairs Window");
  auto* small = new OoFlagWindow(m_frame, true, &palette);
  auto* full = new OoFlagWindow(m_frame, false, &palette);
  palette.AddPage(small, "Small");
  palette.AddPage(full, "Full");
  ASSERT_TRUE(palette.Place());
  palette.Show();
  ASSERT_TRUE(PumpUntil([&] { return palette.GetFrame()->IsShownOnScreen(); }));
  OoFlagInfo info = FiveRows();
  // The pages are called directly, as no broadcaster is connected in this test.
  small->OnMessage(OoFlagWindow::kMsgPointInfo, &info);
  full->OnMessage(OoFlagWindow::kMsgPointInfo, &info);
  // The condition is never true, so the events are pumped for the whole time limit and the text
  // can be painted before the picture is taken.
  PumpUntil([] { return false; }, 200);
  const ScratchFolder pictures("crosshairs");
  const std::string png = (pictures.Path() / "crosshairs.png").string();
  EXPECT_TRUE(SaveWindowPng(*palette.GetFrame(), png));
  EXPECT_TRUE(std::filesystem::exists(png));
  // Only a file with some content is required; what the picture shows is not compared.
  EXPECT_GT(std::filesystem::file_size(png), 0u);
}

}  // namespace
