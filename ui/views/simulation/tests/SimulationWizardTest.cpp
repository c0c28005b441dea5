#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "simulation/SimulationWizardHook.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/views/simulation/OoSimFactorEdit.h"
#include "ui/views/simulation/OoSimFactorTable.h"
#include "ui/views/simulation/SimulationWizard.h"
#include "ui/views/simulation/SimulationWizardPages.h"
#include "xml/simulation/OoSimulation.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <filesystem>
#include <vector>

namespace {

// While it lives, the next popup menu tracked gets Down pressed n times and
// Return: its n-th item.
class MenuPick {
 public:
  explicit MenuPick(int n) {
    m_timer.Bind(wxEVT_TIMER, [this, n](wxTimerEvent&) {
      if (typed || !OoPopupMenu::IsTracking() || ++m_ticks < 5) return;
      typed = true;
      wxUIActionSimulator input;
      for (int i = 0; i < n; ++i) input.Char(WXK_DOWN);
      input.Char(WXK_RETURN);
    });
    m_timer.Start(20);
  }
  ~MenuPick() { m_timer.Stop(); }
  MenuPick(const MenuPick&) = delete;
  MenuPick& operator=(const MenuPick&) = delete;
  bool typed = false;

 private:
  wxTimer m_timer;
  int m_ticks = 0;
};

// Which wizard buttons are enabled, read from the buttons: "B", "N", "F"
// for Back, Next and Finish, "-" for a disabled one.
class SimulationWizardTest : public RunSheetTest {
 protected:
  void SetUp() override {
    RunSheetTest::SetUp();
    if (HasFatalFailure()) return;
    m_previous = SetSimulationWizard(RunSimulationWizardDialog);
  }
  void TearDown() override {
    SetSimulationWizard(m_previous);
    SetSimulationWizardStartHook(nullptr);
    SetFileDialogRunner(nullptr);
    RunSheetTest::TearDown();
  }

  // The steps run once the wizard's sheet shows; whatever is still open
  // afterwards is cancelled.
  void WhenShown(std::function<void()> steps) {
    SetSimulationWizardStartHook([this, steps](OoPropertySheet& sheet) {
      m_sheet = &sheet;
      wxTheApp->CallAfter([this, steps] {
        PumpUntil([this] { return m_sheet->GetBox() != nullptr && m_sheet->GetBox()->IsShownOnScreen(); });
        PumpUntil([] { return false; }, 50);
        steps();
        ++m_stepsRun;
        if (m_sheet->GetBox() != nullptr && m_sheet->GetBox()->IsModal()) m_sheet->GetBox()->EndModal(wxID_CANCEL);
      });
    });
  }

  OoSmartPage& Active() { return m_sheet->GetPage(m_sheet->GetActiveIndex()); }
  int ActiveTemplate() { return Active().GetTemplateId(); }
  wxWindow* Control(int id) {
    OoWnd* control = Active().FindControl(id);
    return control != nullptr ? control->GetPeer() : nullptr;
  }
  wxWindow* Button(int id) { return m_sheet->GetBox() != nullptr ? m_sheet->GetBox()->FindWindow(id) : nullptr; }
  std::string Buttons() {
    std::string text;
    for (const auto& [id, letter] :
         std::vector<std::pair<int, char>>{{wxID_BACKWARD, 'B'}, {wxID_FORWARD, 'N'}, {wxID_OK, 'F'}}) {
      wxWindow* button = Button(id);
      text += button != nullptr && button->IsShown() && button->IsEnabled() ? letter : '-';
    }
    return text;
  }
  std::string FinishLabel() { return Button(wxID_OK)->GetLabel().utf8_string(); }
  void Press(int id) {
    wxWindow* button = Button(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    PumpUntil([] { return false; }, 30);
  }
  void Choose(int radioId) {
    auto* radio = dynamic_cast<wxRadioButton*>(Control(radioId));
    ASSERT_NE(radio, nullptr) << radioId;
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 20);
  }
  bool Checked(int radioId) {
    auto* radio = dynamic_cast<wxRadioButton*>(Control(radioId));
    return radio != nullptr && radio->GetValue();
  }
  // The text typed into the edit and the focus left, as a user does.
  void Type(int id, const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->ChangeValue(wxString::FromUTF8(text));
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
    PumpUntil([] { return false; }, 20);
  }
  std::string Text(int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(id));
    return edit != nullptr ? edit->GetValue().utf8_string() : "<none>";
  }
  void Select(int listId, int index) {
    auto* list = dynamic_cast<wxChoice*>(Control(listId));
    ASSERT_NE(list, nullptr) << listId;
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 20);
  }
  std::string Selected(int listId) {
    auto* list = dynamic_cast<wxChoice*>(Control(listId));
    return list != nullptr ? list->GetStringSelection().utf8_string() : "<none>";
  }
  // Presses a button of the page.
  void PressOnPage(int id) {
    wxWindow* button = Control(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    PumpUntil([] { return false; }, 30);
  }
  bool Shown(int id) { return Control(id) != nullptr && Control(id)->IsShown(); }
  void Picture(const std::string& name) {
    PumpUntil([] { return false; }, 150);
    const std::string path = (m_folder.Path() / name).string();
    ASSERT_TRUE(SaveWindowPng(*m_sheet->GetBox(), path));
    testsupport::KeepPicture(path);
  }
  // The file dialog answers that path (empty: cancelled).
  void AnswerFileDialog(const std::string& path) {
    SetFileDialogRunner([path](const OoFileDialogRequest&) {
      OoFileDialogAnswer answer;
      answer.accepted = !path.empty();
      answer.path = path;
      return answer;
    });
  }
  std::string Cell(int column, int row) const {
    OoValue v;
    table->GetCell(column, row, v);
    return v.ToString();
  }

  ScratchFolder m_folder{"simulation-wizard"};
  OoPropertySheet* m_sheet = nullptr;
  int m_stepsRun = 0;
  SimulationWizard m_previous;
};

// The whole way from the run sheet: Y's header menu, "&Simulate...", the five pages with an equation without noise, and
// the replace question answered OK: Y = 10 + 2A reads 8 where A is -1 and 12 where A is 1 (A runs from -1 to 1 in the
// example).
TEST_F(SimulationWizardTest, SimulateFromTheResponseHeaderFillsTheColumn) {
  OoDesignLayout* grid = Make();
  m_frame->Raise();
  wxUIActionSimulator().MouseMove(grid->GetPeer()->ClientToScreen(wxPoint(300, 100)));
  PumpUntil([] { return false; }, 100);
  const int lead = table->GetLeadColumnCount();
  const int columnA = lead;
  const int columnY = lead + 3;
  testsupport::MessageBoxRecorder boxes(1);
  WhenShown([this] {
    // The example's Y was simulated: its simulation is offered for editing.
    ASSERT_EQ(ActiveTemplate(), kSimEditChoiceTemplate);
    EXPECT_TRUE(Checked(kSimSimulateButton));
    EXPECT_EQ(m_sheet->GetBox()->GetTitle().utf8_string(), "Simulation");
    EXPECT_EQ(Buttons(), "-N-");
    EXPECT_TRUE(Control(kSimEquationOnlyButton)->IsEnabled());
    Choose(kSimSimulateButton);
    Picture("simulation-choice.png");
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimEquationTemplate);
    EXPECT_EQ(Buttons(), "BNF");
    EXPECT_EQ(Text(kSimResponseName), "Y");
    EXPECT_EQ(Text(kSimEquationText), "64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC");
    Type(kSimEquationText, "10 + 2A");
    Picture("simulation-equation.png");
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimDataTemplate);
    EXPECT_EQ(Buttons(), "BNF");
    Type(kSimStdDev, "0");
    // Significant digits of 0 are refused and the page stays.
    Type(kSimSignificantDigits, "0");
    Press(wxID_FORWARD);
    EXPECT_EQ(ActiveTemplate(), kSimDataTemplate);
    Type(kSimSignificantDigits, "4");
    Picture("simulation-data.png");
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimTransformTemplate);
    EXPECT_EQ(Buttons(), "BNF");
    EXPECT_TRUE(Checked(kSimFirstTransformButton));
    Picture("simulation-transform.png");
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimSaveTemplate);
    EXPECT_EQ(Buttons(), "B-F");
    EXPECT_TRUE(Shown(kSimSaveButton));
    EXPECT_EQ(FinishLabel(), "Finish");
    Picture("simulation-save.png");
    Press(wxID_OK);
  });
  // The keys skip the disabled items: "&Simulate..." is the n-th enabled one.
  int simulatePosition = 0;
  {
    std::optional<OoPopupMenu> menu = grid->BuildResponseColumnMenu(0, 1);
    ASSERT_TRUE(menu.has_value());
    for (const wxMenuItem* item : menu->GetPopup()->GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      ++simulatePosition;
      if (item->GetId() == 121) break;
    }
    ASSERT_EQ(menu->GetPopup()->FindItem(121)->GetItemLabel().utf8_string(), "&Simulate...");
  }
  {
    MenuPick pick(simulatePosition);
    OoMouseEvent press;
    press.kind = kMouseRightPress;
    EXPECT_TRUE(grid->OnOtherMouse(press, OoCellRange{OoCellRange::RangeColumnHeader, columnY, -1}, 0));
    EXPECT_TRUE(pick.typed);
  }
  EXPECT_EQ(m_stepsRun, 1);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgSignificantDigitsPositive, kMsgReplaceResponseData}));
  ASSERT_EQ(table->GetExtent().rows, 8);
  for (int row = 0; row < 8; ++row) {
    const std::string a = Cell(columnA, row);
    ASSERT_TRUE(a == "-1" || a == "1") << row << ": " << a;
    EXPECT_EQ(Cell(columnY, row), a == "-1" ? "8" : "12") << row;
  }
  const OoResponse& y = *document.GetDesign().GetResponse(0);
  ASSERT_TRUE(y.GetSimulation());
  EXPECT_EQ(y.GetSimulation()->mEquationText, "10 + 2A");
  EXPECT_EQ(y.GetSimulation()->mMode, kSimulationSimulate);
}

// An equation-only simulation opens on its choice; its equation page offers
// Back and Finish only.
TEST_F(SimulationWizardTest, EquationOnlyOpensOnItsChoiceAndFinishesAfterTheEquation) {
  OoSimulation simulation;
  simulation.mMode = kSimulationEquationOnly;
  WhenShown([this] {
    EXPECT_TRUE(Checked(kSimEquationOnlyButton));
    EXPECT_FALSE(Checked(kSimSimulateButton));
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimEquationTemplate);
    EXPECT_EQ(Buttons(), "B-F");
    Type(kSimEquationText, "5 + A");
    Press(wxID_OK);
  });
  EXPECT_TRUE(RunSimulationWizardDialog(&document.GetDesign(), simulation, 0));
  EXPECT_EQ(m_stepsRun, 1);
  EXPECT_EQ(simulation.mMode, kSimulationEquationOnly);
  EXPECT_EQ(simulation.mExpandedEquation, "5+A");
  EXPECT_EQ(simulation.mResponseName, "Y");
  EXPECT_EQ(simulation.mFactorCount, 3);
}

// A design file that fits the design closes the wizard at once with its
// path; one that does not fit keeps the choice page.
TEST_F(SimulationWizardTest, ADesignFileThatFitsEndsTheWizardAtOnce) {
  const std::string other = (m_folder.Path() / "two-factors.vqpx").string();
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(other));
  testsupport::MessageBoxRecorder boxes(1);
  OoSimulation simulation;
  WhenShown([this, other] {
    EXPECT_TRUE(Checked(kSimLoadButton));
    AnswerFileDialog(other);
    Press(wxID_FORWARD);
    EXPECT_EQ(ActiveTemplate(), kSimChoiceTemplate);
    ASSERT_NE(m_sheet->GetBox(), nullptr);
    EXPECT_TRUE(m_sheet->GetBox()->IsModal());
    AnswerFileDialog(s_runs.string());
    Press(wxID_FORWARD);
    PumpUntil([this] { return m_sheet->GetBox() == nullptr || !m_sheet->GetBox()->IsModal(); });
  });
  EXPECT_TRUE(RunSimulationWizardDialog(&document.GetDesign(), simulation, 0));
  EXPECT_FALSE(boxes.Ids().empty());  // the mismatch of the two-factor file was shown
  EXPECT_EQ(simulation.mMode, kSimulationXmlDesignData);
  EXPECT_EQ(simulation.mFilePath, s_runs.string());
}

// A locked simulation's save page has no save button; Finish alone, as "Run".
TEST_F(SimulationWizardTest, LockedSimulationRunsWithoutSaving) {
  OoSimulation simulation;
  simulation.mMode = kSimulationSimulate;
  simulation.mPassword = "locked";
  WhenShown([this] {
    ASSERT_EQ(ActiveTemplate(), kSimEditChoiceTemplate);
    EXPECT_EQ(Control(kSimSimulateButton)->GetLabel().utf8_string(), "&Edit the existing simulation");
    Press(wxID_FORWARD);
    Press(wxID_FORWARD);
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimTransformTemplate);
    // Power: lambda 1 and constant 0; Logit: both bounds empty.
    Choose(kSimFirstTransformButton + 6);
    EXPECT_EQ(Text(kSimFirstParameter), "1.000");
    EXPECT_EQ(Text(kSimSecondParameter), "0.000");
    Choose(kSimFirstTransformButton + 7);
    EXPECT_EQ(Text(kSimFirstParameter), "");
    EXPECT_EQ(Text(kSimSecondParameter), "");
    Choose(kSimFirstTransformButton);
    EXPECT_FALSE(Shown(kSimFirstParameter));
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimSaveTemplate);
    EXPECT_FALSE(Shown(kSimSaveButton));
    EXPECT_EQ(Buttons(), "--F");
    EXPECT_EQ(FinishLabel(), "Run");
    Picture("simulation-save-locked.png");
    Press(wxID_OK);
  });
  simulation.StoreEquationText("50 + 3B");
  EXPECT_TRUE(RunSimulationWizardDialog(&document.GetDesign(), simulation, 0));
  EXPECT_EQ(m_stepsRun, 1);
}

// Without a design: the factor page sets the factors (75 taken, one added
// is Numeric with 2 levels), the random model of a three-level categoric
// factor has a group of two coefficients, the equation's errors keep the
// page, and Finish asks for the file the simulation is saved in.
TEST_F(SimulationWizardTest, WithoutADesignTheFactorsAreSetAndTheSimulationIsSaved) {
  testsupport::MessageBoxRecorder boxes(1);
  const std::string saved = (m_folder.Path() / "made.simx").string();
  OoSimulation simulation;
  WhenShown([this, &boxes] {
    ASSERT_EQ(ActiveTemplate(), kSimChoiceTemplate);
    EXPECT_EQ(Buttons(), "-N-");
    EXPECT_FALSE(Control(kSimEquationOnlyButton)->IsEnabled());
    Choose(kSimSimulateButton);
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimFactorsTemplate);
    EXPECT_EQ(Buttons(), "BN-");
    // No factor yet: Next refuses with message 55.
    Press(wxID_FORWARD);
    EXPECT_EQ(ActiveTemplate(), kSimFactorsTemplate);
    auto& page = dynamic_cast<OoSimEditMetaData&>(Active());
    Select(kSimFactorCount, 74);
    ASSERT_EQ(page.GetTable()->GetExtent().rows, 75);
    OoValue type, levels;
    page.GetTable()->GetCell(OoSimFactorTable::kTypeColumn, 74, type);
    page.GetTable()->GetCell(OoSimFactorTable::kLevelsColumn, 74, levels);
    EXPECT_EQ(type.ToString(), "Numeric");
    EXPECT_EQ(levels.ToInt(), 2);
    Select(kSimFactorCount, 1);
    ASSERT_EQ(page.GetTable()->GetExtent().rows, 2);
    // A becomes a three-level categoric factor through the grid's editors:
    // the drop list of the types, then the edit of the levels.
    OoSimFactorEdit& grid = *page.GetGrid();
    // The cell cursor shows once the grid has the focus; an editor opens on
    // the cell the user clicks.
    grid.GetPeer()->SetFocus();
    PumpUntil([&grid] { return grid.GetPeer()->HasFocus() || grid.GetCellCursor().CurrentEditorWindow() != nullptr; });
    grid.Controller().ShowCursorIfFocused();
    ClickGridCell(grid, OoSimFactorTable::kTypeColumn, 0);
    ASSERT_EQ(grid.GetCellCursor().GetMode(), OoCellCursor::kDropList);
    auto* types = dynamic_cast<wxChoice*>(grid.GetCellCursor().CurrentEditorWindow());
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->GetCount(), 4u);
    const int categoric = types->FindString("Categoric");
    ASSERT_NE(categoric, wxNOT_FOUND);
    types->SetSelection(categoric);
    wxCommandEvent chosen(wxEVT_CHOICE, types->GetId());
    chosen.SetEventObject(types);
    chosen.SetInt(categoric);
    types->GetEventHandler()->ProcessEvent(chosen);
    ClickGridCell(grid, OoSimFactorTable::kLevelsColumn, 0);
    ASSERT_EQ(grid.GetCellCursor().GetMode(), OoCellCursor::kEditText);
    auto* levelsEdit = dynamic_cast<wxTextCtrl*>(grid.GetCellCursor().CurrentEditorWindow());
    ASSERT_NE(levelsEdit, nullptr);
    levelsEdit->ChangeValue("3");
    // B's levels: read-only for a numeric factor.
    ClickGridCell(grid, OoSimFactorTable::kLevelsColumn, 1);
    EXPECT_EQ(grid.GetCellCursor().GetMode(), OoCellCursor::kStaticText);
    EXPECT_EQ(page.GetTable()->GetType(0), 0);
    EXPECT_EQ(page.GetTable()->GetLevels(0), 3);
    Picture("simulation-factors.png");
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimEquationTemplate);
    EXPECT_EQ(Buttons(), "BNF");
    PressOnPage(kSimRandomModelButton);
    // The main effect of A has two columns: "{c1,c2}A"; B one.
    const std::string random = Text(kSimEquationText);
    EXPECT_NE(random.find("}A"), std::string::npos) << random;
    const std::size_t open = random.find('{');
    ASSERT_NE(open, std::string::npos) << random;
    const std::string group = random.substr(open, random.find('}', open) - open);
    EXPECT_EQ(std::count(group.begin(), group.end(), ','), 1) << random;
    EXPECT_EQ(Selected(kSimProcessCoding), "Coded");
    EXPECT_EQ(Selected(kSimMixtureCoding), "L_Pseudo");
    Picture("simulation-equation-random.png");
    boxes.Clear();
    Type(kSimEquationText, "Z + B");
    Press(wxID_FORWARD);
    EXPECT_EQ(ActiveTemplate(), kSimEquationTemplate);
    Type(kSimEquationText, "{1,2}B");
    Press(wxID_FORWARD);
    EXPECT_EQ(ActiveTemplate(), kSimEquationTemplate);
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgTermLetterNotAFactor, kMsgCoefficientCountMismatch}));
    ASSERT_FALSE(boxes.Texts().empty());
    EXPECT_NE(boxes.Texts()[0].find("\"Z\""), std::string::npos) << boxes.Texts()[0];
    Type(kSimEquationText, "10 + 2B");
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimDataTemplate);
    Picture("simulation-data-no-design.png");
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimTransformTemplate);
    EXPECT_EQ(Buttons(), "B-F");
    Picture("simulation-transform-no-design.png");
    Press(wxID_OK);
  });
  AnswerFileDialog(saved);
  EXPECT_TRUE(RunSimulationWizardDialog(nullptr, simulation, -1));
  EXPECT_EQ(m_stepsRun, 1);
  EXPECT_EQ(simulation.mFactorTypes, (std::vector<int>{0, 1}));
  EXPECT_EQ(simulation.mFactorLevels[0], 3);
  EXPECT_EQ(simulation.mExpandedEquation, "10+2*B");
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(simulation.mFilePath, saved);

  // A file that cannot be written is told (313) and the wizard answers false.
  const std::string nowhere = (m_folder.Path() / "missing-folder" / "made.simx").string();
  boxes.Clear();
  WhenShown([this] {
    Press(wxID_FORWARD);
    Press(wxID_FORWARD);
    Press(wxID_OK);
  });
  AnswerFileDialog(nowhere);
  EXPECT_FALSE(RunSimulationWizardDialog(nullptr, simulation, -1));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgFailedToSave}));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// With five factors E names a factor: a number written with an exponent is
// asked about (347, naming it), whatever the answer the check goes on: in
// "2.5E3" it meets E3, a column E does not have (8); "2.5E-3" reads as
// 2.5 E - 3 and the wizard moves on.
TEST_F(SimulationWizardTest, AnExponentWithFiveFactorsIsAskedAbout) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(5).Responses(1).Runs(4).Build();
  testsupport::MessageBoxRecorder boxes(1);
  OoSimulation simulation;
  WhenShown([this] {
    Choose(kSimSimulateButton);
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimEquationTemplate);
    Type(kSimEquationText, "2.5E3 + A");
    Press(wxID_FORWARD);
    EXPECT_EQ(ActiveTemplate(), kSimEquationTemplate);
    Type(kSimEquationText, "2.5E-3 + A");
    Press(wxID_FORWARD);
    EXPECT_EQ(ActiveTemplate(), kSimDataTemplate);
  });
  EXPECT_FALSE(RunSimulationWizardDialog(&design, simulation, 0));
  ASSERT_EQ(boxes.Ids(),
            (std::vector<int>{kMsgExponentReadAsFactor, kMsgTermLetterNotAFactor, kMsgExponentReadAsFactor}));
  EXPECT_EQ(boxes.Texts()[0].find("E will be interpreted as factor in '2.5E3'."), 0u) << boxes.Texts()[0];
  EXPECT_NE(boxes.Texts()[1].find("\"E3\""), std::string::npos) << boxes.Texts()[1];
  EXPECT_EQ(boxes.Texts()[2].find("E will be interpreted as factor in '2.5E-3'."), 0u) << boxes.Texts()[2];
  EXPECT_EQ(simulation.mExpandedEquation, "2.5*E-3+A");
}

}  // namespace

// The levels of a categoric factor typed into the factor table by real keys
// after a click on the cell, then Enter: the grid stores the count and moves
// on, and the wizard stays on its factors page (Enter is not its Next).
TEST_F(SimulationWizardTest, EnterInTheFactorTableStoresTheLevelsAndStaysOnThePage) {
  testsupport::MessageBoxRecorder boxes(1);
  int templateAfterEnter = 0;
  int levelsAfterEnter = 0;
  WhenShown([&] {
    Choose(kSimSimulateButton);
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kSimFactorsTemplate);
    auto& page = dynamic_cast<OoSimEditMetaData&>(Active());
    Select(kSimFactorCount, 1);
    ASSERT_EQ(page.GetTable()->GetExtent().rows, 2);
    // A made categoric (the table as the type list writes it).
    ASSERT_TRUE(page.GetTable()->SetCell(OoSimFactorTable::kTypeColumn, 0, OoValue(std::string("Categoric"))));
    OoSimFactorEdit& grid = *page.GetGrid();
    const OoRect rect = grid.layout->GetCellRect(OoSimFactorTable::kLevelsColumn, 0);
    m_sheet->GetBox()->Raise();
    wxUIActionSimulator input;
    MovePointer(input, grid.GetPeer()->ClientToScreen(wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2)));
    DispatchedEvents released(wxEVT_LEFT_UP);
    input.MouseClick();
    PumpUntil([&released] { return released.count > 0; });
    FinishQueuedWork();
    ASSERT_TRUE(PumpUntil([&] {
      return grid.Controller().GetCurrentCell() == (OoGridCell{OoSimFactorTable::kLevelsColumn, 0});
    }));
    ASSERT_TRUE(PumpUntil([&] { return grid.GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000));
    ASSERT_EQ(grid.GetCellCursor().GetMode(), OoCellCursor::kEditText);
    TypeText("5");
    PressKey(WXK_RETURN);
    FinishQueuedWork();
    templateAfterEnter = ActiveTemplate();
    levelsAfterEnter = page.GetTable()->GetLevels(0);
  });
  OoSimulation simulation;
  EXPECT_FALSE(RunSimulationWizardDialog(nullptr, simulation, -1));
  EXPECT_EQ(m_stepsRun, 1);
  EXPECT_EQ(templateAfterEnter, kSimFactorsTemplate);
  EXPECT_EQ(levelsAfterEnter, 5);
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
}
