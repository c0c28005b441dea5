// The run sheet's edits of responses with their undo records, over the 2^3
// factorial A, B, C in standard order with three responses R1, R2, R3
// written here, in a document loaded from the quick-start factorial so that
// it carries its analyses and tree.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/MissingValues.h"
#include "foundation/tables/OoTable.h"
#include "numerics/ThreadRng.h"
#include "xml/simulation/OoSimulation.h"
#include "simulation/SimulationWizardHook.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/views/design/undo/OoDeleteResponseUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/undo/OoEditResponseUndo.h"
#include "ui/views/design/undo/OoFillResponseUndo.h"
#include "ui/views/design/dialogs/OoModifyResponse.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/views/design/tests/ShownDialogs.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Drives the run sheet's grid through its commands and then checks that the table's design, the
// document's design and the top undo record agree. Message boxes get a fixed answer from a
// recorder, dialogs are filled in and closed by a callback, and the simulation wizard is replaced
// by a hook, so the commands run without a user. Tests that need another starting state change the
// document first, then call ResetTable, then Make, because the assertions read the table as well
// as the document. M stands for an empty run cell throughout.
const double M = kMissingValue;

// The 2^3 factorial in standard order (A changing fastest).
const std::vector<std::vector<double>> kCube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
// R1 half filled, R2 filled, R3 empty.
const std::vector<double> kR1 = {10, 11, 12, 13, M, M, M, M};
// The tens digit tells the response and the units digit the run, counted from 0, so a value put
// back in the wrong column or row fails a comparison.
const std::vector<double> kR2 = {20, 21, 22, 23, 24, 25, 26, 27};

// Compares exactly, without a tolerance. A missing cell matches only another missing cell, and
// that is settled before any values are compared: {10, M} equals {10, M}, but {10, M} differs from
// {10, 0}. Lists of different length are unequal, which also keeps the index within b.
bool SameValues(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (IsMissing(a[i]) != IsMissing(b[i]) || (!IsMissing(a[i]) && a[i] != b[i])) return false;
  return true;
}

// A simulation wizard for the length of a test: it records what it was
// handed and answers with the simulation the test prepared (or Cancel
// without one).
class ScopedWizard {
 public:
  // SetSimulationWizard hands back the hook it replaces, which is kept for the destructor. The
  // lambda captures this, so the object has to stay where it is for as long as the hook is
  // installed.
  ScopedWizard()
      : m_previous(SetSimulationWizard([this](const OoDesign* design, OoSimulation& simulation, int response) {
          // Counted before the answer is looked at, so a cancelled run counts too.
          ++runs;
          this->design = design;
          this->response = response;
          // Copied before the answer overwrites the argument, so a test can see the simulation
          // that the command passed in.
          given = simulation;
          if (!answer) return false;
          // The answer is copied, not used up, so one wizard can serve several calls in the same
          // test.
          simulation = *answer;
          return true;
        })) {}
  // Puts the earlier hook back; otherwise the installed lambda would go on pointing at a destroyed
  // object.
  ~ScopedWizard() { SetSimulationWizard(m_previous); }
  // A copy would restore the earlier hook a second time, while the lambda still pointed at the
  // first object.
  ScopedWizard(const ScopedWizard&) = delete;
  ScopedWizard& operator=(const ScopedWizard&) = delete;

  int runs = 0;
  const OoDesign* design = nullptr;
  // No test passes this value as a response, so a wizard that never ran cannot look like one that
  // ran on response 0.
  int response = -2;
  OoSimulation given;
  std::optional<OoSimulation> answer;

 private:
  SimulationWizard m_previous;
};

// "50 + 10A" over the three numeric factors in coded units, no noise.
OoSimulation LinearInA(const std::string& responseName) {
  OoSimulation s;
  // The type list has three entries, one for each column of kCube.
  s.SetFactorTypes(std::vector<int>(3, kFactorNumeric), OoSortableArray<int>(3, 2));
  s.SetCoding(kCodingCoded, kCodingLPseudo);
  s.StoreEquationText("50 + 10A");
  s.mMode = kSimulationSimulate;
  // With no noise the results are exact and can be compared by SameValues: A = -1 gives 50 - 10 =
  // 40 and A = 1 gives 50 + 10 = 60.
  s.mStdDev = 0.0;
  // The simulate command compares this name with the selected response's name: "R1" on R1 passes
  // without a question, while "Other" on R1 makes it ask.
  s.mResponseName = responseName;
  return s;
}

// The document and the table come from the base classes. The helpers Names and Values read the
// table's design, so tests that also care about the document look at it separately.
class ResponseEditsTest : public RunSheetTest {
 protected:
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it is checked here before
    // the document is touched.
    if (HasFatalFailure()) return;
    OoDesign built;
    testsupport::DesignBuilder(built)
        .Rows(kCube)
        .Responses(3)
        .ResponseValues(0, kR1)
        .ResponseValues(1, kR2)
        .ResponseValues(2, std::vector<double>(8, M))
        .Build();
    // Gives the names A, B and C; the equation in LinearInA refers to the first of them.
    for (int f = 0; f < 3; ++f) built.GetFactor(f)->name = std::string(1, static_cast<char>('A' + f));
    for (int r = 0; r < 3; ++r) {
      built.GetResponse(r)->name = "R" + std::to_string(r + 1);
      // Both flags start out false, so a flag found true later was set by the command or the undo
      // under test.
      built.GetResponse(r)->SetChangeFlag(1, false);
      built.GetResponse(r)->SetChangeFlag(2, false);
    }
    document.GetDesign().Assign(built);
    OoDesignColumnSettings& columns = document.GetColumnSettings();
    // Three different widths, one per response, so a test can tell an old entry that moved from a
    // newly made one.
    columns.responseWidths.assign({61, 62, 63});
    // Comes last, after the design and the widths are in place, since the tests expect the table
    // to show them.
    ResetTable();
  }
  // Read from the table's design, in column order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int r = 0; r < table->GetDesign().GetResponseCount(); ++r)
      names.push_back(table->GetDesign().GetResponse(r)->name);
    return names;
  }
  // Returns a copy, so values taken before an edit can still be compared after it.
  std::vector<double> Values(int response) const {
    const OoFloatArray& v = table->GetDesign().GetResponse(response)->RunValues();
    return std::vector<double>(v.begin(), v.end());
  }
  // The widths live in the document's column settings, not in the table's design, so they show
  // whether a command kept the two in step.
  std::vector<int> Widths() const {
    const OoSortableArray<int>& w = document.GetColumnSettings().responseWidths;
    return std::vector<int>(w.begin(), w.end());
  }
  // An empty history gives an empty string, so a missing record shows up as a failed comparison
  // and not as a null dereference.
  std::string LastDescription() const {
    const OoUndo* top = table->PeekUndo();
    return top != nullptr ? top->GetDescription() : std::string();
  }
  // The first grid column of the responses.
  int FirstResponseColumn() const { return table->GetLeadColumnCount() + table->GetDesign().GetFactorCount(); }
};

// ---------------------------------------------------------------- deleting and inserting

TEST_F(ResponseEditsTest, UndoOfADeletedRangePutsBackValuesWidthsAndBothChangeFlags) {
  OoDesignLayout* grid = Make();
  // The number is the answer given to the boxes: with 1 the commands go ahead, with 0 they
  // decline.
  testsupport::MessageBoxRecorder boxes(1);
  // The arguments are the first response, counted from 0, and how many: (1, 2) means R2 and R3.
  // Texts and undo descriptions count from 1, hence "#2-3" below.
  ASSERT_TRUE(grid->DeleteResponsesCommand(1, 2));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete responses R2 to R3?"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1"}));
  EXPECT_EQ(document.GetDesign().GetResponseCount(), 1);
  EXPECT_EQ(Widths(), (std::vector<int>{61}));
  EXPECT_EQ(LastDescription(), "Deleted responses #2-3");
  // The record keeps both copies with their eight run values (8 bytes each)
  // beyond a record that keeps none.
  const auto* record = dynamic_cast<const OoDeleteResponseUndo*>(table->PeekUndo());
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->GetSaved().size(), 2u);
  // Built directly for the same range but without any saved responses, as the baseline for the
  // size comparison.
  const OoDeleteResponseUndo bare("Deleted responses #2-3", grid, 1, 2, 1);
  // Eight runs of 8 bytes are 64 bytes for each response, on top of the object itself. The check
  // is a lower bound, so a record may count more than that.
  EXPECT_GE(record->SizeInBytes() - bare.SizeInBytes(), static_cast<std::int64_t>(2 * (sizeof(OoResponse) + 8 * 8)));

  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_TRUE(SameValues(Values(0), kR1));
  EXPECT_TRUE(SameValues(Values(1), kR2));
  EXPECT_TRUE(SameValues(Values(2), std::vector<double>(8, M)));
  // New entries are a one-line text box wide.
  EXPECT_EQ(Widths(), (std::vector<int>{61, GetDefaultColumnWidth(), GetDefaultColumnWidth()}));
  // The fixture cleared these flags, so finding them true in both designs shows that the undo set
  // them.
  for (int r : {1, 2}) {
    EXPECT_TRUE(table->GetDesign().GetResponse(r)->changeFlag1) << r;
    EXPECT_TRUE(table->GetDesign().GetResponse(r)->changeFlag2) << r;
    EXPECT_TRUE(document.GetDesign().GetResponse(r)->changeFlag1) << r;
    EXPECT_TRUE(document.GetDesign().GetResponse(r)->changeFlag2) << r;
  }
  EXPECT_EQ(document.GetDesign().GetResponseCount(), 3);
  // R2 and R3's columns over all eight rows.
  const OoRect range = table->GetClampedRange();
  // Right and bottom lie one past the last cell: R2 is at offset 1 and R3 at offset 2 from the
  // first response column, so the range runs from 1 to 3, and rows 0 to 7 end at 8.
  EXPECT_EQ(range.left, FirstResponseColumn() + 1);
  EXPECT_EQ(range.right, FirstResponseColumn() + 3);
  EXPECT_EQ(range.top, 0);
  EXPECT_EQ(range.bottom, 8);

  table->Redo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1"}));
  // A second undo after the redo shows that the record can still supply the values once it has
  // been used.
  table->Undo();
  EXPECT_TRUE(SameValues(Values(1), kR2));
  // One box after a delete, two undos and a redo: the command asks, undo and redo do not.
  EXPECT_TRUE(boxes.Ids() == std::vector<int>{193});
}

// A single response gets a box of its own, with another id and the response's name in place of a
// range.
TEST_F(ResponseEditsTest, OneResponseIsAskedByNameAndNoKeepsEverything) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_FALSE(grid->DeleteResponsesCommand(1, 1));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{5}));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete R2?"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(Widths(), (std::vector<int>{61, 62, 63}));
  EXPECT_FALSE(table->CanUndo());
}

TEST_F(ResponseEditsTest, InsertedResponsesAreEmptyAndUndoRemovesThem) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  // After the selection R1..R2: the new responses are the third and fourth.
  ASSERT_TRUE(grid->InsertResponsesCommand(0, 2, true));
  EXPECT_TRUE(boxes.Ids().empty());
  // Stops the test here on a wrong count, because the lines below index up to response 4.
  ASSERT_EQ(table->GetDesign().GetResponseCount(), 5);
  EXPECT_EQ(LastDescription(), "Inserted responses #3-4");
  EXPECT_EQ(Names()[0], "R1");
  EXPECT_EQ(Names()[1], "R2");
  EXPECT_EQ(Names()[4], "R3");
  EXPECT_TRUE(SameValues(Values(2), std::vector<double>(8, M)));
  EXPECT_TRUE(SameValues(Values(3), std::vector<double>(8, M)));
  // This is the old R3, moved from index 2 to index 4 by the two insertions.
  EXPECT_TRUE(SameValues(Values(4), std::vector<double>(8, M)));
  // The new entries go in between 62 and 63, so the existing columns keep their own widths.
  EXPECT_EQ(Widths(), (std::vector<int>{61, 62, GetDefaultColumnWidth(), GetDefaultColumnWidth(), 63}));

  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(Widths(), (std::vector<int>{61, 62, 63}));
  EXPECT_EQ(document.GetDesign().GetResponseCount(), 3);
  table->Redo();
  EXPECT_EQ(table->GetDesign().GetResponseCount(), 5);
  EXPECT_EQ(table->PeekUndo()->GetDescription(), "Inserted responses #3-4");
}

// ---------------------------------------------------------------- editing definitions

TEST_F(ResponseEditsTest, EditStopsAtTheCancelledDialogAndUndoAndRedoReplayTheEdit) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  // OK with a new name on the first dialog, a name typed and Cancel on the
  // second: the third never opens, and the second keeps its definition.
  ShownDialogs* self = nullptr;
  // The callback reads self by reference when a dialog appears, so self may still be null while
  // this object is being constructed.
  ShownDialogs dialogs([&](wxDialog* box) {
    // The count already includes the dialog being shown, so it is 1 for the first one.
    TypeInto(box, kResponseNameEdit, self->shown == 1 ? "Yield" : "Purity");
    self->closeWith = self->shown == 1 ? 1 : 2;
  });
  // Has to be set before the command runs, since the callback dereferences it.
  self = &dialogs;
  // The command succeeds because one dialog was accepted before the cancel; cancelling the first
  // one makes it return false.
  ASSERT_TRUE(grid->EditResponsesCommand(0, 3));
  EXPECT_EQ(dialogs.shown, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Yield", "R2", "R3"}));
  EXPECT_EQ(document.GetDesign().GetResponse(0)->name, "Yield");
  // The description names the whole requested range, although R1 alone was changed.
  EXPECT_EQ(LastDescription(), "Edited info for responses #1-3");

  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_TRUE(SameValues(Values(0), kR1));
  table->Redo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Yield", "R2", "R3"}));
}

// Undo and Redo of an edited name through the grid's Edit commands: the
// document, whose tree and analyses name the response, follows each time,
// and the column header shows the name.
TEST_F(ResponseEditsTest, UndoOfAnEditedNameReachesTheDocumentAndTheHeader) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  ShownDialogs dialogs([&](wxDialog* box) { TypeInto(box, kResponseNameEdit, "Yield"); });
  // Without this the dialog closes as cancelled, which is what the next test relies on.
  dialogs.closeWith = 1;
  ASSERT_TRUE(grid->EditResponsesCommand(0, 1));
  ASSERT_EQ(document.GetDesign().GetResponse(0)->name, "Yield");
  const int column = table->GetLeadColumnCount() + table->GetDesign().GetFactorCount();
  // Fetches the header anew at each call, so it shows the state after the latest undo or redo.
  const auto header = [&] {
    OoStringArray lines;
    table->GetColumnHeader(column, lines);
    return std::vector<std::string>(lines.begin(), lines.end());
  };
  // Goes through the grid's command handler, not table->Undo(), so the path from the Edit menu
  // command to the document is covered.
  grid->OnViewCommand(kEditUndo);
  EXPECT_EQ(document.GetDesign().GetResponse(0)->name, "R1");
  // The first line is the position counted from 1 and stays the same when the name on the second
  // line changes.
  EXPECT_EQ(header(), (std::vector<std::string>{"Response 1", "R1", ""}));
  grid->OnViewCommand(kEditRedo);
  EXPECT_EQ(document.GetDesign().GetResponse(0)->name, "Yield");
  EXPECT_EQ(header(), (std::vector<std::string>{"Response 1", "Yield", ""}));
}

// The name is typed before the cancel, so the test also shows that text entered in a cancelled
// dialog does not reach the design.
TEST_F(ResponseEditsTest, CancelOnTheFirstDialogRecordsNothing) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  ShownDialogs dialogs([&](wxDialog* box) { TypeInto(box, kResponseNameEdit, "Yield"); });
  EXPECT_FALSE(grid->EditResponsesCommand(1, 1));
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_FALSE(table->CanUndo());
}

// ---------------------------------------------------------------- random data

TEST_F(ResponseEditsTest, FillAsksSomeOrAllByTheMissingCellsAndCancelChangesNothing) {
  OoDesignLayout* grid = Make();
  struct Case {
    int first;
    const char* text;
  };
  // R1 misses four of its eight values: "Some"; R2 misses none: "All".
  for (const Case& c :
       {Case{0, "Some cells for response R1 already have data. Do you want to replace all of the data?"},
        Case{1, "All cells for response R2 already have data. Do you want to replace all of the data?"}}) {
    const std::vector<double> before = Values(c.first);
    // A fresh recorder for each case, so its lists hold that case's box alone.
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->FillWithRandomCommand(c.first, 1));
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{67}));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{c.text}));
    EXPECT_TRUE(SameValues(Values(c.first), before));
    EXPECT_FALSE(table->CanUndo());
  }
  // R3 holds no value: nothing to ask.
  testsupport::MessageBoxRecorder boxes(0);
  // The recorder would answer 0, so success here also shows that no question stood in the way.
  EXPECT_TRUE(grid->FillWithRandomCommand(2, 1));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(LastDescription(), "Filled response #3 with random data");
}

TEST_F(ResponseEditsTest, FillReplacesEveryValueAndUndoRestoresTheOldCells) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->FillWithRandomCommand(0, 2));
  EXPECT_EQ(LastDescription(), "Filled responses #1-2 with random data");
  const std::vector<double> filled1 = Values(0);
  const std::vector<double> filled2 = Values(1);
  for (double v : filled1) EXPECT_FALSE(IsMissing(v));
  // The drawn numbers are not known in advance, so the test checks just that R2's old values are
  // gone.
  EXPECT_FALSE(SameValues(filled2, kR2));
  EXPECT_TRUE(table->GetDesign().GetResponse(0)->changeFlag1);
  EXPECT_TRUE(table->GetDesign().GetResponse(0)->changeFlag2);
  EXPECT_TRUE(SameValues(
      std::vector<double>(document.GetDesign().GetResponse(0)->begin(), document.GetDesign().GetResponse(0)->end()),
      filled1));
  // The snapshot covers two columns of eight rows: 2 x (8 x 48 + 56) + 176
  // bytes of cells.
  const auto* record = dynamic_cast<const OoFillResponseUndo*>(table->PeekUndo());
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetSnapshot(), nullptr);
  // Right is one past the last column, so the difference is the number of columns saved.
  EXPECT_EQ(record->GetSnapshot()->GetRegion().right - record->GetSnapshot()->GetRegion().left, 2);

  table->Undo();
  EXPECT_TRUE(SameValues(Values(0), kR1));
  EXPECT_TRUE(SameValues(Values(1), kR2));
  EXPECT_TRUE(SameValues(
      std::vector<double>(document.GetDesign().GetResponse(1)->begin(), document.GetDesign().GetResponse(1)->end()),
      kR2));
  // Redo must bring back the same numbers that were drawn the first time, not draw new ones.
  table->Redo();
  EXPECT_TRUE(SameValues(Values(0), filled1));
  EXPECT_TRUE(SameValues(Values(1), filled2));
}

TEST_F(ResponseEditsTest, ASimulatedResponseKeepsItsValues) {
  // R2's values came from an equation: a simulation in EquationOnly mode.
  OoResponse& r2 = *document.GetDesign().GetResponse(1);
  auto equation = std::make_shared<OoSimulation>();
  equation->mMode = kSimulationEquationOnly;
  r2.simulation = equation;
  r2.type = kResponseEquation;
  ResetTable();
  // Guards the setup: if the response did not count as simulated, the checks below would test an
  // ordinary fill.
  ASSERT_TRUE(table->GetDesign().GetResponse(1)->IsSimulated());
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  // The range covers R2 and R3. R2 is skipped and R3 is filled, which is enough for the command to
  // report success.
  ASSERT_TRUE(grid->FillWithRandomCommand(1, 2));
  EXPECT_TRUE(SameValues(Values(1), kR2));
  for (double v : Values(2)) EXPECT_FALSE(IsMissing(v));
  // Only simulated responses selected: nothing to fill, nothing recorded.
  table->OoUndoManager::Clear();
  // The history was emptied just before because the previous fill left a record that would make
  // CanUndo true. The boxes answer 1, so the refusal does not come from a declined question.
  EXPECT_FALSE(grid->FillWithRandomCommand(1, 1));
  EXPECT_FALSE(table->CanUndo());
}

TEST_F(ResponseEditsTest, FourHundredFilledRunsHaveTheDistributionsMeanAndSpread) {
  OoDesign big;
  testsupport::DesignBuilder(big).Numeric(1).Runs(400).Responses(1).Build();
  document.GetDesign().Assign(big);
  ResetTable();
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  // Seeding the thread's generator keeps the sample from varying between runs, which could
  // otherwise fall outside the bounds now and then.
  SeedThreadRng(2100);
  ASSERT_TRUE(grid->FillWithRandomCommand(0, 1));
  const std::vector<double> v = Values(0);
  // The divisors below are written out for 400 runs, so the size has to be right before they are
  // used.
  ASSERT_EQ(v.size(), 400u);
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / 400.0;
  double squares = 0.0;
  for (double x : v) squares += (x - mean) * (x - mean);
  // Divides by n - 1 = 399, which gives the sample standard deviation.
  const double sd = std::sqrt(squares / 399.0);
  // N(100, 5): the mean within three standard errors, 3 * 5 / sqrt(400) =
  // 0.75; the sample SD's standard error is about 5 / sqrt(2 * 399) = 0.18,
  // so 0.6 is more than three of them.
  EXPECT_NEAR(mean, 100.0, 0.75);
  EXPECT_NEAR(sd, 5.0, 0.6);
}

// ---------------------------------------------------------------- simulation

TEST_F(ResponseEditsTest, WithoutAWizardNothingIsSimulated) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  // No hook is installed by this test yet, and the command then gives up without a message.
  EXPECT_FALSE(grid->SimulateResponseColumn(2));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_TRUE(SameValues(Values(2), std::vector<double>(8, M)));
  EXPECT_FALSE(table->CanUndo());
  // A cancelled wizard: the same.
  ScopedWizard wizard;
  EXPECT_FALSE(grid->SimulateResponseColumn(2));
  // Shows that the wizard was reached, so this time the refusal comes from its cancel.
  EXPECT_EQ(wizard.runs, 1);
  EXPECT_FALSE(table->CanUndo());
}

TEST_F(ResponseEditsTest, AnEmptyResponseIsSimulatedAndUndoEmptiesItAgain) {
  // R1 emptied; its simulation protected by a password.
  OoResponse& r1 = *document.GetDesign().GetResponse(0);
  // With all eight cells empty there is no data to replace, so the command has no question to ask.
  r1.RunValues().assign(8, M);
  auto locked = std::make_shared<OoSimulation>();
  locked->mName = "Locked";
  locked->mPassword = "secret";
  r1.simulation = locked;
  ResetTable();
  OoDesignLayout* grid = Make();
  ScopedWizard wizard;
  wizard.answer = LinearInA("R1");
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->SimulateResponseColumn(0));
  // The wizard saw the table's design, the response and a fresh simulation
  // in place of the protected one.
  EXPECT_EQ(wizard.design, &table->GetDesign());
  EXPECT_EQ(wizard.response, 0);
  EXPECT_EQ(wizard.given.mName, "New Simulation");
  EXPECT_TRUE(wizard.given.mPassword.empty());
  EXPECT_TRUE(boxes.Ids().empty());
  // 50 + 10A at A = -1, 1, -1, 1, ...
  EXPECT_TRUE(SameValues(Values(0), {40, 60, 40, 60, 40, 60, 40, 60}));
  EXPECT_EQ(LastDescription(), "Simulated response #1");
  EXPECT_TRUE(table->GetDesign().GetResponse(0)->changeFlag1);
  EXPECT_TRUE(table->GetDesign().GetResponse(0)->changeFlag2);
  // Run index 1 has A = 1, so it holds 50 + 10 = 60; this checks that the document received the
  // values too.
  EXPECT_EQ(document.GetDesign().GetResponse(0)->RunValues()[1], 60.0);
  // Simulating leaves the same kind of record as editing a definition, one that covers the
  // simulation as well as the values; the undo below brings back both.
  ASSERT_NE(dynamic_cast<const OoEditResponseUndo*>(table->PeekUndo()), nullptr);

  table->Undo();
  EXPECT_TRUE(SameValues(Values(0), std::vector<double>(8, M)));
  EXPECT_EQ(table->GetDesign().GetResponse(0)->GetSimulation()->mName, "Locked");
  table->Redo();
  EXPECT_TRUE(SameValues(Values(0), {40, 60, 40, 60, 40, 60, 40, 60}));
}

TEST_F(ResponseEditsTest, AnotherNameOnAPartlyFilledResponseIsAskedAndOnlyTheGapsAreSimulated) {
  OoDesignLayout* grid = Make();
  ScopedWizard wizard;
  wizard.answer = LinearInA("Other");
  const char* question =
      "Simulation has a different response name [Other] from the one selected [R1].\n\nDo you want to replace the "
      "current response name and simulate the missing data?\n\nYes=Replace response name. No=Cancel.";
  {
    // The inner block ends this recorder before the one with the other answer is made.
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->SimulateResponseColumn(0));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{question}));
    EXPECT_TRUE(SameValues(Values(0), kR1));
    EXPECT_FALSE(table->CanUndo());
  }
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->SimulateResponseColumn(0));
  // A single box: the question about the name also covers filling the gaps, so no second one about
  // existing data follows.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{179}));
  // The four values kept; runs 5 to 8 have A = -1, 1, -1, 1.
  EXPECT_TRUE(SameValues(Values(0), {10, 11, 12, 13, 40, 60, 40, 60}));
  EXPECT_EQ(Names()[0], "Other");
}

TEST_F(ResponseEditsTest, AFullResponseAsksAllAndReplacesEveryValue) {
  OoDesignLayout* grid = Make();
  ScopedWizard wizard;
  // The name matches the selected response, which leaves the question about existing data as the
  // only one.
  wizard.answer = LinearInA("R2");
  {
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->SimulateResponseColumn(1));
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{
                  "All cells for response R2 already have data. Do you want to replace all of the data?"}));
    EXPECT_TRUE(SameValues(Values(1), kR2));
  }
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->SimulateResponseColumn(1));
  EXPECT_TRUE(SameValues(Values(1), {40, 60, 40, 60, 40, 60, 40, 60}));
  EXPECT_EQ(LastDescription(), "Simulated response #2");
}

TEST_F(ResponseEditsTest, ASimulationHeldInADesignFileLoadsItAndEmptiesTheUndoHistory) {
  // The file: the same design with R2 = 30 .. 37, saved as an XML design
  // file.
  testsupport::TempConfigFolder folder("vq10-sim-template");
  const std::string path = (folder.Root() / "template.vqpx").string();
  // R2 is changed just long enough to be saved and then gets its old values back, so 30 to 37 can
  // later come from nowhere but the file.
  for (int run = 0; run < 8; ++run) document.GetDesign().GetResponse(1)->RunValues()[run] = 30.0 + run;
  ASSERT_TRUE(SaveDocumentFile(document, OoFileName(path)));
  for (int run = 0; run < 8; ++run) document.GetDesign().GetResponse(1)->RunValues()[run] = kR2[run];
  ResetTable();
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  // Something to undo first.
  ASSERT_TRUE(grid->FillWithRandomCommand(2, 1));
  ASSERT_TRUE(table->CanUndo());
  ScopedWizard wizard;
  OoSimulation fromFile;
  fromFile.mMode = kSimulationXmlDesignData;
  fromFile.mFilePath = path;
  wizard.answer = fromFile;
  // Called on R1, yet it is R2 that changes below: in this mode the design is loaded from the file
  // instead of one column being computed.
  ASSERT_TRUE(grid->SimulateResponseColumn(0));
  // The fill recorded above belonged to the design that was replaced, and neither undo nor redo
  // may bring it back.
  EXPECT_FALSE(table->CanUndo());
  EXPECT_FALSE(table->CanRedo());
  const OoFloatArray& loaded = document.GetDesign().GetResponse(1)->RunValues();
  EXPECT_TRUE(SameValues(std::vector<double>(loaded.begin(), loaded.end()), {30, 31, 32, 33, 34, 35, 36, 37}));
  EXPECT_TRUE(SameValues(Values(1), {30, 31, 32, 33, 34, 35, 36, 37}));
}

TEST_F(ResponseEditsTest, ClearingTheEquationKeepsTheValues) {
  OoResponse& r2 = *document.GetDesign().GetResponse(1);
  OoSimulation equation = LinearInA("R2");
  // A name of its own, so the stored simulation can be told from the "New Simulation" that takes
  // its place.
  equation.mName = "Eq";
  equation.mMode = kSimulationEquationOnly;
  r2.simulation = std::make_shared<OoSimulation>(equation);
  r2.type = kResponseEquation;
  ResetTable();
  OoDesignLayout* grid = Make();
  {
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->ClearSimulation(1));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "Data in the response column will remain, but the equation that generated it will be "
                                 "deleted for this response.\n\nClear the simulation equation?"}));
    EXPECT_EQ(table->GetDesign().GetResponse(1)->GetSimulation()->mName, "Eq");
  }
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->ClearSimulation(1));
  const OoResponse& cleared = *table->GetDesign().GetResponse(1);
  EXPECT_EQ(cleared.GetSimulation()->mName, "New Simulation");
  EXPECT_EQ(cleared.GetSimulation()->mMode, kSimulationNone);
  // Clearing resets the response's type along with the simulation, and the response no longer
  // counts as simulated.
  EXPECT_EQ(cleared.type, kResponseNormal);
  EXPECT_FALSE(cleared.IsSimulated());
  EXPECT_TRUE(SameValues(Values(1), kR2));
  EXPECT_EQ(document.GetDesign().GetResponse(1)->GetSimulation()->mName, "New Simulation");
}

}  // namespace

namespace {

// A simulation that pauses half a second on each of R3's eight runs, as the
// wizard's pause between points sets it: four seconds in all, under the
// progress window with Cancel. Cancel pressed a second in ends it within a
// second; R3 stays empty, its name and simulation as they were, no undo
// record is left and the command answers that nothing was simulated.
TEST_F(ResponseEditsTest, CancelEndsASimulationWithPausesAndLeavesTheResponseAsItWas) {
  OoDesignLayout* grid = Make();
  ScopedWizard wizard;
  OoSimulation paused = LinearInA("R3");
  paused.mWaitMilliseconds = 500;
  wizard.answer = paused;
  // Keeps the pointer itself, so the comparison at the end shows that the response still holds the
  // same object and not an equal copy.
  const std::shared_ptr<OoSimulation> before = table->GetDesign().GetResponse(2)->GetSimulation();
  testsupport::MessageBoxRecorder boxes(1);
  // Starts as true so that the expected false has to come from the command.
  bool simulated = true;
  long long afterPress = -1;
  {
    // Lives for the length of the block, so the press is pending while the command runs and its
    // results are read before it goes.
    const ProgressCancelPress cancel(std::chrono::seconds(1));
    simulated = grid->SimulateResponseColumn(2);
    // Has to hold before the elapsed time is read; without a press there would be nothing to
    // measure from.
    ASSERT_TRUE(cancel.Pressed()) << "no Cancel was offered";
    afterPress = cancel.MillisecondsSincePress();
    EXPECT_EQ(cancel.Caption(), " Cancel ");
  }
  EXPECT_FALSE(simulated);
  EXPECT_LT(afterPress, 1000);
  // No progress display may remain once the command has returned.
  EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_TRUE(SameValues(Values(2), std::vector<double>(8, M)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(table->GetDesign().GetResponse(2)->GetSimulation(), before);
  EXPECT_FALSE(table->CanUndo());
}

}  // namespace
