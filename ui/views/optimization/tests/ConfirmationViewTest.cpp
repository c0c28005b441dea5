// The Confirmation view over the replicated 2^2 factorial fitted by A + B:
// the Confirmation Tool's choices, the Data Entry grid, the points the typed
// values are kept with, and the report's interval for the mean of n runs.
#include "ui/views/optimization/OoConfirmationView.h"
#include "ui/views/optimization/tests/PredictionFixture.h"

#include "design/tables/OoConfirmationDataTable.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "testsupport/TempConfigFolder.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/OoFloatArray.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/views/optimization/OoOptiResultsView.h"
#include "reports/optimization/OoPointPredictionReport.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/process/RefusedPreferenceFile.h"
#include "testsupport/ScopedPreference.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/factors_tool/OoSpaceSheet.h"
#include "ui/views/design/factors_tool/OoSpaceSheetDialog.h"
#include "ui/views/design/factors_tool/OoSpaceTable.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/minifram.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace {

// The help service's stand-in: the popup topics asked for.
class PopupRecorder : public OoHelpViewer {
 public:
  bool DisplayTopic(int) override { return true; }
  bool DisplayContents() override { return true; }
  bool DisplayPopup(int topic) override {
    popups.push_back(topic);
    return true;
  }
  bool GetLastError(int& code, std::string& description) override {
    code = 0;
    description.clear();
    return true;
  }
  std::vector<int> popups;
};

class ConfirmationTest : public PredictionViewTest {
 protected:
  OoConfirmationView* OpenView() {
    auto* view = Open<OoConfirmationView>(NewConfirmationView(document));
    PumpUntil([] { return false; }, 100);
    return view;
  }
  void TypeFactor(OoConfirmationView& view, int factor, const std::string& text) {
    OoFactorsToolbox* tool = view.GetFactorsTool();
    ASSERT_NE(tool, nullptr);
    tool->SelectPage(1);
    PumpUntil([] { return false; }, 100);
    auto* sheet = dynamic_cast<OoSpaceSheetDialog*>(tool->GetPage(1));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetSheet(), nullptr);
    TypeIntoCell(*sheet->GetSheet(), sheet->GetSpaceTable()->ValueColumn(), factor, text);
  }
  // "Enter Data " clicked; the Data Entry grid.
  OoRunDataEdit* EnterData(OoConfirmationView& view) {
    ClickButton(kConfirmEnterData);
    PumpUntil([] { return false; }, 100);
    OoDataEntryDlg* page = view.GetDataEntryDlg();
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    EXPECT_NE(page->GetGrid(), nullptr);
    return page->GetGrid();
  }
  static std::string EditText(int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindAnyWindowById(id));
    return edit != nullptr ? edit->GetValue().utf8_string() : "(none)";
  }
  static void ChooseSide(const std::string& text) { Choose(kConfirmSideCombo, text); }
  static void Choose(int id, const std::string& text) {
    wxWindow* window = FindAnyWindowById(id);
    ASSERT_NE(window, nullptr);
    wxEventType type = wxEVT_CHOICE;
    int selection = 0;
    if (auto* choice = dynamic_cast<wxChoice*>(window)) {
      ASSERT_TRUE(choice->SetStringSelection(wxString::FromUTF8(text))) << text;
      selection = choice->GetSelection();
    } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
      ASSERT_TRUE(combo->SetStringSelection(wxString::FromUTF8(text))) << text;
      type = wxEVT_COMBOBOX;
      selection = combo->GetSelection();
    } else {
      FAIL() << "the side list is neither a choice nor a combo box";
    }
    wxCommandEvent event(type, window->GetId());
    event.SetInt(selection);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 50);
  }
  double Cell(int row) {
    OoValue value;
    document.GetDesign().GetConfirmationTable()->GetCell(0, row, value);
    return value.ToDouble();
  }
};

TEST_F(ConfirmationTest, TheChoicesOfTheTool) {
  // The side chosen below is written into the math preferences.
  const testsupport::ScopedPreference bound(GetMathPrefs(), OoMathPrefs::kIntervalBound,
                                            OoValue(std::string("TwoSided")));
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetWindow()->GetSpec().text, "OoConfirmationView");
  EXPECT_EQ(view->GetWindow()->GetHelpId(), kConfirmationHelpId);
  const std::shared_ptr<OoConfirmationDataTable> table = view->GetTable();
  // No stored point yet: "&Point #:" is hidden.
  wxWindow* points = FindAnyWindowById(kConfirmPointCombo);
  ASSERT_NE(points, nullptr);
  EXPECT_FALSE(points->IsShown());

  TypeIntoEdit(kConfirmRunsEdit, "3");
  EXPECT_EQ(table->GetExtent().rows, 3);
  OoRunDataEdit* grid = EnterData(*view);
  ASSERT_NE(grid, nullptr);
  for (int row = 0; row < 3; ++row) TypeIntoCell(*grid, 0, row, std::to_string(20 + row));
  TypeIntoEdit(kConfirmRunsEdit, "5");
  ASSERT_EQ(table->GetExtent().rows, 5);
  EXPECT_EQ(table->GetRowCount(), 5);
  EXPECT_EQ(grid->GetTable()->GetExtent().rows, 5);
  EXPECT_EQ(Cell(2), 22.0);
  EXPECT_TRUE(IsMissing(Cell(3)));
  EXPECT_TRUE(IsMissing(Cell(4)));
  TypeIntoCell(*grid, 0, 4, "24");
  TypeIntoEdit(kConfirmRunsEdit, "2");
  ASSERT_EQ(table->GetExtent().rows, 2);
  EXPECT_EQ(Cell(0), 20.0);
  EXPECT_EQ(Cell(1), 21.0);

  boxes.Clear();
  TypeIntoEdit(kConfirmAlphaEdit, "");
  EXPECT_EQ(view->GetPrediction().confirmationAlpha, 0.05);
  EXPECT_EQ(EditText(kConfirmAlphaEdit), "0.05");
  EXPECT_EQ(table->GetAlpha(), 0.05);
  EXPECT_TRUE(boxes.Ids().empty());
  TypeIntoEdit(kConfirmAlphaEdit, "0");
  EXPECT_EQ(view->GetPrediction().confirmationAlpha, 0.0001);
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgRealValueOutOfRange});
  boxes.Clear();
  TypeIntoEdit(kConfirmRunsEdit, "0");
  EXPECT_EQ(view->GetPrediction().n, 1);
  EXPECT_EQ(EditText(kConfirmRunsEdit), "1");
  EXPECT_EQ(table->GetExtent().rows, 1);
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgValueOutOfRange});

  ChooseSide("Lower only");
  EXPECT_EQ(view->GetPrediction().side, kPredictionLowerOnly);
  EXPECT_EQ(table->GetSide(), kPredictionLowerOnly);
  EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kIntervalBound), "Low");

  PopupRecorder help;
  OoHelpViewer* previous = SetHelpViewer(&help);
  ClickButton(kConfirmHelpButton);
  SetHelpViewer(previous);
  EXPECT_EQ(help.popups, std::vector<int>{kConfirmChoicesTemplate});
}

// The stored default "TwoSided" opens two-sided; the side chosen in the
// drop-down is stored as "Low" or "Two-sided", read back as two-sided, and a
// view opened again shows it.
TEST_F(ConfirmationTest, TheSideChosenIsStoredInTheWrittenSpelling) {
  const testsupport::ScopedPreference bound(GetMathPrefs(), OoMathPrefs::kIntervalBound,
                                            OoValue(std::string("TwoSided")));
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetPrediction().side, kPredictionTwoSided);
  ChooseSide("Lower only");
  EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kIntervalBound), "Low");
  ChooseSide("Two-sided");
  EXPECT_EQ(view->GetPrediction().side, kPredictionTwoSided);
  EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kIntervalBound), "Two-sided");
  // What was saved comes back from the process-wide table's own store.
  GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue(std::string("Low")));
  ASSERT_TRUE(GetMathPrefs().Load());
  EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kIntervalBound), "Two-sided");
  EXPECT_EQ(ReadIntervalBoundPref(), kPredictionTwoSided);
  view->HideToolboxes();
  OoConfirmationView* again = OpenView();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetPrediction().side, kPredictionTwoSided);
}

// A preference file that cannot be written: the first side chosen is told
// once with the file's path, the next choice is not, and the tool goes on
// showing the side chosen; once the file takes writes the side reaches it.
TEST_F(ConfirmationTest, ASideThePreferenceFileRefusesIsToldOnceAndStillShown) {
  const testsupport::ScopedPreference bound(GetMathPrefs(), OoMathPrefs::kIntervalBound,
                                            OoValue(std::string("TwoSided")));
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  const testsupport::RefusedPreferenceFile refused(config.Root().string(), {&GetMathPrefs()});
  boxes.Clear();
  ChooseSide("Lower only");
  ChooseSide("Upper only");
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_EQ(boxes.Texts().front().rfind("Can't write to " + refused.Path() + ". ", 0), 0u) << boxes.Texts().front();
  EXPECT_EQ(view->GetPrediction().side, kPredictionUpperOnly);
  auto* shown = dynamic_cast<wxChoice*>(FindAnyWindowById(kConfirmSideCombo));
  auto* combo = dynamic_cast<wxComboBox*>(FindAnyWindowById(kConfirmSideCombo));
  ASSERT_TRUE(shown != nullptr || combo != nullptr);
  EXPECT_EQ((shown != nullptr ? shown->GetStringSelection() : combo->GetStringSelection()).utf8_string(), "Upper only");
  refused.Allow();
  ChooseSide("Two-sided");
  EXPECT_TRUE(std::filesystem::is_regular_file(refused.Path()));
  EXPECT_EQ(boxes.Ids().size(), 1u);
}

// What was typed at (0, 0) is kept with that point while the settings move
// and comes back when they return; settings without values get no point.
TEST_F(ConfirmationTest, TheValuesStayWithTheirSettings) {
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  TypeIntoEdit(kConfirmRunsEdit, "2");
  OoRunDataEdit* grid = EnterData(*view);
  ASSERT_NE(grid, nullptr);
  TypeIntoCell(*grid, 0, 0, "15");
  TypeIntoCell(*grid, 0, 1, "17");
  TypeFactor(*view, 0, "0.5");
  const std::shared_ptr<OoConfirmationDataTable> table = view->GetTable();
  EXPECT_EQ(table->GetDataSetCount(), 1);
  EXPECT_EQ(table->GetCurrentId(), -1);
  EXPECT_TRUE(IsMissing(Cell(0)));
  EXPECT_EQ(view->GetPrediction().runIdChoices, "1");
  wxWindow* points = FindAnyWindowById(kConfirmPointCombo);
  ASSERT_NE(points, nullptr);
  EXPECT_TRUE(points->IsShown());
  // Point 1 chosen in "&Point #:": its settings and values come back.
  Choose(kConfirmPointCombo, "1");
  EXPECT_EQ(view->GetSettings().levels, (OoFloatArray{0.0, 0.0}));
  EXPECT_EQ(table->GetCurrentId(), 1);
  EXPECT_EQ(Cell(0), 15.0);
  TypeFactor(*view, 0, "0.5");
  TypeFactor(*view, 1, "-0.5");
  EXPECT_EQ(table->GetDataSetCount(), 1);
  TypeFactor(*view, 0, "0");
  TypeFactor(*view, 1, "0");
  EXPECT_EQ(table->GetDataSetCount(), 1);
  EXPECT_EQ(table->GetCurrentId(), 1);
  EXPECT_EQ(Cell(0), 15.0);
  EXPECT_EQ(Cell(1), 17.0);
  EXPECT_EQ(view->GetPrediction().runIdText, "1");
  EXPECT_EQ(view->GetPrediction().runIdChoices, "1");
  // The mean of the two runs, 16, in the report.
  EXPECT_TRUE(HasRow(ReportNumbers(*view->GetReport()), {16}, 1e-9));
}

// The interval for the mean of n runs: 16.75 -+ t(0.975, 5) s sqrt(1/n + h),
// h = 0.1875 at (0.5, -0.5), s = 0.894427.
// R: f <- lm(y ~ A + B); s <- summary(f)$sigma
//    16.75 + c(-1,1) * qt(0.975, 5) * s * sqrt(1/3 + 0.1875)  # 15.09070 18.40930
//    predict(f, data.frame(A=0, B=0), interval="prediction")   # 13.06133 17.93867
TEST_F(ConfirmationTest, TheIntervalForTheMeanOfNRuns) {
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // One run at the reference point: R's prediction interval.
  EXPECT_TRUE(HasRow(ReportNumbers(*view->GetReport()), {13.06133, 17.93867}, 6e-6))
      << testsupport::WriteTabText(*view->GetReport());
  TypeFactor(*view, 0, "0.5");
  TypeFactor(*view, 1, "-0.5");
  TypeIntoEdit(kConfirmRunsEdit, "3");
  auto* grid = dynamic_cast<OoExportableGridView*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  const auto rows = ReportNumbers(*grid->GetTable());
  EXPECT_TRUE(HasRow(rows, {3}, 0)) << testsupport::WriteTabText(*grid->GetTable());
  EXPECT_TRUE(HasRow(rows, {15.09070, 18.40930}, 6e-6)) << testsupport::WriteTabText(*grid->GetTable());
}

// With solutions the report follows them under the strip; values typed at
// one solution stay with it when the next is chosen; leaving stores what was
// typed; a pop-out copy shares the table but not the optimization.
TEST_F(ConfirmationTest, TheSolutionsMoveThePoint) {
  OoOptimization& optimization = *document.GetDesign().GetOptimization();
  optimization.RebuildCriteria(true);
  for (const OoFloatArray& point : {OoFloatArray{0.5, -0.5}, OoFloatArray{1.0, 1.0}})
    ASSERT_TRUE(optimization.AddSolution(point, OoFloatArray{1.0, 1.0}, 1e-9));
  optimization.SetCurrentSolution(0);
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  auto* client = dynamic_cast<OoOptiClient*>(view->GetWindow());
  ASSERT_NE(client, nullptr);
  ASSERT_NE(client->GetContent(), nullptr);
  EXPECT_EQ(client->GetContent()->GetSpec().text, "OoOptiConfirmationGridView");
  EXPECT_EQ(view->GetSettings().levels, (OoFloatArray{0.5, -0.5}));
  OoRunDataEdit* grid = EnterData(*view);
  ASSERT_NE(grid, nullptr);
  TypeIntoCell(*grid, 0, 0, "18", WXK_RETURN);
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  EXPECT_EQ(view->GetSettings().levels, (OoFloatArray{1.0, 1.0}));
  const std::shared_ptr<OoConfirmationDataTable> table = view->GetTable();
  EXPECT_EQ(table->GetDataSetCount(), 1);
  EXPECT_EQ(table->GetDataSets()[0].point, (OoFloatArray{0.5, -0.5}));
  EXPECT_TRUE(IsMissing(Cell(0)));
  TypeIntoCell(*grid, 0, 0, "21", WXK_RETURN);
  EXPECT_EQ(Cell(0), 21.0);
  EXPECT_TRUE(view->CanClose());
  EXPECT_EQ(table->GetDataSetCount(), 2);
  auto* copy = dynamic_cast<OoConfirmationView*>(view->Clone());
  ASSERT_NE(copy, nullptr);
  views.push_back(copy);
  EXPECT_EQ(copy->GetTable().get(), table.get());
  EXPECT_NE(copy->GetOptimization().get(), view->GetOptimization().get());
  EXPECT_EQ(copy->GetSettings().levels, (OoFloatArray{1.0, 1.0}));
}

// A simulated response's column shows the read-only editor.
TEST_F(ConfirmationTest, ASimulatedColumnIsReadOnly) {
  auto table = std::make_shared<OoConfirmationDataTable>();
  table->Resize(2, 2);
  table->SetColumnFlag(1, false);
  auto* grid = new OoRunDataEdit(frame, table);
  ASSERT_EQ(grid->CreateWnd(nullptr), 1);
  grid->SetBounds(OoRect{0, 0, 300, 200}, true);
  PumpUntil([] { return false; }, 50);
  struct Case {
    int column;
    int mode;
  };
  for (const Case& c : {Case{0, OoCellCursor::kEditText}, Case{1, OoCellCursor::kStaticText}}) {
    // A click on the cell, as a person goes there.
    ClickGridCell(*grid, c.column, 0);
    EXPECT_EQ(grid->GetCellCursor().GetMode(), c.mode) << c.column;
    EXPECT_EQ(grid->CanEditCell(OoGridCell{c.column, 0}), c.column == 0 ? 0 : 1);
  }
}

}  // namespace

// Two runs typed into the Data Entry grid and the study saved at once (no
// other point chosen first): the file holds them, and the study read from it
// has them as the point's data set.
TEST_F(ConfirmationTest, TypedRunsAreSavedWithTheStudy) {
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  TypeIntoEdit(kConfirmRunsEdit, "2");
  OoRunDataEdit* grid = EnterData(*view);
  ASSERT_NE(grid, nullptr);
  TypeIntoCell(*grid, 0, 0, "15");
  // The last run typed and left in its editor (Tab there would store it).
  TypeIntoCell(*grid, 0, 1, "17", WXK_SHIFT);
  // The save of the document adapter (CVQXDoc::CanSave) asks the view for a
  // pending edit and lets it close it before it writes.
  ASSERT_TRUE(view->HasPendingEdit());
  ASSERT_TRUE(view->CanClose());
  const testsupport::TempConfigFolder folder("vq10-confirmation-save");
  const OoFileName name((std::filesystem::path(folder.Root().string()) / "confirmed.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(document.GetDesign(), name));
  OoDesign read;
  ASSERT_TRUE(ReadXmlDocumentFile(read, name));
  const std::vector<OoConfirmationData>& sets = read.GetConfirmationTable()->GetDataSets();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].point, (OoFloatArray{0.0, 0.0}));
  ASSERT_GE(sets[0].values.size(), 1u);
  EXPECT_EQ(std::vector<double>(sets[0].values[0].begin(), sets[0].values[0].end()), (std::vector<double>{15.0, 17.0}));
}

// The runs typed down the column as a person types them: a click on the
// first cell, then a value and Enter for each run. Enter stores the value
// and moves to the next run with its text selected, so each value lands in
// a cell of its own, and the saved study holds them.
TEST_F(ConfirmationTest, EnterStoresEachRunAndMovesToTheNext) {
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  TypeIntoEdit(kConfirmRunsEdit, "3");
  OoRunDataEdit* grid = EnterData(*view);
  ASSERT_NE(grid, nullptr);
  TypeIntoCell(*grid, 0, 0, "10.1", WXK_RETURN);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, 1}));
  TypeText("9.8");
  PressKey(WXK_RETURN);
  TypeText("10.4");
  PressKey(WXK_RETURN);
  EXPECT_EQ(Cell(0), 10.1);
  EXPECT_EQ(Cell(1), 9.8);
  EXPECT_EQ(Cell(2), 10.4);
  ASSERT_TRUE(view->CanClose());
  const testsupport::TempConfigFolder folder("vq10-confirmation-enter");
  const OoFileName name((std::filesystem::path(folder.Root().string()) / "entered.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(document.GetDesign(), name));
  OoDesign read;
  ASSERT_TRUE(ReadXmlDocumentFile(read, name));
  const std::vector<OoConfirmationData>& sets = read.GetConfirmationTable()->GetDataSets();
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_GE(sets[0].values.size(), 1u);
  EXPECT_EQ(std::vector<double>(sets[0].values[0].begin(), sets[0].values[0].end()),
            (std::vector<double>{10.1, 9.8, 10.4}));
}

// The runs typed down the Data Entry grid by real keys and pointer clicks,
// with a way back into a cell before each value: Enter and a click on the
// cell it made current, Escape and a click, a refused text and a click, a
// click on the palette's own frame outside the grid, and Down on the last
// run. The cell holds the value typed, never the old text joined to it, and
// the saved study holds the column.
TEST_F(ConfirmationTest, EveryWayBackIntoADataEntryCellStoresExactlyWhatIsTypedThere) {
  OoConfirmationView* view = OpenView();
  ASSERT_NE(view, nullptr);
  TypeIntoEdit(kConfirmRunsEdit, "6");
  OoRunDataEdit* grid = EnterData(*view);
  ASSERT_NE(grid, nullptr);
  boxes.Clear();
  const auto click = [grid](int row) {
    const OoRect rect = grid->layout->GetCellRect(0, row);
    wxGetTopLevelParent(grid->GetPeer())->Raise();
    wxUIActionSimulator input;
    MovePointer(input, grid->GetPeer()->ClientToScreen(wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2)));
    DispatchedEvents released(wxEVT_LEFT_UP);
    input.MouseClick();
    PumpUntil([&released] { return released.count > 0; });
    FinishQueuedWork();
    ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == (OoGridCell{0, row}); })) << row;
    ASSERT_TRUE(PumpUntil([&] { return grid->GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000)) << row;
  };
  const auto enter = [](const std::string& text, int key = WXK_RETURN) {
    TypeText(text);
    PressKey(key);
    FinishQueuedWork();
  };
  struct Way {
    const char* name;
    std::function<void(int row)> before;
  };
  const std::vector<Way> ways = {
      {"Enter",
       [&](int row) {
         click(row - 1);
         enter("10.1");
         click(row);
       }},
      {"Escape",
       [&](int row) {
         // Escape takes back what was being typed (with nothing pending,
         // it would close the palette).
         click(row);
         TypeText("4");
         PressKey(WXK_ESCAPE);
         click(row);
       }},
      {"refused text",
       [&](int row) {
         // Refused with a word: the cell stays empty and current.
         click(row);
         enter("abc");
         EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Value must be numeric."});
         EXPECT_TRUE(IsMissing(Cell(row)));
         EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, row}));
         click(row);
       }},
      {"a click beside the grid",
       [&](int row) {
         click(row);
         wxWindow* host = grid->GetPeer()->GetParent();
         wxUIActionSimulator input;
         MovePointer(input, host->ClientToScreen(wxPoint(host->GetClientSize().GetWidth() - 3, 3)));
         input.MouseClick();
         FinishQueuedWork();
         click(row);
       }},
  };
  std::vector<double> expected{10.1};
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    SCOPED_TRACE(ways[i].name);
    ASSERT_NO_FATAL_FAILURE(ways[i].before(row));
    const double typed = 20.5 + row;
    std::ostringstream text;
    text << typed;
    enter(text.str());
    EXPECT_EQ(Cell(row), typed);
    EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, row + 1}));
    expected.push_back(typed);
  }
  // The last run: its value and Down, which has no run to go to.
  enter("30.5", WXK_DOWN);
  EXPECT_EQ(Cell(5), 30.5);
  expected.push_back(30.5);
  EXPECT_EQ(boxes.Texts().size(), 1u);

  ASSERT_TRUE(view->CanClose());
  const testsupport::TempConfigFolder folder("vq10-confirmation-ways");
  const OoFileName name((std::filesystem::path(folder.Root().string()) / "ways.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(document.GetDesign(), name));
  OoDesign read;
  ASSERT_TRUE(ReadXmlDocumentFile(read, name));
  const std::vector<OoConfirmationData>& sets = read.GetConfirmationTable()->GetDataSets();
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_GE(sets[0].values.size(), 1u);
  EXPECT_EQ(std::vector<double>(sets[0].values[0].begin(), sets[0].values[0].end()), expected);
}
