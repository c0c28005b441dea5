// The factors tool's "Gauges" page: the slot layout from fake measures, the
// gauges' modes and values, the value field, the axis menu and the terms.
#include "ui/views/design/factors_tool/OoSpaceDialog.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/text/MessageIds.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/custom/OoGauge.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/factors_tool/OoGaugeLayout.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// The fake measures: a line 16 high (a text box of 24), "Average Width" 90
// wide, a caption 13 high and "Term" 30 wide.
OoGaugeMeasures FakeMeasures() { return OoGaugeMeasures{90, 24, 13, 30}; }

class Recorder : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key.id); }
  std::vector<int> keys;
};

// Keeps a math preference and the process display coding, and puts them back.
class ScopedCodedMaximum {
 public:
  explicit ScopedCodedMaximum(double maximum) : m_saved(GetMathPrefs().GetValue(OoMathPrefs::kCodedMaximum)) {
    GetMathPrefs().SetValue(OoMathPrefs::kCodedMaximum, OoValue(maximum));
  }
  ~ScopedCodedMaximum() { GetMathPrefs().SetValue(OoMathPrefs::kCodedMaximum, m_saved); }

 private:
  OoValue m_saved;
};

class ScopedProcessCoding {
 public:
  explicit ScopedProcessCoding(int coding) : m_saved(SetProcessDisplayCoding(coding)) {}
  ~ScopedProcessCoding() { SetProcessDisplayCoding(m_saved); }

 private:
  int m_saved;
};

// ---------------------------------------------------------------- layout without windows

OoGaugeLayoutInput Ungrouped(int factors) {
  OoGaugeLayoutInput input;
  input.factorCount = factors;
  input.hasGraphData = true;
  return input;
}

TEST(OoGaugeLayoutTest, UngroupedColumnsAreBalanced) {
  // slots = n + 2; rows 8 (16 once slots / 8 >= 5); columns = ceil(slots /
  // rows); rows = ceil(slots / columns). 6: 8 slots, 1 x 8; 8: 10 slots,
  // 2 x 5; 16: 18 slots, 3 x 6; 40: 42 slots, rows 16, 3 columns, 14 each.
  struct Case {
    int factors;
    std::vector<int> columns;
    int valueColumn, valueRow, termColumn, termRow;
  };
  const Case cases[] = {
      {6, {6}, 0, 6, 0, 7},
      {8, {5, 3}, 1, 3, 1, 4},
      {16, {6, 6, 4}, 2, 4, 2, 5},
      {40, {14, 14, 12}, 2, 12, 2, 13},
  };
  for (const Case& c : cases) {
    const OoGaugeLayout layout = LayOutGauges(Ungrouped(c.factors), FakeMeasures());
    EXPECT_EQ(layout.columnCounts, c.columns) << c.factors;
    EXPECT_EQ(layout.valueColumn, c.valueColumn) << c.factors;
    EXPECT_EQ(layout.valueRow, c.valueRow) << c.factors;
    EXPECT_EQ(layout.termColumn, c.termColumn) << c.factors;
    EXPECT_EQ(layout.termRow, c.termRow) << c.factors;
    EXPECT_TRUE(layout.boxes.empty());
  }
}

TEST(OoGaugeLayoutTest, SlotsAndPageOfSixFactors) {
  const OoGaugeLayout layout = LayOutGauges(Ungrouped(6), FakeMeasures());
  // Slot 104 x 24 (104 > 90), pitches 107 and 27, margin 3, top bar 26.
  EXPECT_EQ(layout.slotWidth, 104);
  EXPECT_EQ(layout.slotHeight, 24);
  EXPECT_EQ(layout.gauges[0], (OoRect{3, 26, 107, 50}));
  EXPECT_EQ(layout.gauges[5], (OoRect{3, 26 + 5 * 27, 107, 26 + 5 * 27 + 24}));
  // The value slot below the sixth gauge, 2 pixels taller; the term list
  // 4 pixels after the label.
  EXPECT_EQ(layout.valueRect, (OoRect{3, 188, 107, 214}));
  EXPECT_EQ(layout.termLabelRect, (OoRect{3, 215, 33, 239}));
  EXPECT_EQ(layout.termListRect, (OoRect{37, 215, 107, 241}));
  // 1 x 107 + 3 wide; 8 x 27 + 27 (graph data) + 26 (no mixture) high.
  EXPECT_EQ(layout.page, (OoSize{110, 269}));
  // Without graph data the term row is not added (8 x 27 + 26); a wide
  // "Average Width" widens the slots (1 x 123 + 3).
  OoGaugeLayoutInput bare = Ungrouped(6);
  bare.hasGraphData = false;
  EXPECT_EQ(LayOutGauges(bare, OoGaugeMeasures{120, 24, 13, 30}).page, (OoSize{126, 242}));
}

TEST(OoGaugeLayoutTest, MixtureAndProcessBoxes) {
  // Three components, two process factors: rows 3, columns 2, then one row
  // more since 2 x 3 < 5 + 2. Grouped: pitch 108, margin 4, gauges from
  // 26 + 13 + 3 = 42.
  OoGaugeLayoutInput input;
  input.factorCount = 5;
  input.groups = {{"Mixture", 3}, {"Process", 2}};
  input.hasGraphData = true;
  input.mixtureGroupCount = 1;
  const OoGaugeLayout layout = LayOutGauges(input, FakeMeasures());
  EXPECT_EQ(layout.rows, 4);
  EXPECT_EQ(layout.columnCounts, (std::vector<int>{3, 2}));
  EXPECT_EQ(layout.gauges[0], (OoRect{4, 42, 108, 66}));
  EXPECT_EQ(layout.gauges[3], (OoRect{112, 42, 216, 66}));
  ASSERT_EQ(layout.boxes.size(), 2u);
  EXPECT_EQ(layout.boxes[0].caption, "Mixture");
  EXPECT_EQ(layout.boxes[0].rect, (OoRect{2, 26, 110, 123}));
  EXPECT_EQ(layout.boxes[1].caption, "Process");
  EXPECT_EQ(layout.boxes[1].rect, (OoRect{110, 26, 218, 96}));
  EXPECT_EQ(layout.valueColumn, 0);
  EXPECT_EQ(layout.valueRow, 3);
  EXPECT_EQ(layout.termColumn, 1);
  EXPECT_EQ(layout.termRow, 2);
  // 2 x 108 + 4; 4 x 27 + 3 + 27 + 42 x 1.
  EXPECT_EQ(layout.page, (OoSize{220, 180}));
}

TEST(OoGaugeLayoutTest, AOneColumnGroupJoinsThePreviousColumnAmongThreeGroups) {
  // Groups of 5, 2 and 2: rows 5; the second group needs a column of its
  // own (5 + 2 > 4), the third joins it (2 + 2 <= 4); 2 x 5 < 11 adds a row.
  OoGaugeLayoutInput input;
  input.factorCount = 9;
  input.groups = {{"Mixture 1", 5}, {"Mixture 2", 2}, {"Process", 2}};
  input.hasGraphData = true;
  input.mixtureGroupCount = 2;
  const OoGaugeLayout layout = LayOutGauges(input, FakeMeasures());
  EXPECT_EQ(layout.rows, 6);
  EXPECT_EQ(layout.columnCounts, (std::vector<int>{5, 4}));
  // The joined group moves down by its caption and a top bar: 13 + 3 + 26.
  EXPECT_EQ(layout.gauges[7], (OoRect{112, 42 + 2 * 27 + 42, 216, 42 + 2 * 27 + 42 + 24}));
  ASSERT_EQ(layout.boxes.size(), 3u);
  EXPECT_EQ(layout.boxes[1].rect, (OoRect{110, 26, 218, 96}));
  EXPECT_EQ(layout.boxes[2].rect, (OoRect{110, 122, 218, 192}));
  EXPECT_EQ(layout.valueColumn, 0);
  EXPECT_EQ(layout.valueRow, 5);
  EXPECT_EQ(layout.termColumn, 1);
  EXPECT_EQ(layout.termRow, 4);
  // 6 x 27 + 3, no term row with two mixture groups, + 42 x 2.
  EXPECT_EQ(layout.page, (OoSize{220, 249}));
}

TEST(OoGaugeLayoutTest, GroupsOfTheSettings) {
  OoFactorSettings s(5);
  for (std::size_t i = 0; i < 3; ++i) s.SetFactorKind(i, kFactorMixture);
  s.SetFactorKind(3, kFactorNumeric);
  s.SetFactorKind(4, kFactorCategoric);
  s.SetHeldConstant(4, true);  // excluded factors count
  OoGaugeLayoutInput input = OoSpaceDialog::LayoutInputFor(s, true);
  ASSERT_EQ(input.groups.size(), 2u);
  EXPECT_EQ(input.groups[0].caption, "Mixture");
  EXPECT_EQ(input.groups[0].size, 3);
  EXPECT_EQ(input.groups[1].caption, "Process");
  EXPECT_EQ(input.groups[1].size, 2);
  EXPECT_EQ(input.mixtureGroupCount, 1);

  OoFactorSettings two(4);
  two.SetFactorKind(0, kFactorMixture);
  two.SetFactorKind(1, kFactorMixture);
  two.SetFactorKind(2, kFactorMixture2);
  two.SetFactorKind(3, kFactorMixture2);
  input = OoSpaceDialog::LayoutInputFor(two, true);
  ASSERT_EQ(input.groups.size(), 2u);
  EXPECT_EQ(input.groups[0].caption, "Mixture 1");
  EXPECT_EQ(input.groups[1].caption, "Mixture 2");
  EXPECT_EQ(input.mixtureGroupCount, 2);

  OoFactorSettings plain(3);
  EXPECT_TRUE(OoSpaceDialog::LayoutInputFor(plain, false).groups.empty());
}

TEST(OoSpaceDialogTest, CodedValueTextKeepsTheIntegerDigits) {
  // "%lf" gives six decimals; the text is cut to 4 characters (5 when
  // negative) but never inside the integer part.
  const std::pair<double, const char*> cases[] = {
      {1.0, "1.00"},    {-1.0, "-1.00"},    {0.5, "0.50"},    {-0.25, "-0.25"}, {0.0, "0.00"},
      {12345, "12345"}, {-12345, "-12345"}, {1234.5, "1234"}, {9999.9, "9999"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(CodedValueText(value), text) << value;
}

TEST(OoSpaceDialogTest, TermForAxesUsesExactlyTheAxisFactors) {
  OoFactorSettings s(3);
  s.ClearAxes(0);
  s.SetAxisFactor(0, 0);
  s.SetAxisFactor(1, 1);
  OoStringArray terms;
  for (const char* t : {"A", "B", "C", "A^2", "AB", "ABC"}) terms.push_back(t);
  EXPECT_EQ(FindTermForAxes(terms, s), 4);
  s.ClearAxes(1);
  EXPECT_EQ(FindTermForAxes(terms, s), 0);
  s.ClearAxes(0);
  EXPECT_EQ(FindTermForAxes(terms, s), -1);
}

// ---------------------------------------------------------------- the page on the display

class OoSpaceDialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(300, 100), wxSize(600, 700));
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  // A page over the graph data, attached, reporting to the recorder.
  OoSpaceDialog* MakePage(OoDesign& design, const std::shared_ptr<OoModelGraphData>& data) {
    auto* page = new OoSpaceDialog(m_frame, data->GetFactorSettings(), design, data, FakeMeasures());
    page->SetListener(&m_view);
    EXPECT_TRUE(page->CreatePage(m_frame));
    m_view.keys.clear();
    return page;
  }
  static int Mode(const OoSpaceDialog& page, int factor) {
    OoValue mode;
    page.GetGauge(factor)->GetValue(OoPropertyKey(PropertyTag("mode"), 0), mode);
    return mode.ToInt();
  }
  wxFrame* m_frame = nullptr;
  Recorder m_view;
};

// Three numeric factors and one response whose model is A + B + C + AB,
// on a contour graph of C (X1) and B (X2).
struct ContourDesign {
  explicit ContourDesign(int method = kGraphContour) {
    DesignBuilder(design).Numeric(3).Responses(1).Runs(4).Build();
    design.GetResponse(0)->SetModel(OoUserModel("1 A B C AB"));
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->SetGraphMethod(method);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    if (method != kGraphTrace) {
      s.SetAxisFactor(2, 0);
      s.SetAxisFactor(1, 1);
    }
    s.SetLevels(OoFloatArray{0.0, 0.0, 0.0});
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
};

TEST_F(OoSpaceDialogWindowTest, PageSizeOfSixNumericFactors) {
  OoDesign design;
  DesignBuilder(design).Numeric(6).Responses(1).Runs(2).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoSpaceDialog* page = MakePage(design, data);
  EXPECT_EQ(page->GetLayout().page, (OoSize{110, 269}));
  // The window is as wide as the gauges, or as the top bar where its run
  // list needs more.
  const wxSize size = page->GetWindow()->GetSize();
  EXPECT_EQ(size.GetWidth(), std::max(110, page->GetTopBarWidth()));
  EXPECT_EQ(size.GetHeight(), 269);
  EXPECT_EQ(page->GetGroupCount(), 1);
  EXPECT_TRUE(page->GetGroupBoxes().empty());
  ASSERT_NE(page->GetTermList(), nullptr);
}

TEST_F(OoSpaceDialogWindowTest, MixtureProcessPageHasTwoGroupBoxes) {
  OoDesign design;
  DesignBuilder(design)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture, kFactorNumeric, kFactorNumeric})
      .Runs(3)
      .Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoSpaceDialog* page = MakePage(design, data);
  ASSERT_EQ(page->GetGroupBoxes().size(), 2u);
  OoValue caption;
  page->GetGroupBoxes()[0]->GetValue(OoPropertyKey(PropertyTag("titl"), 0), caption);
  EXPECT_EQ(caption.ToString(), "Mixture");
  page->GetGroupBoxes()[1]->GetValue(OoPropertyKey(PropertyTag("titl"), 0), caption);
  EXPECT_EQ(caption.ToString(), "Process");
  EXPECT_EQ(page->GetGroupBoxes()[0]->GetControlId(), kGaugeBoxFirstId);
  EXPECT_EQ(page->GetGroupBoxes()[1]->GetControlId(), kGaugeBoxFirstId + 1);
  // Components' titles are italic.
  OoValue italic;
  page->GetGauge(0)->GetValue(OoPropertyKey(PropertyTag("ital"), 0), italic);
  EXPECT_EQ(italic.ToInt(), 1);
  page->GetGauge(3)->GetValue(OoPropertyKey(PropertyTag("ital"), 0), italic);
  EXPECT_EQ(italic.ToInt(), 0);
}

TEST_F(OoSpaceDialogWindowTest, ChoosingTheTermABPutsAAndBOnTheAxes) {
  ContourDesign d;
  OoSpaceDialog* page = MakePage(d.design, d.data);
  EXPECT_EQ(page->GetTermTexts(), (OoStringArray{"A", "B", "C", "AB"}));
  page->SetTermSelection(3);
  page->Notify(OoPropertyKey(kTermListId, 0));
  const OoFactorSettings& s = d.data->GetFactorSettings();
  EXPECT_EQ(s.GetAxisFactor(0), 0);
  EXPECT_EQ(s.GetAxisFactor(1), 1);
  EXPECT_EQ(page->GetSelectedGauge(), 0);
  EXPECT_EQ(d.data->GetGraphMethod(), kGraphContour);
  EXPECT_EQ(m_view.keys, (std::vector<int>{kSpaceToolChangedKey}));
  EXPECT_EQ(Mode(*page, 0), 1);
  EXPECT_EQ(Mode(*page, 1), 2);
  EXPECT_EQ(Mode(*page, 2), 0);
  OoValue selected;
  page->GetGauge(0)->GetValue(OoPropertyKey(PropertyTag("bsel"), 0), selected);
  EXPECT_EQ(selected.ToInt(), 1);
  // The refresh matches the term to the axes again.
  page->SetTermSelection(-1);
  page->Notify(OoPropertyKey(kSpaceToolRefreshKey, 0));
  EXPECT_EQ(page->GetTermSelection(), 3);
}

TEST_F(OoSpaceDialogWindowTest, OnATraceGraphATermChangesNothing) {
  ContourDesign d(kGraphTrace);
  OoSpaceDialog* page = MakePage(d.design, d.data);
  const OoFactorSettings before = d.data->GetFactorSettings();
  page->SetTermSelection(3);
  page->Notify(OoPropertyKey(kTermListId, 0));
  EXPECT_TRUE(d.data->GetFactorSettings() == before);
  EXPECT_EQ(d.data->GetGraphMethod(), kGraphTrace);
  EXPECT_TRUE(m_view.keys.empty());
}

TEST_F(OoSpaceDialogWindowTest, AxisMenus) {
  std::vector<std::string> texts;
  std::vector<int> ids;
  {
    // On a trace graph no axis is offered: only "Average over" off the axes.
    ContourDesign d(kGraphTrace);
    OoSpaceDialog* page = MakePage(d.design, d.data);
    page->BuildAxisMenu(0, texts, ids);
    EXPECT_EQ(texts, (std::vector<std::string>{"Average over"}));
    EXPECT_EQ(ids, (std::vector<int>{kAxisMenuAverage}));
  }
  {
    ContourDesign d;
    OoFactorSettings& s = d.data->GetFactorSettings();
    OoSpaceDialog* page = MakePage(d.design, d.data);
    page->BuildAxisMenu(0, texts, ids);
    EXPECT_EQ(texts, (std::vector<std::string>{"X1 axis", "X2 axis", "Average over"}));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, kAxisMenuAverage}));
    page->BuildAxisMenu(2, texts, ids);  // on X1: no "Average over"
    EXPECT_EQ(texts, (std::vector<std::string>{"X1 axis", "X2 axis"}));
    // A on X1 (method stays contour, C leaves the axes).
    page->ChooseAxisMenuItem(0, 1);
    EXPECT_EQ(s.GetAxisFactor(0), 0);
    EXPECT_EQ(page->GetSelectedGauge(), 0);
    EXPECT_EQ(m_view.keys, (std::vector<int>{kSpaceToolChangedKey}));
    EXPECT_EQ(Mode(*page, 0), 1);
    // A held-constant factor offers only "Ignored", an ignored one "Invariant";
    // choosing the label changes nothing.
    s.SetHeldConstant(2, true);
    page->BuildAxisMenu(2, texts, ids);
    EXPECT_EQ(texts, (std::vector<std::string>{"Ignored"}));
    EXPECT_EQ(ids, (std::vector<int>{kAxisMenuExcluded}));
    s.SetHeldConstant(2, false);
    s.SetFixed(2, true);
    page->BuildAxisMenu(2, texts, ids);
    EXPECT_EQ(texts, (std::vector<std::string>{"Invariant"}));
    const OoFactorSettings before = s;
    m_view.keys.clear();
    page->ChooseAxisMenuItem(2, kAxisMenuExcluded);
    EXPECT_TRUE(s == before);
    EXPECT_TRUE(m_view.keys.empty());
  }
  {
    // Without graph data there is no menu.
    ContourDesign d;
    OoFactorSettings settings = d.data->GetFactorSettings();
    auto* page = new OoSpaceDialog(m_frame, settings, d.design, nullptr, FakeMeasures());
    ASSERT_TRUE(page->CreatePage(m_frame));
    page->BuildAxisMenu(0, texts, ids);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(page->GetTermList(), nullptr);
  }
}

TEST_F(OoSpaceDialogWindowTest, AverageOverHoldsTheRunAverage) {
  ContourDesign d;
  d.design.GetFactor(0)->RunValues() = OoFloatArray{-1.0, 1.0, 1.0, 1.0};
  d.data = std::make_shared<OoModelGraphData>(&d.design);
  d.data->SetGraphMethod(kGraphTrace);
  d.data->GetFactorSettings().ClearAxes(0);
  OoSpaceDialog* page = MakePage(d.design, d.data);
  page->ChooseAxisMenuItem(0, kAxisMenuAverage);
  // (-1 + 1 + 1 + 1) / 4.
  EXPECT_DOUBLE_EQ(d.data->GetFactorSettings().GetFactorLevel(0), 0.5);
  EXPECT_EQ(m_view.keys, (std::vector<int>{kSpaceToolChangedKey}));
}

TEST_F(OoSpaceDialogWindowTest, ModesOfExcludedAndAxisFactors) {
  ContourDesign d;
  OoFactorSettings& s = d.data->GetFactorSettings();
  s.SetHeldConstant(0, true);
  OoSpaceDialog* page = MakePage(d.design, d.data);
  EXPECT_EQ(Mode(*page, 0), 5);
  EXPECT_EQ(Mode(*page, 2), 1);  // C on X1
  EXPECT_EQ(Mode(*page, 1), 2);  // B on X2
  // A response simulated from an equation lets the excluded factor move.
  OoSimulation equation;
  equation.SetFactorTypes({kFactorNumeric, kFactorNumeric, kFactorNumeric}, OoSortableArray<int>{2, 2, 2});
  equation.StoreEquationText("1 + A");
  equation.SetEquationMode(false);
  d.design.GetResponse(0)->SetSimulation(equation);
  ASSERT_TRUE(d.design.GetResponse(0)->IsSimulated());
  page->UpdateGaugeModes();
  EXPECT_EQ(Mode(*page, 0), 0);
  EXPECT_EQ(Mode(*page, 2), 1);
}

TEST_F(OoSpaceDialogWindowTest, CodedDisplayOfTheHeldValue) {
  const ScopedProcessCoding coded(kCodingCoded);
  const ScopedCodedMaximum maximum(20000.0);
  ContourDesign d;
  OoFactorSettings& s = d.data->GetFactorSettings();
  OoSpaceDialog* page = MakePage(d.design, d.data);
  const std::pair<double, const char*> cases[] = {
      {1.0, "1.00"}, {-1.0, "-1.00"}, {0.5, "0.50"}, {-0.25, "-0.25"}, {12345.0, "12345"}};
  for (const auto& [value, text] : cases) {
    s.SetFactorLevel(0, value);
    page->Notify(OoPropertyKey(kSpaceToolRefreshKey, 0));
    EXPECT_EQ(page->GetValueText(), text) << value;
  }
  // The selected factor on an axis: the edit is empty.
  page->SelectGauge(2);
  EXPECT_EQ(page->GetValueText(), "");
}

TEST_F(OoSpaceDialogWindowTest, TypedValues) {
  const ScopedCodedMaximum maximum(5.0);
  const ScopedProcessCoding actual(kCodingActual);
  testsupport::MessageBoxRecorder boxes;
  ContourDesign d;
  OoFactorSettings& s = d.data->GetFactorSettings();
  OoSpaceDialog* page = MakePage(d.design, d.data);
  ASSERT_EQ(page->GetSelectedGauge(), 0);
  ASSERT_EQ(page->GetValueText(), "0");
  const OoFactorSettings before = s;
  // 9 lies beyond the coded maximum 5: message 81 once, nothing changes,
  // the edit shows the held value again.
  page->SetValueText("9");
  page->Notify(OoPropertyKey(kValueEditId, 0));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCodedValueOutOfRange}));
  EXPECT_TRUE(s == before);
  EXPECT_EQ(page->GetValueText(), "0");
  EXPECT_TRUE(m_view.keys.empty());
  // Text that is no number: the old value back, no message.
  boxes.Clear();
  page->SetValueText("abc");
  page->Notify(OoPropertyKey(kValueEditId, 0));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(page->GetValueText(), "0");
  EXPECT_TRUE(s == before);
  // An empty edit changes nothing.
  page->SetValueText("");
  EXPECT_TRUE(page->CanAcceptOK());
  EXPECT_TRUE(s == before);
  EXPECT_TRUE(m_view.keys.empty());
  // 3 is beyond the range shown but within the coded maximum: held at 3.
  page->SetValueText("3");
  page->OnOKCommand();
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(0), 3.0);
  EXPECT_EQ(m_view.keys, (std::vector<int>{kSpaceToolChangedKey}));
  EXPECT_DOUBLE_EQ(page->GetGauge(0)->GetGaugeValue(), 3.0);
  // The axes stay as they were.
  EXPECT_EQ(s.GetAxisFactor(0), 2);
  EXPECT_EQ(s.GetAxisFactor(1), 1);
}

TEST_F(OoSpaceDialogWindowTest, GaugeValueChangeHoldsTheFactorAndSelectsIt) {
  ContourDesign d(kGraphTrace);
  OoFactorSettings& s = d.data->GetFactorSettings();
  OoSpaceDialog* page = MakePage(d.design, d.data);
  s.recency = {0, 1, 2};
  page->GetGauge(1)->SetValue(OoPropertyKey(0, 0), OoValue(-0.5));
  page->Notify(OoPropertyKey(kGaugeFirstId + 1, 0));
  EXPECT_EQ(page->GetSelectedGauge(), 1);
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(1), -0.5);
  EXPECT_EQ(s.recency, (std::vector<std::int32_t>{1, 0, 2}));
  // The trace graph's reference point follows the held values.
  ASSERT_EQ(d.data->GetTraceReference().size(), 3u);
  EXPECT_DOUBLE_EQ(d.data->GetTraceReference()[1], -0.5);
  EXPECT_EQ(m_view.keys, (std::vector<int>{kSpaceToolChangedKey}));
}

TEST_F(OoSpaceDialogWindowTest, DrawingClassOfTheGauges) {
  auto world = [](const OoSpaceDialog& page, int factor) {
    OoValue value;
    page.GetGauge(factor)->GetValue(OoPropertyKey(PropertyTag("wrld"), 0), value);
    return value.ToInt();
  };
  {
    // Two numeric factors on the axes (axes kind 5, class 1): 0.
    ContourDesign d;
    OoSpaceDialog* page = MakePage(d.design, d.data);
    EXPECT_EQ(world(*page, 0), 0);
  }
  {
    // No factor on the axes (class 2): 1.
    ContourDesign d(kGraphTrace);
    OoSpaceDialog* page = MakePage(d.design, d.data);
    EXPECT_EQ(world(*page, 0), 1);
  }
  {
    // A factor on X4: 2, whatever the class.
    OoDesign design;
    DesignBuilder(design).Numeric(5).Runs(2).Build();
    auto data = std::make_shared<OoModelGraphData>(&design);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    for (int slot = 0; slot < 4; ++slot) s.SetAxisFactor(slot, slot);
    OoSpaceDialog* page = MakePage(design, data);
    EXPECT_EQ(page->GetAxisFactors(), (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(world(*page, 4), 2);
    EXPECT_EQ(Mode(*page, 3), 4);
  }
}

TEST_F(OoSpaceDialogWindowTest, AxesOfAMixtureGraphKeepToTheGroupOfX1) {
  // Components A, B of the first group and C, D of the second; A on X1, C
  // on X2, B on X3: B takes X2's place and C leaves the axes.
  OoDesign design;
  DesignBuilder(design).Numeric(4).Runs(2).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetGraphMethod(kGraphContour);
  OoFactorSettings& s = data->GetFactorSettings();
  OoMixtureGroup first;
  first.components = OoSortableArray<int>{0, 1};
  OoMixtureGroup second;
  second.components = OoSortableArray<int>{2, 3};
  s.SetMixtureGroups({first, second});
  ASSERT_TRUE(s.HasSeveralMixtureGroups());
  s.ClearAxes(0);
  s.SetAxisFactor(0, 0);
  s.SetAxisFactor(2, 1);
  s.SetAxisFactor(1, 2);
  OoSpaceDialog* page = MakePage(design, data);
  EXPECT_EQ(page->GetAxisFactors(), (std::array<int, 4>{0, 1, -1, -1}));
  EXPECT_EQ(s.GetAxisFactor(0), 0);
  EXPECT_EQ(s.GetAxisFactor(1), 1);
  EXPECT_EQ(s.onAxis[2], 0);
  EXPECT_EQ(Mode(*page, 1), 2);
  EXPECT_EQ(Mode(*page, 2), 0);
  ASSERT_EQ(page->GetGroupBoxes().size(), 2u);
}

TEST_F(OoSpaceDialogWindowTest, TermsOfAllResponsesAreMerged) {
  OoDesign design;
  DesignBuilder(design).Numeric(3).Responses(2).Runs(4).Build();
  design.GetResponse(0)->SetModel(OoUserModel("1 A B"));
  design.GetResponse(1)->SetModel(OoUserModel("1 B AB"));
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetShowsAllResponses(true);
  OoSpaceDialog* page = MakePage(design, data);
  page->Notify(OoPropertyKey(1017, 0));
  EXPECT_EQ(page->GetTermTexts(), (OoStringArray{"A", "B", "AB"}));
  OoValue enabled;
  page->GetTermList()->GetValue(OoPropertyKey(PropertyTag("enab"), 0), enabled);
  EXPECT_EQ(enabled.ToInt(), 1);
  // No response and no model: the list is emptied and disabled.
  data->SetShowsAllResponses(false);
  data->SetResponse(-1);
  page->Notify(OoPropertyKey(1017, 0));
  EXPECT_TRUE(page->GetTermTexts().empty());
  page->GetTermList()->GetValue(OoPropertyKey(PropertyTag("enab"), 0), enabled);
  EXPECT_EQ(enabled.ToInt(), 0);
}

TEST_F(OoSpaceDialogWindowTest, ACategoricFactorShowsItsLevelList) {
  OoDesign design;
  DesignBuilder(design).Numeric(1).Categoric(1, 3).Runs(3).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetGraphMethod(kGraphTrace);
  OoFactorSettings& s = data->GetFactorSettings();
  s.ClearAxes(0);
  s.SetFactorLevel(1, 2.0);
  OoSpaceDialog* page = MakePage(design, data);
  page->SelectGauge(1);
  OoValue shown;
  ASSERT_TRUE(page->GetLevelList()->GetValue(OoPropertyKey(0, 0), shown));
  EXPECT_EQ(shown.ToInt(), 2);  // the third level
  OoValue snap;
  page->GetGauge(1)->GetValue(OoPropertyKey(PropertyTag("snap"), 0), snap);
  EXPECT_EQ(snap.ToInt(), 1);
  OoValue maximum;
  page->GetGauge(1)->GetValue(OoPropertyKey(PropertyTag("maxi"), 0), maximum);
  EXPECT_DOUBLE_EQ(maximum.ToDouble(), 2.0);  // the last level index
  // The first level chosen in the list holds the factor there.
  page->GetLevelList()->SetValue(OoPropertyKey(0, 0), OoValue(0));
  page->Notify(OoPropertyKey(kLevelListId, 0));
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(1), 0.0);
  EXPECT_EQ(m_view.keys, (std::vector<int>{kSpaceToolChangedKey}));
  // "Average over" from the axis menu: level -2.
  page->ChooseAxisMenuItem(1, kAxisMenuAverage);
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(1), -2.0);
}

}  // namespace

// The term list itself holds the model's terms without the intercept and
// shows the one made of exactly the axis factors (C and B: "BC"); without a
// model it is emptied and disabled.
TEST_F(OoSpaceDialogWindowTest, TheTermListShowsTheTermOfTheAxes) {
  ContourDesign d;
  d.design.GetResponse(0)->SetModel(OoUserModel("1 A B C BC"));
  OoSpaceDialog* page = MakePage(d.design, d.data);
  auto* choice = dynamic_cast<wxChoice*>(page->GetTermList()->GetPeer());
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->GetCount(), 4u);
  EXPECT_EQ(choice->GetString(0).utf8_string(), "A");
  EXPECT_EQ(choice->GetString(3).utf8_string(), "BC");
  EXPECT_EQ(choice->GetSelection(), 3);
  EXPECT_EQ(choice->GetStringSelection().utf8_string(), "BC");
  EXPECT_TRUE(choice->IsEnabled());
  d.data->SetResponse(-1);
  page->Notify(OoPropertyKey(1017, 0));
  EXPECT_EQ(choice->GetCount(), 0u);
  EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(choice->IsEnabled());
}
