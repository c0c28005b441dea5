// The Confirmation and Point Prediction nodes of a fitted study reached from
// the navigation tree under the main view, as a person uses them.
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/views/optimization/OoConfirmationView.h"
#include "ui/views/optimization/OoPointPredictionView.h"
#include "ui/views/optimization/OptimizationViews.h"
#include "ui/views/optimization/PostAnalysisViews.h"
#include "ui/views/optimization/tests/PredictionFixture.h"

#include "design/tables/OoConfirmationDataTable.h"
#include "testsupport/KeptPictures.h"
#include "reports/optimization/OoPointPredictionReport.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <wx/minifram.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace {

// The optimization views entered into the view factory for the length of a
// test, as the program's window main enters them.
class RegisteredOptimizationViews {
 public:
  RegisteredOptimizationViews() {
    RegisterOptimizationViews([this](int kind, OoDesignViewCreator creator) {
      OoDesignViewCreator previous = RegisterViewCreator(kind, std::move(creator));
      m_previous.emplace(kind, previous);
      return previous;
    });
  }
  ~RegisteredOptimizationViews() {
    for (auto& [kind, creator] : m_previous) RegisterViewCreator(kind, creator);
  }
  RegisteredOptimizationViews(const RegisteredOptimizationViews&) = delete;
  RegisteredOptimizationViews& operator=(const RegisteredOptimizationViews&) = delete;

 private:
  std::map<int, OoDesignViewCreator> m_previous;
};

// A palette's picture taken where no other window covers it.
bool SavePaletteAt(wxWindow& palette, const wxPoint& place, const std::string& path) {
  palette.Move(place);
  palette.Raise();
  PumpUntil([] { return false; }, 100);
  palette.Refresh();
  palette.Update();
  PumpUntil([] { return false; }, 200);
  return SaveWindowPng(palette, path);
}

class PostAnalysisMainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.Open("post analysis", 900, 560, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    OoDocument& program = GetDocument();
    BuildReplicatedFactorial(program);
    program.GetNodeTree().Rebuild(program, false);
  }

  testsupport::TempConfigFolder config{"vq10-post-analysis"};
  testsupport::MessageBoxRecorder boxes;
  RegisteredDesignViews designViews;
  RegisteredOptimizationViews optimizationViews;
  MainViewWindow shell;
};

TEST_F(PostAnalysisMainViewTest, PointPredictionFromTheTree) {
  ASSERT_TRUE(shell.Show(kNodePointPrediction, -1));
  auto* view = dynamic_cast<OoPointPredictionView*>(shell.view->GetCurrentView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetWindow(), nullptr);
  EXPECT_EQ(view->GetWindow()->GetSpec().text, "OoPointPredictionView");
  // R: predict(lm(y ~ A + B), data.frame(A=0, B=0), interval="confidence")  # 14.68711 16.31289
  EXPECT_TRUE(HasRow(ReportNumbers(*view->GetReport()), {14.68711, 16.31289}, 6e-6));
  ASSERT_NE(view->GetFactorsTool(), nullptr);
  EXPECT_TRUE(view->GetFactorsTool()->IsVisible());
}

// "3" typed into n and "Enter Data " clicked: three rows; 15, 17 and 16
// typed into them show their mean 16 in the report.
TEST_F(PostAnalysisMainViewTest, ConfirmationRunsTypedFromTheTree) {
  ASSERT_TRUE(shell.Show(kNodeConfirmation, -1));
  auto* view = dynamic_cast<OoConfirmationView*>(shell.view->GetCurrentView());
  ASSERT_NE(view, nullptr);
  PumpUntil([] { return false; }, 200);
  TypeIntoEdit(kConfirmRunsEdit, "3");
  ClickButton(kConfirmEnterData);
  PumpUntil([] { return false; }, 200);
  ASSERT_NE(view->GetDataEntryTool(), nullptr);
  EXPECT_TRUE(view->GetDataEntryTool()->IsVisible());
  OoDataEntryDlg* page = view->GetDataEntryDlg();
  ASSERT_NE(page, nullptr);
  OoRunDataEdit* grid = page->GetGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetTable()->GetExtent().rows, 3);
  TypeIntoCell(*grid, 0, 0, "15");
  TypeIntoCell(*grid, 0, 1, "17");
  TypeIntoCell(*grid, 0, 2, "16", WXK_RETURN);
  PumpUntil([] { return false; }, 200);
  auto* report = dynamic_cast<OoExportableGridView*>(view->GetWindow());
  ASSERT_NE(report, nullptr);
  // The mean of 15, 17, 16 and, at the reference point, the interval for the
  // mean of three runs: 15.5 -+ t(0.975, 5) s sqrt(1/3 + 1/8).
  // R: 15.5 + c(-1,1) * qt(0.975, 5) * 0.8944272 * sqrt(1/3 + 1/8)  # 13.94344 17.05656
  const auto rows = ReportNumbers(*report->GetTable());
  EXPECT_TRUE(HasRow(rows, {13.94344, 16, 17.05656}, 6e-6)) << testsupport::WriteTabText(*report->GetTable());

  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string main = (folder / "confirmation-view.png").string();
  ASSERT_TRUE(SaveFrameOnlyPng(*shell.frame, main));
  testsupport::KeepPicture(main);
  const std::string entry = (folder / "confirmation-data-entry.png").string();
  ASSERT_NE(view->GetDataEntryTool()->GetFrame(), nullptr);
  ASSERT_TRUE(SavePaletteAt(*view->GetDataEntryTool()->GetFrame(), wxPoint(950, 20), entry));
  testsupport::KeepPicture(entry);
  const std::string tool = (folder / "confirmation-tool.png").string();
  wxWindow* choices = wxGetTopLevelParent(FindAnyWindowById(kConfirmRunsEdit));
  ASSERT_NE(choices, nullptr);
  ASSERT_TRUE(SavePaletteAt(*choices, wxPoint(950, 400), tool));
  testsupport::KeepPicture(tool);
}

// "Post Analysis" shows its guide page; its "Coefficients Table" row the
// table of the model's coefficients (R: coef(lm(y ~ A + B)) 15.5, 4, 1.5)
// and p-values (anova(lm(y ~ A + B)): A 5.49e-05, B 0.00513).
TEST_F(PostAnalysisMainViewTest, TheGuidePageAndTheCoefficientsTableFromTheTree) {
  ASSERT_TRUE(shell.Show(kNodePostAnalysis, -1));
  auto* guide = dynamic_cast<OoPostAnalysisView*>(shell.view->GetCurrentView());
  ASSERT_NE(guide, nullptr);
  auto* page = dynamic_cast<OoMessageWindow*>(guide->GetWindow());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetHeading(), OoPostAnalysisView::Caption());
  EXPECT_EQ(page->GetMessage(), OoPostAnalysisView::Text());
  EXPECT_EQ(page->GetHelpId(), kPostAnalysisHelpId);

  ASSERT_TRUE(shell.Show(kNodeCoefficientsTable, -1));
  auto* view = dynamic_cast<OoCoefTableView*>(shell.view->GetCurrentView());
  ASSERT_NE(view, nullptr);
  auto* grid = dynamic_cast<OoSummaryGridView*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetHelpId(), kCoefTableHelpId);
  const std::vector<std::vector<double>> numbers = ReportNumbers(*grid->GetTable());
  EXPECT_TRUE(HasRow(numbers, {15.5, 4, 1.5}, 1e-9));
  bool pValues = false;
  for (const std::vector<double>& row : numbers)
    if (row.size() >= 2 && std::fabs(row[row.size() - 2] - 5.49e-05) < 5e-7 && std::fabs(row.back() - 0.00513) < 5e-6)
      pValues = true;
  EXPECT_TRUE(pValues);
  PumpUntil([] { return false; }, 100);
  const std::string png = (std::filesystem::path(config.Root().string()) / "coefficients-main-view.png").string();
  ASSERT_TRUE(SaveWindowPng(*shell.frame, png));
  testsupport::KeepPicture(png);
}

}  // namespace
