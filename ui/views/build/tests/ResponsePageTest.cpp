// The response page and the power page in the design-build window: the panel
// each study gets, the response count and types worked through the panel's
// controls, the split-plot variance ratio and run ratio, the power model the
// Edit Model button offers, a proportion row's signal/noise on the screen, and
// New Design stepped through the real pages to the power report and Finish.
#include "ui/views/build/entry/OoResponseEntry.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/setup/OoSetupFactorial.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoResponseTable.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoModelEditData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "reports/evaluation/OoResponsePowerReport.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/window/CatalogLayout.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/window/OoCatalogWindow.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/entry/OoEntryStyle.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/evaluation/OoPowerOptionsDialog.h"
#include "ui/views/build/entry/OoResponseEdit.h"
#include "ui/views/build/evaluation/OoResponsePowerEntry.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/build/tests/PowerPageTestSupport.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace powertest;

namespace {

// A stand-in for a page kind whose page this program does not make yet
// (the regular two-level factorial's own page): the plain page, while no
// real maker is entered.
class StandInPages {
 public:
  explicit StandInPages(std::vector<int> kinds) {
    for (int kind : kinds) {
      EntryPageMaker previous =
          SetEntryPageMaker(kind, [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int) {
            return new OoBaseEntry(parent, context, style, -1);
          });
      if (previous) {
        SetEntryPageMaker(kind, previous);
        continue;
      }
      m_kinds.push_back(kind);
    }
  }
  ~StandInPages() {
    for (int kind : m_kinds) SetEntryPageMaker(kind, {});
  }
  StandInPages(const StandInPages&) = delete;
  StandInPages& operator=(const StandInPages&) = delete;

 private:
  std::vector<int> m_kinds;
};

// A factorial builder of the catalogue that cannot begin a build of its
// own: the response page first, then the power page.
class NoBuildBuilder : public DesignBuilderInterface {
 public:
  explicit NoBuildBuilder(OoBuildContext* context) : DesignBuilderInterface(context, kStudyFactorial, 99, true) {
    mCatalogName = "No Build";
  }
  void BindControls(OoInterface&) override {}
  void UpdateDerived() override {}
  void Build() override {}
  void OnPageChange(int, OoBuildContext&) override {}
  PageIds GetPageIds(int page) const override {
    if (page == 0) return {16, -1};
    if (page == 1) return {17, -1};
    return {19, -1};
  }
  void LoadSettings(const OoDesignDictionary&) override {}
  void SaveSettings(OoDesignDictionary&) const override {}
};

class ResponsePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = std::make_unique<testsupport::TempConfigFolder>("vq10-response-pages");
    InitAllPreferences();
    OoResponseEntry::SetTypeResetPending(true);
    frame = new wxFrame(nullptr, wxID_ANY, "responses", wxPoint(20, 20), wxSize(820, 640));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(820, 640));
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    if (page != nullptr) page->Destroy();
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    SetModelEditDialog({});
  }
  void Open(std::function<void(OoBuildContext&)> before = {}) {
    window = CreateDesignBuildWindow(panel, &design, OoDesignTypeDescriptor{}, false);
    if (before) before(window->GetContext());
    OoWindowSpec spec = window->GetSpec();
    spec.id = 101;
    spec.rect = OoRect{0, 0, 800, 600};
    ASSERT_EQ(window->CreateWnd(&spec), 1);
    ASSERT_TRUE(PumpUntil([this] {
      return window->GetPage() != nullptr ||
             (window->GetCatalog() != nullptr && window->GetCatalog()->GetPeer()->IsShownOnScreen());
    }));
    FinishQueuedWork();
    // The first page may be one this program does not make yet.
    boxes.Clear();
  }
  OoBuildContext& Context() const { return window->GetContext(); }
  OoResponseTable& Table() const { return *Context().GetResponseTable(); }

  // The response page of the study and design on its own, beside the
  // window's page, 800 by 560.
  OoResponseEntry* MakePage(int study, int designType, int splitPlot) {
    OoBuildContext& context = Context();
    context.studyType = study;
    context.designType = designType;
    context.splitPlotKind = splitPlot;
    DesignBuilderInterface* builder = BuilderRegistry::Find(context, study, designType, splitPlot);
    EXPECT_NE(builder, nullptr) << study << " " << designType;
    context.SetCurrentBuilder(builder);
    if (page != nullptr) page->Destroy();
    page = dynamic_cast<OoResponseEntry*>(MakeEntryPage(16, -1, panel, context, window->GetStyle()));
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    window->GetPeer()->Hide();
    page->SetBounds(OoRect{0, 0, 800, 560}, true);
    ShowWnd(*page, 1);
    Pump();
    return page;
  }
  wxWindow* Panel() const { return page->GetPanel()->GetWindow(); }
  // The count typed into the Responses box and the box left.
  void TypeCount(const std::string& text) {
    auto* combo = dynamic_cast<wxComboBox*>(FindControl(Panel(), OoResponseEntry::kCountCombo));
    ASSERT_NE(combo, nullptr);
    combo->SetValue(wxString::FromUTF8(text));
    wxFocusEvent leave(wxEVT_KILL_FOCUS, combo->GetId());
    leave.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(leave);
    Pump();
  }
  void PressPanelButton(int id) {
    wxWindow* button = FindControl(Panel(), id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    Pump();
  }
  void TypeVarianceRatio(const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(Panel(), OoResponseEntry::kVarianceRatioEdit));
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue(wxString::FromUTF8(text));
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
    Pump();
  }
  void Click(wxWindow* target, wxPoint at) { build_clicks::Click(target, at); }
  // Clicks the cell of the grid and types the text, then Tab.
  void TypeIntoCell(OoResponseEdit& grid, int column, int row, const std::string& text) {
    const OoRect cell = grid.Controller().GetLayout().GetCellRect(column, row);
    Click(grid.GetPeer(), wxPoint(cell.left + 5, (cell.top + cell.bottom) / 2));
    ASSERT_TRUE(PumpUntil([&] {
      return grid.Controller().GetCurrentCell().column == column && grid.Controller().GetCurrentCell().row == row;
    }));
    if (auto* edit = dynamic_cast<wxTextCtrl*>(grid.GetCellCursor().CurrentEditorWindow())) {
      edit->SetFocus();
      edit->SelectAll();
      PumpUntil([edit] { return edit->HasFocus(); });
    }
    if (text.empty())
      PressKey(WXK_DELETE);
    else
      TypeText(text);
    PressKey(WXK_TAB);
  }
  // The text the grid shows in a cell of the table.
  static std::string CellText(OoTable& table, int column, int row) {
    OoValue value;
    table.GetCell(column, row, value);
    return value.ToString();
  }
  void KeepFrame(const std::string& name) {
    PumpUntil([] { return false; }, 150);
    const std::string png = (std::filesystem::temp_directory_path() / name).string();
    ASSERT_TRUE(SaveWindowPng(*frame, png));
    testsupport::KeepPicture(png);
    std::filesystem::remove(png);
  }
  // New Design's catalogue: the family's tab, then the entry, both clicked.
  void ChooseByClicks(int study, const std::string& entry) { build_clicks::ChooseByClicks(*window, study, entry); }
  void PressContinue() { build_clicks::PressContinue(*window); }
  std::string ContinueText() const {
    return window->GetPage()->FindChild(OoBaseEntry::kContinueId)->GetPeer()->GetLabel().utf8_string();
  }

  std::unique_ptr<testsupport::TempConfigFolder> config;
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  OoDesignBuildWindow* window = nullptr;
  OoResponseEntry* page = nullptr;
};

std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char ch : text) {
    if (ch == separator) {
      parts.push_back(part);
      part.clear();
    } else if (ch != '\r') {
      part += ch;
    }
  }
  parts.push_back(part);
  return parts;
}
std::vector<std::string> LinesOf(const std::string& text) { return SplitOn(text, '\n'); }
std::vector<std::string> SplitTabs(const std::string& line) { return SplitOn(line, '\t'); }
std::string JoinTabs(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& cell : cells) line += (line.empty() ? "" : "\t") + cell;
  return line;
}

// The header lines of the table's columns, last line each.
std::vector<std::string> ColumnTitles(const OoResponseTable& table) {
  std::vector<std::string> titles;
  for (int c = 0; c < table.GetExtent().columns; ++c) {
    OoStringArray lines;
    table.GetColumnHeader(c, lines);
    titles.push_back(lines.empty() ? std::string() : lines.back());
  }
  return titles;
}

}  // namespace

// Builds without power show the plain panel, Name and Units, and end here.
TEST_F(ResponsePageTest, BuildsWithoutPowerShowThePlainPanel) {
  Open();
  struct Case {
    const char* what;
    int study;
    int designType;
  };
  const Case cases[] = {
      {"central composite", kStudyResponseSurface, kDesignCentralComposite},
      {"simplex lattice", kStudyMixture, kDesignSimplexLattice},
      {"combined optimal", kStudyCombined, kDesignOptimal},
      {"simple sample", kStudyFactorial, kDesignSimpleSample},
  };
  for (const Case& c : cases) {
    OoResponseEntry* made = MakePage(c.study, c.designType, 0);
    ASSERT_NE(made, nullptr) << c.what;
    EXPECT_EQ(made->GetPanelTemplate(), 5221) << c.what;
    EXPECT_TRUE(made->IsFinalPage()) << c.what;
    EXPECT_EQ(ColumnTitles(Table()), (std::vector<std::string>{"Name", "Units"})) << c.what;
    EXPECT_EQ(made->GetResponseGrid()->Controller().GetLayout().columns.count, 2) << c.what;
    EXPECT_EQ(FindControl(Panel(), OoResponseEntry::kEditModelButton), nullptr) << c.what;
  }
  KeepFrame("vq10-response-page-plain.png");
  EXPECT_TRUE(boxes.boxes.empty());
  page->Destroy();
  page = nullptr;
  window->GetPeer()->Show();

  // In the window: New Design, Response Surface, Central Composite; its
  // factor page, then the response page, which reads "Finish".
  ChooseByClicks(kStudyResponseSurface, "   Central Composite");
  for (int step = 0; step < 3 && dynamic_cast<OoResponseEntry*>(window->GetPage()) == nullptr; ++step) PressContinue();
  auto* shown = dynamic_cast<OoResponseEntry*>(window->GetPage());
  ASSERT_NE(shown, nullptr) << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
  EXPECT_EQ(shown->GetPanelTemplate(), 5221);
  EXPECT_EQ(ContinueText(), "Finish");
  EXPECT_EQ(shown->GetHelpId(), 1);
}

// A factorial build: the power panel, its help and Edit Model; the types
// check box only for a randomized design, Options only while types show;
// the count clamped to 1 .. 999; types switched off make rows continuous.
TEST_F(ResponsePageTest, TheFactorialPanelAndItsControls) {
  Open();
  ASSERT_NE(MakePage(kStudyFactorial, kDesignTwoLevelFactorial, 0), nullptr);
  EXPECT_EQ(page->GetPanelTemplate(), 5212);
  EXPECT_FALSE(page->IsFinalPage());
  EXPECT_EQ(page->GetHelpId(), 2);  // the factory's help of a factorial response page
  EXPECT_TRUE(IsShownControl(Panel(), OoResponseEntry::kEditModelButton));
  EXPECT_TRUE(IsEnabledControl(Panel(), OoResponseEntry::kEditModelButton));
  EXPECT_EQ(TextOf(Panel(), OoResponseEntry::kHelpText).rfind("Optional Power Wizard: For each response", 0), 0u);
  EXPECT_TRUE(IsShownControl(Panel(), OoResponseEntry::kTypesCheck));
  EXPECT_FALSE(IsShownControl(Panel(), OoResponseEntry::kOptionsButton));
  EXPECT_FALSE(IsShownControl(Panel(), OoResponseEntry::kVarianceRatioEdit));
  EXPECT_EQ(ColumnTitles(Table()), (std::vector<std::string>{"Name", "Units", "Delta(\"Signal\")", "Sigma(\"Noise\")",
                                                             "(Signal/Noise Ratio)"}));

  struct Count {
    const char* typed;
    int rows;
  };
  for (const Count c : {Count{"0", 1}, Count{"5000", 999}, Count{"3", 3}}) {
    TypeCount(c.typed);
    EXPECT_EQ(Context().responseCount, c.rows) << c.typed;
    EXPECT_EQ(Table().GetResponseCount(), c.rows) << c.typed;
    EXPECT_EQ(page->GetResponseGrid()->Controller().GetLayout().rows.count, c.rows) << c.typed;
    EXPECT_EQ(TextOf(Panel(), OoResponseEntry::kCountCombo), std::to_string(c.rows)) << c.typed;
  }
  EXPECT_EQ(CellText(Table(), 0, 2), "R3");

  // Types on: nine columns, Options shown, help 5.
  powertest::Click(Panel(), OoResponseEntry::kTypesCheck);
  EXPECT_TRUE(page->AreTypesShown());
  EXPECT_EQ(Table().GetExtent().columns, 9);
  EXPECT_EQ(page->GetResponseGrid()->Controller().GetLayout().columns.count, 9);
  EXPECT_TRUE(IsShownControl(Panel(), OoResponseEntry::kOptionsButton));
  EXPECT_EQ(page->GetHelpId(), 5);
  Table().SetCell(2, 1, OoValue("Proportion"));
  ASSERT_TRUE(Table().IsProportionRow(1));
  KeepFrame("vq10-response-page-power-types.png");
  // Types off: every row continuous again, Options hidden.
  powertest::Click(Panel(), OoResponseEntry::kTypesCheck);
  EXPECT_FALSE(Table().IsProportionRow(1));
  EXPECT_EQ(Table().GetExtent().columns, 5);
  EXPECT_FALSE(IsShownControl(Panel(), OoResponseEntry::kOptionsButton));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();

  // A split-plot factorial offers no types.
  ASSERT_NE(MakePage(kStudyFactorial, kDesignTwoLevelFactorial, 1), nullptr);
  EXPECT_FALSE(IsShownControl(Panel(), OoResponseEntry::kTypesCheck));
  EXPECT_TRUE(IsShownControl(Panel(), OoResponseEntry::kVarianceRatioEdit));
  EXPECT_EQ(page->GetHelpId(), 7);
}

// "&Options..." opens "Build Power Options" on the table's methods and
// writes them back on OK.
TEST_F(ResponsePageTest, TheOptionsSheetEditsTheTablesMethods) {
  Open();
  ASSERT_NE(MakePage(kStudyFactorial, kDesignTwoLevelFactorial, 0), nullptr);
  powertest::Click(Panel(), OoResponseEntry::kTypesCheck);
  Table().SetUsesArcsine(false);
  std::vector<bool> shown;
  std::string title;
  WhenShown hook([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    shown = {IsChecked(box, kPowerNormalCheck), IsChecked(box, kPowerArcsineCheck), IsChecked(box, kPowerLogitCheck)};
    powertest::Click(box, kPowerLogitCheck);
    PressWx(box, wxID_OK);
  });
  PressPanelButton(OoResponseEntry::kOptionsButton);
  EXPECT_EQ(title, "Build Power Options");
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Table().UsesNormalApproximation());
  EXPECT_FALSE(Table().UsesArcsine());
  EXPECT_FALSE(Table().UsesLogit());
}

// A proportion row chosen in the grid's Type list shows its signal/noise at
// once: p-bar 0.5, delta 0.1, 50 samples, 2 % give 1.4026 as the mean of
// the three methods (the normal 1.40028, arcsine 1.40262 and logit 1.40498
// of the power options test), 1.4003 with the normal one alone.
TEST_F(ResponsePageTest, AProportionRowShowsItsSignalToNoise) {
  Open();
  ASSERT_NE(MakePage(kStudyFactorial, kDesignTwoLevelFactorial, 0), nullptr);
  powertest::Click(Panel(), OoResponseEntry::kTypesCheck);
  OoResponseEdit& grid = *page->GetResponseGrid();
  const int typeColumn = Table().ColumnOfAttribute(OoResponseTable::kType);
  const int ratioColumn = Table().ColumnOfAttribute(OoResponseTable::kSignalToNoise);
  const OoRect cell = grid.Controller().GetLayout().GetCellRect(typeColumn, 0);
  Click(grid.GetPeer(), wxPoint(cell.left + 5, (cell.top + cell.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return grid.GetCellCursor().GetMode() == OoCellCursor::kDropList; }));
  const std::vector<std::string> types = [&] {
    std::vector<std::string> out;
    auto* list = dynamic_cast<wxChoice*>(grid.GetCellCursor().CurrentEditorWindow());
    if (list != nullptr)
      for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(list->GetString(i).utf8_string());
    return out;
  }();
  ASSERT_EQ(types, (std::vector<std::string>{"Continuous", "Proportion"}));
  auto* list = dynamic_cast<wxChoice*>(grid.GetCellCursor().CurrentEditorWindow());
  list->SetSelection(1);
  wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(1);
  list->GetEventHandler()->ProcessEvent(chosen);
  Pump();
  ASSERT_TRUE(Table().IsProportionRow(0));
  EXPECT_NEAR(std::stod(CellText(Table(), ratioColumn, 0)), 1.4026, 5e-5);
  KeepFrame("vq10-response-page-proportion.png");
  WhenShown hook([&](wxDialog* box) {
    powertest::Click(box, kPowerArcsineCheck);
    powertest::Click(box, kPowerLogitCheck);
    PressWx(box, wxID_OK);
  });
  PressPanelButton(OoResponseEntry::kOptionsButton);
  EXPECT_NEAR(std::stod(CellText(Table(), ratioColumn, 0)), 1.4003, 5e-5);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
}

// Split-plot regular two-level: the variance ratio comes from the design
// dictionary, else math preference 42 stored there first; out-of-range
// values are reported (59) and clamped, each stored under key 53. The
// builder counts no groups: the table's run ratio stays missing and a
// proportion row's signal/noise is a finite number.
TEST_F(ResponsePageTest, TheSplitPlotVarianceRatioAndRunRatio) {
  Open();
  ASSERT_NE(MakePage(kStudyFactorial, kDesignTwoLevelFactorial, 1), nullptr);
  const double preferred = GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio);
  EXPECT_EQ(page->GetVarianceRatio(), preferred);
  OoValue stored;
  ASSERT_TRUE(design.dictionary->GetValueForKind(DictKey::kVarianceRatio, stored, kStudyFactorial,
                                                 kDesignTwoLevelFactorial, 1, -1));
  EXPECT_EQ(stored.ToDouble(), preferred);
  EXPECT_TRUE(IsMissing(Table().GetVarianceRatio()));
  Table().SetResponseType(0, OoValue("Proportion"));
  EXPECT_TRUE(std::isfinite(Table().GetSignalToNoise(0)));
  EXPECT_FALSE(IsMissing(Table().GetSignalToNoise(0)));

  struct Case {
    const char* typed;
    double kept;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {"1500", 1000.0, {kMsgRealValueOutOfRange}}, {"-2", 0.0, {kMsgRealValueOutOfRange}}, {"2.5", 2.5, {}}};
  for (const Case& c : cases) {
    boxes.Clear();
    TypeVarianceRatio(c.typed);
    EXPECT_EQ(boxes.Ids(), c.messages) << c.typed;
    EXPECT_EQ(page->GetVarianceRatio(), c.kept) << c.typed;
    EXPECT_EQ(std::stod(TextOf(Panel(), OoResponseEntry::kVarianceRatioEdit)), c.kept) << c.typed;
    ASSERT_TRUE(design.dictionary->GetValueForKind(DictKey::kVarianceRatio, stored, kStudyFactorial,
                                                   kDesignTwoLevelFactorial, 1, -1));
    EXPECT_EQ(stored.ToDouble(), c.kept) << c.typed;
  }
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
  // A page made again reads the ratio back from the dictionary.
  ASSERT_NE(MakePage(kStudyFactorial, kDesignTwoLevelFactorial, 1), nullptr);
  EXPECT_EQ(page->GetVarianceRatio(), 2.5);
}

// Edit Model offers the intercept and A for a resolution III fraction (five
// factors in eight runs) and the main effects for a full factorial; the
// model chosen with OK becomes the build's power model and is offered again.
TEST_F(ResponsePageTest, EditModelOffersThePowerModel) {
  Open();
  struct Case {
    int factors;
    int baseFactors;
    int terms;
  };
  std::vector<int> offered;
  std::vector<std::string> titles;
  std::vector<int> pages;
  SetModelEditDialog([&](OoModelEditData& data, int pageId, const std::string& title, int) {
    offered.push_back(data.selected.GetTermCount());
    titles.push_back(title);
    pages.push_back(pageId);
    return false;
  });
  for (const Case c : {Case{5, 3, 2}, Case{4, 4, 5}}) {
    Context().SetCountByKind(kFactorNumeric, c.factors);
    Context().SetPowerModelChosen(false);
    ASSERT_NE(MakePage(kStudyFactorial, kDesignTwoLevelFactorial, 0), nullptr);
    Context().FindBuilder().Notify(OoSetupFactorial::kKeyBaseFactors, c.baseFactors);
    PressPanelButton(OoResponseEntry::kEditModelButton);
    ASSERT_EQ(offered.size(), pages.size());
    EXPECT_EQ(offered.back(), c.terms) << c.factors;
    EXPECT_FALSE(Context().IsPowerModelChosen());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Model for Power Evaluation", "Model for Power Evaluation"}));
  EXPECT_EQ(pages, (std::vector<int>{5370, 5370}));

  // OK with the intercept, A and B: chosen, and offered the next time.
  SetModelEditDialog([&](OoModelEditData& data, int, const std::string&, int) {
    offered.push_back(data.selected.GetTermCount());
    data.selected = OoUserModel("Intercept A B");
    return true;
  });
  PressPanelButton(OoResponseEntry::kEditModelButton);
  EXPECT_TRUE(Context().IsPowerModelChosen());
  EXPECT_EQ(Context().GetPowerModel(), OoUserModel("Intercept A B"));
  PressPanelButton(OoResponseEntry::kEditModelButton);
  EXPECT_EQ(offered.back(), 3);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
}

// New Design, Factorial, Regular Two-Level with k factors in 2^k runs and no
// centre points, to the response page (the power panel, types shown), delta
// 2 and sigma 1 typed into the grid; Continue shows the power page, which
// reads "Finish" and gives each main effect the power of a noncentral F test
// with 1 and N - k - 1 df and lambda = N (delta / sigma)^2 / 4:
// 2^4: 1-pf(qf(0.95,1,11),1,11,ncp=16) = 0.9527 (R); 2^3:
// 1-pf(qf(0.95,1,4),1,4,ncp=8) = 0.5716. Select All and Copy put the
// report on the clipboard, the powers as numbers; Finish builds the design.
TEST_F(ResponsePageTest, NewDesignReachesThePowerPageAndFinish) {
  testsupport::ScopedClipboard clipboard;
  testsupport::MainFrameRecorder mainFrame;
  const StandInPages standIns({8});
  struct Case {
    int factors;
    double power;
    std::vector<std::string> terms;
  };
  const Case cases[] = {{4, 0.9527276, {"A", "B", "C", "D"}}, {3, 0.5716095, {"A", "B", "C"}}};
  for (const Case& c : cases) {
    if (window != nullptr) {
      window->Destroy();
      window = nullptr;
      Pump();
    }
    Open([&c](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, c.factors); });
    ChooseByClicks(kStudyFactorial, "   Regular Two-Level");
    auto* builder = dynamic_cast<OoSetupFactorial*>(&Context().FindBuilder());
    ASSERT_NE(builder, nullptr);
    builder->Notify(OoSetupFactorial::kKeyBaseFactors, c.factors);
    builder->SetCenterPointsPerBlock(0);
    for (int step = 0; step < 4 && dynamic_cast<OoResponseEntry*>(window->GetPage()) == nullptr; ++step)
      PressContinue();
    auto* responses = dynamic_cast<OoResponseEntry*>(window->GetPage());
    ASSERT_NE(responses, nullptr) << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
    EXPECT_EQ(ContinueText(), "Continue >>");
    wxWindow* panelWindow = responses->GetPanel()->GetWindow();
    powertest::Click(panelWindow, OoResponseEntry::kTypesCheck);
    ASSERT_TRUE(responses->AreTypesShown());
    OoResponseEdit& grid = *responses->GetResponseGrid();
    // 4 / 2: the signal/noise of 2 / 1, typed over the shown defaults.
    TypeIntoCell(grid, Table().ColumnOfAttribute(OoResponseTable::kDelta), 0, "4");
    TypeIntoCell(grid, Table().ColumnOfAttribute(OoResponseTable::kSigma), 0, "2");
    EXPECT_EQ(Table().GetDelta(0), 4.0);
    EXPECT_EQ(Table().GetSigma(0), 2.0);
    EXPECT_EQ(CellText(Table(), Table().ColumnOfAttribute(OoResponseTable::kSignalToNoise), 0), "2");
    if (c.factors == 4) KeepFrame("vq10-response-page-factorial.png");

    PressContinue();
    auto* power = dynamic_cast<OoResponsePowerEntry*>(window->GetPage());
    ASSERT_NE(power, nullptr) << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
    EXPECT_EQ(ContinueText(), "Finish");
    ASSERT_NE(power->GetReportView(), nullptr);
    EXPECT_TRUE(power->CanPrint());
    PostWindowMessage(window->GetPeer(), MsgCommand, kEditSelectAll, 0);
    PostWindowMessage(window->GetPeer(), MsgCommand, kEditCopy, 0);
    Pump();
    const std::vector<std::string> lines = LinesOf(GetClipboardText().value_or(""));
    const auto header = std::find(lines.begin(), lines.end(), JoinTabs(c.terms));
    ASSERT_NE(header, lines.end()) << GetClipboardText().value_or("(nothing copied)");
    ASSERT_NE(header + 1, lines.end());
    const std::vector<std::string> powers = SplitTabs(*(header + 1));
    ASSERT_EQ(powers.size(), c.terms.size());
    for (const std::string& value : powers) EXPECT_NEAR(std::stod(value), c.power, 5e-5) << c.factors;
    if (c.factors == 4) KeepFrame("vq10-power-page.png");

    mainFrame.Clear();
    PressContinue();
    ASSERT_TRUE(PumpUntil([&mainFrame] { return !mainFrame.messages.empty(); }));
    EXPECT_EQ(mainFrame.Codes().back(), 10105u);
    EXPECT_EQ(design.GetRunCount(), 1 << c.factors);
  }
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
}

// Responses without a sigma have no power to show: the factorial build
// finishes from the response page.
TEST_F(ResponsePageTest, WithoutPowerInputsTheResponsePageFinishes) {
  testsupport::MainFrameRecorder mainFrame;
  const StandInPages standIns({8});
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyFactorial, "   Regular Two-Level");
  auto* builder = dynamic_cast<OoSetupFactorial*>(&Context().FindBuilder());
  ASSERT_NE(builder, nullptr);
  builder->Notify(OoSetupFactorial::kKeyBaseFactors, 3);
  for (int step = 0; step < 4 && dynamic_cast<OoResponseEntry*>(window->GetPage()) == nullptr; ++step) PressContinue();
  auto* responses = dynamic_cast<OoResponseEntry*>(window->GetPage());
  ASSERT_NE(responses, nullptr);
  TypeIntoCell(*responses->GetResponseGrid(), Table().ColumnOfAttribute(OoResponseTable::kSigma), 0, "");
  EXPECT_TRUE(IsMissing(Table().GetSigma(0)));
  EXPECT_FALSE(HasPowerInputs(Context()));
  mainFrame.Clear();
  PressContinue();
  ASSERT_TRUE(PumpUntil([&mainFrame] { return !mainFrame.messages.empty(); }));
  EXPECT_EQ(mainFrame.Codes().back(), 10105u);
  EXPECT_EQ(design.GetRunCount(), 8 + builder->GetCenterPointsPerBlock());
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
}

// Plackett-Burman through the program's own pages only: its factor page, the
// evaluation, the response page and the power page, then Finish builds it.
TEST_F(ResponsePageTest, PlackettBurmanReachesFinishThroughItsOwnPages) {
  testsupport::MainFrameRecorder mainFrame;
  Open();
  ChooseByClicks(kStudyFactorial, "   Plackett-Burman");
  // The tab's own first entry may have a page this program does not make yet.
  boxes.Clear();
  std::vector<std::string> pages;
  for (int step = 0; step < 3; ++step) {
    PressContinue();
    ASSERT_NE(window->GetPage(), nullptr) << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
    pages.push_back(window->GetPage()->GetSpec().text);
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"OoEvaluationEntry", "OoResponseEntry", "OoResponsePowerEntry"}));
  EXPECT_EQ(ContinueText(), "Finish");
  mainFrame.Clear();
  PressContinue();
  ASSERT_TRUE(PumpUntil([&mainFrame] { return !mainFrame.messages.empty(); }));
  EXPECT_EQ(mainFrame.Codes().back(), 10105u);
  EXPECT_GT(design.GetRunCount(), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
}

// A power page without a report (the builder cannot begin a build) keeps the
// build on the response page, without a message.
TEST_F(ResponsePageTest, WithoutAReportTheBuildStaysOnTheResponsePage) {
  testsupport::MainFrameRecorder mainFrame;
  Open([](OoBuildContext& context) { context.AddBuilder(std::make_unique<NoBuildBuilder>(&context)); });
  ChooseByClicks(kStudyFactorial, "   No Build");
  boxes.Clear();
  ASSERT_NE(dynamic_cast<OoResponseEntry*>(window->GetPage()), nullptr);
  ASSERT_TRUE(HasPowerInputs(Context()));
  mainFrame.Clear();
  PressContinue();
  ASSERT_NE(dynamic_cast<OoResponseEntry*>(window->GetPage()), nullptr);
  EXPECT_EQ(window->GetPageIndex(), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
  EXPECT_TRUE(mainFrame.messages.empty());
}
