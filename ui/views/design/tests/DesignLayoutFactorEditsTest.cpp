// The run sheet's edits of factors and responses with their undo records,
// over a three-factor design A, B, C written here run by run (four runs, one
// response), in a document loaded from the quick-start factorial so that it
// carries its analyses and tree.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoStringArray.h"
#include "factors/response/OoResponse.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"
#include "preferences/groups/OoGraphSettingsKey.h"
#include "numerics/OoGraphSettingsStore.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "ui/views/design/undo/OoChangeFactorTypeUndo.h"
#include "ui/views/design/dialogs/OoCombineSetup.h"
#include "ui/views/design/undo/OoCombineFactorsUndo.h"
#include "ui/views/design/undo/OoDeleteFactorUndo.h"
#include "ui/views/design/undo/OoEditFactorUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ctrlsub.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Run values by factor: A, B, C over the four runs.
const std::vector<std::vector<double>> kRows = {{-1, -1, 1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, 1}};

class FactorEditsTest : public RunSheetTest {
 protected:
  // The quick-start document over the four-run design written here.
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    OoDesign built;
    testsupport::DesignBuilder(built).Rows(kRows).Responses(1).Build();
    for (int f = 0; f < 3; ++f) built.GetFactor(f)->name = std::string(1, static_cast<char>('A' + f));
    document.GetDesign().Assign(built);
    ResetTable();
  }
  // The names of the table's factors, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const OoDesign& design = table->GetDesign();
    for (int f = 0; f < design.GetFactorCount(); ++f) names.push_back(design.GetFactor(f)->name);
    return names;
  }
  // A factor's run values in the table's design.
  std::vector<double> Values(int factor) const {
    const OoFactor& f = *table->GetDesign().GetFactor(factor);
    return std::vector<double>(f.RunValues().begin(), f.RunValues().end());
  }
  static std::vector<double> Column(int factor) {
    std::vector<double> values;
    for (const std::vector<double>& row : kRows) values.push_back(row[static_cast<std::size_t>(factor)]);
    return values;
  }
  std::string LastDescription() const {
    const OoUndo* top = table->PeekUndo();
    return top != nullptr ? top->GetDescription() : std::string();
  }
  // B and C in a constraint of several factors, A in none: B + C <= 1.
  void ConstrainBAndC() {
    OoConstraint sum{0.0, 1.0, 1.0};
    sum.SetAtMost(1.0);
    document.GetDesign().SetConstraints({sum});
    ResetTable();
  }
};

TEST_F(FactorEditsTest, DeleteAsksThenUndoAndRedoReplayIt) {
  OoDesignLayout* grid = Make();
  ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  const int widthsBefore = static_cast<int>(document.GetColumnSettings().factorWidths.size());
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->DeleteFactorsCommand(1, 1));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete factor B?"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(document.GetDesign().GetFactorCount(), 2);
  EXPECT_EQ(LastDescription(), "Deleted factor #2");
  if (widthsBefore >= 2) {
    EXPECT_EQ(static_cast<int>(document.GetColumnSettings().factorWidths.size()), widthsBefore - 1);
  }
  // The record keeps B's copy: its size exceeds that of a record without one
  // by at least the copy's fixed size and its four run values (8 bytes each).
  const auto* record = dynamic_cast<const OoDeleteFactorUndo*>(table->PeekUndo());
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->GetSaved().size(), 1u);
  const OoDeleteFactorUndo bare("Deleted factor #2", grid, 1, 1, false, 1);
  EXPECT_GE(record->SizeInBytes() - bare.SizeInBytes(), static_cast<std::int64_t>(sizeof(OoFactor) + 4 * 8));

  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Values(1), Column(1));
  EXPECT_EQ(Values(2), Column(2));
  EXPECT_EQ(document.GetDesign().GetFactorCount(), 3);
  // B's column over every row: lead columns first, then A, B.
  const int lead = table->GetLeadColumnCount();
  const OoRect range = table->GetClampedRange();
  EXPECT_EQ(range.left, lead + 1);
  EXPECT_EQ(range.right, lead + 2);
  EXPECT_EQ(range.top, 0);
  EXPECT_EQ(range.bottom, 4);
  ASSERT_TRUE(table->CanRedo());
  EXPECT_EQ(table->PeekRedo()->GetDescription(), "Deleted factor #2");

  table->Redo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(Values(1), Column(2));
  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Values(1), Column(1));
}

TEST_F(FactorEditsTest, ARangeIsAskedByItsEndsAndNoKeepsEverything) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_FALSE(grid->DeleteFactorsCommand(1, 2));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete factors B to C?"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(table->CanUndo());
}

TEST_F(FactorEditsTest, DeleteRangeAndUndoPutsBothBack) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->DeleteFactorsCommand(0, 2));
  EXPECT_EQ(Names(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(LastDescription(), "Deleted factors #1-2");
  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Values(0), Column(0));
  EXPECT_EQ(Values(1), Column(1));
  EXPECT_EQ(Values(2), Column(2));
}

TEST_F(FactorEditsTest, AConstrainedFactorIsNeverDeleted) {
  ConstrainBAndC();
  OoDesignLayout* grid = Make();
  struct Case {
    int first;
    int count;
    std::vector<int> ids;  // the boxes in order
  };
  // B first: 140 before any question. A then B: the question (194), then the
  // document's own test refuses on B (140).
  for (const Case& c : {Case{1, 1, {140}}, Case{0, 2, {194, 140}}}) {
    testsupport::MessageBoxRecorder boxes(1);
    EXPECT_FALSE(grid->DeleteFactorsCommand(c.first, c.count));
    EXPECT_EQ(boxes.Ids(), c.ids);
    EXPECT_EQ(boxes.Texts().back(), "Cannot delete a factor when it is involved in a multi-linear constraint.");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(document.GetDesign().GetFactorCount(), 3);
    EXPECT_FALSE(table->CanUndo());
  }
}

TEST_F(FactorEditsTest, InsertStopsAtTheCancelledDialogAndUndoRemovesTheFactor) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  std::vector<std::string> names;
  // OK on the first dialog, Cancel on the second: the third never opens.
  ShownDialogs* self = nullptr;
  ShownDialogs dialogs([&](wxDialog* box) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, kFactorNameEdit));
    names.push_back(edit != nullptr ? edit->GetValue().utf8_string() : std::string());
    self->closeWith = self->shown == 1 ? 1 : 2;
  });
  self = &dialogs;
  // The selection A..C, after it: the new factors are the fourth on.
  ASSERT_TRUE(grid->InsertFactorsCommand(0, 3, true));
  EXPECT_EQ(dialogs.shown, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"D", "E"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(LastDescription(), "Inserted factor #4");
  EXPECT_TRUE(boxes.Ids().empty());
  // A default numeric factor, every run value missing.
  const OoFactor& d = *table->GetDesign().GetFactor(3);
  EXPECT_EQ(d.low, -1.0);
  EXPECT_EQ(d.high, 1.0);
  for (double v : Values(3)) EXPECT_TRUE(IsMissing(v));

  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(document.GetDesign().GetFactorCount(), 3);
  table->Redo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(FactorEditsTest, AClashingNameShowsTheMessageAndTheDialogAgain) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  ShownDialogs dialogs([&](wxDialog* box) {
    TypeInto(box, kFactorNameEdit, "A");
    Press(box, 1);
    PumpUntil([] { return false; }, 30);
    TypeInto(box, kFactorNameEdit, "Temp");
  });
  dialogs.closeWith = 1;
  ASSERT_TRUE(grid->InsertFactorsCommand(2, 1, true));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{133}));
  EXPECT_EQ(boxes.Texts()[0], "This design already has a Factor/Component A. The names must all be different.");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "Temp"}));
  EXPECT_EQ(LastDescription(), "Inserted factor #4");
}

TEST_F(FactorEditsTest, UndoOfATypeChangeGivesEachFactorItsOwnTypeBack) {
  OoDesignLayout* grid = Make();
  // A discrete, B continuous; the grid's own operation pushes nothing.
  ASSERT_TRUE(grid->MakeNumeric(0, 1, true));
  ASSERT_FALSE(table->CanUndo());
  auto types = [&] {
    return std::vector<int>{OoChangeFactorTypeUndo::TypeCode(*table->GetDesign().GetFactor(0)),
                            OoChangeFactorTypeUndo::TypeCode(*table->GetDesign().GetFactor(1))};
  };
  ASSERT_EQ(types(), (std::vector<int>{kFactorTypeDiscrete, kFactorTypeContinuous}));
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->ChangeFactorTypeCommand(0, 2, kFactorTypeNominal));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{108}));
  EXPECT_EQ(types(), (std::vector<int>{kFactorTypeNominal, kFactorTypeNominal}));
  EXPECT_EQ(LastDescription(), "Made factors #1-2 nominal");
  // One 4-byte code a factor.
  const auto* record = dynamic_cast<const OoChangeFactorTypeUndo*>(table->PeekUndo());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetTypes(), (std::vector<std::int32_t>{kFactorTypeDiscrete, kFactorTypeContinuous}));

  table->Undo();
  EXPECT_EQ(types(), (std::vector<int>{kFactorTypeDiscrete, kFactorTypeContinuous}));
  EXPECT_EQ(document.GetDesign().GetFactor(1)->IsCategoric(), false);
  table->Redo();
  EXPECT_EQ(types(), (std::vector<int>{kFactorTypeNominal, kFactorTypeNominal}));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{108}));
}

TEST_F(FactorEditsTest, CancelOnTheTypeQuestionChangesAndRecordsNothing) {
  OoDesignLayout* grid = Make();
  struct Case {
    int first;
    int code;
    int question;
  };
  // To categoric always asks 108; to numeric asks 109 only with a categoric
  // factor selected (C made nominal first).
  ASSERT_TRUE(grid->MakeCategoric(2, 1, false));
  for (const Case& c : {Case{0, kFactorTypeOrdinal, 108}, Case{2, kFactorTypeContinuous, 109}}) {
    const int before = OoChangeFactorTypeUndo::TypeCode(*table->GetDesign().GetFactor(c.first));
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->ChangeFactorTypeCommand(c.first, 1, c.code));
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{c.question}));
    EXPECT_EQ(OoChangeFactorTypeUndo::TypeCode(*table->GetDesign().GetFactor(c.first)), before);
    EXPECT_FALSE(table->CanUndo());
  }
  // Continuous to discrete asks nothing.
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_TRUE(grid->ChangeFactorTypeCommand(1, 1, kFactorTypeDiscrete));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(LastDescription(), "Made factor #2 discrete");
}

TEST_F(FactorEditsTest, IgnoreAndRestoreAreUndoneAndTheRestoreIsListedAsIgnoring) {
  OoDesignLayout* grid = Make();
  auto ignored = [&](int f) { return table->GetDesign().GetFactor(f)->ignored; };
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->IgnoreFactorsCommand(1, 1));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to ignore factor B?"}));
  EXPECT_TRUE(ignored(1));
  EXPECT_TRUE(document.GetDesign().GetFactor(1)->ignored);
  EXPECT_EQ(LastDescription(), "Ignored factor #2");
  table->Undo();
  EXPECT_FALSE(ignored(1));
  EXPECT_FALSE(document.GetDesign().GetFactor(1)->ignored);
  table->Redo();
  EXPECT_TRUE(ignored(1));

  grid->RestoreFactorsCommand(1, 1);
  EXPECT_FALSE(ignored(1));
  EXPECT_EQ(LastDescription(), "Ignored factor #2");
  table->Undo();
  EXPECT_TRUE(ignored(1));
  table->Redo();
  EXPECT_FALSE(ignored(1));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{308}));
}

TEST_F(FactorEditsTest, AConstrainedFactorIsNeverIgnored) {
  ConstrainBAndC();
  OoDesignLayout* grid = Make();
  struct Case {
    int first;
    int count;
    std::vector<int> ids;
  };
  // B first: 306 before the question; A to B: 307, then the document's 306.
  for (const Case& c : {Case{1, 1, {306}}, Case{0, 2, {307, 306}}}) {
    testsupport::MessageBoxRecorder boxes(1);
    EXPECT_FALSE(grid->IgnoreFactorsCommand(c.first, c.count));
    EXPECT_EQ(boxes.Ids(), c.ids);
    EXPECT_EQ(boxes.Texts().back(), "Cannot Ignore a factor when it is involved in a multi-linear constraint.");
    for (int f = 0; f < 3; ++f) {
      EXPECT_FALSE(table->GetDesign().GetFactor(f)->ignored) << f;
      EXPECT_FALSE(document.GetDesign().GetFactor(f)->ignored) << f;
    }
    EXPECT_FALSE(table->CanUndo());
  }
}

TEST_F(FactorEditsTest, UndoAndRedoOfAPseudoCodingSwitchBothSwitchIt) {
  // Eight runs, as many as the loaded file's analyses were made for.
  OoDesign mixture;
  testsupport::DesignBuilder(mixture).Mixture(3).MixtureTotal(1.0).Responses(1).Runs(8).Build();
  document.GetDesign().Assign(mixture);
  table = std::make_shared<OoDesignTable>();
  ASSERT_TRUE(document.SetUpDesignTable(*table));
  OoDesignLayout* grid = Make();
  const bool before = table->GetDesign().GetFactor(2)->lPseudo;
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_FALSE(grid->SwitchPseudoCodingCommand(2, 1));
  EXPECT_EQ(table->GetDesign().GetFactor(2)->lPseudo, before);
  EXPECT_FALSE(table->CanUndo());
  boxes.answer = 1;
  ASSERT_TRUE(grid->SwitchPseudoCodingCommand(2, 1));
  // Asked with the coding not in use.
  EXPECT_EQ(boxes.Texts().back(),
            std::string("Are you sure you want to switch to ") + (before ? "U_Pseudo" : "L_Pseudo") + " coding?");
  EXPECT_EQ(LastDescription(), "Recoded component #3");
  EXPECT_EQ(table->GetDesign().GetFactor(2)->lPseudo, !before);
  table->Undo();
  EXPECT_EQ(table->GetDesign().GetFactor(2)->lPseudo, before);
  table->Redo();
  EXPECT_EQ(table->GetDesign().GetFactor(2)->lPseudo, !before);
}

// ---------------------------------------------------------------- editing factors

// A factor column's header lines as the grid shows them, joined by "|".
std::string FactorHeader(OoDesignTable& table, int factor) {
  OoStringArray lines;
  table.GetColumnHeader(table.GetLeadColumnCount() + factor, lines);
  std::string joined;
  for (const std::string& line : lines) joined += line + "|";
  return joined;
}

TEST_F(FactorEditsTest, UndoThenRedoOfAnEditReturnsTheEditedDefinition) {
  OoDesignLayout* grid = Make();
  std::string title;
  // A, a continuous factor at -1 to 1: its new limits are stored as typed
  // (the coded run values stay), no question asked.
  ShownDialogs dialogs([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    TypeInto(box, kFactorNameEdit, "Temp");
    TypeInto(box, kFactorLowEdit, "10");
    TypeInto(box, kFactorHighEdit, "20");
  });
  dialogs.closeWith = 1;
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->EditFactors(0, 1));
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(LastDescription(), "Edited info for factor #1");
  auto expectDefinition = [&](const std::string& name, double low, double high) {
    const OoFactor& inTable = *table->GetDesign().GetFactor(0);
    const OoFactor& inDocument = *document.GetDesign().GetFactor(0);
    EXPECT_EQ(inTable.name, name);
    EXPECT_DOUBLE_EQ(inTable.low, low);
    EXPECT_DOUBLE_EQ(inTable.high, high);
    // The refreshed column applied the table to the document.
    EXPECT_EQ(inDocument.name, name);
    EXPECT_DOUBLE_EQ(inDocument.low, low);
    EXPECT_DOUBLE_EQ(inDocument.high, high);
    EXPECT_NE(FactorHeader(*table, 0).find(name), std::string::npos) << FactorHeader(*table, 0);
    // The coded values never move: the runs are those written above.
    EXPECT_EQ(Values(0), Column(0));
  };
  expectDefinition("Temp", 10.0, 20.0);
  // The record keeps A's copy, so it exceeds a record over no factor by at
  // least the copy's fixed size and its four run values.
  const auto* record = dynamic_cast<const OoEditFactorUndo*>(table->PeekUndo());
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->GetSaved().size(), 1u);
  EXPECT_EQ(record->GetSaved()[0].name, "A");
  const OoEditFactorUndo bare("x", grid, 0, 0, false, 0);
  EXPECT_GE(record->SizeInBytes() - bare.SizeInBytes(), static_cast<std::int64_t>(sizeof(OoFactor) + 4 * 8));

  table->Undo();
  expectDefinition("A", -1.0, 1.0);
  EXPECT_TRUE(table->GetDesign().GetFactor(0)->GetChangeFlag(1));
  ASSERT_TRUE(table->CanRedo());
  EXPECT_EQ(table->PeekRedo()->GetDescription(), "Edited info for factor #1");
  table->Redo();
  expectDefinition("Temp", 10.0, 20.0);
  table->Undo();
  expectDefinition("A", -1.0, 1.0);
}

TEST_F(FactorEditsTest, CancelEndsTheEditLoopAndTheRecordCoversTheAcceptedFactors) {
  OoDesignLayout* grid = Make();
  // Cancel on the first dialog: nothing changed, nothing recorded.
  {
    ShownDialogs dialogs([&](wxDialog* box) { TypeInto(box, kFactorNameEdit, "Never"); });
    EXPECT_FALSE(grid->EditFactors(0, 2));
    EXPECT_EQ(dialogs.shown, 1);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(table->CanUndo());
  // OK on A, Cancel on B: A renamed under the range's description, C never
  // asked.
  ShownDialogs* self = nullptr;
  ShownDialogs dialogs([&](wxDialog* box) {
    TypeInto(box, kFactorNameEdit, self->shown == 1 ? "P" : "Q");
    self->closeWith = self->shown == 1 ? 1 : 2;
  });
  self = &dialogs;
  ASSERT_TRUE(grid->EditFactors(0, 3));
  EXPECT_EQ(dialogs.shown, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P", "B", "C"}));
  EXPECT_EQ(LastDescription(), "Edited info for factors #1-3");
  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FactorEditsTest, CategoricAndDiscreteFactorsAreEditedWithTheirLevelTables) {
  OoDesignLayout* grid = Make();
  ASSERT_TRUE(grid->MakeCategoric(1, 1, false));
  ASSERT_TRUE(grid->MakeNumeric(2, 1, true));
  std::vector<std::string> titles;
  std::vector<bool> grids;
  ShownDialogs dialogs([&](wxDialog* box) {
    titles.push_back(box->GetTitle().utf8_string());
    grids.push_back(FindControl(box, kFactorNameEdit) != nullptr);
  });
  dialogs.closeWith = 1;
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->EditFactors(1, 2));
  EXPECT_EQ(titles, (std::vector<std::string>{"Edit Factor Info", "Edit Factor Info"}));
  EXPECT_EQ(grids, (std::vector<bool>{true, true}));
  EXPECT_EQ(LastDescription(), "Edited info for factors #2-3");
}

TEST_F(FactorEditsTest, AChangedStdDevMarksTheResponsesThatUseTheFactor) {
  struct Case {
    const char* what;
    bool linearModel;  // the main effects, else the mean alone (degree 0)
    bool responseMarked;
    bool factorMarked;  // the factor's own mark stays only when a response was marked
  };
  for (const Case& c : {Case{"a linear model", true, true, true}, Case{"the mean alone", false, false, false}}) {
    SCOPED_TRACE(c.what);
    ResetTable();
    OoResponse& response = *table->GetDesign().GetResponse(0);
    response.SetPoeFlag(false);
    response.SetModel(BuildStandardModel(0, c.linearModel ? kOrderLinear : kOrderMean, 3));
    response.SetChangeFlag(3, false);
    // B starts without a standard deviation or its mark.
    table->GetDesign().GetFactor(1)->SetStdDev(0.0);
    table->GetDesign().GetFactor(1)->SetChangeFlag(3, false);
    ASSERT_EQ(response.GetModel().GetMaxDegree(true) >= 1, c.linearModel);
    OoDesignLayout* grid = Make();
    ShownDialogs dialogs([&](wxDialog* box) { TypeInto(box, kFactorStdDevEdit, "0.5"); });
    dialogs.closeWith = 1;
    testsupport::MessageBoxRecorder boxes(1);
    ASSERT_TRUE(grid->EditFactors(1, 1));
    const OoFactor& b = *table->GetDesign().GetFactor(1);
    EXPECT_DOUBLE_EQ(b.stdDev, 0.5);
    EXPECT_EQ(table->GetDesign().GetResponse(0)->GetChangeFlag(3), c.responseMarked);
    EXPECT_EQ(b.GetChangeFlag(3), c.factorMarked);
  }
}

// ---------------------------------------------------------------- combining components

// The blends of A, B, C and D by run: the vertices, two binary blends, the
// centroid and the blend of A and C.
const double kBlend[8][4] = {{1, 0, 0, 0},     {0, 1, 0, 0},     {0, 0, 1, 0},         {0, 0, 0, 1},
                             {0.5, 0.5, 0, 0}, {0, 0, 0.5, 0.5}, {.25, .25, .25, .25}, {0.5, 0, 0.5, 0}};

// Four components A, B, C, D (total 1, no lower bounds, so the coded values
// are the actual ones) over eight runs, as many as the loaded file's analyses
// were made for; a reference line stored on D's axis.
class CombineTest : public FactorEditsTest {
 protected:
  void SetUp() override {
    FactorEditsTest::SetUp();
    if (HasFatalFailure()) return;
    OoDesign mixture;
    testsupport::DesignBuilder(mixture).Mixture(4).MixtureTotal(1.0).Responses(1).Runs(8).Build();
    for (int f = 0; f < 4; ++f) {
      OoFactor& component = *mixture.GetFactor(f);
      component.name = std::string(1, static_cast<char>('A' + f));
      for (std::size_t run = 0; run < 8; ++run) component.RunValues()[run] = kBlend[run][static_cast<std::size_t>(f)];
    }
    document.GetDesign().Assign(mixture);
    document.GetDesign().graphSettings = std::make_shared<OoGraphSettingsStore>();
    document.GetDesign().graphSettings->FindRefLines(OoGraphSettingsStore::kContextGraphColumns, 1, kAxisKindFactor, 3,
                                                     kAxisKindResponse, 0);
    ResetTable();
  }
  // The factor the stored reference line's first axis names.
  int RefLineFactor() const {
    const auto& lines = document.GetDesign().graphSettings->GetRefLines();
    return lines.size() == 1 ? lines.begin()->first.GetAxis(kDimensionX1).index : -99;
  }
  // Every constraint of the design (the document's: the table's copy keeps
  // none) as its coefficients, then its constant and sign.
  static std::vector<std::vector<double>> Constraints(const OoDesign& design) {
    std::vector<std::vector<double>> out;
    for (const OoConstraint& c : design.GetConstraintList()) {
      std::vector<double> row(c.begin(), c.end());
      row.push_back(c.constant);
      row.push_back(c.sign);
      out.push_back(row);
    }
    return out;
  }
  // The chooser answered with the sources' list positions and the
  // destination's position.
  static std::function<void(wxDialog*)> Choose(std::vector<int> sources, int destination) {
    return [sources, destination](wxDialog* box) {
      auto* list = dynamic_cast<wxListBox*>(FindControl(box, kCombineSources));
      auto* into = dynamic_cast<wxListBox*>(FindControl(box, kCombineDestination));
      ASSERT_NE(list, nullptr);
      ASSERT_NE(into, nullptr);
      list->DeselectAll();
      for (int k : sources) list->SetSelection(k);
      into->SetSelection(destination);
      // Each list tells its change, as a click does.
      for (wxListBox* box : {list, into}) {
        wxCommandEvent changed(wxEVT_LISTBOX, box->GetId());
        changed.SetEventObject(box);
        changed.SetInt(box == into ? destination : sources.back());
        box->GetEventHandler()->ProcessEvent(changed);
      }
    };
  }
};

TEST_F(CombineTest, CombiningOneAndThreeIntoTwoIsUndoneWithValuesAndConstraints) {
  // C + D <= 1, which every run meets: a constraint of several components.
  OoConstraint cd{0.0, 0.0, 1.0, 1.0};
  cd.SetAtMost(1.0);
  document.GetDesign().SetConstraints({cd});
  ResetTable();
  OoDesignLayout* grid = Make();
  const std::vector<std::vector<double>> constraints = Constraints(document.GetDesign());
  ASSERT_EQ(constraints.size(), 1u);
  ASSERT_EQ(RefLineFactor(), 3);
  ShownDialogs dialogs(Choose({0, 1, 2}, 1));
  dialogs.closeWith = 1;
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->CombineComponentsCommand(1));
  EXPECT_EQ(dialogs.shown, 1);
  // Asked first (Yes), then combined.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{80}));
  EXPECT_EQ(LastDescription(), "Combined components #1, 3 into 2");
  const auto* record = dynamic_cast<const OoCombineFactorsUndo*>(table->PeekUndo());
  ASSERT_NE(record, nullptr);
  // B minus the one source before it (A).
  EXPECT_EQ(record->GetTargetAfter(), 0);
  EXPECT_EQ(record->GetSources(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(record->GetSaved().size(), 3u);
  EXPECT_EQ(record->GetConstraints().size(), 1u);
  // Three copies of eight run values (8 bytes each), three 4-byte source
  // indices and a constraint of four 8-byte coefficients over a record that
  // keeps nothing.
  const OoCombineFactorsUndo bare("x", grid, 0, {}, {}, {}, 1);
  EXPECT_GE(record->SizeInBytes() - bare.SizeInBytes(),
            static_cast<std::int64_t>(3 * (sizeof(OoFactor) + 8 * 8) + 3 * 4 + sizeof(OoConstraint) + 4 * 8));
  // Two components left: the sum of A, B and C (total 1, so coded = actual),
  // then D; D's reference line followed it to index 1.
  ASSERT_EQ(table->GetDesign().GetFactorCount(), 2);
  EXPECT_EQ(document.GetDesign().GetFactorCount(), 2);
  // A + B + C by run, from the blends above.
  const std::vector<double> sum = {1, 1, 1, 0, 1, 0.5, 0.75, 1};
  for (std::size_t run = 0; run < 8; ++run) EXPECT_NEAR(Values(0)[run], sum[run], 1e-12) << run;
  EXPECT_EQ(Values(1), (std::vector<double>{0, 0, 0, 1, 0, 0.5, 0.25, 0}));
  EXPECT_EQ(RefLineFactor(), 1);
  const int lead = table->GetLeadColumnCount();
  EXPECT_EQ(table->GetClampedRange().left, lead);
  EXPECT_EQ(table->GetClampedRange().right, lead + 1);

  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(document.GetDesign().GetFactorCount(), 4);
  for (int f = 0; f < 4; ++f)
    for (std::size_t run = 0; run < 8; ++run)
      EXPECT_NEAR(Values(f)[run], kBlend[run][static_cast<std::size_t>(f)], 1e-12) << f << " " << run;
  EXPECT_EQ(Constraints(document.GetDesign()), constraints);
  EXPECT_EQ(RefLineFactor(), 3);
  // B's column selected.
  EXPECT_EQ(table->GetClampedRange().left, lead + 1);
  ASSERT_TRUE(table->CanRedo());
  EXPECT_EQ(table->PeekRedo()->GetDescription(), "Combined components #1, 3 into 2");

  table->Redo();
  ASSERT_EQ(table->GetDesign().GetFactorCount(), 2);
  EXPECT_EQ(Values(1), (std::vector<double>{0, 0, 0, 1, 0, 0.5, 0.25, 0}));
  EXPECT_EQ(RefLineFactor(), 1);
  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_NEAR(Values(3)[6], 0.25, 1e-12);
}

// Two mixture groups over five components, {A, B, C} and {D, E} (E at 0 in
// every run): combining A and B leaves the groups {A+B, C} and {D, E} at the
// indices {0, 1} and {2, 3}. Undo gives back both groups as they were, naming
// A, B, C and D, E again at {0, 1, 2} and {3, 4}, each component with its
// group's type.
TEST_F(CombineTest, UndoOfACombinationGivesBackTheMixtureGroups) {
  OoDesign mixture;
  testsupport::DesignBuilder(mixture).Mixture(5).MixtureTotal(1.0).Responses(1).Runs(8).Build();
  for (int f = 0; f < 5; ++f) {
    OoFactor& component = *mixture.GetFactor(f);
    component.name = std::string(1, static_cast<char>('A' + f));
    for (std::size_t run = 0; run < 8; ++run)
      component.RunValues()[run] = f < 4 ? kBlend[run][static_cast<std::size_t>(f)] : 0.0;
  }
  std::vector<OoMixtureGroup> groups(2);
  groups[0].components = {0, 1, 2};
  groups[0].coefficients = {1.0, 1.0, 1.0};
  groups[0].total = 1.0;
  groups[1].components = {3, 4};
  groups[1].coefficients = {1.0, 1.0};
  groups[1].total = 1.0;
  mixture.SetMixtureGroups(groups);
  document.GetDesign().Assign(mixture);
  document.GetDesign().SetMixtureGroups(groups);
  ResetTable();
  OoDesignLayout* grid = Make();
  std::vector<int> kinds;
  for (int f = 0; f < 5; ++f) kinds.push_back(document.GetDesign().GetFactor(f)->kind);
  ASSERT_NE(kinds[0], kinds[3]);
  ShownDialogs dialogs(Choose({0, 1}, 0));
  dialogs.closeWith = 1;
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->CombineComponentsCommand(0));
  ASSERT_EQ(document.GetDesign().GetFactorCount(), 4);
  const auto* record = dynamic_cast<const OoCombineFactorsUndo*>(table->PeekUndo());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetMixtureGroups(), groups);
  ASSERT_EQ(document.GetDesign().GetMixtureGroups().size(), 2u);
  EXPECT_EQ(document.GetDesign().GetMixtureGroup(0).components, (OoSortableArray<int>{0, 1}));
  EXPECT_EQ(document.GetDesign().GetMixtureGroup(1).components, (OoSortableArray<int>{2, 3}));

  table->Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  ASSERT_EQ(document.GetDesign().GetMixtureGroups().size(), 2u);
  EXPECT_EQ(document.GetDesign().GetMixtureGroup(0).components, (OoSortableArray<int>{0, 1, 2}));
  EXPECT_EQ(document.GetDesign().GetMixtureGroup(1).components, (OoSortableArray<int>{3, 4}));
  for (int f = 0; f < 5; ++f)
    EXPECT_EQ(document.GetDesign().GetFactor(f)->kind, kinds[static_cast<std::size_t>(f)]) << f;
  for (int f = 0; f < 4; ++f)
    for (std::size_t run = 0; run < 8; ++run)
      EXPECT_NEAR(Values(f)[run], kBlend[run][static_cast<std::size_t>(f)], 1e-12) << f << " " << run;
}

// Columns A to D 50, 70, 90 and 110 pixels wide: combining A, B and C into
// B leaves two component columns, the combination at B's 70 and D at its
// own 110, on the screen and in the document; the response column keeps
// its width. Undo puts the three components back before D, which stays at
// 110.
TEST_F(CombineTest, CombiningKeepsTheWidthsOfTheColumnsThatStay) {
  OoDesignLayout* grid = Make();
  const int lead = table->GetLeadColumnCount();
  const int set[4] = {50, 70, 90, 110};
  for (int f = 0; f < 4; ++f) grid->SetColumnWidth(lead + f, set[f], false);
  std::vector<int> before;
  grid->Controller().GetColumnWidths(before, false);
  ASSERT_EQ(before.size(), static_cast<std::size_t>(lead + 5));
  const int response = before[static_cast<std::size_t>(lead + 4)];
  ShownDialogs dialogs(Choose({0, 1, 2}, 1));
  dialogs.closeWith = 1;
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->CombineComponentsCommand(1));
  std::vector<int> shown;
  grid->Controller().GetColumnWidths(shown, false);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(lead + 3));
  EXPECT_EQ(shown[static_cast<std::size_t>(lead)], 70);
  EXPECT_EQ(shown[static_cast<std::size_t>(lead + 1)], 110);
  EXPECT_EQ(shown[static_cast<std::size_t>(lead + 2)], response);
  EXPECT_EQ(document.GetColumnSettings().factorWidths, (OoSortableArray<int>{70, 110}));
  table->Undo();
  grid->Controller().GetColumnWidths(shown, false);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(lead + 5));
  EXPECT_EQ(shown[static_cast<std::size_t>(lead + 3)], 110);
  EXPECT_EQ(shown[static_cast<std::size_t>(lead + 4)], response);
}

TEST_F(CombineTest, NoToTheConstraintQuestionOrACancelledChooserChangesNothing) {
  // A + B <= 1: a constraint of several components every run meets.
  OoConstraint sum{1.0, 1.0, 0.0, 0.0};
  sum.SetAtMost(1.0);
  std::vector<OoConstraint> list(document.GetDesign().GetConstraintList().begin(),
                                 document.GetDesign().GetConstraintList().end());
  list.push_back(sum);
  document.GetDesign().SetConstraints(list);
  ResetTable();
  OoDesignLayout* grid = Make();
  const std::vector<std::vector<double>> constraints = Constraints(document.GetDesign());
  bool severalFactors = false;
  for (const OoConstraint& c : document.GetDesign().GetConstraintList()) severalFactors |= c.HasSeveralFactors();
  ASSERT_TRUE(severalFactors);
  struct Case {
    const char* what;
    int closeWith;           // the chooser's button
    std::vector<int> boxes;  // the questions asked (answered No)
  };
  for (const Case& c : {Case{"No to 80", 1, {80}}, Case{"the chooser cancelled", 2, {}}}) {
    SCOPED_TRACE(c.what);
    ShownDialogs dialogs(Choose({0, 2}, 0));
    dialogs.closeWith = c.closeWith;
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->CombineComponentsCommand(0));
    EXPECT_EQ(boxes.Ids(), c.boxes);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(document.GetDesign().GetFactorCount(), 4);
    EXPECT_EQ(Constraints(document.GetDesign()), constraints);
    EXPECT_EQ(RefLineFactor(), 3);
    EXPECT_FALSE(table->CanUndo());
  }
}

// ---------------------------------------------------------------- recoding factors

TEST_F(FactorEditsTest, RecodingCentresTheRangeAndUndoGivesTheOldCodingBack) {
  // The 2^3 factorial in eight runs (as many as the loaded file's analyses
  // were made for), A from 10 to 20 with six runs at 10 and two at 20.
  // Centred: mean (6 * 10 + 2 * 20) / 8 = 12.5, half width
  // min(12.5 - 10, 20 - 12.5) = 2.5, so the range becomes 10 to 15 and the
  // runs, (x - 12.5) / 2.5, read -1 six times and 3 twice.
  OoDesign built;
  testsupport::DesignBuilder(built)
      .Rows({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
      .Responses(1)
      .Build();
  OoFactor& a = *built.GetFactor(0);
  a.low = 10.0;
  a.high = 20.0;
  const std::vector<double> coded = {-1, -1, -1, -1, -1, -1, 1, 1};
  for (std::size_t run = 0; run < 8; ++run) a.RunValues()[run] = coded[run];
  document.GetDesign().Assign(built);
  ResetTable();
  OoDesignLayout* grid = Make();
  auto expectCoding = [&](double high, const std::vector<double>& values) {
    for (const OoDesign* design : {&table->GetDesign(), &document.GetDesign()}) {
      const OoFactor& f = *design->GetFactor(0);
      EXPECT_DOUBLE_EQ(f.low, 10.0);
      EXPECT_DOUBLE_EQ(f.high, high);
      ASSERT_EQ(f.RunValues().size(), 8u);
      for (std::size_t run = 0; run < 8; ++run) EXPECT_NEAR(f.RunValues()[run], values[run], 1e-12) << run;
    }
  };
  {
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->RecodeFactorsCommand(0, 1));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to reset the coding to be centered "
                                                       "around zero (average actual value corresponds to coded 0)?"}));
    expectCoding(20.0, coded);
    EXPECT_FALSE(table->CanUndo());
  }
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->RecodeFactorsCommand(0, 1));
  EXPECT_EQ(LastDescription(), "Recoded factor #1");
  expectCoding(15.0, {-1, -1, -1, -1, -1, -1, 3, 3});
  table->Undo();
  expectCoding(20.0, coded);
  ASSERT_TRUE(table->CanRedo());
  EXPECT_EQ(table->PeekRedo()->GetDescription(), "Recoded factor #1");
  table->Redo();
  expectCoding(15.0, {-1, -1, -1, -1, -1, -1, 3, 3});
  table->Undo();
  expectCoding(20.0, coded);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{297}));
}

}  // namespace
