// The "Axis" page of the graph preferences and the axis sheet the window
// layer's graph hook shows for a graph's axis records.
#include "ui/toolkit/dialogs/OoEditAxis.h"

#include "drawing/holder/GraphUiHook.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/diagnostic/DiagnosticGraphKinds.h"
#include "graphs/diagnostic/OoDiagnosticGraph.h"
#include "graphs/base/OoGraph.h"
#include "graphs/base/VirtualGraphHolder.h"
#include "design/object/OoDesign.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/TempConfigFolder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/propdlg.h>
#include <wx/textctrl.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shows stored values negated: a decreasing display.
class NegatingFilter : public OoFilter {
 public:
  // Negation reverses order, so the two ends also change places to keep low below high: stored 1
  // .. 4 becomes displayed -4 .. -1. FromDisplayPair swaps them again on the way back.
  OoFloatRange ToDisplayPair(const OoFloatRange& s) const override { return {-s.high, -s.low}; }
  std::string FormatValue(double stored) const override { return GetFormat().Format(-stored); }
  double ToDisplay(double stored) const override { return -stored; }
  OoFloatRange FromDisplayPair(const OoFloatRange& d) const override { return {-d.high, -d.low}; }
  double FromDisplay(double displayed) const override { return -displayed; }
  // std::stod throws when the text does not begin with a number, so this parser needs numeric
  // text; an empty string would end in an exception, not in a missing value.
  double ParseText(const std::string& text) const override { return -std::stod(text); }
  bool HasChoices() const override { return false; }
  bool GetChoices(OoChoiceList&) const override { return false; }
};

// Builds a record that is low .. high both as constructed and in range, which is assigned once
// more so that the tests start from known ends. Label and default label differ on purpose: "X
// Axis" gets "X Axis title" and "Default X Axis".
OoAxisSettings Record(const std::string& name, double low, double high) {
  OoAxisSettings record(name, OoFloatRange(low, high), MakeFormatFilter(), kAxisResponse, false);
  record.range = OoFloatRange(low, high);
  record.label = name + " title";
  record.defaultLabel = "Default " + name;
  return record;
}

// Takes messages until the queue gives none, so the returned list holds what came since the last
// call and the next check starts from an empty queue.
std::vector<OoMessage> TakeMessages() {
  std::vector<OoMessage> out;
  while (std::optional<OoMessage> m = TakeNextQueuedMessage()) out.push_back(*m);
  return out;
}

TEST(OoEditAxis, ReversedDisplayShowsTheSmallerEndAsLowAndWritesBackCrosswise) {
  OoAxisSettings record = Record("X Axis", 1.0, 4.0);
  // The filter has to be in the record before the page is built, because the page's ends are read
  // in displayed form straight after construction.
  record.filter = OoRef<OoFilter>(new NegatingFilter());
  OoEditAxis page(record);
  EXPECT_TRUE(page.IsReversed());
  EXPECT_DOUBLE_EQ(page.GetLow(), -4.0);
  EXPECT_DOUBLE_EQ(page.GetHigh(), -1.0);
  page.SetEnds(-3.0, -2.0);
  OoControlLinks links;
  // The tests pass 1 here to check the page as OK does, and a control's id to check it as an edit
  // of that control does.
  EXPECT_TRUE(page.Validate(links, 1));
  // Displayed -3 .. -2 are stored 3 and 2, the displayed low becoming the stored high.
  page.OnApply();
  EXPECT_DOUBLE_EQ(record.range.low, 2.0);
  EXPECT_DOUBLE_EQ(record.range.high, 3.0);
}

// A one-point range is opened by 0.01 on each side, so 5 gives 4.99 .. 5.01. The step does not
// shrink with the point, which is why 0 still gets a usable width, -0.01 .. 0.01.
TEST(OoEditAxis, DegenerateAndMissingRanges) {
  struct Case {
    double low, high, shownLow, shownHigh;
  };
  for (const Case& c : {Case{5, 5, 4.99, 5.01}, Case{0, 0, -0.01, 0.01}}) {
    OoAxisSettings record = Record("Y Axis", c.low, c.high);
    OoEditAxis page(record);
    // 5 - 0.01 has no exact binary form, so the ends are compared within 1e-12 and not for
    // equality.
    EXPECT_NEAR(page.GetLow(), c.shownLow, 1e-12) << c.low;
    EXPECT_NEAR(page.GetHigh(), c.shownHigh, 1e-12) << c.low;
    EXPECT_EQ(page.GetTicks(), 3);
    EXPECT_TRUE(page.AreEndsShown());
  }
  OoAxisSettings missing = Record("Y Axis", 0, 1);
  // One missing end is enough: high is still 1, yet the page hides both ends and the title.
  missing.range = OoFloatRange(kMissingValue, 1.0);
  OoEditAxis page(missing);
  EXPECT_FALSE(page.AreEndsShown());
  EXPECT_FALSE(page.IsTitleShown());
  // Ticks and format alone are checked, and applied.
  OoControlLinks links;
  page.SetTicks(7);
  EXPECT_TRUE(page.Validate(links, 1));
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(missing.tickCount, 7);
  // Applying the ticks must not put a number in place of the missing low, or the record would look
  // as if it had a range.
  EXPECT_TRUE(IsMissing(missing.range.low));
}

// The ends are compared as numbers, not as the chosen format prints them: 1.2 and 1.4 would both
// read 1 under "0" and still stay apart, while two ends 1e-7 from each other count as one point.
TEST(OoEditAxis, FormatChoiceWidensOnlyEndsThatAreOne) {
  // Empties the queue first, since the last check of this test expects no message at all and would
  // otherwise count leftovers.
  ClearMessageQueue();
  OoControlLinks links;
  OoAxisSettings record = Record("X Axis", 1.2, 1.4);
  OoEditAxis apart(record);
  apart.SetFormatText("0");
  EXPECT_TRUE(apart.Validate(links, kAxisFormatCombo));
  EXPECT_DOUBLE_EQ(apart.GetLow(), 1.2);
  EXPECT_DOUBLE_EQ(apart.GetHigh(), 1.4);
  EXPECT_EQ(apart.GetFormatText(), "0");

  OoAxisSettings close = Record("X Axis", 1.0000001, 1.0000002);
  OoEditAxis together(close);
  // Opened as a degenerate range (about 0.99 .. 1.01, 3 ticks); typed again:
  EXPECT_EQ(together.GetTicks(), 3);
  // Opening the page has already replaced the close pair by wider ends, so the pair is entered
  // again to let the format check meet it.
  together.SetEnds(1.0000001, 1.0000002);
  together.SetFormatText("0.0");
  EXPECT_TRUE(together.Validate(links, kAxisFormatCombo));
  // low -+ 1 % of low: 1.0000001 * 0.99 and * 1.01.
  EXPECT_NEAR(together.GetLow(), 0.990000099, 1e-9);
  // Both ends are computed from low. Had high been taken from the typed 1.0000002 it would be
  // 1.010000202, which the tolerance of 1e-9 tells apart from 1.010000101.
  EXPECT_NEAR(together.GetHigh(), 1.010000101, 1e-9);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST(OoEditAxis, RefusedEntries) {
  // Two channels are watched in this test: refused ends put a message in the queue, read with
  // TakeMessages, while ticks out of bounds show a box, whose id is collected here.
  testsupport::MessageBoxRecorder boxes;
  OoControlLinks links;
  OoAxisSettings record = Record("X Axis", 0.0, 10.0);
  OoEditAxis page(record);
  page.SetEnds(5.0, 3.0);
  EXPECT_FALSE(page.Validate(links, 1));
  std::vector<OoMessage> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].id, 212);
  // The text names the axis by the record's name and gives the high value with two decimals, 3.00
  // for the typed 3.
  EXPECT_EQ(messages[0].text, "Low value for X Axis must be less than the high value (3.00).");

  // An emptied High: Low goes back to the record's low, High stays empty
  // as Low is below it; an emptied Low with High at or below the record's
  // low brings the record's high back too.
  page.SetEnds(5.0, kMissingValue);
  EXPECT_FALSE(page.Validate(links, kAxisHighEdit));
  messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Value must be numeric.");
  EXPECT_DOUBLE_EQ(page.GetLow(), 0.0);
  EXPECT_TRUE(IsMissing(page.GetHigh()));
  // High is -1, not above the record's low of 0. Restoring Low alone would leave the inverted
  // range 0 .. -1, so the page goes back to the record's 0 .. 10 as a whole.
  page.SetEnds(kMissingValue, -1.0);
  EXPECT_FALSE(page.Validate(links, kAxisLowEdit));
  EXPECT_DOUBLE_EQ(page.GetLow(), 0.0);
  EXPECT_DOUBLE_EQ(page.GetHigh(), 10.0);
  // Drops the messages of this refusal unread, so that they cannot turn up in a later count.
  TakeMessages();

  // Ticks outside 2 .. 99: the nearest bound, and message 58 shown.
  // On the edit the bound is kept; on OK it is refused once.
  page.SetTicks(100);
  EXPECT_TRUE(page.Validate(links, kAxisTicksEdit));
  EXPECT_EQ(page.GetTicks(), 99);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{58}));
  // Valid ends are set again so that the ticks are the one possible reason for the refusal below.
  page.SetEnds(0.0, 10.0);
  page.SetTicks(1);
  EXPECT_FALSE(page.Validate(links, 1));
  EXPECT_EQ(page.GetTicks(), 2);
  // The recorder keeps its list across calls: the second 58 belongs to this check, which therefore
  // showed one box and not two.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{58, 58}));

  // "Defaults": the automatic range, ticks and title.
  record.defaultRange = OoFloatRange(-1.0, 1.0);
  record.defaultTickCount = 4;
  // A second page is built because the first was opened before the record had these defaults.
  OoEditAxis fresh(record);
  EXPECT_EQ(fresh.GetDefaultLowText(), "-1");
  EXPECT_EQ(fresh.GetDefaultHighText(), "1");
  fresh.SetEnds(2.0, 3.0);
  // The button is handled as a check with its own id: it overwrites the typed 2 .. 3 with -1 .. 1
  // and the tick count with 4.
  EXPECT_TRUE(fresh.Validate(links, kAxisDefaultsButton));
  EXPECT_DOUBLE_EQ(fresh.GetLow(), -1.0);
  EXPECT_DOUBLE_EQ(fresh.GetHigh(), 1.0);
  EXPECT_EQ(fresh.GetTicks(), 4);
}

// ---------------------------------------------------------------- the sheet behind the graph hook

wxWindow* FindControl(wxWindow* root, int id) {
  // Searches depth first by the id that ControlIdOf gives, not by the wx window id. The root
  // itself is not compared, and the result is null when no descendant matches.
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindControl(child, id)) return inner;
  }
  return nullptr;
}

// Returns null while no sheet is on the screen, so it can serve as the condition of a wait. The
// cast passes over other top-level windows, such as the test's own frame.
wxPropertySheetDialog* ShownSheet() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(window); sheet != nullptr && sheet->IsShownOnScreen())
      return sheet;
  return nullptr;
}

// Hands the click to the button's handlers directly, so it is processed before this function
// returns and needs no pointer. The ASSERT leaves this helper alone; a caller carries on after a
// missing button.
void Press(wxWindow* box, int wxId) {
  wxWindow* button = box->FindWindow(wxId);
  ASSERT_NE(button, nullptr) << wxId;
  wxCommandEvent click(wxEVT_BUTTON, wxId);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// EditAxisSettings does not return until the sheet is closed, so a test cannot work on the sheet
// after calling it. Each test therefore first queues its action with WhenShown, then makes the
// blocking call, and checks the results once that returns.
class AxisSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowGraphUiHook();
    m_frame = new wxFrame(nullptr, wxID_ANY, "graph", wxPoint(0, 0), wxSize(500, 400));
    m_frame->Show();
    // The later searches and checks go by IsShownOnScreen, which is false for children as long as
    // their top-level parent is not shown.
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    m_frame->Destroy();
    // wx deletes a top-level window later, from the event loop. The condition is never true, so
    // this runs the loop for a short while and lets the frame go before the hook is removed.
    PumpUntil([] { return false; }, 50);
    RemoveWindowGraphUiHook();
  }
  // Runs the action on the sheet once it shows; a sheet still open after
  // it is cancelled.
  void WhenShown(std::function<void(wxPropertySheetDialog*)> action) {
    // The queued call runs inside the sheet's own modal loop. By then WhenShown has returned, so
    // the action is captured by copy; what the action itself refers to must live until the sheet
    // has closed.
    wxTheApp->CallAfter([action] {
      PumpUntil([] { return ShownSheet() != nullptr; });
      wxPropertySheetDialog* sheet = ShownSheet();
      ASSERT_NE(sheet, nullptr);
      action(sheet);
      // A failed ASSERT inside the action leaves the action early with the sheet still open.
      // Without this cancel the modal loop would go on and the test would hang.
      if (ShownSheet() != nullptr && ShownSheet()->IsModal()) ShownSheet()->EndModal(wxID_CANCEL);
    });
  }

  // As a member it is in place before SetUp and until after TearDown, so boxes shown from within
  // the modal sheet are recorded as well.
  testsupport::MessageBoxRecorder m_boxes;
  wxFrame* m_frame = nullptr;
};

// A page per record, named by the record; OK stores the typed range and title.
TEST_F(AxisSheetTest, OkStoresTheEditedRecords) {
  OoAxisSettings x = Record("X Axis", -5.0, 5.0);
  OoAxisSettings y = Record("Y Axis", 0.0, 1.0);
  std::vector<std::string> titles;
  std::string shownLow;
  WhenShown([&](wxPropertySheetDialog* sheet) {
    wxBookCtrlBase* book = sheet->GetBookCtrl();
    for (std::size_t i = 0; i < book->GetPageCount(); ++i) titles.push_back(book->GetPageText(i).utf8_string());
    wxWindow* page = book->GetPage(0);
    auto* low = dynamic_cast<wxTextCtrl*>(FindControl(page, kAxisLowEdit));
    auto* high = dynamic_cast<wxTextCtrl*>(FindControl(page, kAxisHighEdit));
    auto* title = dynamic_cast<wxTextCtrl*>(FindControl(page, kAxisTitleEdit));
    ASSERT_TRUE(low && high && title);
    shownLow = low->GetValue().utf8_string();
    // ChangeValue sends no text event, so the page hears nothing of the new text here and has to
    // read it from the field when OK is pressed.
    low->ChangeValue("-2");
    high->ChangeValue("3");
    title->ChangeValue("Residuals (mine)");
    Press(sheet, wxID_OK);
  });
  EXPECT_TRUE(EditAxisSettings(m_frame, &x, &y));
  EXPECT_EQ(titles, (std::vector<std::string>{"X Axis", "Y Axis"}));
  EXPECT_EQ(shownLow, "-5");
  EXPECT_DOUBLE_EQ(x.range.low, -2.0);
  EXPECT_DOUBLE_EQ(x.range.high, 3.0);
  EXPECT_EQ(x.label, "Residuals (mine)");
  // The second page was never touched, so OK must write its record back with the same 0 .. 1.
  EXPECT_DOUBLE_EQ(y.range.low, 0.0);
  EXPECT_DOUBLE_EQ(y.range.high, 1.0);
}

// One record (the other absent): one page; Cancel changes nothing.
TEST_F(AxisSheetTest, CancelLeavesTheRecord) {
  OoAxisSettings y = Record("Y Axis", 0.0, 1.0);
  std::size_t pages = 0;
  WhenShown([&](wxPropertySheetDialog* sheet) {
    pages = sheet->GetBookCtrl()->GetPageCount();
    auto* low = dynamic_cast<wxTextCtrl*>(FindControl(sheet->GetBookCtrl()->GetPage(0), kAxisLowEdit));
    ASSERT_NE(low, nullptr);
    // A changed field is needed for the check to mean something: if Cancel stored the page, low
    // would become 0.5.
    low->ChangeValue("0.5");
    Press(sheet, wxID_CANCEL);
  });
  EXPECT_FALSE(EditAxisSettings(m_frame, nullptr, &y));
  EXPECT_EQ(pages, 1u);
  EXPECT_DOUBLE_EQ(y.range.low, 0.0);
  // Without records there is nothing to show.
  EXPECT_FALSE(EditAxisSettings(m_frame, nullptr, nullptr));
}

// What the page shows on the screen: a one-point range opened 1 % either
// side of the point with 3 ticks (5 -> 4.99 .. 5.01; 0 -> -0.01 .. 0.01 as
// the point is 0), and a record without a range shows only Ticks, Format
// and Defaults. Ticks typed as 1 (below the least, 2) show 2 after message 58.
TEST_F(AxisSheetTest, WhatThePageShowsAndTicksBelowTwo) {
  struct Case {
    double low, high;
    const char *shownLow, *shownHigh;
  };
  for (const Case& c : {Case{5, 5, "4.99", "5.01"}, Case{0, 0, "-0.01", "0.01"}}) {
    OoAxisSettings x = Record("X Axis", c.low, c.high);
    std::string shown;
    WhenShown([&shown](wxPropertySheetDialog* sheet) {
      wxWindow* page = sheet->GetBookCtrl()->GetPage(0);
      for (const int id : {kAxisLowEdit, kAxisHighEdit, kAxisTicksEdit}) {
        auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(page, id));
        shown += (edit != nullptr ? edit->GetValue().utf8_string() : std::string("<none>")) + "|";
      }
      Press(sheet, wxID_CANCEL);
    });
    EXPECT_FALSE(EditAxisSettings(m_frame, &x, nullptr));
    EXPECT_EQ(shown, std::string(c.shownLow) + "|" + c.shownHigh + "|3|") << c.low;
  }

  OoAxisSettings missing = Record("Y Axis", 0, 1);
  missing.range = OoFloatRange(kMissingValue, 1.0);
  std::vector<int> shownIds;
  std::string ticksAfter;
  WhenShown([&](wxPropertySheetDialog* sheet) {
    wxWindow* page = sheet->GetBookCtrl()->GetPage(0);
    // The ids are gathered in the order of this list and not by their place on the page, so a
    // moved control does not change the result.
    for (const int id :
         {kAxisTitleLabel, kAxisTitleEdit, kAxisLowLabel, kAxisLowEdit, kAxisLowDefault, kAxisHighLabel, kAxisHighEdit,
          kAxisHighDefault, kAxisTicksLabel, kAxisTicksEdit, kAxisFormatCombo, kAxisDefaultsButton})
      if (wxWindow* control = FindControl(page, id); control != nullptr && control->IsShownOnScreen())
        shownIds.push_back(id);
    auto* ticks = dynamic_cast<wxTextCtrl*>(FindControl(page, kAxisTicksEdit));
    ASSERT_NE(ticks, nullptr);
    ticks->ChangeValue("1");
    // The text was set without an event, so leaving the field is announced by hand; that is what
    // starts the check of the ticks.
    wxFocusEvent left(wxEVT_KILL_FOCUS, ticks->GetId());
    left.SetEventObject(ticks);
    ticks->GetEventHandler()->ProcessEvent(left);
    // Lets anything the focus handler has posted run before the text is read back.
    PumpUntil([] { return false; }, 50);
    ticksAfter = ticks->GetValue().utf8_string();
    const std::string png = (std::filesystem::temp_directory_path() / "vq10-axis-page-no-range.png").string();
    EXPECT_TRUE(SaveWindowPng(*sheet, png));
    // The picture has to be handed on before the next line deletes the file.
    testsupport::KeepPicture(png);
    std::filesystem::remove(png);
    Press(sheet, wxID_OK);
  });
  // OK succeeds although the record has no range: ticks and format are all the page offers here,
  // and the corrected 2 is what gets stored.
  EXPECT_TRUE(EditAxisSettings(m_frame, nullptr, &missing));
  EXPECT_EQ(shownIds, (std::vector<int>{kAxisTicksLabel, kAxisTicksEdit, kAxisFormatCombo, kAxisDefaultsButton}));
  EXPECT_EQ(ticksAfter, "2");
  EXPECT_EQ(m_boxes.Ids(), (std::vector<int>{58}));
  EXPECT_EQ(missing.tickCount, 2);
  EXPECT_TRUE(IsMissing(missing.range.low));
}

// "Graph preferences..." of a residuals-against-run graph: the sheet over
// its y axis record, whose accepted range goes back into the graph data.
TEST_F(AxisSheetTest, DiagnosticGraphPreferencesThroughTheWindowHook) {
  // Declared first and so destroyed last, the temporary configuration outlives the design, the
  // data and the graph.
  testsupport::TempConfigFolder config;
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Runs(3).Build();
  // The graph shares this object, which lets the test read the accepted range from its own pointer
  // afterwards.
  auto data = std::make_shared<OoDiagGraphData>();
  data->SetSource(&design, design.GetResponseId(0));
  data->graphType = kDiagResVsRun;
  data->residualKind = 0;
  data->firstFlags.raw = true;
  VirtualGraphHolder holder;
  ResVsRunGraph graph(&holder, OoFloatArray{1, 2, 3}, OoFloatArray{0.5, -1, 0.25}, OoZRArray<int>{0, 1, 2}, 0, -1,
                      DiagFormat("0.00"), data, false);
  // With a missing range the page would hide Low and High, and the action below could not stand
  // for a user typing into them.
  ASSERT_FALSE(data->GetYAxisSettings().HasMissingRange());
  std::vector<std::string> titles;
  WhenShown([&](wxPropertySheetDialog* sheet) {
    wxBookCtrlBase* book = sheet->GetBookCtrl();
    for (std::size_t i = 0; i < book->GetPageCount(); ++i) titles.push_back(book->GetPageText(i).utf8_string());
    auto* low = dynamic_cast<wxTextCtrl*>(FindControl(book->GetPage(0), kAxisLowEdit));
    auto* high = dynamic_cast<wxTextCtrl*>(FindControl(book->GetPage(0), kAxisHighEdit));
    ASSERT_TRUE(low && high);
    low->ChangeValue("-4");
    high->ChangeValue("4");
    Press(sheet, wxID_OK);
  });
  EXPECT_TRUE(graph.OnCommand(kCommandGraphPreferences, OoPoint{0, 0}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Y Axis"}));
  EXPECT_DOUBLE_EQ(data->GetYAxisSettings().range.low, -4.0);
  EXPECT_DOUBLE_EQ(data->GetYAxisSettings().range.high, 4.0);
}

}  // namespace
