// The Point Prediction view over the replicated 2^2 factorial fitted by A + B.
#include "ui/views/optimization/OoPointPredictionView.h"
#include "ui/views/optimization/tests/PredictionFixture.h"

#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/OoFloatArray.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "reports/optimization/OoPointPredictionReport.h"
#include "testsupport/KeptPictures.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/factors_tool/OoSpaceSheet.h"
#include "ui/views/design/factors_tool/OoSpaceSheetDialog.h"
#include "ui/views/design/factors_tool/OoSpaceTable.h"
#include "ui/views/optimization/OoOptiResultsView.h"

#include <filesystem>

namespace {

// Adds the Factors Tool to the prediction fixture: values typed into its sheet go the way a user's
// would, and the tests then read the view's settings and report. The fitted model is 15.5 + 4A +
// 1.5B, from which the expected predictions follow.
class PointPredictionTest : public PredictionViewTest {
 protected:
  // The Factors Tool's "Sheet" page, shown.
  OoSpaceSheetDialog* Sheet(OoPointPredictionView& view) {
    // EXPECT with a null return stands in for ASSERT, which cannot be used in a function that
    // returns a value. Callers check the pointer themselves.
    OoFactorsToolbox* tool = view.GetFactorsTool();
    EXPECT_NE(tool, nullptr);
    if (tool == nullptr) return nullptr;
    tool->SelectPage(1);
    // The condition is never true, so this handles events for the whole waiting time and lets the
    // page appear.
    PumpUntil([] { return false; }, 100);
    return dynamic_cast<OoSpaceSheetDialog*>(tool->GetPage(1));
  }
  // The sheet has one row per factor, so the factor's index is the row. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void TypeFactor(OoPointPredictionView& view, int factor, const std::string& text) {
    OoSpaceSheetDialog* sheet = Sheet(view);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetSheet(), nullptr);
    TypeIntoCell(*sheet->GetSheet(), sheet->GetSpaceTable()->ValueColumn(), factor, text);
  }
  // Three kept solutions, the second current.
  void AddSolutions() {
    OoOptimization& optimization = *document.GetDesign().GetOptimization();
    // The criteria are rebuilt before solutions are added to the optimization.
    optimization.RebuildCriteria(true);
    for (const OoFloatArray& point : {OoFloatArray{0.5, -0.5}, OoFloatArray{1.0, 1.0}, OoFloatArray{-1.0, 0.25}})
      ASSERT_TRUE(optimization.AddSolution(point, OoFloatArray{1.0, 1.0}, 1e-9))
          << point[0] << " " << optimization.GetSolutionCount();
    ASSERT_EQ(optimization.GetSolutionCount(), 3);
    // Index 1 is the point (1, 1). Starting in the middle leaves one solution on either side, so a
    // step forward and a choice of the first both show as changes.
    optimization.SetCurrentSolution(1);
  }
};

TEST_F(PointPredictionTest, WithoutSolutionsOneGridAtTheReferencePoint) {
  auto* view = Open<OoPointPredictionView>(NewPointPredictionView(document));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetWindow(), nullptr);
  EXPECT_EQ(view->GetWindow()->GetSpec().text, "OoPointPredictionView");
  EXPECT_EQ(view->GetWindow()->GetHelpId(), kPointPredictionHelpId);
  EXPECT_EQ(view->GetShownSolution(), -1);
  // 0 is the middle of each factor's range from -1 to 1.
  EXPECT_EQ(view->GetSettings().GetFactorLevel(0), 0.0);
  EXPECT_EQ(view->GetSettings().GetFactorLevel(1), 0.0);
  // R: predict(f, data.frame(A=0, B=0), interval="confidence", se.fit=TRUE)
  //    fit 15.5, se 0.3162278, lwr 14.68711, upr 16.31289; sigma 0.8944272
  const auto rows = ReportNumbers(*view->GetReport());
  // At (0, 0) both slopes drop out and the prediction is the intercept, 15.5.
  EXPECT_TRUE(HasRow(rows, {15.5, 15.5}, 1e-9)) << testsupport::WriteTabText(*view->GetReport());
  // The standard error is sigma / sqrt(8) = 0.8944272 / 2.828427 = 0.3162278, and the interval is
  // 15.5 -+ 2.5706 * 0.3162278 with 8 - 3 = 5 degrees of freedom. The tolerance allows for the
  // five decimals of the expected limits.
  EXPECT_TRUE(HasRow(rows, {0.8944272, 0.3162278, 14.68711, 16.31289}, 6e-6));
}

// The settings typed into the Factors Tool's sheet are the point of the report.
TEST_F(PointPredictionTest, TheFactorsToolMovesThePoint) {
  auto* view = Open<OoPointPredictionView>(NewPointPredictionView(document));
  ASSERT_NE(view, nullptr);
  TypeFactor(*view, 0, "0.5");
  TypeFactor(*view, 1, "-0.5");
  EXPECT_DOUBLE_EQ(view->GetSettings().GetFactorLevel(0), 0.5);
  EXPECT_DOUBLE_EQ(view->GetSettings().GetFactorLevel(1), -0.5);
  // R: predict(f, data.frame(A=0.5, B=-0.5), interval="confidence", se.fit=TRUE)
  //    fit 16.75, se 0.3872983, lwr 15.75442, upr 17.74558
  auto* grid = dynamic_cast<OoExportableGridView*>(view->GetWindow());
  // The numbers are read from the table of the grid on display, so the test also covers the window
  // being brought up to date after the typing.
  ASSERT_NE(grid, nullptr);
  const auto rows = ReportNumbers(*grid->GetTable());
  // 15.5 + 4 * 0.5 + 1.5 * (-0.5) = 16.75.
  EXPECT_TRUE(HasRow(rows, {16.75, 16.75}, 1e-9)) << testsupport::WriteTabText(*grid->GetTable());
  EXPECT_TRUE(HasRow(rows, {0.3872983, 15.75442, 17.74558}, 6e-6));
  // A's row: the typed setting, then its low and high limits.
  EXPECT_TRUE(HasRow(rows, {0.5, -1, 1}, 1e-12));
  PumpUntil([] { return false; }, 100);
  const std::string png = (std::filesystem::temp_directory_path() / "point-prediction.png").string();
  ASSERT_TRUE(SaveFrameOnlyPng(*frame, png));
  testsupport::KeepPicture(png);
}

// With solutions the report sits under the strip at the current solution;
// the next-solution command steps to the last and no further; a move
// within the tolerance keeps the solution, a larger one ends following.
TEST_F(PointPredictionTest, TheSolutionsAreFollowed) {
  // Must come before the view is opened, which then starts at the current solution and puts its
  // grid inside an OoOptiClient. Without solutions the window is the plain grid.
  AddSolutions();
  auto* view = Open<OoPointPredictionView>(NewPointPredictionView(document));
  ASSERT_NE(view, nullptr);
  OoOptimization& optimization = *view->GetOptimization();
  auto* client = dynamic_cast<OoOptiClient*>(view->GetWindow());
  ASSERT_NE(client, nullptr);
  ASSERT_NE(dynamic_cast<OoOptiPointPredictGridView*>(client->GetContent()), nullptr);
  EXPECT_EQ(client->GetContent()->GetSpec().text, "OoOptiPointPredictGridView");
  EXPECT_EQ(view->GetShownSolution(), 1);
  EXPECT_EQ(view->GetSettings().levels, (OoFloatArray{1.0, 1.0}));
  // R: predict(f, data.frame(A=1, B=1))  # 21
  EXPECT_TRUE(HasRow(ReportNumbers(*view->GetReport()), {21, 21}, 1e-9));

  // From index 1 to 2, the last of three.
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  EXPECT_EQ(optimization.GetCurrentSolution(), 2);
  EXPECT_EQ(view->GetSettings().levels, (OoFloatArray{-1.0, 0.25}));
  OoSpaceSheetDialog* sheet = Sheet(*view);
  ASSERT_NE(sheet, nullptr);
  OoValue shown;
  // Row 1 is factor B. The sheet must show the new solution's 0.25, which proves that the command
  // moves the tool along with the report.
  sheet->GetSpaceTable()->GetCell(sheet->GetSpaceTable()->ValueColumn(), 1, shown);
  EXPECT_DOUBLE_EQ(shown.ToDouble(), 0.25);
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  EXPECT_EQ(optimization.GetCurrentSolution(), 2);
  EXPECT_EQ(view->GetSettings().levels, (OoFloatArray{-1.0, 0.25}));

  // |-1 - -1.0005| / (1 + 1.0005) = 2.5e-4 < 3e-4: still solution 3.
  TypeFactor(*view, 0, "-1.0005");
  EXPECT_EQ(view->GetShownSolution(), 2);
  EXPECT_EQ(optimization.GetCurrentSolution(), 2);
  // 0.01 / 2.01 = 5e-3: the settings are no solution's any more.
  TypeFactor(*view, 0, "-1.01");
  EXPECT_EQ(view->GetShownSolution(), -1);
  EXPECT_EQ(optimization.GetCurrentSolution(), -1);
  // Index -1 stands for the settings that belong to no solution, and its point carries the value
  // just typed.
  EXPECT_DOUBLE_EQ(optimization.GetSolution(-1).point[0], -1.01);
  view->OnCommand(OoPropertyKey(kCmdPreviousSolution));
  // With no solution current there is nothing to step back from, so the command leaves the index
  // at -1.
  EXPECT_EQ(optimization.GetCurrentSolution(), -1);
}

// A click on the strip's first number moves the settings to that solution.
TEST_F(PointPredictionTest, TheStripChoosesASolution) {
  AddSolutions();
  auto* view = Open<OoPointPredictionView>(NewPointPredictionView(document));
  ASSERT_NE(view, nullptr);
  auto* client = dynamic_cast<OoOptiClient*>(view->GetWindow());
  ASSERT_NE(client, nullptr);
  ASSERT_NE(client->GetTool(), nullptr);
  OoHorzPointView* selector = client->GetTool()->GetSelector();
  ASSERT_NE(selector, nullptr);
  // The click goes to the middle of the rectangle the selector itself reports, so the test does
  // not depend on fonts or cell widths.
  const OoRect cell = selector->GetCellRect(0);
  const int x = (cell.left + cell.right) / 2;
  const int y = (cell.top + cell.bottom) / 2;
  SendMouse(selector->GetPeer(), wxEVT_LEFT_DOWN, x, y);
  SendMouse(selector->GetPeer(), wxEVT_LEFT_UP, x, y);
  PumpUntil([] { return false; }, 100);
  // AddSolutions left index 1 current, so 0 can only come from the click.
  EXPECT_EQ(view->GetOptimization()->GetCurrentSolution(), 0);
  EXPECT_EQ(view->GetShownSolution(), 0);
  EXPECT_EQ(view->GetSettings().levels, (OoFloatArray{0.5, -0.5}));
  OoSpaceSheetDialog* sheet = Sheet(*view);
  ASSERT_NE(sheet, nullptr);
  OoValue shown;
  sheet->GetSpaceTable()->GetCell(sheet->GetSpaceTable()->ValueColumn(), 0, shown);
  EXPECT_DOUBLE_EQ(shown.ToDouble(), 0.5);
  const std::string png = (std::filesystem::temp_directory_path() / "point-prediction-solutions.png").string();
  ASSERT_TRUE(SaveFrameOnlyPng(*frame, png));
  testsupport::KeepPicture(png);
}

// The report of a view whose optimization has a Cpk goal shows the
// predicted Cpk; a pop-out copy's report does not, and the copy works on its
// own optimization.
TEST_F(PointPredictionTest, APopOutCopyHasNoCpkColumn) {
  OoOptimization& optimization = *document.GetDesign().GetOptimization();
  optimization.RebuildCriteria(true);
  OoOptiCriterion* y = optimization.FindResponseCriterion(0);
  ASSERT_NE(y, nullptr);
  // The goal is set before the view is opened, on the criterion that RebuildCriteria made for the
  // first response.
  y->GetGoal().SetKind(kGoalCpk);
  ASSERT_TRUE(optimization.HasCpkGoal());
  auto* view = Open<OoPointPredictionView>(NewPointPredictionView(document));
  ASSERT_NE(view, nullptr);
  // Finds the heading line by its "SE Mean" and tells whether "Cpk" stands in that same line, so a
  // Cpk elsewhere in the report does not count.
  const auto headed = [](OoPointPredictionReport& report) {
    for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(report)))
      if (line.find("SE Mean") != std::string::npos) return line.find("Cpk") != std::string::npos;
    return false;
  };
  EXPECT_TRUE(headed(*view->GetReport())) << testsupport::WriteTabText(*view->GetReport());
  // Set on the original before cloning, so the 1 found in the copy below shows that the setting is
  // carried over.
  view->cellBorders = 1;
  auto* copy = dynamic_cast<OoPointPredictionView*>(view->Clone());
  ASSERT_NE(copy, nullptr);
  // Handed to the fixture's list, so TearDown deletes the copy together with the original.
  views.push_back(copy);
  EXPECT_FALSE(headed(*copy->GetReport())) << testsupport::WriteTabText(*copy->GetReport());
  EXPECT_NE(copy->GetOptimization().get(), view->GetOptimization().get());
  EXPECT_EQ(copy->cellBorders, 1);
}

// The second run lacks its B setting, which leaves one usable run of two. The view must then
// refuse its window, give the reason, show a message box and post the action for the first view.
TEST_F(PointPredictionTest, FewerThanTwoUsableRunsRefuse) {
  OoDocument empty;
  testsupport::DesignBuilder(empty.GetDesign())
      .Rows({{-1.0, -1.0}, {1.0, kMissingValue}})
      .Responses(1)
      .ResponseValues(0, {3.0, 4.0})
      .Build();
  empty.PrepareAnalyses();
  // Drops what was posted while the document was prepared, so the list compared below holds only
  // what the view causes.
  posted.Clear();
  auto* view = NewPointPredictionView(empty);
  std::string reason;
  EXPECT_FALSE(view->CanCreateWindow(reason));
  EXPECT_EQ(reason, "Need at least two design points (without missing values).");
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgNoDataToAnalyze});
  EXPECT_EQ(posted.WParams(kMsgDocumentAction), std::vector<std::uint64_t>{kActionShowFirstView});
  // This view did not go through Open, so TearDown does not know it. It is deleted here while its
  // document still exists.
  OoView::DeleteView(view);
}

}  // namespace
