// The factor pages: the model-order caps of a count change and the count
// labels as tables; then, in the design-build window on the display, the
// central composite page reached by clicks on the catalogue (its header and
// grid read back from the controls in both orientations, the count changed
// through its list), the grid following the builder's alpha and range entry,
// the orientation buttons and the view command keeping one preference, the
// cell editors of the grid, the slack component and the constraints a
// smaller mixture gives up.
#include "ui/views/build/entry/OoBaseFactorsEntry.h"
#include "ui/views/build/tests/BuildWindowClicks.h"

#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoCCDSettings.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/steps/CCDCores.h"
#include "design/tables/OoFactorTable.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoChoiceList.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "foundation/text/MessageIds.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/search/MultiStartSearch.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/process/RefusedPreferenceFile.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/window/BuildDisplayFlags.h"
#include "ui/views/build/window/CatalogLayout.h"
#include "ui/views/build/window/OoCatalogWindow.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/entry/OoCombinedFactorsEntry.h"
#include "ui/views/build/evaluation/OoEvaluationEntry.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/build/entry/OoFactorsEntry.h"
#include "ui/views/build/entry/OoTaguchiFactorsEntry.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/optimal/OoAlgorithmicEntry.h"
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- tables

TEST(FactorCountRules, AChangedCountCapsTheModelOrders) {
  struct Case {
    const char* what;
    int control;
    FactorCountsForCaps counts;
    FactorModelOrders before;
    FactorModelOrders after;
  };
  const Case cases[] = {
      {"numeric 7, sixth order", 105, {7, {0, 0}, 7}, {6, {2, 2}}, {4, {2, 2}}},
      {"numeric 31, cubic", 105, {31, {0, 0}, 31}, {3, {2, 2}}, {2, {2, 2}}},
      {"numeric 6", 105, {6, {0, 0}, 6}, {6, {2, 2}}, {5, {2, 2}}},
      {"numeric 8", 163, {8, {0, 0}, 8}, {6, {2, 2}}, {4, {2, 2}}},
      {"numeric 5 unchanged", 105, {5, {0, 0}, 5}, {6, {2, 2}}, {6, {2, 2}}},
      {"ten components, quartic", 105, {0, {10, 0}, 10}, {2, {4, 2}}, {2, {-4, 2}}},
      {"fourteen components, cubic", 105, {0, {14, 0}, 14}, {2, {3, 2}}, {2, {-3, 2}}},
      {"twelve components, quartic", 105, {0, {12, 0}, 12}, {2, {4, 2}}, {2, {3, 2}}},
      {"31 components", 105, {0, {31, 0}, 31}, {2, {2, 2}}, {2, {1, 2}}},
      {"combined, modified order", 3230, {1, {3, 0}, 4}, {2, {99, 2}}, {2, {2, 2}}},
      {"combined t = 8", 3232, {3, {2, 3}, 8}, {4, {3, 3}}, {3, {2, 3}}},
      {"combined t = 8, special cubic", 3232, {2, {3, 3}, 8}, {2, {-3, 4}}, {2, {-3, 3}}},
      {"combined t = 12", 3231, {6, {3, 3}, 12}, {3, {3, 2}}, {2, {2, 2}}},
      {"combined t = 31", 3233, {20, {6, 5}, 31}, {2, {3, 2}}, {1, {1, 1}}},
  };
  for (const Case& c : cases) {
    FactorModelOrders orders = c.before;
    CapModelOrdersForCount(c.control, c.counts, orders);
    EXPECT_EQ(orders.process, c.after.process) << c.what;
    EXPECT_EQ(orders.mixture, c.after.mixture) << c.what;
  }
}

TEST(FactorCountRules, TheCountLabelFollowsTheStudyAndTheDesign) {
  EXPECT_EQ(FactorCountLabel(kStudyFactorial, kDesignFullFactorial), "Categoric factors:");
  EXPECT_EQ(FactorCountLabel(kStudyFactorial, kDesignOptimal), "Categoric factors:");
  EXPECT_EQ(FactorCountLabel(kStudyFactorial, kDesignTwoLevelFactorial), "Factors:");
  EXPECT_EQ(FactorCountLabel(kStudyResponseSurface, kDesignCentralComposite), "Numeric factors:");
  EXPECT_EQ(FactorCountLabel(kStudyMixture, kDesignSimplexLattice), "Numeric factors:");
}

// ---------------------------------------------------------------- the pages in the window

class FactorPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = std::make_unique<testsupport::TempConfigFolder>("vq10-factor-pages");
    InitAllPreferences();
    SetHorizontalFactorEntry(true);
    GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(1));
    frame = new wxFrame(nullptr, wxID_ANY, "factors", wxPoint(20, 20), wxSize(820, 640));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(820, 640));
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    SetHorizontalFactorEntry(true);
  }
  void Open(std::function<void(OoBuildContext&)> before = {}) {
    window = CreateDesignBuildWindow(panel, &design, OoDesignTypeDescriptor{}, false);
    if (before) before(window->GetContext());
    OoWindowSpec spec = window->GetSpec();
    spec.id = 101;
    spec.rect = OoRect{0, 0, 800, 600};
    ASSERT_EQ(window->CreateWnd(&spec), 1);
    // The first page is the regular two-level factorial's, which this
    // program's pages do not hold yet: the window stays on the catalogue.
    ASSERT_TRUE(PumpUntil(
        [this] { return window->GetCatalog() != nullptr && window->GetCatalog()->GetPeer()->IsShownOnScreen(); }));
    FinishQueuedWork();
  }
  void Click(wxWindow* target, wxPoint at) { build_clicks::Click(target, at); }
  // New Design's catalogue: the family's tab, then the entry, both clicked;
  // then its first page.
  void ChooseByClicks(int study, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(build_clicks::ChooseByClicks(*window, study, entry));
    ASSERT_TRUE(PumpUntil([&] { return Page() != nullptr; })) << entry;
  }
  // An entry of the family whose text ends with the name.
  std::string EntryEndingWith(int study, const std::string& name) {
    window->GetCatalog()->SelectStudyType(study);
    for (const std::string& item : window->GetCatalog()->GetItemTexts())
      if (item.size() >= name.size() && item.compare(item.size() - name.size(), name.size(), name) == 0) return item;
    return name;
  }
  int IndexOfText(wxWindow* control, const std::string& text) {
    auto* list = dynamic_cast<wxChoice*>(control);
    return list != nullptr ? list->FindString(wxString::FromUTF8(text)) : -1;
  }
  OoBaseFactorsEntry* Page() const { return dynamic_cast<OoBaseFactorsEntry*>(window->GetPage()); }
  wxWindow* HeaderControl(int id) const {
    OoWnd* control = Page()->GetHeader()->FindControl(id);
    return control != nullptr ? control->GetPeer() : nullptr;
  }
  wxWindow* DialogControl(int id) const {
    OoWnd* control = Page()->GetDialog()->FindControl(id);
    return control != nullptr ? control->GetPeer() : nullptr;
  }
  // A list's item chosen as the user does it.
  void Select(wxWindow* control, int index) {
    auto* list = dynamic_cast<wxChoice*>(control);
    ASSERT_NE(list, nullptr);
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->GetEventHandler()->ProcessEvent(event);
    FinishQueuedWork();
  }
  std::string Label(wxWindow* control) const { return control->GetLabel().ToStdString(); }
  // A radio button of the page's header chosen as the user does it.
  void ChooseRadio(int id) {
    auto* radio = dynamic_cast<wxRadioButton*>(HeaderControl(id));
    ASSERT_NE(radio, nullptr) << id;
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
  }
  // The catalogue's entry chosen (the list's change sent as a click sends
  // it), then its first page.
  void ChooseEntry(int study, const std::string& entry) {
    OoCatalogWindow* catalog = window->GetCatalog();
    catalog->SelectStudyType(study);
    const std::vector<std::string> items = catalog->GetItemTexts();
    const auto at = std::find(items.begin(), items.end(), entry);
    ASSERT_NE(at, items.end()) << entry;
    catalog->SetSelection(static_cast<int>(at - items.begin()));
    PostWindowMessage(catalog->GetPeer(), MsgControlChanged, OoCatalogWindow::kListId, 0);
    ASSERT_TRUE(PumpUntil([&] { return Page() != nullptr && Page()->GetFactorGrid() != nullptr; }, 20000)) << entry;
  }
  OoFactorTable& Table() const { return *window->GetContext().GetFactorTable(); }
  // A's value in the attribute's cell as the grid has it.
  double CellOfA(int attribute) const {
    OoValue value;
    if (OoFactorTable::FactorsAsRows())
      Table().GetCell(attribute, 0, value);
    else
      Table().GetCell(0, attribute, value);
    return value.ToDouble();
  }
  void KeepFrame(const std::string& name) {
    PumpUntil([] { return false; }, 150);
    const std::string png = (std::filesystem::temp_directory_path() / name).string();
    ASSERT_TRUE(SaveWindowPng(*frame, png));
    testsupport::KeepPicture(png);
  }

  std::unique_ptr<testsupport::TempConfigFolder> config;
  OoDesign design;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  OoDesignBuildWindow* window = nullptr;
};

// New Design, the Response Surface tab, "   Central Composite" with three
// factors, in both orientations: the header's controls as they are on the
// screen; five factors chosen in the count list give the grid five factor
// rows (columns).
TEST_F(FactorPageTest, TheCentralCompositePageShowsItsCountsAndGrid) {
  testsupport::MessageBoxRecorder boxes;
  for (const bool rows : {true, false}) {
    SetHorizontalFactorEntry(rows);
    GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(rows ? 1 : 0));
    Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
    ChooseByClicks(kStudyResponseSurface, "   Central Composite");
    OoBaseFactorsEntry* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(dynamic_cast<OoFactorsEntry*>(page), nullptr);
    EXPECT_EQ(page->GetTemplateId(), 5207);
    EXPECT_EQ(page->GetHeaderTemplate(), 5218);
    ASSERT_NE(page->GetDialog(), nullptr);
    auto* count = dynamic_cast<wxChoice*>(HeaderControl(105));
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->IsShown());
    EXPECT_TRUE(count->IsEnabled());
    EXPECT_EQ(count->GetStringSelection().ToStdString(), "3");
    EXPECT_EQ(count->GetString(0).ToStdString(), "2");  // the builder's 2 to 50
    EXPECT_EQ(count->GetCount(), 49u);
    EXPECT_EQ(Label(HeaderControl(107)), "(2 to 50)");
    EXPECT_EQ(Label(HeaderControl(147)), "Numeric factors:");
    EXPECT_TRUE(HeaderControl(163)->IsShown());
    EXPECT_EQ(Label(HeaderControl(1048)), "(0 to 10)");
    EXPECT_FALSE(HeaderControl(3251)->IsShown());
    EXPECT_FALSE(HeaderControl(3252)->IsShown());
    auto* horizontal = dynamic_cast<wxRadioButton*>(HeaderControl(1219));
    auto* vertical = dynamic_cast<wxRadioButton*>(HeaderControl(1222));
    ASSERT_TRUE(horizontal != nullptr && vertical != nullptr);
    EXPECT_EQ(horizontal->GetValue(), rows);
    EXPECT_EQ(vertical->GetValue(), !rows);
    OoFactorEdit* grid = page->GetFactorGrid();
    ASSERT_NE(grid, nullptr);
    const OoGridLayout& layout = grid->Controller().GetLayout();
    EXPECT_EQ(rows ? layout.rows.count : layout.columns.count, 3);
    // The header above the grid, the builder's dialog below it.
    const OoRect header = WindowRectInParent(*OoWnd::FromPeer(page->GetHeader()->GetWindow()));
    const OoRect gridRect = WindowRectInParent(*grid);
    const OoRect dialog = WindowRectInParent(*OoWnd::FromPeer(page->GetDialog()->GetWindow()));
    EXPECT_LE(header.bottom, gridRect.top);
    EXPECT_LE(gridRect.bottom, dialog.top);

    Select(count, 3);  // "5"
    EXPECT_EQ(window->GetContext().GetCountByKind(kFactorNumeric), 5);
    EXPECT_EQ(count->GetStringSelection().ToStdString(), "5");
    EXPECT_EQ(rows ? layout.rows.count : layout.columns.count, 5);
    // Five factors, rotatable: alpha = 32^(1/4) = 2.37841 in the grid too.
    EXPECT_NEAR(CellOfA(Table().GetColumns().plusAlpha), 2.37841, 1e-5);
    KeepFrame(rows ? "vq10-factor-page-rows.png" : "vq10-factor-page-columns.png");
    window->Destroy();
    window = nullptr;
    FinishQueuedWork();
  }
}

// One categoric factor chosen beside three numeric ones: Continue leads to
// the categoric factors' page, whose header shows the counts as text (three
// numeric, one categoric) and whose grid has the one categoric row; Back
// returns to the numeric page.
TEST_F(FactorPageTest, ContinueLeadsToTheCategoricFactorsPage) {
  testsupport::MessageBoxRecorder boxes;
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, "   Central Composite");
  Select(HeaderControl(163), 1);
  ASSERT_EQ(window->GetContext().GetCountByKind(kFactorCategoric), 1);
  boxes.Clear();
  wxWindow* next = window->GetPage()->FindChild(OoBaseEntry::kContinueId)->GetPeer();
  Click(next, wxPoint(next->GetSize().GetWidth() / 2, next->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([this] { return window->GetPageIndex() == 1 && Page() != nullptr; }));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
  OoBaseFactorsEntry* page = Page();
  EXPECT_TRUE(page->IsCategoricPage());
  EXPECT_EQ(page->GetHeaderTemplate(), 5218);
  EXPECT_FALSE(HeaderControl(105)->IsShown());
  EXPECT_TRUE(HeaderControl(3251)->IsShown());
  EXPECT_EQ(Label(HeaderControl(3251)), "3");
  EXPECT_TRUE(HeaderControl(3252)->IsShown());
  EXPECT_EQ(Label(HeaderControl(3252)), "1");
  EXPECT_EQ(page->GetFactorGrid()->Controller().GetLayout().rows.count, 1);
  EXPECT_EQ(page->GetHelpId(), 30102);
  KeepFrame("vq10-factor-page-categoric.png");
  wxWindow* back = page->FindChild(OoBaseEntry::kBackId)->GetPeer();
  EXPECT_EQ(back->GetLabel().ToStdString(), "<< Back");
  Click(back, wxPoint(back->GetSize().GetWidth() / 2, back->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([this] { return window->GetPageIndex() == 0 && Page() != nullptr; }));
  EXPECT_FALSE(Page()->IsCategoricPage());
  EXPECT_EQ(Page()->GetFactorGrid()->Controller().GetLayout().rows.count, 3);
}

// Three factors, rotatable: alpha = 8^(1/4) = 1.68179, so A's -alpha and
// +alpha cells (A from -1 to 1) hold -1.68179 and 1.68179; the options
// making the design face centred bring them to -1 and 1. Ranges typed as
// the +/-1 levels, entered as alphas and back, are the ones typed.
TEST_F(FactorPageTest, TheGridFollowsTheCentralCompositeAlphaAndRangeEntry) {
  testsupport::MessageBoxRecorder boxes;
  const CCDOptionsDialog previous = SetCCDOptionsDialog([](OoCCDSettings& settings, int, int) {
    settings.mAlphaType = kAlphaFaceCentred;
    settings.ApplyAlphaType();
    return true;
  });
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, "   Central Composite");
  ASSERT_NE(Page(), nullptr);
  const OoFactorTableColumns& columns = Table().GetColumns();
  ASSERT_GE(columns.minusAlpha, 0);
  EXPECT_NEAR(CellOfA(columns.minusAlpha), -1.68179, 1e-5);
  EXPECT_NEAR(CellOfA(columns.plusAlpha), 1.68179, 1e-5);
  EXPECT_NEAR(std::pow(8.0, 0.25), 1.68179, 1e-5);

  wxWindow* options = DialogControl(113);
  ASSERT_NE(options, nullptr);
  Click(options, wxPoint(options->GetSize().GetWidth() / 2, options->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return std::abs(CellOfA(columns.plusAlpha) - 1.0) < 1e-9; }));
  EXPECT_NEAR(CellOfA(columns.minusAlpha), -1.0, 1e-9);
  SetCCDOptionsDialog(previous);

  // Back to rotatable through the options, then A typed as 10 to 20.
  SetCCDOptionsDialog([](OoCCDSettings& settings, int, int) {
    settings.mAlphaType = kAlphaRotatable;
    settings.ApplyAlphaType();
    return true;
  });
  Click(options, wxPoint(options->GetSize().GetWidth() / 2, options->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return std::abs(CellOfA(columns.plusAlpha) - 1.68179) < 1e-5; }));
  SetCCDOptionsDialog(previous);
  OoFactorTableEntry& a = Table().GetEntry(Table().EntryOfFactor(0));
  a.SetLow(10.0, false);
  a.SetHigh(20.0, false);
  wxWindow* asLevels = DialogControl(291);
  wxWindow* asAlphas = DialogControl(292);
  ASSERT_TRUE(asLevels != nullptr && asAlphas != nullptr);
  Click(asAlphas, wxPoint(6, asAlphas->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return Table().GetAxialEntry() == 1; }));
  // The typed range is now the axial one: 15 -/+ 5 x 1.68179.
  EXPECT_NEAR(a.low, 15.0 - 5.0 * 1.68179, 1e-4);
  EXPECT_NEAR(a.high, 15.0 + 5.0 * 1.68179, 1e-4);
  Click(asLevels, wxPoint(6, asLevels->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return Table().GetAxialEntry() == 0; }));
  EXPECT_NEAR(a.low, 10.0, 1e-9);
  EXPECT_NEAR(a.high, 20.0, 1e-9);
}

// The page's orientation buttons and the view's command (which toggles the
// flag and the preference and sends 374) keep the same state: the
// preference FactorTableAsRows, the buttons and the grid. A name typed into
// A's cell stays through both.
TEST_F(FactorPageTest, TheOrientationButtonsAndTheViewCommandAgree) {
  testsupport::MessageBoxRecorder boxes;
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, "   Central Composite");
  OoBaseFactorsEntry* page = Page();
  ASSERT_NE(page, nullptr);
  OoFactorEdit* grid = page->GetFactorGrid();
  const OoGridLayout& layout = grid->Controller().GetLayout();
  // "Temp" typed into A's name cell (the first cell), then Tab.
  const OoRect cell = layout.GetCellRect(0, 0);
  Click(grid->GetPeer(), wxPoint(cell.left + 5, (cell.top + cell.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return !grid->GetCellCursor().IsHidden(); }));
  EXPECT_EQ(grid->Controller().GetCurrentCell().column, 0);
  EXPECT_EQ(grid->Controller().GetCurrentCell().row, 0);
  grid->GetCellCursor().FocusEditor();
  wxWindow* editor = grid->GetCellCursor().CurrentEditorWindow();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == editor; }));
  wxUIActionSimulator input;
  input.Text("Temp");
  ASSERT_TRUE(PumpUntil([&] {
    OoValue typed;
    grid->GetCellCursor().GetValue(OoPropertyKey(0, 0), typed);
    return typed.ToString() == "Temp";
  }));
  input.Char(WXK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return Table().GetEntry(Table().EntryOfFactor(0)).name == "Temp"; }));
  // Past Units, A's low typed as -3: A from -3 to 1 is centred on -1 with
  // half range 2, so its -alpha reads -1 - 2 x 1.68179 = -4.36359.
  input.Char(WXK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell().column == Table().GetColumns().low; }));
  TypeText("-3");
  input.Char(WXK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return Table().GetEntry(Table().EntryOfFactor(0)).low == -3.0; }));
  EXPECT_NEAR(CellOfA(Table().GetColumns().minusAlpha), -4.36359, 1e-5);

  // The page's "Vertical".
  auto* vertical = dynamic_cast<wxRadioButton*>(HeaderControl(1222));
  ASSERT_NE(vertical, nullptr);
  Click(vertical, wxPoint(6, vertical->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return !HorizontalFactorEntry(); }));
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kFactorTableAsRows), 0);
  EXPECT_EQ(page->GetOrientation(), OoBaseFactorsEntry::kVertical);
  EXPECT_EQ(layout.columns.count, 3);  // one column a factor
  EXPECT_EQ(Table().GetEntry(Table().EntryOfFactor(0)).name, "Temp");

  // The view's "Horizontal Factor Entry": flag and preference, then 374.
  SetHorizontalFactorEntry(true);
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(1));
  window->OnViewCommand(OoBaseFactorsEntry::kCommandOrientation);
  PumpUntil([] { return false; }, 100);
  auto* horizontal = dynamic_cast<wxRadioButton*>(HeaderControl(1219));
  EXPECT_TRUE(horizontal->GetValue());
  EXPECT_FALSE(vertical->GetValue());
  EXPECT_EQ(page->GetOrientation(), OoBaseFactorsEntry::kHorizontal);
  EXPECT_EQ(layout.rows.count, 3);  // one row a factor
  EXPECT_EQ(Table().GetEntry(Table().EntryOfFactor(0)).name, "Temp");
  OoValue shown;
  Table().GetCell(0, 0, shown);
  EXPECT_EQ(shown.ToString(), "Temp");
}

// A preference file that cannot be written: the first orientation chosen on
// the page is told once with the file's path, the next ones are not, and the
// page shows the grid as chosen; once the file takes writes the choice
// reaches it.
TEST_F(FactorPageTest, AnOrientationThePreferenceFileRefusesIsToldOnceAndStillShown) {
  testsupport::MessageBoxRecorder boxes;
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ASSERT_NO_FATAL_FAILURE(ChooseEntry(kStudyResponseSurface, "   Central Composite"));
  const testsupport::RefusedPreferenceFile refused(config->Root().string(), {&GetGeneralPrefs()});
  boxes.Clear();
  for (const int orientation :
       {OoBaseFactorsEntry::kVertical, OoBaseFactorsEntry::kHorizontal, OoBaseFactorsEntry::kVertical}) {
    ASSERT_NO_FATAL_FAILURE(ChooseRadio(orientation));
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetOrientation() == orientation; })) << orientation;
  }
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_EQ(boxes.Texts().front().rfind("Can't write to " + refused.Path() + ". ", 0), 0u) << boxes.Texts().front();
  EXPECT_FALSE(HorizontalFactorEntry());
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kFactorTableAsRows), 0);
  auto* vertical = dynamic_cast<wxRadioButton*>(HeaderControl(OoBaseFactorsEntry::kVertical));
  ASSERT_NE(vertical, nullptr);
  EXPECT_TRUE(vertical->GetValue());
  EXPECT_EQ(Page()->GetFactorGrid()->Controller().GetLayout().columns.count, 3);  // one column a factor
  refused.Allow();
  ASSERT_NO_FATAL_FAILURE(ChooseRadio(OoBaseFactorsEntry::kHorizontal));
  ASSERT_TRUE(PumpUntil([&] { return Page()->GetOrientation() == OoBaseFactorsEntry::kHorizontal; }));
  EXPECT_TRUE(std::filesystem::is_regular_file(refused.Path()));
  EXPECT_EQ(boxes.Ids().size(), 1u);
}

// Five mixture components with D the slack and two multi-linear
// constraints: three components chosen in the count list delete both
// constraints (message 90 with 2), empty the mixture groups and move the
// slack to C (message 182).
TEST_F(FactorPageTest, FewerComponentsDropTheConstraintsAndMoveTheSlack) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  const std::string lattice = EntryEndingWith(kStudyMixture, "Simplex Lattice");
  window->GetCatalog()->SelectStudyType(kStudyFactorial);
  window->GetContext().SetCountByKind(kFactorMixture, 5);
  ChooseByClicks(kStudyMixture, lattice);
  OoBaseFactorsEntry* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetHeaderTemplate(), 5219);
  OoBuildContext& context = window->GetContext();
  ASSERT_EQ(context.GetCountByKind(kFactorMixture), 5);
  OoConstraintList two;
  two.resize(2);
  context.SetConstraintsForKind(kFactorMixture, two);
  context.CtxGetMixtureGroups().resize(2);
  design.slackComponent = 3;  // D
  boxes.Clear();
  wxWindow* count = HeaderControl(105);
  const int three = IndexOfText(count, "3");
  ASSERT_GE(three, 0);
  Select(count, three);
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgConstraintsDroppedForCount, kMsgSlackComponentMoved}));
  EXPECT_EQ(boxes.Texts()[0],
            "Multiple Linear Constraints incompatible with new factor count. Deleting all 2 multi-linear constraints.");
  EXPECT_EQ(boxes.Texts()[1],
            "The Slack Value of D is incompatible with new component count.\nThe Slack value was changed to C.");
  EXPECT_TRUE(context.GetConstraintsForKind(kFactorMixture).empty());
  EXPECT_TRUE(context.CtxGetMixtureGroups().empty());
  EXPECT_EQ(design.slackComponent, 2);
  EXPECT_EQ(context.GetCountByKind(kFactorMixture), 3);
}

// Three numeric factors on the optimal set-up with A + B <= 1: thirteen
// chosen in the count list keep the constraint, since A and B still exist,
// and no box is shown.
TEST_F(FactorPageTest, MoreFactorsKeepAConstraintOnFactorsThatStillExist) {
  testsupport::MessageBoxRecorder boxes;
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, EntryEndingWith(kStudyResponseSurface, "Optimal (custom)"));
  ASSERT_NE(Page(), nullptr);
  OoBuildContext& context = window->GetContext();
  ASSERT_EQ(context.GetCountByKind(kFactorNumeric), 3);
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(1.0);
  context.SetConstraintsForKind(kFactorNumeric, OoConstraintList{sum});
  boxes.Clear();
  wxWindow* count = HeaderControl(105);
  const int thirteen = IndexOfText(count, "13");
  ASSERT_GE(thirteen, 0);
  Select(count, thirteen);
  EXPECT_EQ(context.GetCountByKind(kFactorNumeric), 13);
  EXPECT_TRUE(boxes.Ids().empty());
  ASSERT_EQ(context.GetConstraintsForKind(kFactorNumeric).size(), 1u);
  EXPECT_TRUE(context.GetConstraintsForKind(kFactorNumeric).front() == sum);
}

// On a page in the Levels layout A's Type cell is edited in a list of
// exactly the table's choices, without "<missing>"; its Levels cell (a
// continuous factor's) is read-only and gets the static editor.
TEST_F(FactorPageTest, TheCellEditorsFollowTheCells) {
  testsupport::MessageBoxRecorder boxes;
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, EntryEndingWith(kStudyResponseSurface, "Optimal (custom)"));
  OoBaseFactorsEntry* page = Page();
  ASSERT_NE(page, nullptr);
  OoFactorEdit* grid = page->GetFactorGrid();
  ASSERT_NE(grid, nullptr);
  const OoFactorTableColumns& columns = Table().GetColumns();
  ASSERT_GE(columns.type, 0);
  ASSERT_GE(columns.levels, 0);
  const OoGridLayout& layout = grid->Controller().GetLayout();
  const OoRect type = layout.GetCellRect(columns.type, 0);
  Click(grid->GetPeer(), wxPoint(type.left + 5, (type.top + type.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell().column == columns.type; }));
  ASSERT_TRUE(PumpUntil([&] { return grid->GetCellCursor().GetMode() == OoCellCursor::kDropList; }));
  auto* list = dynamic_cast<wxChoice*>(grid->GetCellCursor().CurrentEditorWindow());
  ASSERT_NE(list, nullptr);
  OoChoiceList choices;
  ASSERT_TRUE(Table().GetCellChoices(columns.type, 0, choices));
  std::vector<std::string> shown;
  for (unsigned i = 0; i < list->GetCount(); ++i) shown.push_back(list->GetString(i).ToStdString());
  const std::vector<std::string> offered(choices.Labels().begin(), choices.Labels().end());
  EXPECT_EQ(shown, offered);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "<missing>"), shown.end());
  EXPECT_GE(shown.size(), 2u);

  const OoRect levels = layout.GetCellRect(columns.levels, 0);
  Click(grid->GetPeer(), wxPoint(levels.left + 5, (levels.top + levels.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell().column == columns.levels; }));
  EXPECT_EQ(grid->GetCellCursor().GetMode(), OoCellCursor::kStaticText);
}

// The split-plot regular two-level page: four factors with two
// hard-to-change ones chosen make A and B hard to change, C and D easy.
TEST_F(FactorPageTest, TheSplitPlotPageMarksTheHardToChangeFactors) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  OoCatalogWindow* catalog = window->GetCatalog();
  const std::vector<std::string> items = catalog->GetItemTexts();
  const auto split = std::find(items.begin(), items.end(), "Split-Plot");
  ASSERT_NE(split, items.end());
  OoRect item;
  ASSERT_TRUE(catalog->GetList()->GetItemRect(static_cast<int>(split - items.begin()) + 1, item));
  Click(catalog->GetList()->GetPeer(), wxPoint(item.left + 20, (item.top + item.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return window->GetContext().splitPlotKind == 1 && Page() != nullptr; }));
  OoBaseFactorsEntry* page = Page();
  EXPECT_EQ(page->GetHeaderTemplate(), 5384);
  EXPECT_EQ(page->GetFactorGrid(), nullptr);
  // Four factors, two of them hard to change.
  wxWindow* total = HeaderControl(2181);
  ASSERT_NE(total, nullptr);
  ASSERT_GE(IndexOfText(total, "4"), 0);
  Select(total, IndexOfText(total, "4"));
  EXPECT_EQ(window->GetContext().GetFactorCount(), 4);
  wxWindow* hard = HeaderControl(2183);
  ASSERT_NE(hard, nullptr);
  const int two = IndexOfText(hard, "2");
  ASSERT_GE(two, 0);
  Select(hard, two);
  OoFactorTable& table = Table();
  ASSERT_EQ(table.GetFactorCount(), 4);
  for (int factor = 0; factor < table.GetFactorCount(); ++factor)
    EXPECT_EQ(table.GetEntry(table.EntryOfFactor(factor)).changeClass, factor < 2 ? kChangeClassHard : kChangeClassEasy)
        << factor;
  // The header stops above the page buttons.
  const OoRect header = WindowRectInParent(*OoWnd::FromPeer(page->GetHeader()->GetWindow()));
  EXPECT_LE(header.bottom, WindowRectInParent(*page->FindChild(OoBaseEntry::kContinueId)).top);
  KeepFrame("vq10-factor-page-split-plot.png");
}

// The split-plot page's Replicates field typed into by keys: Ctrl+A takes
// its text, each keystroke of a valid count shows the groups and runs at
// once, an emptied field stays empty without a word, and Tab leaves it
// with the count kept. Four factors, one of them hard to change, give 16
// runs in 4 groups per replicate (the hard factor's two whole plots, each
// split in two): 3 replicates are 3 blocks, 12 groups and 48 runs; 2 are 2
// blocks, 8 groups and 32 runs.
TEST_F(FactorPageTest, TheSplitPlotReplicatesFieldCountsAsItIsTyped) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  OoCatalogWindow* catalog = window->GetCatalog();
  const std::vector<std::string> items = catalog->GetItemTexts();
  const auto split = std::find(items.begin(), items.end(), "Split-Plot");
  ASSERT_NE(split, items.end());
  OoRect item;
  ASSERT_TRUE(catalog->GetList()->GetItemRect(static_cast<int>(split - items.begin()) + 1, item));
  Click(catalog->GetList()->GetPeer(), wxPoint(item.left + 20, (item.top + item.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return window->GetContext().splitPlotKind == 1 && Page() != nullptr; }));
  wxWindow* total = HeaderControl(2181);
  ASSERT_NE(total, nullptr);
  Select(total, IndexOfText(total, "4"));
  wxWindow* hard = HeaderControl(2183);
  ASSERT_NE(hard, nullptr);
  Select(hard, IndexOfText(hard, "1"));
  auto* field = dynamic_cast<wxTextCtrl*>(HeaderControl(2190));
  wxWindow* summary = HeaderControl(2191);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(field->GetValue().ToStdString(), "1");
  EXPECT_EQ(Label(summary), "No blocks, 4 groups, 16 runs");
  boxes.Clear();

  const wxRect box = field->GetRect();
  Click(field, wxPoint(box.GetWidth() / 2, box.GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
  wxUIActionSimulator input;
  input.Char(WXK_END);
  input.Char('a', wxMOD_CONTROL);
  PumpUntil([] { return false; }, 50);
  long from = 0;
  long to = 0;
  field->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 1);
  input.Text("3");
  ASSERT_TRUE(PumpUntil([&] { return Label(summary) == "3 blocks, 12 groups, 48 runs"; })) << Label(summary);
  EXPECT_EQ(field->GetValue().ToStdString(), "3");
  EXPECT_EQ(wxWindow::FindFocus(), field);
  PressKey(WXK_BACK);
  EXPECT_EQ(field->GetValue().ToStdString(), "");
  EXPECT_EQ(Label(summary), "3 blocks, 12 groups, 48 runs");
  EXPECT_TRUE(boxes.Ids().empty());
  input.Text("2");
  ASSERT_TRUE(PumpUntil([&] { return Label(summary) == "2 blocks, 8 groups, 32 runs"; })) << Label(summary);
  input.Char(WXK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != field; }));
  EXPECT_EQ(field->GetValue().ToStdString(), "2");
  EXPECT_EQ(Label(summary), "2 blocks, 8 groups, 32 runs");
  EXPECT_TRUE(boxes.Ids().empty());
  KeepFrame("vq10-split-plot-replicates.png");
}

// The simplex lattice page's replicate field: three components, degree 2
// with check blends make 6 lattice points and 4 augment points (3 check
// blends, the centroid); each typed count shows the total at once (2
// replicates: 6 + 4 + 2 = 12 runs), Tab leaves the field, and Back then
// Continue shows the count typed.
TEST_F(FactorPageTest, TheLatticeTotalFollowsTheReplicateFieldAndBackKeepsIt) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  ChooseByClicks(kStudyMixture, EntryEndingWith(kStudyMixture, "Simplex Lattice"));
  Select(HeaderControl(105), IndexOfText(HeaderControl(105), "3"));
  ASSERT_NO_FATAL_FAILURE(build_clicks::PressContinue(*window));
  ASSERT_TRUE(PumpUntil([&] {
    return window->GetPage() != nullptr && window->GetPage()->GetDialog() != nullptr &&
           window->GetPage()->GetDialog()->FindControl(204) != nullptr;
  }));
  const auto control = [&](int id) { return window->GetPage()->GetDialog()->FindControl(id)->GetPeer(); };
  auto* field = dynamic_cast<wxTextCtrl*>(control(204));
  ASSERT_NE(field, nullptr);
  wxWindow* runs = control(160);
  ASSERT_EQ(field->GetValue().ToStdString(), "4");
  EXPECT_EQ(Label(runs), "14");
  boxes.Clear();

  const wxRect box = field->GetRect();
  Click(field, wxPoint(box.GetWidth() / 2, box.GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
  field->SelectAll();
  wxUIActionSimulator input;
  input.Text("2");
  ASSERT_TRUE(PumpUntil([&] { return Label(runs) == "12"; })) << Label(runs);
  EXPECT_EQ(wxWindow::FindFocus(), field);
  input.Char(WXK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != field; }));
  EXPECT_EQ(field->GetValue().ToStdString(), "2");
  EXPECT_EQ(Label(runs), "12");

  OoBaseEntry* replicatesPage = window->GetPage();
  wxWindow* back = replicatesPage->FindChild(OoBaseEntry::kBackId)->GetPeer();
  Click(back, wxPoint(back->GetSize().GetWidth() / 2, back->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return window->GetPage() != replicatesPage && Page() != nullptr; }));
  PumpUntil([] { return false; }, 100);
  ASSERT_NO_FATAL_FAILURE(build_clicks::PressContinue(*window));
  ASSERT_TRUE(PumpUntil([&] {
    return window->GetPage() != nullptr && window->GetPage()->GetDialog() != nullptr &&
           window->GetPage()->GetDialog()->FindControl(204) != nullptr;
  }));
  auto* again = dynamic_cast<wxTextCtrl*>(control(204));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetValue().ToStdString(), "2");
  EXPECT_EQ(Label(control(160)), "12");
  EXPECT_TRUE(boxes.Ids().empty());
}

// The mixture pages' component tables: the chosen number of components
// gives as many rows (three on the Simplex Lattice and Simplex Centroid
// pages, six, the screening builder's smallest count, on the Screening
// page), each row's cells drawn in the grid.
TEST_F(FactorPageTest, EveryMixturePageShowsOneRowPerComponent) {
  testsupport::MessageBoxRecorder boxes;
  const std::pair<std::string, int> cases[] = {{"Simplex Lattice", 3}, {"Simplex Centroid", 3}, {"Screening", 6}};
  for (const auto& [name, count] : cases) {
    Open();
    ChooseByClicks(kStudyMixture, EntryEndingWith(kStudyMixture, name));
    ASSERT_NE(Page(), nullptr) << name;
    Select(HeaderControl(105), IndexOfText(HeaderControl(105), std::to_string(count)));
    OoFactorEdit* grid = Page()->GetFactorGrid();
    ASSERT_NE(grid, nullptr) << name;
    EXPECT_EQ(Table().GetRowCount(), count) << name;
    const OoRect third = grid->Controller().GetLayout().GetCellRect(1, count - 1);
    EXPECT_GT(third.Height(), 0) << name;
    if (name == "Simplex Lattice") KeepFrame("vq10-mixture-component-rows.png");
    window->GetPeer()->Destroy();
    FinishQueuedWork();
  }
}

// The Simplex Lattice page's component table takes a name and a range typed
// into its cells: "Water" from 0.1 to 0.8 for the first of three components,
// each typed after a click on its cell and left by Tab.
TEST_F(FactorPageTest, AComponentIsNamedAndGivenItsRangeOnTheLatticePage) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  ChooseByClicks(kStudyMixture, EntryEndingWith(kStudyMixture, "Simplex Lattice"));
  ASSERT_NE(Page(), nullptr);
  Select(HeaderControl(105), IndexOfText(HeaderControl(105), "3"));
  boxes.Clear();
  OoFactorEdit* grid = Page()->GetFactorGrid();
  ASSERT_NE(grid, nullptr);
  const OoFactorTableColumns& columns = Table().GetColumns();
  ASSERT_GE(columns.name, 0);
  ASSERT_GE(columns.low, 0);
  ASSERT_GE(columns.high, 0);
  const auto cellOf = [](int attribute) {
    return OoFactorTable::FactorsAsRows() ? OoGridCell{attribute, 0} : OoGridCell{0, attribute};
  };
  const auto text = [&](int attribute) {
    OoValue value;
    const OoGridCell cell = cellOf(attribute);
    Table().GetCell(cell.column, cell.row, value);
    return value.ToString();
  };
  wxUIActionSimulator input;
  for (const auto& [attribute, typed] :
       std::vector<std::pair<int, std::string>>{{columns.name, "Water"}, {columns.low, "0.1"}, {columns.high, "0.8"}}) {
    SCOPED_TRACE(typed);
    const OoGridCell cell = cellOf(attribute);
    const OoRect rect = grid->Controller().GetLayout().GetCellRect(cell.column, cell.row);
    Click(grid->GetPeer(), wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2));
    ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == cell; }));
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetCellCursor().CurrentEditorWindow());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }));
    editor->SelectAll();
    input.Text(typed.c_str());
    ASSERT_TRUE(PumpUntil([&] { return editor->GetValue().ToStdString() == typed; })) << editor->GetValue();
    PressKey(WXK_TAB);
  }
  EXPECT_EQ(text(columns.name), "Water");
  EXPECT_DOUBLE_EQ(CellOfA(columns.low), 0.1);
  EXPECT_DOUBLE_EQ(CellOfA(columns.high), 0.8);
  EXPECT_TRUE(boxes.Ids().empty()) << testing::PrintToString(boxes.Texts());
  KeepFrame("vq10-lattice-component-typed.png");
}

// Each mixture page is titled after its own catalogue entry, and its
// component table lays the components out by name and range (Low, High):
// the axial -alpha/+alpha columns belong to the central composite pages.
TEST_F(FactorPageTest, EveryMixturePageHasItsOwnTitleAndRangeHeaders) {
  testsupport::MessageBoxRecorder boxes;
  const std::vector<std::string> rangeHeaders{"Name", "Low", "High"};
  for (const std::string name : {"Simplex Lattice", "Simplex Centroid", "Screening"}) {
    Open();
    ChooseByClicks(kStudyMixture, EntryEndingWith(kStudyMixture, name));
    ASSERT_NE(Page(), nullptr) << name;
    Select(HeaderControl(105), IndexOfText(HeaderControl(105), "6"));
    OoWnd* title = window->FindChild(OoDesignBuildWindow::kTitleId);
    ASSERT_NE(title, nullptr) << name;
    EXPECT_EQ(Label(title->GetPeer()), name + " Design");
    std::vector<std::string> headers;
    for (int column = 0; column < Table().GetExtent().columns; ++column) {
      OoStringArray lines;
      Table().GetColumnHeader(column, lines);
      std::string text;
      for (const std::string& line : lines) text += line;
      headers.push_back(text);
    }
    EXPECT_EQ(headers, rangeHeaders) << name;
    if (name == "Screening") KeepFrame("vq10-mixture-screening-page.png");
    window->GetPeer()->Destroy();
    FinishQueuedWork();
  }
}

// The Taguchi page: the designation list of the arrays; L9 (3^4) chosen
// gives the textbook's four three-level factors, four rows of the grid.
TEST_F(FactorPageTest, TheTaguchiDesignationSetsTheFactorCount) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  ChooseByClicks(kStudyFactorial, "   Taguchi OA");
  OoBaseFactorsEntry* page = Page();
  ASSERT_NE(dynamic_cast<OoTaguchiFactorsEntry*>(page), nullptr);
  EXPECT_EQ(page->GetHeaderTemplate(), 5287);
  EXPECT_EQ(Label(HeaderControl(147)), "Design Designation:");
  wxWindow* designation = HeaderControl(106);
  const int l9 = IndexOfText(designation, "L9 (3^4)");
  ASSERT_GE(l9, 0);
  Select(designation, l9);
  EXPECT_EQ(window->GetContext().GetFactorCount(), 4);
  EXPECT_EQ(dynamic_cast<wxChoice*>(designation)->GetStringSelection().ToStdString(), "L9 (3^4)");
  EXPECT_EQ(page->GetFactorGrid()->Controller().GetLayout().rows.count, 4);
}

// The combined page: four count lists with their ranges, the first mixture
// at two components or more; a numeric count chosen goes into the build.
TEST_F(FactorPageTest, TheCombinedPageHoldsTheCountsOfEveryKind) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  OoCatalogWindow* catalog = window->GetCatalog();
  const OoSize size = catalog->GetClientSize();
  const std::array<int, kCatalogTabCount> studies = CatalogTabStudies(catalog->GetStudyType());
  const int tab = static_cast<int>(std::find(studies.begin(), studies.end(), kStudyCombined) - studies.begin());
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), tab);
  Click(catalog->GetPeer(), wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<OoCombinedFactorsEntry*>(window->GetPage()) != nullptr; }));
  OoBaseFactorsEntry* page = Page();
  EXPECT_EQ(page->GetHeaderTemplate(), 5321);
  EXPECT_EQ(page->GetFactorGrid(), nullptr);
  OoBuildContext& context = window->GetContext();
  EXPECT_GE(context.GetCountByKind(kFactorMixture), 2);
  for (int id : {3230, 3231, 3232, 3233}) EXPECT_NE(dynamic_cast<wxChoice*>(HeaderControl(id)), nullptr) << id;
  EXPECT_EQ(Label(HeaderControl(3238)), "Mixture 1 components:");
  EXPECT_FALSE(Label(HeaderControl(3234)).empty());
  wxWindow* numeric = HeaderControl(3232);
  const int three = IndexOfText(numeric, "3");
  ASSERT_GE(three, 0);
  Select(numeric, three);
  EXPECT_EQ(context.GetCountByKind(kFactorNumeric), 3);
  EXPECT_EQ(dynamic_cast<wxChoice*>(numeric)->GetStringSelection().ToStdString(), "3");
  KeepFrame("vq10-factor-page-combined.png");

  // A second mixture of two components; Continue: the first mixture's
  // components, their counts shown as text under the group's label.
  wxWindow* second = HeaderControl(3231);
  ASSERT_GE(IndexOfText(second, "2"), 0);
  Select(second, IndexOfText(second, "2"));
  ASSERT_EQ(context.GetCountByKind(kFactorMixture2), 2);
  boxes.Clear();
  wxWindow* next = window->GetPage()->FindChild(OoBaseEntry::kContinueId)->GetPeer();
  Click(next, wxPoint(next->GetSize().GetWidth() / 2, next->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([this] { return window->GetPageIndex() == 1 && Page() != nullptr; }))
      << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
  EXPECT_EQ(Page()->GetHeaderTemplate(), 5219);
  EXPECT_EQ(Label(HeaderControl(3229)), "Mixture 1 Components:");
  EXPECT_TRUE(HeaderControl(3251)->IsShown());
  EXPECT_EQ(Label(HeaderControl(3251)), std::to_string(context.GetCountByKind(kFactorMixture)));
  EXPECT_FALSE(HeaderControl(105)->IsShown());
  EXPECT_EQ(Page()->GetFactorGrid()->Controller().GetLayout().rows.count, context.GetCountByKind(kFactorMixture));
  KeepFrame("vq10-factor-page-combined-mixture.png");
}

// Plackett-Burman: Continue from its factor page builds the design in the
// evaluation task and shows the evaluation report in a grid that fills the
// page; the page reads "Continue >>" and prints the report.
TEST_F(FactorPageTest, TheEvaluationPageShowsTheBuiltDesignsReport) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  ChooseByClicks(kStudyFactorial, "   Plackett-Burman");
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->GetTemplateId(), 5208);
  boxes.Clear();
  wxWindow* next = window->GetPage()->FindChild(OoBaseEntry::kContinueId)->GetPeer();
  Click(next, wxPoint(next->GetSize().GetWidth() / 2, next->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoEvaluationEntry*>(window->GetPage()) != nullptr; }, 5000))
      << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
  auto* page = dynamic_cast<OoEvaluationEntry*>(window->GetPage());
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
  EXPECT_EQ(window->GetPageIndex(), 1);
  ASSERT_NE(page->GetReport(), nullptr);
  ASSERT_NE(page->GetReportView(), nullptr);
  EXPECT_TRUE(page->CanPrint());
  EXPECT_GT(design.GetRunCount(), 0);
  EXPECT_EQ(page->FindChild(OoBaseEntry::kContinueId)->GetPeer()->GetLabel().ToStdString(), "Continue >>");
  EXPECT_GT(page->GetReportView()->Controller().GetLayout().rows.count, 3);
  const OoRect view = WindowRectInParent(*page->GetReportView());
  EXPECT_EQ(view.top, page->GetContentRect().top);
  EXPECT_EQ(view.bottom, page->GetContentRect().bottom);
  KeepFrame("vq10-evaluation-page.png");
}

// Every entry of every family whose first page is a factor page shows it,
// with its header and the builder's dialog, and no message; the regular
// two-level factorial and the simple sample start with pages of their own.
TEST_F(FactorPageTest, EveryEntryWithAFactorPageShowsIt) {
  testsupport::MessageBoxRecorder boxes;
  Open();
  OoCatalogWindow* catalog = window->GetCatalog();
  int factorPages = 0;
  for (const int study : {kStudyFactorial, kStudyResponseSurface, kStudyMixture, kStudyCombined}) {
    catalog->SelectStudyType(study);
    const std::vector<std::string> items = catalog->GetItemTexts();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].rfind("   ", 0) != 0) continue;  // a header
      boxes.Clear();
      catalog->SetSelection(static_cast<int>(i));
      PostWindowMessage(catalog->GetPeer(), MsgControlChanged, OoCatalogWindow::kListId, 0);
      FinishQueuedWork();
      const std::string what = std::to_string(study) + items[i];
      const int kind = window->GetContext().FindBuilder().GetPageIds(0).first;
      if (kind == 8 || kind == 18 || kind == 14) {
        EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCannotGoToNextPage})) << what;
        continue;
      }
      ASSERT_NE(Page(), nullptr) << what << " kind " << kind;
      EXPECT_TRUE(boxes.boxes.empty()) << what << ": " << boxes.Texts().front();
      EXPECT_NE(Page()->GetHeader(), nullptr) << what;
      const int templateId = Page()->GetTemplateId();
      if (templateId > 0) {
        EXPECT_NE(Page()->GetDialog(), nullptr) << what << " " << templateId;
      }
      // Every list shown, the builder's and the header's, shows its choice.
      for (OoDialog* dialog :
           {static_cast<OoDialog*>(Page()->GetDialog()), static_cast<OoDialog*>(Page()->GetHeader())}) {
        if (dialog == nullptr) continue;
        for (OoWnd* control : dialog->Controls()) {
          auto* list = dynamic_cast<wxChoice*>(control->GetPeer());
          if (list == nullptr || !list->IsShown() || list->GetCount() == 0) continue;
          EXPECT_NE(list->GetSelection(), wxNOT_FOUND) << what << " list " << control->GetControlId();
        }
      }
      ++factorPages;
    }
    catalog->SelectStudyType(kStudyFactorial);
  }
  EXPECT_GE(factorPages, 20);
}

}  // namespace

namespace {

// A progress display whose button counts as pressed while the flag is set;
// with pressWhenMoved set, the first fraction above zero presses it (some
// work is done by then).
class PressedProgressDisplay : public OoProgressCLI {
 public:
  PressedProgressDisplay(bool* pressed, const bool* pressWhenMoved)
      : m_pressed(pressed), m_pressWhenMoved(pressWhenMoved) {}
  bool SetFraction(double fraction) override {
    if (*m_pressWhenMoved && fraction > 0.0) *m_pressed = true;
    return OoProgressCLI::SetFraction(fraction);
  }
  // The bar is drawn again only now and then, and a short search may end
  // between two drawings; its text follows every trial finished, so a text
  // other than the first says some work is done too.
  void SetMessage(const std::string& text) override {
    if (*m_pressWhenMoved && m_firstMessage && text != *m_firstMessage) *m_pressed = true;
    if (!m_firstMessage) m_firstMessage = text;
    OoProgressCLI::SetMessage(text);
  }
  bool IsCancelRequested() const override { return *m_pressed; }

 private:
  bool* m_pressed;
  const bool* m_pressWhenMoved;
  std::optional<std::string> m_firstMessage;
};

// For its life every progress display is a PressedProgressDisplay over
// `pressed`, shown at once.
class ProgressCancelButton {
 public:
  ProgressCancelButton()
      : m_previous(SetProgressReporterFactory(
            [this] { return std::make_unique<PressedProgressDisplay>(&pressed, &pressWhenMoved); })) {
    SetVisualTestMode(true);
  }
  ~ProgressCancelButton() {
    SetVisualTestMode(false);
    SetProgressReporterFactory(m_previous);
  }
  ProgressCancelButton(const ProgressCancelButton&) = delete;
  ProgressCancelButton& operator=(const ProgressCancelButton&) = delete;

  bool pressed = false;
  bool pressWhenMoved = false;

 private:
  ProgressReporterFactory m_previous;
};

}  // namespace

// The progress display's Cancel pressed while the optimal pages make their
// candidate points: the generation stops and nothing else changes. The set
// keeps point exchange, no box says the candidates are inadequate, and the
// build goes on to its design as one never cancelled does.
TEST_F(FactorPageTest, ACancelledCandidateGenerationLeavesTheBuildAsItWas) {
  testsupport::MessageBoxRecorder boxes;
  ProgressCancelButton cancel;
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, EntryEndingWith(kStudyResponseSurface, "Optimal (custom)"));
  // Continue into the optimal set-up, Cancel held down while it generates.
  cancel.pressed = true;
  build_clicks::PressContinue(*window);
  cancel.pressed = false;
  ASSERT_EQ(window->GetPageIndex(), 1);
  AlgCandidateData* data = window->GetContext().CtxGetCandidateData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->pointExchangeAvailable, 1);
  for (const int id : boxes.Ids()) {
    EXPECT_NE(id, kMsgCandidatesInadequateSwitch);
    EXPECT_NE(id, kMsgCandidatesInadequate);
  }
  boxes.Clear();
  // Continue twice more, without a cancel: the design is built and the
  // window goes back to the shell.
  for (int page = 1; page < 3; ++page) build_clicks::PressContinue(*window);
  ASSERT_TRUE(PumpUntil([this] { return design.GetRunCount() > 0; }));
  EXPECT_TRUE(boxes.Ids().empty()) << boxes.Texts().front();
}

// Cancel pressed while the optimal build runs: the build stops, no box
// says anything, and the study is as it was before Finish: no runs, the
// window on its last page.
TEST_F(FactorPageTest, ACancelledSearchLeavesTheStudyAsItWas) {
  testsupport::MessageBoxRecorder boxes;
  ProgressCancelButton cancel;
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, EntryEndingWith(kStudyResponseSurface, "Optimal (custom)"));
  build_clicks::PressContinue(*window);
  build_clicks::PressContinue(*window);
  ASSERT_EQ(window->GetPageIndex(), 2);
  boxes.Clear();
  cancel.pressWhenMoved = true;
  build_clicks::PressContinue(*window);
  PumpUntil([] { return OoTaskProgressUI::GetLiveCount() == 0; });
  const bool pressed = cancel.pressed;
  cancel.pressWhenMoved = false;
  cancel.pressed = false;
  ASSERT_TRUE(pressed);
  EXPECT_EQ(design.GetRunCount(), 0);
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  EXPECT_EQ(window->GetPageIndex(), 2);
  EXPECT_FALSE(IsCancelRequested());
}

namespace {

// The optimal build of 13 numeric factors as a person makes it (Response
// Surface, Optimal (custom); Continue, No to switching to coordinate
// exchange, Continue, Finish) with Cancel pressed the delay into the stage
// whose progress message starts with `stage`. What the window showed
// afterwards is in the result.
struct CancelledBuild {
  bool pressed = false;
  std::string caption;
  std::string message;
  long long restMs = -1;  // from the press until the program was at rest
  std::vector<std::string> boxTexts;
  int runsBefore = -1;
  std::size_t candidatesBefore = 0;
  int finishPage = -1;
};

}  // namespace

// A build of the catalogue made as a person makes it: the family's entry,
// its numeric factors, Continue (the answer to switching to coordinate
// exchange, where asked: 0 No, 1 Yes), Continue, then on page 2 the button
// that builds the design (Finish, or the Continue into the evaluation page
// of a family that evaluates its design before Finish).
struct BuildByPages {
  int study;
  const char* entry;
  int numericFactors;
  bool asksToSwitch;
  int switchAnswer = 0;
  const char* buildingButton = "Finish";
  int occurrence = 0;  // of the entry's text in the family (1: the split-plot one)
};

class CancelledBuildTest : public FactorPageTest {
 protected:
  // shownAtOnce: the progress display shows from the first moment of each
  // task, as under the -vt switch.
  CancelledBuild FinishAndCancelIn(const BuildByPages& build, const std::string& stage, std::chrono::milliseconds delay,
                                   bool shownAtOnce) {
    CancelledBuild result;
    testsupport::MessageBoxRecorder boxes;
    const int factors = build.numericFactors;
    Open([factors](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, factors); });
    build_clicks::ChooseByClicks(*window, build.study, EntryEndingWith(build.study, build.entry), build.occurrence);
    EXPECT_TRUE(PumpUntil([&] { return Page() != nullptr; }));
    // The count in the page's own list, where the family's first page has one.
    if (auto* count = dynamic_cast<wxChoice*>(HeaderControl(OoBaseFactorsEntry::kCountCombo))) {
      const int index = IndexOfText(count, std::to_string(factors));
      EXPECT_GE(index, 0) << factors;
      if (index >= 0) Select(count, index);
    }
    boxes.answer = build.switchAnswer;
    build_clicks::PressContinue(*window);
    boxes.answer = 1;
    const std::vector<int> shownIds = boxes.Ids();
    const bool asked = std::find(shownIds.begin(), shownIds.end(), kMsgAskSwitchLargeSet) != shownIds.end();
    EXPECT_EQ(asked, build.asksToSwitch);
    build_clicks::PressContinue(*window);
    EXPECT_EQ(window->GetPageIndex(), 2);
    EXPECT_EQ(Label(build_clicks::ContinueButton(*window)), build.buildingButton);
    result.finishPage = window->GetPageIndex();
    boxes.Clear();
    result.runsBefore = design.GetRunCount();
    if (const AlgCandidateData* data = window->GetContext().CtxGetCandidateData())
      result.candidatesBefore = data->GetPointCount();
    {
      const ProgressCancelPress cancel(delay, stage);
      SetVisualTestMode(shownAtOnce);
      build_clicks::PressContinue(*window);
      SetVisualTestMode(false);
      PumpUntil([] { return OoTaskProgressUI::GetLiveCount() == 0; }, 60000);
      FinishQueuedWork();
      result.pressed = cancel.Pressed();
      result.caption = cancel.Caption();
      result.message = cancel.Message();
      if (result.pressed) result.restMs = cancel.MillisecondsSincePress();
    }
    result.boxTexts = boxes.Texts();
    return result;
  }
  // Soon after the press the program is at rest with nothing said, the
  // design as it was, and the window on its last page, drawn and answering,
  // with the candidate set it had. The search's trials stop at their next
  // look at the cancel, which a pass over a large candidate set makes every
  // few thousand candidates.
  void ExpectTheStudyAsItWas(const CancelledBuild& build, long long mostMs) {
    EXPECT_EQ(build.caption, " Cancel ");
    EXPECT_LT(build.restMs, mostMs);
    RecordProperty("restMs", static_cast<int>(build.restMs));
    EXPECT_TRUE(build.boxTexts.empty()) << build.boxTexts.front();
    EXPECT_EQ(design.GetRunCount(), build.runsBefore);
    EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
    EXPECT_FALSE(IsCancelRequested());
    EXPECT_EQ(window->GetPageIndex(), build.finishPage);
    ASSERT_NE(window->GetContext().CtxGetCandidateData(), nullptr);
    EXPECT_EQ(window->GetContext().CtxGetCandidateData()->GetPointCount(), build.candidatesBefore);
    wxWindow* finish = build_clicks::ContinueButton(*window);
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->IsShownOnScreen());
    EXPECT_TRUE(finish->IsEnabled());
  }
};

// Cancel pressed while the 868,405 candidates are added (a stage of about
// half a second, so as soon as the display shows it, shown at once): the
// build ends within a second, says nothing, and the study is as it was
// before Finish; the window still shows its last page and answers.
// The response-surface optimal build of 13 numeric factors (the I criterion,
// both searches, 115 runs over 868,405 candidates).
constexpr BuildByPages kThirteenFactorOptimal{kStudyResponseSurface, "Optimal (custom)", 13, true};

TEST_F(CancelledBuildTest, CancelWhileAddingTheCandidatesLeavesTheStudyAsItWas) {
  const CancelledBuild build =
      FinishAndCancelIn(kThirteenFactorOptimal, kAddingCandidatesText, std::chrono::milliseconds(0), true);
  ASSERT_TRUE(build.pressed) << "no Cancel was offered while adding the candidates";
  ExpectTheStudyAsItWas(build, 1000);
}

// Cancel a second into the exchange search over them (on every worker): the
// same, within a second, where the search kept the best design found so far
// before.
TEST_F(CancelledBuildTest, CancelDuringTheSearchLeavesTheStudyAsItWas) {
  const CancelledBuild build =
      FinishAndCancelIn(kThirteenFactorOptimal, "Searching for optimal design", std::chrono::seconds(1), false);
  ASSERT_TRUE(build.pressed) << "no Cancel was offered in the search";
  ExpectTheStudyAsItWas(build, 1000);
}

// The factorial optimal build of 30 factors, the most its page offers (not
// asked whether to switch to coordinate exchange): its search runs
// when Continue goes to the evaluation page, Cancel a second into it.
TEST_F(CancelledBuildTest, CancelDuringTheSearchOfThirtyFactorialFactorsLeavesTheStudyAsItWas) {
  const CancelledBuild build = FinishAndCancelIn({kStudyFactorial, "Optimal (custom)", 30, false, 1, "Continue >>"},
                                                 "Searching for optimal design", std::chrono::seconds(1), false);
  ASSERT_TRUE(build.pressed) << "no Cancel was offered in the search";
  ExpectTheStudyAsItWas(build, 2000);
}

// The split-plot multilevel categoric design of 12 factors, the most its
// page offers (not asked whether to switch to coordinate exchange):
// the Continue from its responses page measures the power of
// every term, the non-centralities of the categoric factors' partial sums of
// squares the longest part. Cancel there: nothing is said, the window is
// back on the page it was on and the design as it was.
TEST_F(CancelledBuildTest, CancelWhileThePowerOfTwelveSplitPlotCategoricFactorsIsComputed) {
  BuildByPages build{kStudyFactorial, "Multilevel Categoric", 12, false, 1};
  build.buildingButton = "Continue >>";
  build.occurrence = 1;
  const CancelledBuild cancelled =
      FinishAndCancelIn(build, "Calculating Non-Centrality Parameters", std::chrono::milliseconds(0), true);
  ASSERT_TRUE(cancelled.pressed) << "no Cancel was offered while the power was computed";
  EXPECT_EQ(cancelled.caption, " Cancel ");
  // The calculation stops at its next term; the rest includes remaking the
  // page gone back to (about a second on a loaded machine).
  EXPECT_LT(cancelled.restMs, 2000);
  EXPECT_TRUE(cancelled.boxTexts.empty()) << cancelled.boxTexts.front();
  EXPECT_EQ(design.GetRunCount(), cancelled.runsBefore);
  EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_FALSE(IsCancelRequested());
  EXPECT_EQ(window->GetPageIndex(), cancelled.finishPage);
  wxWindow* next = build_clicks::ContinueButton(*window);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Label(next), "Continue >>");
  EXPECT_TRUE(next->IsShownOnScreen());
  EXPECT_TRUE(next->IsEnabled());
  // Continue again, left to run, reaches the power page; its Finish builds
  // the 2^12 runs.
  build_clicks::PressContinue(*window);
  EXPECT_TRUE(PumpUntil([] { return OoTaskProgressUI::GetLiveCount() == 0; }, 60000));
  EXPECT_EQ(window->GetPageIndex(), cancelled.finishPage + 1);
  EXPECT_EQ(Label(build_clicks::ContinueButton(*window)), "Finish");
  build_clicks::PressContinue(*window);
  EXPECT_TRUE(PumpUntil([this] { return design.GetRunCount() == 4096; }, 60000)) << design.GetRunCount();
}

// The response-surface user-defined design of 10 factors (1,024 vertices
// and their blends), the largest the catalogue walk's page gives, spends
// most of its Finish assigning the runs' point types: Cancel pressed there
// as soon as it shows (shown at once) leaves the study as it was, where the
// build stopped assigning and kept a half-typed design before.
TEST_F(CancelledBuildTest, CancelWhileAssigningTheUserDefinedPointTypesLeavesTheStudyAsItWas) {
  const CancelledBuild build = FinishAndCancelIn({kStudyResponseSurface, "User-Defined", 10, false},
                                                 "Assigning Point Types", std::chrono::milliseconds(0), true);
  ASSERT_TRUE(build.pressed) << "no Cancel was offered while assigning the point types";
  ExpectTheStudyAsItWas(build, 1000);
}

namespace {

// A progress display that keeps every fraction the bar is given, with the
// message it stood under.
class RecordedBar : public OoProgressCLI {
 public:
  explicit RecordedBar(std::vector<std::pair<std::string, double>>* shown) : m_shown(shown) {}
  bool SetFraction(double fraction) override {
    m_shown->emplace_back(GetMessage(), fraction);
    return OoProgressCLI::SetFraction(fraction);
  }
  // The work is stopped once the loop over the edges has been shown on its
  // way a few times (thirteen factors have some 53,000 edges) or the search
  // begins: the bar refreshes every tenth of a second, and the vertices before
  // the loop may take only a few tenths.
  bool IsCancelRequested() const override {
    const auto loops = std::count_if(m_shown->begin(), m_shown->end(),
                                     [](const auto& shown) { return shown.first.rfind("Looping", 0) == 0; });
    return loops >= 3 || GetMessage().rfind("Searching", 0) == 0;
  }

 private:
  std::vector<std::pair<std::string, double>>* m_shown;
};

}  // namespace

// Continue into the optimal set-up of 13 factors by point exchange: the
// candidate generation (vertices, edges, centroids) takes a while, and its bar
// moves from the left towards the right as the work goes on instead of
// standing full from the first step.
TEST_F(FactorPageTest, TheCandidateBarFollowsTheGenerationOfThirteenFactors) {
  testsupport::MessageBoxRecorder boxes;
  std::vector<std::pair<std::string, double>> shown;
  const ProgressReporterFactory previous =
      SetProgressReporterFactory([&shown] { return std::make_unique<RecordedBar>(&shown); });
  SetVisualTestMode(true);
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 13); });
  ChooseByClicks(kStudyResponseSurface, EntryEndingWith(kStudyResponseSurface, "Optimal (custom)"));
  build_clicks::PressContinue(*window);
  ASSERT_EQ(window->GetPageIndex(), 1);
  auto* entry = dynamic_cast<OoAlgorithmicEntry*>(window->GetPage());
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->GetSetupDialog(), nullptr);
  OoWnd* searches = entry->GetSetupDialog()->FindControl(optimal_setup::kSearchList);
  ASSERT_NE(searches, nullptr);
  const int point = IndexOfText(searches->GetPeer(), "Point Exchange");
  ASSERT_GE(point, 0);
  Select(searches->GetPeer(), point);
  build_clicks::PressContinue(*window);
  PumpUntil([&shown] { return !shown.empty() && OoTaskProgressUI::GetLiveCount() == 0; }, 60000);
  SetVisualTestMode(false);
  SetProgressReporterFactory(previous);
  std::vector<double> generation;
  for (const auto& [message, fraction] : shown)
    if (message.rfind("Computing", 0) == 0 || message.rfind("Finding", 0) == 0 || message.rfind("Looping", 0) == 0)
      generation.push_back(fraction);
  ASSERT_GE(generation.size(), 3u) << shown.size() << (shown.empty() ? std::string() : shown.back().first);
  for (const double fraction : generation) {
    EXPECT_GE(fraction, 0.0);
    EXPECT_LE(fraction, 1.0);
  }
  // Several places short of full: the bar was seen on its way.
  std::set<double> partway;
  for (const double fraction : generation)
    if (fraction > 0.0 && fraction < 1.0) partway.insert(fraction);
  EXPECT_GE(partway.size(), 2u);
  // It goes back to the left once at most: from the vertices to the points
  // made from them.
  int restarts = 0;
  for (std::size_t i = 1; i < generation.size(); ++i)
    if (generation[i] < generation[i - 1]) ++restarts;
  EXPECT_LE(restarts, 1);
}

namespace {

// A progress display whose Cancel is pressed once the edge loop is on its
// way while `armed` is set.
class CancelInTheEdgeLoop : public OoProgressCLI {
 public:
  CancelInTheEdgeLoop(const bool* armed, bool* pressed) : m_armed(armed), m_pressed(pressed) {}
  bool IsCancelRequested() const override {
    if (*m_armed && GetMessage().rfind("Looping", 0) == 0) *m_pressed = true;
    return *m_pressed && *m_armed;
  }

 private:
  const bool* m_armed;
  bool* m_pressed;
};

}  // namespace

// Thirteen factors by point exchange, the candidate generation cancelled in
// its edge loop: Edit candidate points generates the set it shows (the
// cube's 8192 vertices, where it showed 0 before), and the next Continue
// goes on to the evaluation page without a box.
TEST_F(FactorPageTest, AfterACancelledGenerationContinueGeneratesTheCandidatesAgain) {
  testsupport::MessageBoxRecorder boxes;
  bool armed = false;
  bool pressed = false;
  const ProgressReporterFactory previous = SetProgressReporterFactory(
      [&armed, &pressed] { return std::make_unique<CancelInTheEdgeLoop>(&armed, &pressed); });
  SetVisualTestMode(true);
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 13); });
  ChooseByClicks(kStudyResponseSurface, EntryEndingWith(kStudyResponseSurface, "Optimal (custom)"));
  build_clicks::PressContinue(*window);
  ASSERT_EQ(window->GetPageIndex(), 1);
  auto* entry = dynamic_cast<OoAlgorithmicEntry*>(window->GetPage());
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->GetSetupDialog(), nullptr);
  OoWnd* searches = entry->GetSetupDialog()->FindControl(optimal_setup::kSearchList);
  ASSERT_NE(searches, nullptr);
  const int point = IndexOfText(searches->GetPeer(), "Point Exchange");
  ASSERT_GE(point, 0);
  Select(searches->GetPeer(), point);
  armed = true;
  build_clicks::PressContinue(*window);
  PumpUntil([] { return OoTaskProgressUI::GetLiveCount() == 0; }, 60000);
  armed = false;
  EXPECT_TRUE(pressed);
  ASSERT_EQ(window->GetPageIndex(), 1);
  for (const int id : boxes.Ids()) EXPECT_NE(id, kMsgCandidatesInadequate);
  boxes.Clear();
  // Edit candidate points shows the cube's 2^13 = 8192 vertices, before and
  // after Calculate points.
  std::vector<std::string> vertices;
  {
    ShownDialogs dialogs([&vertices](wxDialog* box) {
      const auto shownCount = [box] {
        wxWindow* count = FindControl(box, 141);
        return count != nullptr ? count->GetLabel().utf8_string() : std::string("(no control)");
      };
      vertices.push_back(shownCount());
      wxWindow* calculate = FindControl(box, optimal_setup::kCalculateList);
      ASSERT_NE(calculate, nullptr);
      wxCommandEvent click(wxEVT_BUTTON, calculate->GetId());
      click.SetEventObject(calculate);
      calculate->GetEventHandler()->ProcessEvent(click);
      FinishQueuedWork();
      vertices.push_back(shownCount());
    });
    // The page as it is now (the cancelled Continue may have made it again).
    auto* shown = dynamic_cast<OoAlgorithmicEntry*>(window->GetPage());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetSetupDialog(), nullptr);
    OoWnd* button = shown->GetSetupDialog()->FindControl(optimal_setup::kEditCandidates);
    ASSERT_NE(button, nullptr);
    wxWindow* edit = button->GetPeer();
    wxCommandEvent click(wxEVT_BUTTON, edit->GetId());
    click.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(click);
    FinishQueuedWork();
  }
  EXPECT_EQ(vertices, (std::vector<std::string>{"8192", "8192"}));
  build_clicks::PressContinue(*window);
  const bool onward = PumpUntil([this] { return window->GetPageIndex() == 2; }, 60000);
  SetVisualTestMode(false);
  SetProgressReporterFactory(previous);
  EXPECT_TRUE(onward);
  EXPECT_TRUE(boxes.Ids().empty()) << boxes.Texts().front();
}

// Factor names typed down the central composite page's name cells as a
// person types them: a name and Enter, then a click on the cell Enter made
// current and the next name. The click selects that cell's text, so the
// name typed replaces it ("PP" over "B" is "PP", not "PPB").
TEST_F(FactorPageTest, ANameTypedAfterEnterAndAClickReplacesTheCellsName) {
  testsupport::MessageBoxRecorder boxes;
  SetHorizontalFactorEntry(true);
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(1));
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, "   Central Composite");
  ASSERT_NE(Page(), nullptr);
  OoFactorEdit* grid = Page()->GetFactorGrid();
  ASSERT_NE(grid, nullptr);
  const int name = Table().GetColumns().name;
  ASSERT_GE(name, 0);
  const auto text = [&](int row) {
    OoValue value;
    Table().GetCell(name, row, value);
    return value.ToString();
  };
  const auto click = [&](int row) {
    const OoRect rect = grid->Controller().GetLayout().GetCellRect(name, row);
    Click(grid->GetPeer(), wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2));
    ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == (OoGridCell{name, row}); }));
    // The keys go where the click put the focus.
    PumpUntil([&] { return grid->GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 1000);
  };
  ASSERT_EQ(text(1), "B");
  ASSERT_NO_FATAL_FAILURE(click(0));
  TypeText("Heat");
  PressKey(WXK_RETURN);
  ASSERT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{name, 1}));
  ASSERT_NO_FATAL_FAILURE(click(1));
  TypeText("PP");
  PressKey(WXK_RETURN);
  EXPECT_EQ(text(0), "Heat");
  EXPECT_EQ(text(1), "PP");
}

// Down on the table's last row has no row to go to: what was typed there is
// stored all the same, and the cell stays current with the stored name.
TEST_F(FactorPageTest, DownOnTheLastRowStoresWhatWasTyped) {
  testsupport::MessageBoxRecorder boxes;
  SetHorizontalFactorEntry(true);
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(1));
  Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
  ChooseByClicks(kStudyResponseSurface, "   Central Composite");
  ASSERT_NE(Page(), nullptr);
  OoFactorEdit* grid = Page()->GetFactorGrid();
  ASSERT_NE(grid, nullptr);
  const int name = Table().GetColumns().name;
  const int last = Table().GetExtent().rows - 1;
  ASSERT_EQ(last, 2);
  const OoRect rect = grid->Controller().GetLayout().GetCellRect(name, last);
  Click(grid->GetPeer(), wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == (OoGridCell{name, last}); }));
  ASSERT_TRUE(PumpUntil([&] { return grid->GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000));
  TypeText("Time");
  const std::size_t shown = boxes.Texts().size();
  PressKey(WXK_DOWN);
  FinishQueuedWork();
  OoValue value;
  Table().GetCell(name, last, value);
  EXPECT_EQ(value.ToString(), "Time");
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{name, last}));
  // The editor shows the stored name, selected: a name typed now replaces it.
  TypeText("Age");
  PressKey(WXK_DOWN);
  FinishQueuedWork();
  Table().GetCell(name, last, value);
  EXPECT_EQ(value.ToString(), "Age");
  EXPECT_EQ(boxes.Texts().size(), shown) << boxes.Texts().back();
}

// Enter in a cell of the factor table is the table's Enter, as in every
// editing grid, in either orientation and on every kind of cell: what was
// typed is stored, another cell becomes current, the page stays and no box
// says that the page cannot be left.
TEST_F(FactorPageTest, EnterInTheFactorTableStoresTheCellAndStaysOnThePage) {
  struct Case {
    const char* what;
    bool asRows;
    int study;
    const char* entry;
    int OoFactorTableColumns::*attribute;
    int factor;         // -1: the table's last cell (Ctrl+End), where Enter has nowhere to go
    const char* typed;  // empty: Enter on the cell's editor as it is
  };
  const int rs = kStudyResponseSurface;
  const int mix = kStudyMixture;
  const Case cases[] = {
      {"name, factors as rows", true, rs, "   Central Composite", &OoFactorTableColumns::name, 0, "Heat"},
      {"units, factors as rows", true, rs, "   Central Composite", &OoFactorTableColumns::units, 0, "min"},
      {"low, factors as rows", true, rs, "   Central Composite", &OoFactorTableColumns::low, 0, "-3"},
      {"last factor's name, factors as rows", true, rs, "   Central Composite", &OoFactorTableColumns::name, 2, "C2"},
      {"name, factors as columns", false, rs, "   Central Composite", &OoFactorTableColumns::name, 0, "Heat"},
      {"high, factors as columns", false, rs, "   Central Composite", &OoFactorTableColumns::high, 0, "7"},
      {"last cell, factors as rows", true, rs, "   Central Composite", nullptr, -1, ""},
      {"last cell, factors as columns", false, rs, "   Central Composite", nullptr, -1, ""},
      {"type list, factors as rows", true, rs, "Optimal (custom)", &OoFactorTableColumns::type, 0, ""},
      {"type list, factors as columns", false, rs, "Optimal (custom)", &OoFactorTableColumns::type, 0, ""},
      {"component name", true, mix, "Simplex Lattice", &OoFactorTableColumns::name, 0, "Water"},
      {"component high", true, mix, "Simplex Lattice", &OoFactorTableColumns::high, 0, "0.8"},
      {"component name, as columns", false, mix, "Simplex Lattice", &OoFactorTableColumns::name, 1, "Oil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::MessageBoxRecorder boxes;
    SetHorizontalFactorEntry(true);
    GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(c.asRows ? 1 : 0));
    Open([](OoBuildContext& context) { context.SetCountByKind(kFactorNumeric, 3); });
    ChooseByClicks(c.study, EntryEndingWith(c.study, c.entry));
    OoBaseEntry* page = window->GetPage();
    ASSERT_NE(Page(), nullptr);
    OoFactorEdit* grid = Page()->GetFactorGrid();
    ASSERT_NE(grid, nullptr);
    const OoGridLayout& layout = grid->Controller().GetLayout();
    OoGridCell cell{layout.columns.count - 1, layout.rows.count - 1};
    if (c.factor >= 0) {
      const int attribute = Table().GetColumns().*(c.attribute);
      ASSERT_GE(attribute, 0);
      cell = c.asRows ? OoGridCell{attribute, c.factor} : OoGridCell{c.factor, attribute};
    }
    const OoRect rect = layout.GetCellRect(c.factor >= 0 ? cell.column : 0, c.factor >= 0 ? cell.row : 0);
    Click(grid->GetPeer(), wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2));
    if (c.factor < 0) {
      ASSERT_TRUE(PumpUntil([&] { return grid->GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000));
      wxUIActionSimulator().Char(WXK_END, wxMOD_CONTROL);
    }
    ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == cell; }));
    ASSERT_TRUE(PumpUntil([&] { return grid->GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000));
    OoValue before;
    Table().GetCell(cell.column, cell.row, before);
    if (*c.typed != 0) TypeText(c.typed);
    const std::size_t shown = boxes.Texts().size();
    PressKey(WXK_RETURN);
    FinishQueuedWork();
    OoValue value;
    Table().GetCell(cell.column, cell.row, value);
    EXPECT_EQ(value.ToString(), *c.typed != 0 ? std::string(c.typed) : before.ToString());
    EXPECT_EQ(window->GetPage(), page);
    if (c.factor >= 0) {
      EXPECT_NE(grid->Controller().GetCurrentCell(), cell);
    }
    EXPECT_EQ(boxes.Texts().size(), shown) << boxes.Texts().back();
    window->Destroy();
    window = nullptr;
    FinishQueuedWork();
  }
}
