// The evaluation's results node: a face-centred composite design evaluated
// for the quadratic model, its two correlation pages on the screen, the X
// page, the in-place toggles, the re-evaluation after a preference change and
// the run subset of a response without values; Cancel of a long evaluation.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoModelTerm.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/tests/WindowPixels.h"
#include "ui/views/analysis/matrices/MatrixToolbox.h"
#include "ui/views/analysis/evaluation/OoEvaluationResultsView.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/minifram.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using testsupport::KeepPicture;

namespace {

// The face-centred composite design in A and B with three centre points,
// the evaluation set to the quadratic model.
void FaceCentredCcd(OoDocument& document) {
  OoDesign& design = document.GetDesign();
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {72, 72, 72, 72, 62, 62, 62, 62, 52, 53, 51})
      .Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.ResetAnalyses();
  OoEvaluationData& evaluation = *document.GetEvaluation();
  evaluation.model->terms = OoUserModel("Intercept A B AB A^2 B^2").terms;
  evaluation.ClearResults();
}

int CommandOf(OoMenu& menu, int key) {
  for (const auto& item : menu.GetItems())
    if (item.key == key) return item.commandId;
  return -1;
}

// The colour of grid cell (column, row) at its centre, as the grid paints
// it (palettes do not always read back from the screen under Xvfb).
template <class M>
OoColor CellColourDrawn(MatrixDialog<M>& page, int column, int row, const std::string& picture) {
  MatrixGrid<M>& grid = *page.GetGrid();
  grid.Controller().MoveCursorTo({0, 0});
  PumpUntil([] { return false; }, 50);
  const WindowPixels pixels(grid, grid.GetClientSize());
  cairo_surface_t* drawn = DrawWindowToImage(grid, grid.GetClientSize());
  const std::string path = (std::filesystem::temp_directory_path() / (picture + ".png")).string();
  cairo_surface_write_to_png(drawn, path.c_str());
  cairo_surface_destroy(drawn);
  KeepPicture(path);
  const OoRect r = grid.Controller().GetLayout().GetCellRect(column, row);
  return pixels.At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class EvaluationResultsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowDrawingHooks();
    frame = new wxFrame(nullptr, wxID_ANY, "evaluation", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(700, 500);
    frame->Show();
    PumpUntil([this] { return frame->IsShownOnScreen(); });
    FaceCentredCcd(document);
  }
  void TearDown() override {
    OoView::DeleteView(view);
    frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }
  OoEvaluationResultsView& Open() {
    OoView::DeleteView(view);
    view = dynamic_cast<OoEvaluationResultsView*>(
        NewEvaluationResultsView(document, OoNodeId(kEvaluationResultsViewKind, 0)));
    view->SetHostPane(frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 700, 500}, true);
    PumpUntil([] { return false; }, 30);
    return *view;
  }
  OoEvaluationData& Evaluation() { return *document.GetEvaluation(); }

  testsupport::TempConfigFolder config{"vq10-evaluation-results"};
  testsupport::MessageBoxRecorder boxes;
  OoDocument document;
  wxFrame* frame = nullptr;
  OoEvaluationResultsView* view = nullptr;
};

TEST_F(EvaluationResultsViewTest, TheCorrelationPagesOfAFaceCentredDesign) {
  testsupport::ScopedPreference highlight(GetMathPrefs(), OoMathPrefs::kHiliteBadCorrelations, OoValue(0));
  OoEvaluationResultsView& v = Open();
  ASSERT_TRUE(Evaluation().HasResults());
  ASSERT_NE(dynamic_cast<OoExportableGridView*>(v.GetWindow()), nullptr);
  EXPECT_EQ(v.GetHelpId(), 11101);
  OoMenu& menu = v.GetViewMenu();
  EXPECT_EQ(CommandOf(menu, kEvalMenuAnnotated), 1000);
  EXPECT_EQ(CommandOf(menu, kEvalMenuCellBorders), 1001);
  for (int key : {kEvalMenuCorrelation, kEvalMenuPearson, kEvalMenuX}) EXPECT_GE(CommandOf(menu, key), 1000) << key;
  // No whole-plot groups: no Z or V.
  EXPECT_EQ(CommandOf(menu, kEvalMenuZ), -1);
  EXPECT_EQ(CommandOf(menu, kEvalMenuV), -1);
  EXPECT_EQ(v.GetZToolbox(), nullptr);
  EXPECT_EQ(v.GetVToolbox(), nullptr);
  EXPECT_EQ(v.GetHelpMessage(1001), "Toggle cell borders on/off");
  EXPECT_EQ(v.GetHelpMessage(1002), "Missing help message");
  EXPECT_EQ(v.GetHelpMessage(1000), "Toggle annotations for Evaluation report on/off");
  const std::string png = (std::filesystem::path(config.Root().string()) / "evaluation-results.png").string();
  ASSERT_TRUE(SaveWindowPng(*frame, png));
  KeepPicture(png);

  // R: A <- c(-1,1,-1,1,-1,1,0,0,0,0,0); B <- c(-1,-1,1,1,0,0,-1,1,0,0,0)
  //    X <- cbind(1, A, B, A*B, A^2, B^2)
  //    cov2cor(solve(crossprod(X)))[5, 6]   # -0.2667 (A^2 with B^2)
  //    cor(X[, -1])[4, 5]                   # +0.2667
  // Colours by hand: 254 - trunc(254 x 0.2667) = 186 on the two other channels.
  menu.OnCommandRange(CommandOf(menu, kEvalMenuCorrelation));
  MatrixToolbox<arma::Mat<double>>* correlation = v.GetCorrelationToolbox();
  ASSERT_NE(correlation, nullptr);
  correlation->MoveTo(OoPoint{500, 300});
  PumpUntil([correlation] { return correlation->GetFrame() != nullptr && correlation->GetFrame()->IsShownOnScreen(); });
  ASSERT_NE(correlation->GetMatrix(), nullptr);
  MatrixDialog<arma::Mat<double>>& coefficients = *correlation->GetMatrixPage();
  const MatrixTable<arma::Mat<double>>& table = *coefficients.GetMatrixTable();
  ASSERT_EQ(table.GetExtent().columns, 6);
  OoStringArray a2;
  OoStringArray b2;
  table.GetColumnHeader(4, a2);
  table.GetColumnHeader(5, b2);
  EXPECT_EQ(a2.at(0).substr(0, 1), "A");
  EXPECT_EQ(b2.at(0).substr(0, 1), "B");
  OoValue value;
  table.GetCell(5, 4, value);
  EXPECT_NEAR(value.ToDouble(), -0.2667, 5e-5);
  table.GetCell(4, 5, value);
  EXPECT_NEAR(value.ToDouble(), -0.2667, 5e-5);
  EXPECT_FALSE(table.ShowsValues());
  EXPECT_EQ(CellColourDrawn(coefficients, 5, 4, "evaluation-correlation"), OoColor(186, 186, 255));
  EXPECT_EQ(CellColourDrawn(coefficients, 4, 5, "evaluation-correlation"), OoColor(186, 186, 255));

  // 2173 hides the palette in place: the report's window stays.
  OoPrintableWindow* report = v.GetWindow();
  v.Notify(OoPropertyKey(kEvalToggleCorrelation));
  EXPECT_EQ(v.IsCorrelationShown(), 0);
  EXPECT_FALSE(correlation->IsVisible());
  EXPECT_EQ(v.GetWindow(), report);

  menu.OnCommandRange(CommandOf(menu, kEvalMenuPearson));
  MatrixToolbox<OoMatrix>* pearson = v.GetPearsonToolbox();
  ASSERT_NE(pearson, nullptr);
  pearson->MoveTo(OoPoint{720, 420});
  PumpUntil([pearson] { return pearson->GetFrame() != nullptr && pearson->GetFrame()->IsShownOnScreen(); });
  ASSERT_NE(pearson->GetMatrix(), nullptr);
  MatrixDialog<OoMatrix>& columns = *pearson->GetMatrixPage();
  const MatrixTable<OoMatrix>& r = *columns.GetMatrixTable();
  r.GetCell(5, 4, value);
  EXPECT_NEAR(value.ToDouble(), 0.2667, 5e-5);
  r.GetCell(4, 5, value);
  EXPECT_NEAR(value.ToDouble(), 0.2667, 5e-5);
  EXPECT_EQ(CellColourDrawn(columns, 5, 4, "evaluation-pearson"), OoColor(255, 186, 186));
  EXPECT_EQ(CellColourDrawn(columns, 4, 5, "evaluation-pearson"), OoColor(255, 186, 186));
  // 2175 twice: hidden, then shown again.
  report = v.GetWindow();
  v.Notify(OoPropertyKey(kEvalTogglePearson));
  EXPECT_EQ(v.IsPearsonShown(), 0);
  v.Notify(OoPropertyKey(kEvalTogglePearson));
  EXPECT_EQ(v.IsPearsonShown(), 1);
  EXPECT_TRUE(pearson->IsVisible());
  EXPECT_EQ(v.GetWindow(), report);

  // X: one row per run, labelled by its run number; run 5 is (-1, 0).
  menu.OnCommandRange(CommandOf(menu, kEvalMenuX));
  ASSERT_NE(v.GetXToolbox(), nullptr);
  ASSERT_NE(v.GetXToolbox()->GetMatrix(), nullptr);
  const MatrixTable<OoMatrix>& x = *v.GetXToolbox()->GetMatrixPage()->GetMatrixTable();
  ASSERT_EQ(x.GetExtent().rows, 11);
  OoStringArray label;
  x.GetRowHeader(4, label);
  EXPECT_EQ(label.at(0), "5");
  const double run5[6] = {1, -1, 0, 0, 1, 0};
  for (int c = 0; c < 6; ++c) {
    x.GetCell(c, 4, value);
    EXPECT_DOUBLE_EQ(value.ToDouble(), run5[c]) << c;
  }
}

TEST_F(EvaluationResultsViewTest, PreferencesAndTheRunSubset) {
  testsupport::ScopedPreference highlight(GetMathPrefs(), OoMathPrefs::kHiliteBadCorrelations, OoValue(1));
  testsupport::ScopedPreference threshold(GetMathPrefs(), OoMathPrefs::kHiliteBadCorrValue, OoValue(0.6));
  testsupport::ScopedPreference annotation(GetMathPrefs(), OoMathPrefs::kEvalAnnotation, OoValue(1));
  OoEvaluationResultsView& v = Open();
  ASSERT_NE(v.GetCorrelationToolbox(), nullptr);
  EXPECT_DOUBLE_EQ(v.GetCorrelationToolbox()->GetMatrixPage()->GetMatrixTable()->GetThreshold(), 0.6);
  EXPECT_DOUBLE_EQ(v.GetPearsonToolbox()->GetMatrixPage()->GetMatrixTable()->GetThreshold(), 0.6);
  EXPECT_TRUE(IsMissing(v.GetXToolbox()->GetMatrixPage()->GetMatrixTable()->GetThreshold()));

  // "&Annotated Evaluation" off: the preference follows.
  v.GetViewMenu().OnCommandRange(CommandOf(v.GetViewMenu(), kEvalMenuAnnotated));
  FinishQueuedWork();
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kEvalAnnotation), 0);
  EXPECT_FALSE(Evaluation().GetResults()->annotate);

  // Another significance threshold: the design is evaluated again.
  const std::shared_ptr<OoEvaluationResults> before = Evaluation().GetResults();
  testsupport::ScopedPreference alpha(GetMathPrefs(), OoMathPrefs::kSignificanceThreshold, OoValue(0.1));
  v.RebuildWindow(true);
  ASSERT_NE(Evaluation().GetResults(), nullptr);
  EXPECT_NE(Evaluation().GetResults(), before);
  EXPECT_DOUBLE_EQ(Evaluation().GetResults()->significanceAlpha, 0.1);
  const std::shared_ptr<OoEvaluationResults> again = Evaluation().GetResults();
  v.RebuildWindow(true);
  EXPECT_EQ(Evaluation().GetResults(), again);

  // A response without a value: the design-level runs, all eleven.
  OoResponse& y = *document.GetDesign().GetResponse(0);
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = kMissingValue;
  document.GetDesign().PrepareAllAnalyses();
  Evaluation().SetResponseIndex(0);
  OoEvaluationResultsView& other = Open();
  ASSERT_NE(other.GetRunSubset(), nullptr);
  EXPECT_EQ(other.GetRunSubset()->GetUsedRunCount(), 11);
  EXPECT_EQ(other.GetRunSubset()->responseId, -1);

  // A changed evaluated model: the palettes are made anew, once.
  MatrixToolbox<OoMatrix>* x = other.GetXToolbox();
  ASSERT_NE(x, nullptr);
  Evaluation().refreshResultsViews = true;
  other.ShowToolboxes(true);
  EXPECT_FALSE(Evaluation().refreshResultsViews);
  EXPECT_NE(other.GetXToolbox(), nullptr);
  EXPECT_EQ(other.GetToolboxes().size(), 4u);
}

TEST_F(EvaluationResultsViewTest, WholePlotsAddZAndV) {
  // Eight runs in four whole plots of two, A hard to change.
  OoDesign& d = document.GetDesign();
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({(r / 2) % 2 == 0 ? -1.0 : 1.0, r % 2 == 0 ? -1.0 : 1.0});
  d.Clear();
  testsupport::DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 8; ++r) d.SetRunGroup(r, r / 2 + 1);
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.GetResponse(0)->SetAnalysisTraits(*d.GetAnalysisTraits());
  d.PrepareAllAnalyses();
  document.ResetAnalyses();
  Evaluation().model->terms = OoUserModel("Intercept A B").terms;
  Evaluation().ClearResults();
  OoEvaluationResultsView& v = Open();
  ASSERT_TRUE(Evaluation().HasResults());
  OoMenu& menu = v.GetViewMenu();
  EXPECT_GE(CommandOf(menu, kEvalMenuZ), 1000);
  EXPECT_GE(CommandOf(menu, kEvalMenuV), 1000);
  ASSERT_NE(v.GetZToolbox(), nullptr);
  ASSERT_NE(v.GetVToolbox(), nullptr);
  menu.OnCommandRange(CommandOf(menu, kEvalMenuZ));
  menu.OnCommandRange(CommandOf(menu, kEvalMenuV));
  ASSERT_NE(v.GetZToolbox()->GetMatrix(), nullptr);
  ASSERT_NE(v.GetVToolbox()->GetMatrix(), nullptr);
  const arma::Mat<float>& Z = *v.GetZToolbox()->GetMatrix();
  EXPECT_EQ(Z.n_rows, 8u);
  EXPECT_EQ(static_cast<int>(Z.n_cols), v.GetZToolbox()->GetMatrixPage()->GetMatrixTable()->GetColumnLabels().Count());
  // By hand: V = I + d Z Z' with d the variance ratio: 1 + d on the
  // diagonal, d within a plot, 0 across.
  const double ratio = Evaluation().GetResults()->varianceRatio;
  const arma::mat& V = *v.GetVToolbox()->GetMatrix();
  ASSERT_EQ(V.n_rows, 8u);
  EXPECT_DOUBLE_EQ(V(0, 0), 1.0 + ratio);
  EXPECT_DOUBLE_EQ(V(0, 1), ratio);
  EXPECT_DOUBLE_EQ(V(1, 2), 0.0);
}

}  // namespace

namespace {

// The evaluation's study of 21 two-level categoric factors in 237 runs, the
// levels from a seeded generator (the 232 columns of the two-factor
// interactions are of full rank), evaluated for the two-factor-interaction
// model: 2^21 combinations of levels.
void CategoricStudy21(OoDocument& document) {
  OoDesign& design = document.GetDesign();
  design.Clear();
  std::mt19937 generator(309);
  std::vector<std::vector<double>> rows(237, std::vector<double>(21));
  for (auto& row : rows)
    for (double& level : row) level = static_cast<double>(generator() % 2);
  testsupport::DesignBuilder(design).Study(kStudyFactorial).Categoric(21, 2).Rows(rows).Responses(1).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.ResetAnalyses();
  OoEvaluationData& evaluation = *document.GetEvaluation();
  evaluation.model->terms = BuildStandardModel(0, 2, 21).terms;
  evaluation.ClearResults();
}

}  // namespace

TEST_F(EvaluationResultsViewTest, CancelEndsALongEvaluationAndKeepsTheStudyAsItWas) {
  // The evaluation of the 21-factor study with the most fraction-of-design
  // space points the preferences allow: Cancel pressed a second after it
  // started ends it within a second, and the evaluation is as it was (none).
  testsupport::ScopedPreference points(GetMathPrefs(), OoMathPrefs::kTotalFDSPoints, OoValue(100000000));
  CategoricStudy21(document);
  ASSERT_EQ(Evaluation().model->GetTermCount(), 232);
  const std::vector<OoModelTerm> terms = Evaluation().model->terms;

  long long afterPress = -1;
  {
    const ProgressCancelPress cancel(std::chrono::seconds(1));
    Open();
    ASSERT_TRUE(cancel.Pressed()) << "no Cancel was offered";
    afterPress = cancel.MillisecondsSincePress();
    EXPECT_EQ(cancel.Caption(), " Cancel ");
  }
  EXPECT_LT(afterPress, 1000);
  EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_FALSE(Evaluation().HasResults());
  EXPECT_EQ(Evaluation().model->terms, terms);
  EXPECT_EQ(document.GetDesign().GetRunCount(), 237);
  EXPECT_FALSE(IsCancelRequested());
}
