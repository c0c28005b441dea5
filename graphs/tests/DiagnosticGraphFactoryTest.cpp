// The diagnostic graph factory over the case diagnostics of a real analysis:
// the textbook 2^4 filtration-rate factorial (standard order, y = 45, 71, 48,
// 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96) fitted by A, C, D,
// AC, AD (every leverage 6/16, residual df 10); its refusals and the Box-Cox
// graph.
#include "graphs/diagnostic/CreateDiagnosticGraph.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "graphs/diagnostic/BisectLine.h"
#include "graphs/diagnostic/BoxCoxGraph.h"
#include "graphs/diagnostic/DiagnosticGraphKinds.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "graphs/xy/OoGraphColumnList.h"
#include "drawing/elements/GraphColors.h"
#include "preferences/groups/OoColorPrefs.h"
#include "reports/analysis/OoDiagnosticsReport.h"
#include "foundation/export/OoHTMLStream.h"
#include "testsupport/MemoryOutput.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/StatusTextRecorder.h"
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/tables/LBroadcaster.h"
#include "design/object/OoDesignPointInfo.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <bit>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

template <class T>
std::vector<std::shared_ptr<T>> GraphicsOf(const OoGraph& graph) {
  // Matches by dynamic type, so objects of classes derived from T are included. The order is that
  // of the graph's own list, and the results share ownership with the graph.
  std::vector<std::shared_ptr<T>> out;
  for (const auto& graphic : graph.GetGraphics())
    if (auto typed = std::dynamic_pointer_cast<T>(graphic)) out.push_back(typed);
  return out;
}

std::vector<double> LineValues(const OoGraph& graph) {
  std::vector<double> values;
  for (const auto& line : GraphicsOf<BisectLine>(graph)) values.push_back(line->GetValue());
  // Sorted so that tests can name the lines by height, whatever order the graph adds them in: the
  // lower limit comes first and the highest line is back().
  std::sort(values.begin(), values.end());
  return values;
}

// Runs the whole chain once for each test: design, analysis, case diagnostics, graph data. The
// steps depend on each other in that order, and the data is left pointing at the diagnostics held
// here. Tests may therefore empty an array or set a flag in the diagnostics and have the next Make
// meet the change.
class Filtration : public ::testing::Test {
 protected:
  void SetUp() override { Fit({}); }

  // The fit, the runs in the blocks given (one block when none are).
  void Fit(const std::vector<int>& blocks) {
    std::vector<std::vector<double>> rows;
    // The bits of the row number give the levels of A, B, C and D in standard order. Row 13 is
    // binary 1101, so run 14 has A, C and D high and B low, and its response is 86.
    for (int r = 0; r < 16; ++r)
      rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0, r & 8 ? 1.0 : -1.0});
    // Block numbers start at 0, so the number of blocks is the largest one plus 1: a list of zeros
    // and ones gives 2. An empty list gives one block, and the loop below then assigns nothing.
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96})
        .Blocks(blocks.empty() ? 1 : 1 + *std::max_element(blocks.begin(), blocks.end()))
        .Build();
    for (std::size_t run = 0; run < blocks.size(); ++run) design.SetRunBlock(static_cast<int>(run), blocks[run]);
    OoResponse& r = *design.GetResponse(0);
    r.name = "Rate";
    r.curvature = false;
    r.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindFactorial, -1));
    // The order of the terms matters to the DFBETAS tests: the intercept is term 0, the one a
    // dropped term falls back to, and A comes right after it.
    r.SetModel(OoUserModel("Intercept A C D AC AD"));
    design.PrepareAllAnalyses();
    analysis = std::make_shared<OoAnalysisData>(&design, 0);
    analysis->Analyze(true);
    // Built from the analysis after Analyze has run, since the residuals and leverages come from
    // the finished fit.
    diagnostics = std::make_unique<OoCaseDiagnostics>(*analysis, false);
    data = std::make_shared<OoDiagGraphData>();
    data->SetSource(&design, analysis->GetResponseId());
    Refresh();
  }

  // Hands over the address, not a copy. Refusals empties arrays without calling this again and the
  // factory still notices, so the diagnostics must stay alive as long as the data is used.
  void Refresh() { data->Refresh(diagnostics.get(), nullptr); }

  // The kind is a wish, not a promise: when its values are not there, the graph falls back to a
  // lower kind. The result is null for case statistics, and a refusal comes as an exception, which
  // Refusal turns into text.
  std::unique_ptr<OoDiagnosticGraph> Make(int type, int residualKind = 2) {
    data->graphType = type;
    data->residualKind = residualKind;
    return CreateDiagnosticGraph(&holder, data);
  }

  // Gives the text of the GraphError, or "(none)" when nothing was thrown. That includes the case
  // where Make returned null, so "(none)" alone does not prove that a graph exists. A graph that
  // was made is destroyed at once.
  std::string Refusal(int type, int residualKind = 2) {
    try {
      Make(type, residualKind);
    } catch (const vqx::GraphError& error) {
      return error.what();
    }
    return "(none)";
  }

  testsupport::TempConfigFolder config;
  testsupport::MessageBoxRecorder shown;
  testsupport::MainFrameRecorder frame;
  graphtest::TestHolder holder;
  OoDesign design;
  std::shared_ptr<OoAnalysisData> analysis;
  std::unique_ptr<OoCaseDiagnostics> diagnostics;
  // Declared last and so released first by the fixture, before the design and the diagnostics it
  // points to. Graphs made from it share it, which is why changes a graph makes, such as a new
  // DFBETAS term, can be read here.
  std::shared_ptr<OoDiagGraphData> data;
};

// R: f <- lm(y ~ A + C + D + A:C + A:D); rstudent(f) gives run 14 -2.120913,
// run 7 1.829621, and runs 1 and 9 tie at -0.3417708; so run 14 is 1st of 16
// (100 * 0.5 / 16 = 3.125), run 7 16th (96.875), runs 1 and 9 5th and 6th in
// that order (28.125, 34.375).
TEST_F(Filtration, NormalPlotOfExternallyStudentizedResiduals) {
  auto graph = Make(kDiagNormalProb);
  ASSERT_TRUE(dynamic_cast<NormalResidualsGraph*>(graph.get()));
  const OoPointGroup& points = *graph->GetPointGroup();
  ASSERT_EQ(points.GetXValues().size(), 16u);
  EXPECT_NEAR(points.GetXValues()[13], -2.120913, 1e-6);
  EXPECT_NEAR(points.GetXValues()[6], 1.829621, 1e-6);
  EXPECT_DOUBLE_EQ(points.GetYValues()[13], 3.125);
  EXPECT_DOUBLE_EQ(points.GetYValues()[6], 96.875);
  // Runs 1 and 9 have equal residuals and still get different positions: the earlier run takes the
  // lower rank.
  EXPECT_DOUBLE_EQ(points.GetYValues()[0], 28.125);
  EXPECT_DOUBLE_EQ(points.GetYValues()[8], 34.375);
  EXPECT_EQ(data->legendTitle, "Rate");
}

// R: qt(1 - 0.05/32, 9) = 3.996902 (two-sided 0.05 over 16 runs, df 10 - 1).
TEST_F(Filtration, ResidualsAgainstRunHaveTheBonferroniLimits) {
  auto graph = Make(kDiagResVsRun);
  ASSERT_TRUE(dynamic_cast<ResVsRunGraph*>(graph.get()));
  const std::vector<double> lines = LineValues(*graph);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0], -3.996902, 1e-6);
  EXPECT_DOUBLE_EQ(lines[1], 0.0);
  EXPECT_NEAR(lines[2], 3.996902, 1e-6);
  EXPECT_DOUBLE_EQ(graph->GetPointGroup()->GetXValues()[0], 1.0);  // run numbers from 1
}

// R: cooks.distance(f)[14] = 0.333248, the largest; qf(0.5, 6, 10) = 0.954357.
// Leverage: mean 6/16 = 0.375 and the limit twice the mean, 0.75.
TEST_F(Filtration, CooksDistanceAndLeverage) {
  auto cooks = Make(kDiagCooksDistance);
  ASSERT_TRUE(dynamic_cast<CooksDistanceGraph*>(cooks.get()));
  const OoFloatArray& d = cooks->GetPointGroup()->GetYValues();
  // Index 13 is run 14, since the arrays count from 0.
  EXPECT_EQ(std::max_element(d.begin(), d.end()) - d.begin(), 13);
  EXPECT_NEAR(d[13], 0.333248, 1e-6);
  const std::vector<double> cooksLines = LineValues(*cooks);
  ASSERT_FALSE(cooksLines.empty());
  // The lines are sorted, so the last is the highest one, here the limit. How many lines there are
  // is left open.
  EXPECT_NEAR(cooksLines.back(), 0.954357, 1e-6);

  auto leverage = Make(kDiagLeverage);
  ASSERT_TRUE(dynamic_cast<LeverageGraph*>(leverage.get()));
  const std::vector<double> lines = LineValues(*leverage);
  // The zero line, the mean and the limit.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[0], 0.0);
  EXPECT_NEAR(lines[1], 0.375, 1e-12);
  EXPECT_NEAR(lines[2], 0.75, 1e-12);
}

TEST_F(Filtration, KindInUseFallsBackFromExternalToInternalToRaw) {
  // Filled with missing values, not cleared: the array keeps one entry for each run but offers no
  // external residuals, so a request for kind 2 is met with the internal ones.
  std::fill(diagnostics->externallyStudentized.begin(), diagnostics->externallyStudentized.end(), kMissingValue);
  Refresh();
  auto internal = Make(kDiagResVsRun, 2);
  EXPECT_EQ(internal->GetPointGroup()->GetYValues(), diagnostics->internallyStudentized);
  // Without internally studentized residuals at all the residual check is
  // skipped (with all of them missing it refuses studentized kinds).
  diagnostics->internallyStudentized.clear();
  Refresh();
  auto raw = Make(kDiagResVsRun, 2);
  const OoFloatArray& y = raw->GetPointGroup()->GetYValues();
  EXPECT_EQ(std::vector<double>(y.begin(), y.end()), diagnostics->residuals);
}

TEST_F(Filtration, AllStudentizedMissingWithRawResiduals) {
  std::fill(diagnostics->internallyStudentized.begin(), diagnostics->internallyStudentized.end(), kMissingValue);
  std::fill(diagnostics->externallyStudentized.begin(), diagnostics->externallyStudentized.end(), kMissingValue);
  Refresh();
  // Kind 0 needs no studentized values, so the four residual graphs still work. Cook's distance is
  // refused even with kind 0, which shows that its check does not depend on the kind asked for.
  for (int type : {kDiagNormalProb, kDiagResVsPred, kDiagResVsRun, kDiagResVsFactor})
    EXPECT_NE(Make(type, 0), nullptr) << type;
  // Refusal texts are compared to the letter. This one ends without a full stop and the next one
  // has it, so any edit to a message must be matched here.
  EXPECT_EQ(Refusal(kDiagCooksDistance, 0), "Residuals couldn't be calculated");
  EXPECT_EQ(Refusal(kDiagResVsPred, 1), "Studentized residuals couldn't be calculated.");
  // The leverage graph needs leverages only.
  EXPECT_NE(Make(kDiagLeverage, 0), nullptr);
}

TEST_F(Filtration, Refusals) {
  OoCaseDiagnostics& set = *diagnostics;
  // Text by the array left empty (one at a time).
  EXPECT_EQ(Refusal(kDiagCaseStatistics), "(none)");
  // Case statistics are not a graph: the factory returns null without throwing. A caller has to be
  // ready for null as well as for an exception.
  EXPECT_EQ(Make(kDiagCaseStatistics), nullptr);

  // Each array is put back before the next case, so that a text can be traced to the one array
  // that is empty and not to a check that came earlier.
  OoFloatArray keep = set.cooksDistance;
  set.cooksDistance.clear();
  EXPECT_EQ(Refusal(kDiagCooksDistance), "Cook's Distance couldn't be calculated.");
  set.cooksDistance = keep;
  // Choice 1 asks for the random-effects distances, which this least-squares fit does not have, so
  // nothing needs to be emptied to get the refusal.
  data->cooksChoice = 1;
  EXPECT_EQ(Refusal(kDiagCooksDistance), "Cook's Distance Random couldn't be calculated.");
  data->cooksChoice = 0;

  keep = set.dffits;
  set.dffits.clear();
  EXPECT_EQ(Refusal(kDiagRunsVsDFFITS), "DFFITS couldn't be calculated.");
  // The array is still empty here. The split-plot flag only changes the reason given, from a
  // failed calculation to one that is not done for such designs.
  set.mixedModel = true;
  EXPECT_EQ(Refusal(kDiagRunsVsDFFITS), "DFFITS are not calculated for split-plot designs.");
  set.mixedModel = false;
  set.dffits = keep;

  const OoMatrix dfbetas = set.dfbetas;
  set.dfbetas.Clear();
  EXPECT_EQ(Refusal(kDiagRunsVsDFBETAS), "DFBETAS were not calculated for the selected term.");
  set.mixedModel = true;
  EXPECT_EQ(Refusal(kDiagRunsVsDFBETAS), "DFBETAS are not calculated for split-plot designs.");
  set.mixedModel = false;
  set.dfbetas = dfbetas;

  data->covarianceChoice = 0;
  EXPECT_EQ(Refusal(kDiagCovarianceRatio), "Cov Ratio couldn't be calculated.");
  data->covarianceChoice = 1;
  EXPECT_EQ(Refusal(kDiagCovarianceRatio), "Cov Trace couldn't be calculated.");
  data->covarianceChoice = 0;

  // Every leverage missing.
  keep = set.leverage;
  // Full of missing values and empty are two different cases with two different texts: "Leverage"
  // for the first, "Leverages" for the second. The second is reached only after the internal
  // residuals are cleared as well.
  std::fill(set.leverage.begin(), set.leverage.end(), kMissingValue);
  EXPECT_EQ(Refusal(kDiagLeverage), "Leverage couldn't be calculated.");
  set.leverage.clear();
  const OoFloatArray internal = set.internallyStudentized;
  set.internallyStudentized.clear();  // the residual check is skipped
  EXPECT_EQ(Refusal(kDiagLeverage), "Leverages couldn't be calculated.");
  set.internallyStudentized = internal;
  set.leverage = keep;

  // With no set at all there is nothing to look into, so the refusal is the general one and names
  // no statistic.
  data->Refresh(nullptr, nullptr);
  data->firstSet = nullptr;
  EXPECT_EQ(Refusal(kDiagResVsRun), "Diagnostics couldn't be calculated");
}

TEST_F(Filtration, ResidualsAgainstFactorNeedFactors) {
  OoDesign empty;
  testsupport::DesignBuilder(empty).Responses(1).Runs(4).Build();
  // Only the design pointer is swapped; the diagnostics stay those of the fit. It is set back
  // before the local design goes out of scope, so the data is not left pointing at a destroyed
  // object.
  data->design = &empty;
  EXPECT_EQ(Refusal(kDiagResVsFactor), "Can't create Residual vs Factor graph. No factors to graph.");
  data->design = &design;
  // Factor C (index 2), display coded values.
  data->factorChoice = 2;
  auto graph = Make(kDiagResVsFactor);
  ASSERT_TRUE(dynamic_cast<ResVsFactorGraph*>(graph.get()));
  const OoFloatArray& x = graph->GetPointGroup()->GetXValues();
  ASSERT_EQ(x.size(), 16u);
  EXPECT_DOUBLE_EQ(x[0], -1.0);
  EXPECT_DOUBLE_EQ(x[4], 1.0);
}

TEST_F(Filtration, DroppedDfbetasTermFallsBackToTheFirstTerm) {
  data->dfbetasTerm = OoUserModel("Intercept A B").GetTerm(2);  // B is not in the model
  auto graph = Make(kDiagRunsVsDFBETAS);
  ASSERT_TRUE(dynamic_cast<RunsVsDFBETASGraph*>(graph.get()));
  // Make writes the replacement term back into the shared data, so after the call the data names
  // the term that is really shown, here the intercept.
  EXPECT_EQ(data->dfbetasTerm, design.GetResponse(0)->GetModel().GetTerm(0));
  // R: dfbetas(f)[14, ] is -0.67069148 for every coefficient.
  EXPECT_NEAR(graph->GetPointGroup()->GetYValues()[13], -0.67069148, 1e-8);
}

// The runs in two blocks by the sign of ABCD: the coefficients are the
// intercept, the block's and then A's, so A's DFBETAS are the third row. R:
//   d <- expand.grid(A=c(-1,1), B=c(-1,1), C=c(-1,1), D=c(-1,1))
//   d$blk <- factor(d$A*d$B*d$C*d$D > 0)
//   dfbetas(lm(y ~ blk + A + C + D + A:C + A:D, data=d))[, "A"]
// runs 1, 3 and 14: 0.181091573, -0.230314068, -0.626930546 (the block's
// column there: -0.181091573, -0.230314068, 0.626930546).
class BlockedFiltration : public Filtration {
 protected:
  // Calls Fit directly and leaves out the base SetUp, so the design is built once, with its blocks
  // already known.
  void SetUp() override {
    std::vector<int> blocks;
    // ABCD is positive when the number of high factors is even. Row 0 has none high and goes to
    // block 1; row 1 has one and goes to block 0. This matches the R factor above, whose second
    // level is the positive sign.
    for (unsigned r = 0; r < 16; ++r) blocks.push_back(std::popcount(r) % 2 == 0 ? 1 : 0);
    Fit(blocks);
  }
};

TEST_F(BlockedFiltration, DfbetasRowCountsTheBlockDegreesOfFreedom) {
  // The row wanted is the term's index plus the block's degrees of freedom: 1 + 1 = 2, the third
  // row. Leaving out the block would read row 1, the block's own.
  ASSERT_EQ(design.GetBlockFactor()->GetDegreesOfFreedom(false), 1);
  data->dfbetasTerm = OoUserModel("Intercept A").GetTerm(1);
  auto graph = Make(kDiagRunsVsDFBETAS);
  ASSERT_TRUE(dynamic_cast<RunsVsDFBETASGraph*>(graph.get()));
  const OoFloatArray& y = graph->GetPointGroup()->GetYValues();
  ASSERT_EQ(y.size(), 16u);
  // Runs 1 and 14 tell the two rows apart, because their signs differ between the A and the block
  // column. Run 3 has the same value in both and would pass with either.
  EXPECT_NEAR(y[0], 0.181091573, 1e-8);
  EXPECT_NEAR(y[2], -0.230314068, 1e-8);
  EXPECT_NEAR(y[13], -0.626930546, 1e-8);
}

TEST(NormalProbabilities, FourValuesAndMissingOnes) {
  // Each value gets 100 * (rank - 0.5) / n in its own place: 3 is the third smallest of four, so
  // 100 * 2.5 / 4 = 62.5. The input order is kept.
  EXPECT_EQ(NormalProbabilities(OoFloatArray{3, -1, 7, 0}), (OoFloatArray{62.5, 12.5, 87.5, 37.5}));
  // A missing value takes no rank and does not count in n. Two values are left, so 1 gets 100 *
  // 0.5 / 2 = 25 and 2 gets 75, and the gap stays missing.
  const OoFloatArray withMissing = NormalProbabilities(OoFloatArray{2, kMissingValue, 1});
  EXPECT_DOUBLE_EQ(withMissing[0], 75.0);
  EXPECT_TRUE(IsMissing(withMissing[1]));
  EXPECT_DOUBLE_EQ(withMissing[2], 25.0);
}

// ---------------------------------------------------------------- Box-Cox

TEST_F(Filtration, BoxCoxRefusals) {
  OoTransform arcsin;
  arcsin.kind = kTransformArcSinSqrt;
  data->transform = arcsin;
  EXPECT_EQ(Refusal(kDiagBoxCox),
            "Box-Cox plot only applies to Power Law Transforms. It is not applicable for ArcSin Sqrt Transform.");
  data->transform.kind = kTransformLogit;
  EXPECT_EQ(Refusal(kDiagBoxCox),
            "Box-Cox plot only applies to Power Law Transforms. It is not applicable for Logit Transform.");
  // No transform at all passes the power-law check, so the plot is available for an untransformed
  // response.
  data->transform.kind = kTransformNone;
  EXPECT_NE(Make(kDiagBoxCox), nullptr);
  EXPECT_TRUE(dynamic_cast<BoxCoxGraph*>(Make(kDiagBoxCox).get()));

  // The conditions from here on pile up and are not undone, so each new text also shows which
  // reason wins: cancelled before split-plot, split-plot before an empty curve.
  diagnostics->boxCox.curve.clear();
  EXPECT_EQ(Refusal(kDiagBoxCox), "Box-Cox couldn't be calculated (no residuals).");
  diagnostics->mixedModel = true;
  EXPECT_EQ(Refusal(kDiagBoxCox), "Box-Cox was not calculated.");
  diagnostics->boxCox.cancelled = true;
  EXPECT_EQ(Refusal(kDiagBoxCox), "Box-Cox calculation was cancelled.");
}

// Feeds the graph a scan written by hand, without a design or a fit, so each line and legend text
// can be worked out from the numbers in the constructor. Tests change the result first and then
// build the graph from it.
class BoxCoxScan : public ::testing::Test {
 protected:
  BoxCoxScan() {
    // The curve runs through (-1, 3), (0, 1) and (1, 2). The interval ends are free inputs and
    // need not lie where the curve meets the threshold: at 0.5 the curve is 1.5, not 2.5.
    result.lambdas = {-1, 0, 1};
    result.curve = {3, 1, 2};
    result.threshold = 2.5;
    result.bestLambda = 0.1;
    result.intervalLow = -0.6;
    result.intervalHigh = 0.5;
    result.currentLambda = 1.0;
    result.recommendedName = "Log";
    result.recommendedLambda = 0;
    data->graphType = kDiagBoxCox;
    // Stands in for a Refresh, which this fixture does not do. Data that offers no residual kind
    // shows case statistics in place of the type asked for.
    data->firstFlags.raw = true;
    data->legendTitle = "Rate";
  }

  std::vector<std::string> Legend(BoxCoxGraph& graph) {
    // Cleared first, because one test builds the legend twice on the same holder and must not find
    // texts from the first time.
    holder.ClearLegend();
    graph.BuildLegend();
    return graphtest::LegendTexts(holder);
  }

  std::shared_ptr<BisectLine> Line(const OoGraph& graph, const std::string& type) {
    // Returns the first line with this type name, or null when the graph left the line out. Tests
    // use the null to check that a line is absent.
    for (const auto& line : GraphicsOf<BisectLine>(graph))
      if (line->GetTypeName() == type) return line;
    return nullptr;
  }

  testsupport::TempConfigFolder config;
  graphtest::TestHolder holder;
  OoBoxCox result;
  std::shared_ptr<OoDiagGraphData> data = std::make_shared<OoDiagGraphData>();
};

// The drop line at 0.5 lies between (0, 1) and (1, 2): the curve there is 1.5.
TEST_F(BoxCoxScan, LinesAndDropLineHeight) {
  BoxCoxGraph graph(&holder, OoZRArray<int>{0, 1, 2}, -1, result, data);
  const auto high = Line(graph, "Lambda CI High");
  ASSERT_TRUE(high);
  EXPECT_EQ(high->GetFirst().y, graph.GetPlotArea().bottom);
  EXPECT_EQ(high->GetSecond().y, graph.GetYScale()->ValueToPosition(1.5, true));
  EXPECT_EQ(high->GetFirst().x, graph.GetXScale()->ValueToPosition(0.5, true));
  ASSERT_TRUE(Line(graph, "Lambda Best"));
  EXPECT_EQ(Line(graph, "Lambda Best")->GetColor(), OoColor(0, 160, 0));
  EXPECT_TRUE(Line(graph, "Lambda CI Low"));
  EXPECT_TRUE(Line(graph, "95% Confidence"));
  EXPECT_TRUE(Line(graph, "Lambda 1"));
  // A drop line at a grid lambda reaches that grid point's criterion.
  EXPECT_EQ(Line(graph, "Lambda 1")->GetSecond().y, graph.GetYScale()->ValueToPosition(2.0, true));
  EXPECT_EQ(graph.GetPointGroup()->GetMarkerHalfSize(), 30);
  EXPECT_EQ(GraphicsOf<TPolyLine>(graph).size(), 1u);
}

TEST_F(BoxCoxScan, OneIntervalEndDrawsNoConfidenceLine) {
  // With one end missing, the line for the other end is still drawn, but the confidence line needs
  // both.
  result.intervalHigh = kMissingValue;
  BoxCoxGraph graph(&holder, OoZRArray<int>{0, 1, 2}, -1, result, data);
  EXPECT_TRUE(Line(graph, "Lambda CI Low"));
  EXPECT_FALSE(Line(graph, "Lambda CI High"));
  EXPECT_FALSE(Line(graph, "95% Confidence"));
}

TEST_F(BoxCoxScan, BestOutsideTheXRangeStaysInTheLegend) {
  // The scan covers -1 to 1, so 4 has no place on the x axis. The line is dropped, and the legend
  // is then the one place where the value can be read.
  result.bestLambda = 4.0;
  BoxCoxGraph graph(&holder, OoZRArray<int>{0, 1, 2}, -1, result, data);
  EXPECT_FALSE(Line(graph, "Lambda Best"));
  const std::vector<std::string> legend = Legend(graph);
  EXPECT_NE(std::find(legend.begin(), legend.end(), "Best = 4"), legend.end());
}

TEST_F(BoxCoxScan, LegendTexts) {
  result.shift = 2.5;
  // Without a current lambda the legend names the transform instead. The name depends on the
  // legend title: "Logit(Rate)" gives Logit, and the plain "Rate" further down gives ArcSin(Sqrt).
  result.currentLambda = kMissingValue;
  data->legendTitle = "Logit(Rate)";
  BoxCoxGraph graph(&holder, OoZRArray<int>{0, 1, 2}, -1, result, data);
  const std::vector<std::string> legend = Legend(graph);
  auto has = [&](const std::string& text) { return std::find(legend.begin(), legend.end(), text) != legend.end(); };
  EXPECT_TRUE(has("Logit(Rate)"));
  EXPECT_TRUE(has("Lambda"));
  EXPECT_TRUE(has("Current = N/A for Logit Transform"));
  EXPECT_TRUE(has("Low C.I. = -0.6"));
  EXPECT_TRUE(has("Recommend transform:"));
  EXPECT_TRUE(has("Log"));
  EXPECT_TRUE(has(" (Lambda = 0)"));
  EXPECT_TRUE(has("k = 2.5"));
  EXPECT_TRUE(has("(used to make"));
  EXPECT_TRUE(has("response values"));
  EXPECT_TRUE(has("positive)"));

  data->legendTitle = "Rate";
  // The graph was built while the shift was 2.5, yet the next legend has lost the note about k.
  // The graph therefore reads this result when it builds the legend, and the result has to outlive
  // the graph.
  result.shift = 0;
  const std::vector<std::string> plain = Legend(graph);
  EXPECT_NE(std::find(plain.begin(), plain.end(), "Current = N/A for ArcSin(Sqrt) Transform"), plain.end());
  EXPECT_EQ(std::find(plain.begin(), plain.end(), "(used to make"), plain.end());
}

// ---------------------------------------------------------------- interaction and legend

class Messages : public LListener {
 public:
  void OnMessage(std::uint16_t id, void* parameter) override {
    ids.push_back(id);
    // The parameter's type depends on the message, so it is cast only after the id has been
    // checked, and a null one is passed over.
    if (id == kGraphMsgPointClicked && parameter) clicks.push_back(static_cast<OoPointClick*>(parameter)->index);
  }
  std::vector<int> ids;
  std::vector<int> clicks;
};

OoMouseEvent Mouse(int kind, OoPoint point) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = point;
  return event;
}

OoPoint Centre(const OoRect& box) { return OoPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

// Sends the full sequence of a drag: press, a move to the midpoint, a move to the end, release.
// The two moves make the graph both start a rubber band and change it before the release decides
// which points are hit.
void Drag(OoGraph& graph, OoPoint from, OoPoint to) {
  graph.OnMouseEvent(Mouse(kMouseLeftPress, from));
  graph.OnMouseEvent(Mouse(kMouseDragMove, OoPoint{(from.x + to.x) / 2, (from.y + to.y) / 2}));
  graph.OnMouseEvent(Mouse(kMouseDragMove, to));
  graph.OnMouseEvent(Mouse(kMouseLeftRelease, to));
}

// Row numbers count from 0 and come in ascending order, so run 4 is row 3 and results can be
// compared with a plain list.
std::vector<int> HighlightedRows(const OoDesign& design) {
  std::vector<int> rows;
  for (int row = 0; row < design.GetRunCount(); ++row)
    if (design.IsRunHighlighted(row, -1)) rows.push_back(row);
  return rows;
}

TEST_F(Filtration, DragInsideOneMarkerTogglesNothing) {
  auto graph = Make(kDiagResVsRun);
  const OoRect box = graph->GetPointGroup()->GetPointBox(3);
  // Both ends lie 5 units inside the same marker's box, so the movement is real but does not leave
  // the marker, and it must not count as a selection band.
  Drag(*graph, OoPoint{box.left + 5, box.top + 5}, OoPoint{box.right - 5, box.bottom - 5});
  EXPECT_TRUE(HighlightedRows(design).empty());
  EXPECT_FALSE(data->dragging);
}

TEST_F(Filtration, DragAcrossRunsFlipsEachButVerificationRuns) {
  auto graph = Make(kDiagResVsRun);
  Messages messages;
  graph->AddListener(&messages);
  // Row 2 starts highlighted and is switched off by the band, which shows that the drag flips rows
  // and does not just set them. Row 5 is a verification run and keeps its status, so both numbers
  // are absent from the list below.
  design.SetRunHighlighted(2, true);
  design.GetRuns()[5].rowStatus = kRowVerification;
  // A band over the whole plot crosses every marker.
  const OoRect plot = graph->GetPlotArea();
  Drag(*graph, OoPoint{plot.left + 1, plot.top + 1}, OoPoint{plot.right - 2, plot.bottom - 2});
  EXPECT_EQ(HighlightedRows(design), (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(design.GetRowStatus(5), kRowVerification);
  EXPECT_NE(std::find(messages.ids.begin(), messages.ids.end(), kGraphMsgViewChanged), messages.ids.end());
  EXPECT_EQ(data->pressPoint, (OoPoint{-1, -1}));
  // While dragging the rubber band was four dashed black lines.
  graph->OnMouseEvent(Mouse(kMouseLeftPress, OoPoint{plot.left + 1, plot.top + 1}));
  graph->OnMouseEvent(Mouse(kMouseDragMove, OoPoint{plot.left + 900, plot.top + 700}));
  ASSERT_TRUE(graph->GetRubberBand()[0]);
  for (const auto& line : graph->GetRubberBand()) {
    EXPECT_EQ(line->GetLineStyle(), 1);
    EXPECT_EQ(line->GetColor(), StandardColor(1));
  }
}

TEST_F(Filtration, PressInThePlotAwayFromPointsClearsTheSelection) {
  auto graph = Make(kDiagResVsRun);
  Messages messages;
  graph->AddListener(&messages);
  const OoRect plot = graph->GetPlotArea();
  EXPECT_TRUE(graph->OnMouseEvent(Mouse(kMouseLeftPress, OoPoint{plot.left + 1, plot.top + 1})));
  // A press on empty plot area is handled and reported as point -1. The press outside the plot
  // below is not handled and sends nothing, so the list still has one entry.
  EXPECT_EQ(messages.clicks, (std::vector<int>{-1}));
  EXPECT_FALSE(graph->OnMouseEvent(Mouse(kMouseLeftPress, OoPoint{plot.left - 500, plot.top + 1})));
  EXPECT_EQ(messages.clicks, (std::vector<int>{-1}));
}

TEST_F(Filtration, BoxCoxOffersNoPointItemsAndNoBand) {
  data->transform.kind = kTransformNone;
  auto graph = Make(kDiagBoxCox);
  std::vector<std::string> texts;
  std::vector<int> ids;
  // Asked for right over a point's marker, where another graph would offer the point commands.
  graph->BuildContextMenu(texts, ids, Centre(graph->GetPointGroup()->GetPointBox(15)));
  for (int id : ids) EXPECT_TRUE(id != kCommandClearPoints && id != kCommandHighlightPoints) << id;
  const OoRect plot = graph->GetPlotArea();
  // The same band that flips the rows in DragAcrossRunsFlipsEachButVerificationRuns does nothing
  // here: no row changes and no rubber band is made.
  Drag(*graph, OoPoint{plot.left + 1, plot.top + 1}, OoPoint{plot.right - 2, plot.bottom - 2});
  EXPECT_TRUE(HighlightedRows(design).empty());
  EXPECT_FALSE(graph->GetRubberBand()[0]);
}

TEST_F(Filtration, OverlappingPointsMenuHoverAndCommands) {
  // Points 0 and 1 at one spot; row 0 highlighted.
  design.SetRunHighlighted(0, true);
  data->graphType = kDiagResVsRun;
  // Built directly and not by the factory, so that two points can be put at (2, 0.5). The integer
  // array maps the points to design rows 0, 1 and 2.
  YFloatXIntGraph graph(&holder, OoFloatArray{2, 2, 3}, OoFloatArray{0.5, 0.5, -1}, OoZRArray<int>{0, 1, 2}, -1, data);
  const OoPoint at = Centre(graph.GetPointGroup()->GetPointBox(0));
  std::vector<std::string> texts;
  std::vector<int> ids;
  // Of the two points under the mouse one is highlighted and one is not, so the menu offers both
  // commands, and in the plural.
  graph.BuildContextMenu(texts, ids, at);
  const auto has = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
  EXPECT_TRUE(has("Clear Points"));
  EXPECT_TRUE(has("Highlight Points"));
  EXPECT_TRUE(has("Add Comment"));
  EXPECT_FALSE(has("Edit Comment"));

  testsupport::StatusTextRecorder status;
  // Hovering repeatedly at one spot steps through the points that lie there and then starts again:
  // run 1, run 2, run 1.
  graph.GetPointInfo(at);
  graph.GetPointInfo(at);
  graph.GetPointInfo(at);
  ASSERT_EQ(status.texts.size(), 3u);
  EXPECT_EQ(status.texts[0], "Std # 1  Run # 1   X: 2  Y: 0.5");
  EXPECT_EQ(status.texts[1], "Std # 2  Run # 2   X: 2  Y: 0.5");
  EXPECT_EQ(status.texts[2], "Std # 1  Run # 1   X: 2  Y: 0.5");

  // "Highlight Point(s)" sets both, "Clear" clears both; a comment goes to the first.
  EXPECT_TRUE(graph.OnCommand(kCommandHighlightPoints, at));
  EXPECT_EQ(HighlightedRows(design), (std::vector<int>{0, 1}));
  EXPECT_TRUE(graph.OnCommand(kCommandClearPoints, at));
  EXPECT_TRUE(HighlightedRows(design).empty());
  testsupport::GraphUiRecorder ui;
  // Answers are queued before the command that opens the text box, because the command asks for
  // its answer while it runs.
  ui.textAnswers.push_back(std::string("odd run"));
  EXPECT_TRUE(graph.OnCommand(32825, at));
  EXPECT_EQ(design.GetRunComment(0), "odd run");
  ui.textAnswers.push_back(std::nullopt);  // cancelled: the comment stays
  EXPECT_TRUE(graph.OnCommand(32826, at));
  EXPECT_EQ(design.GetRunComment(0), "odd run");
  // Each edit opens on the run's comment with that comment as the default
  // ("Default" gives back what the box opened with): first "", then "odd run".
  ASSERT_EQ(ui.textEdits.size(), 2u);
  EXPECT_EQ(ui.textEdits[0], (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(ui.textEdits[1], (std::pair<std::string, std::string>{"odd run", "odd run"}));
}

TEST_F(Filtration, HighlightPointCommandReachesTheDesign) {
  auto graph = Make(kDiagResVsRun);
  const OoPoint at = Centre(graph->GetPointGroup()->GetPointBox(3));
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->BuildContextMenu(texts, ids, at);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Highlight Point"), texts.end());
  // No point is passed, so the command acts on the point the context menu was last built for.
  // BuildContextMenu has to come first.
  EXPECT_TRUE(graph->OnCommand(kCommandHighlightPoints));
  EXPECT_EQ(HighlightedRows(design), (std::vector<int>{3}));
}

std::vector<std::pair<std::string, OoColor>> LegendOf(graphtest::TestHolder& holder, OoGraph& graph) {
  // Like the Box-Cox helper it clears the holder first, but it keeps the colours too, in legend
  // order, so tests can check neighbouring lines.
  holder.ClearLegend();
  graph.BuildLegend();
  std::vector<std::pair<std::string, OoColor>> lines;
  for (const auto& entry : holder.GetLegend().GetEntries()) lines.emplace_back(entry.text, entry.color);
  return lines;
}

TEST_F(Filtration, RawResidualsRecommendStudentizedOnes) {
  // The recommendation is shown only with graph warnings switched on, so the test sets the
  // preference itself and does not rely on its default.
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(std::int32_t{1}));
  auto raw = Make(kDiagResVsRun, 0);
  const auto lines = LegendOf(holder, *raw);
  const auto found = std::find_if(lines.begin(), lines.end(),
                                  [](const auto& line) { return line.first == "Studentized residuals recommended"; });
  ASSERT_NE(found, lines.end());
  EXPECT_EQ(found->second, StandardColor(5));
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.first == "Rate"; }),
            lines.end());

  auto studentized = Make(kDiagResVsRun, 2);
  const auto plain = LegendOf(holder, *studentized);
  EXPECT_EQ(std::find_if(plain.begin(), plain.end(),
                         [](const auto& line) { return line.first == "Studentized residuals recommended"; }),
            plain.end());
}

// The three notes by the facts the analysis leaves in the graph data: the
// curvature-adjusted fit, a cancelled split-plot case deletion and terms
// without DFBETAS.
TEST_F(Filtration, LegendNotesFollowTheGraphData) {
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(std::int32_t{1}));
  using Lines = std::vector<std::pair<std::string, OoColor>>;
  // Returns the given number of entries starting at the first one with this text. When the text is
  // absent or too few entries follow, the result is empty, so a comparison fails instead of
  // reading past the end.
  const auto slice = [](const Lines& lines, const std::string& first, std::size_t count) {
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.first == first; });
    if (at == lines.end() || static_cast<std::size_t>(lines.end() - at) < count) return Lines();
    return Lines(at, at + static_cast<std::ptrdiff_t>(count));
  };
  const OoColor black = StandardColor(1);
  const OoColor red = StandardColor(5);

  // A least-squares fit without centre points: none of them.
  EXPECT_FALSE(data->IsCurvatureAdjusted());
  EXPECT_FALSE(data->IsPrimaryCancelled());
  EXPECT_FALSE(data->multiDfTerms);
  auto dfbetas = Make(kDiagRunsVsDFBETAS);
  const Lines plain = LegendOf(holder, *dfbetas);
  EXPECT_TRUE(slice(plain, "(adjusted for curvature)", 1).empty());
  EXPECT_TRUE(slice(plain, "Diagnostic calculations were cancelled.", 1).empty());
  EXPECT_TRUE(slice(plain, "No DFBETAS for", 1).empty());

  // The curvature-adjusted fit: the line under the title.
  diagnostics->curvatureAdjusted = true;
  diagnostics->multiDfTerms = true;
  Refresh();
  // This graph was made before the Refresh above. It shows the new notes without being rebuilt,
  // because the legend takes these facts from the shared data each time it is built.
  const Lines noted = LegendOf(holder, *dfbetas);
  EXPECT_EQ(slice(noted, "Rate", 2), (Lines{{"Rate", black}, {"(adjusted for curvature)", black}}));
  const auto dfbetasNote =
      std::find_if(noted.begin(), noted.end(), [](const auto& l) { return l.first == "No DFBETAS for"; });
  ASSERT_NE(dfbetasNote, noted.end());
  // Starts one entry earlier to include the blank line that separates the note from what stands
  // above it.
  EXPECT_EQ(Lines(dfbetasNote - 1, dfbetasNote + 2),
            (Lines{{"", black}, {"No DFBETAS for", black}, {"  terms > 1 DF", black}}));
  // Only the DFBETAS graph tells of the terms; a graph whose curvature note
  // is off leaves the curvature out.
  auto runs = Make(kDiagResVsRun);
  runs->SetCurvatureNote(false);
  const Lines other = LegendOf(holder, *runs);
  EXPECT_TRUE(slice(other, "No DFBETAS for", 1).empty());
  EXPECT_TRUE(slice(other, "(adjusted for curvature)", 1).empty());

  // A split-plot fit whose case deletion was cancelled, with the warnings on.
  diagnostics->mixedModel = true;
  // Both flags are needed. Further down mixedModel is switched off while this one stays on, and
  // the data no longer reports a cancelled calculation.
  diagnostics->mixedServiceFlag = true;
  Refresh();
  EXPECT_TRUE(data->IsPrimaryCancelled());
  auto cancelled = Make(kDiagResVsRun);
  const Lines warned = LegendOf(holder, *cancelled);
  const auto note = std::find_if(warned.begin(), warned.end(),
                                 [](const auto& l) { return l.first == "Diagnostic calculations were cancelled."; });
  ASSERT_NE(note, warned.end());
  EXPECT_EQ(Lines(note - 1, note + 2), (Lines{{"", black},
                                              {"Diagnostic calculations were cancelled.", red},
                                              {"Not all diagnostics are displayed.", red}}));
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(std::int32_t{0}));
  // The same graph with only the preference changed: the warning is decided when the legend is
  // built, not when the graph is made.
  EXPECT_TRUE(slice(LegendOf(holder, *cancelled), "Diagnostic calculations were cancelled.", 1).empty());
  // A least-squares fit never shows it.
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(std::int32_t{1}));
  diagnostics->mixedModel = false;
  Refresh();
  EXPECT_FALSE(data->IsPrimaryCancelled());
}

TEST_F(Filtration, SelectedPointPastThePointsIsCleared) {
  // This entry of the view values holds the selected point. With 16 points the valid indexes are 0
  // to 15, so 20 is out of range.
  data->viewValues[10] = 20;
  auto graph = Make(kDiagResVsRun);
  Messages messages;
  graph->AddListener(&messages);
  // Building the legend is what finds the bad index. It resets the selection to -1 and tells the
  // listeners, so building a legend can change state.
  LegendOf(holder, *graph);
  EXPECT_EQ(graph->GetSelectedPoint(), -1);
  EXPECT_EQ(messages.clicks, (std::vector<int>{-1}));

  // A selected point inside shows its run and values.
  data->viewValues[10] = 13;
  auto selected = Make(kDiagResVsRun);
  const auto lines = LegendOf(holder, *selected);
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.first == "Std # 14 Run # 14"; }),
      lines.end());
}

class FlagLog : public LListener {
 public:
  // Keeps a record only if it has both the prediction and the actual row, and copies labels and
  // values out during the call, so nothing depends on the record's life afterwards.
  void OnMessage(std::uint16_t id, void* parameter) override {
    if (id != kGraphMsgPointInfo || !parameter) return;
    const auto* record = static_cast<const OoFlagInfo*>(parameter);
    const OoFlagRow* prediction = record->FindRow(OoFlagRowKey{0, 0});
    const OoFlagRow* actual = record->FindRow(OoFlagRowKey{12, 0});
    if (prediction && actual) rows.push_back({prediction->label, prediction->value, actual->label, actual->value});
  }
  struct Rows {
    std::string predictionLabel;
    double prediction;
    std::string actualLabel;
    double actual;
  };
  std::vector<Rows> rows;
};

// Run 1: actual 45, predicted 45 - e1 = 46.25 (R: fitted(f)[1]).
TEST_F(Filtration, PredictedVersusActualPointInformation) {
  auto graph = Make(kDiagActualVsPred);
  FlagLog log;
  graph->AddListener(&log);
  graph->GetPointInfo(Centre(graph->GetPointGroup()->GetPointBox(0)));
  ASSERT_EQ(log.rows.size(), 1u);
  EXPECT_EQ(log.rows[0].predictionLabel, "Prediction");
  EXPECT_NEAR(log.rows[0].prediction, 46.25, 1e-9);
  EXPECT_EQ(log.rows[0].actualLabel, "Actual");
  EXPECT_NEAR(log.rows[0].actual, 45.0, 1e-9);
  // Away from points and the diagonal nothing is told.
  const OoRect plot = graph->GetPlotArea();
  graph->GetPointInfo(OoPoint{plot.left - 900, plot.top - 500});
  EXPECT_EQ(log.rows.size(), 1u);
}

// Goes through the tree depth first and takes the path data of each path whose style mentions
// "stroke:". The test is only for that text, so the caller still has to sort the paths by their
// coordinates.
void CollectStrokedPaths(const pugi::xml_node& node, std::vector<std::string>& out) {
  for (const pugi::xml_node& child : node.children()) {
    const std::string style = child.attribute("style").value();
    if (std::string(child.name()) == "path" && style.find("stroke:") != std::string::npos)
      out.emplace_back(child.attribute("d").value());
    CollectStrokedPaths(child, out);
  }
}

std::vector<double> Numbers(const std::string& d) {
  std::vector<double> numbers;
  std::string token;
  // The added space ends the last number. "M 10 20 L 30.5 -4" gives 10, 20, 30.5 and -4. A minus
  // sign is taken as part of a number, so neighbouring numbers need a separator between them.
  for (const char c : d + " ") {
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
      token += c;
    } else if (!token.empty()) {
      numbers.push_back(std::stod(token));
      token.clear();
    }
  }
  return numbers;
}

// The 16 runs in run order (standard order here) are joined by 15 segments;
// run 4, highlighted, is marked so.
TEST_F(Filtration, RunOrderPictureOfTheFit) {
  design.SetRunHighlighted(3, true);
  auto graph = Make(kDiagResVsRun);
  EXPECT_TRUE(graph->GetPointGroup()->IsHighlighted(3));
  EXPECT_FALSE(graph->GetPointGroup()->IsHighlighted(2));
  const std::string file = (std::filesystem::path(config.Root().string()) / "runs.svg").string();
  {
    // The inner block destroys the drawing context before the file is read, so the picture is
    // finished by then.
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file));
    graph->DrawGraph(dc);
  }
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(file.c_str()));
  std::vector<std::string> paths;
  CollectStrokedPaths(svg.document_element(), paths);
  const TScale& x = *graph->GetXScale();
  const TScale& y = *graph->GetYScale();
  const OoFloatArray& residuals = graph->GetPointGroup()->GetYValues();
  int joined = 0;
  // Segment r goes from run r to run r + 1, so the last is 15 to 16, and the residuals are read at
  // r - 1 and r.
  for (int run = 1; run < 16; ++run) {
    const double x1 = x.ValueToPosition(run, true), y1 = y.ValueToPosition(residuals[run - 1], true);
    const double x2 = x.ValueToPosition(run + 1, true), y2 = y.ValueToPosition(residuals[run], true);
    for (const std::string& d : paths) {
      const std::vector<double> n = Numbers(d);
      // Four numbers mean one straight segment with a start and an end. The positions come from
      // the graph's own scales and may differ by less than 1 from the file, which leaves room for
      // rounding.
      if (n.size() == 4 && std::fabs(n[0] - x1) < 1 && std::fabs(n[1] - y1) < 1 && std::fabs(n[2] - x2) < 1 &&
          std::fabs(n[3] - y2) < 1) {
        ++joined;
        // Stops at the first match, so a segment drawn more than once still counts once and the
        // total cannot exceed 15.
        break;
      }
    }
  }
  EXPECT_EQ(joined, 15);
}

// The whole of a report.
constexpr OoRect kAll{0, 0, INT_MAX, INT_MAX};

// A colour as the HTML stream writes it: "RRGGBB".
std::string HexText(const OoColor& color) {
  // Two hexadecimal digits for each channel, padded with zeros: (0, 160, 0) gives "00A000".
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color.Red(), color.Green(), color.Blue());
  return text;
}

// A filled path of a picture: its colour and the box around its points.
struct FilledPath {
  OoColor color;
  OoRect box;
};

// "fill:rgb(0%,0%,100%)" -> (0, 0, 255).
std::optional<OoColor> FillColor(const std::string& style) {
  const std::size_t at = style.find("fill:rgb(");
  if (at == std::string::npos) return std::nullopt;
  double r = 0, g = 0, b = 0;
  if (std::sscanf(style.c_str() + at, "fill:rgb(%lf%%,%lf%%,%lf%%)", &r, &g, &b) != 3) return std::nullopt;
  // Rounds to the nearest step, because the file holds shortened percentages: 62.745 % of 255 is
  // 159.99975, which has to become 160 and would be 159 if cut off.
  const auto channel = [](double percent) { return static_cast<int>(std::lround(percent * 255.0 / 100.0)); };
  return OoColor(channel(r), channel(g), channel(b));
}

void CollectFilledPaths(const pugi::xml_node& node, std::vector<FilledPath>& out) {
  for (const pugi::xml_node& child : node.children()) {
    const std::optional<OoColor> color = FillColor(child.attribute("style").value());
    if (std::string(child.name()) == "path" && color) {
      const std::vector<double> n = Numbers(child.attribute("d").value());
      if (n.size() >= 4) {
        // Starts inside out, with the low sides at the largest value and the high sides at the
        // smallest, so the first point sets all four.
        OoRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        // Takes the numbers in pairs as x and y. "M 10 20 L 30 20 L 30 50 L 10 50 Z" gives left
        // 10, top 20, right 30 and bottom 50. A curve's control points are counted like any other
        // point.
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
          box.left = std::min(box.left, static_cast<int>(std::lround(n[i])));
          box.right = std::max(box.right, static_cast<int>(std::lround(n[i])));
          box.top = std::min(box.top, static_cast<int>(std::lround(n[i + 1])));
          box.bottom = std::max(box.bottom, static_cast<int>(std::lround(n[i + 1])));
        }
        out.push_back({*color, box});
      }
    }
    CollectFilledPaths(child, out);
  }
}

// Each side may be off by 1, which allows for rounding to whole units. That is far less than the
// 25 by which the outlined marker is wider, so the two sizes cannot be confused.
bool NearBox(const OoRect& a, const OoRect& b) {
  return std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 && std::abs(a.right - b.right) <= 1 &&
         std::abs(a.bottom - b.bottom) <= 1;
}

OoRect Widened(const OoRect& box, int by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

// The fills of a picture of the graph, drawn by the cairo back end into an SVG file.
std::vector<FilledPath> PictureFills(OoGraph& graph, const std::string& file) {
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file));
    graph.DrawGraph(dc);
  }
  pugi::xml_document svg;
  // An EXPECT and not an ASSERT, because an ASSERT returns without a value and so cannot be used
  // in a function that has a result. If loading fails, the list comes back empty.
  EXPECT_TRUE(svg.load_file(file.c_str()));
  std::vector<FilledPath> fills;
  CollectFilledPaths(svg.document_element(), fills);
  return fills;
}

// Gives the colours in the order of the file. Tests compare the whole list, so a second fill of
// the same size would be noticed as well.
std::vector<OoColor> FillsOf(const std::vector<FilledPath>& fills, const OoRect& box) {
  std::vector<OoColor> colors;
  for (const FilledPath& fill : fills)
    if (NearBox(fill.box, box)) colors.push_back(fill.color);
  return colors;
}

// A highlighted run's marker is the outlined marker: a marker 25 units
// wider in the point's colour with a white one of the marker's size over
// it. Coloured by "None" the point's colour is the highlight colour
// (HighlightedPointColor), by the response its value's ramp colour.
TEST_F(Filtration, HighlightedMarkerColoursInThePicture) {
  design.SetRunHighlighted(3, true);
  const OoColor highlight = GetColorPrefs().GetColor(OoColorPrefs::kHighlightedPointColor);
  const OoColor white(255, 255, 255);
  // The column is looked up by kind, since its number depends on how many factors and responses
  // the design has. It is chosen before the graph is made.
  data->colorByColumn = data->columns.FindKind(kGraphColumnNone);
  auto plain = Make(kDiagResVsRun);
  const OoPointGroup& points = *plain->GetPointGroup();
  const std::vector<FilledPath> fills =
      PictureFills(*plain, (std::filesystem::path(config.Root().string()) / "none.svg").string());
  const OoRect box = points.GetPointBox(3);
  EXPECT_EQ(FillsOf(fills, Widened(box, 25)), (std::vector<OoColor>{highlight}));
  EXPECT_EQ(FillsOf(fills, box), (std::vector<OoColor>{white}));
  // Run 3 is not highlighted: one marker in the group's colour, none wider.
  EXPECT_EQ(FillsOf(fills, points.GetPointBox(2)), (std::vector<OoColor>{points.GetColor()}));
  EXPECT_TRUE(FillsOf(fills, Widened(points.GetPointBox(2), 25)).empty());
  // Makes sure that the two colours differ; if they were equal, the checks above could not tell a
  // highlighted marker from a plain one.
  EXPECT_NE(points.GetColor(), highlight);

  data->colorByColumn = data->columns.FindKind(kGraphColumnResponse);
  auto ramp = Make(kDiagResVsRun);
  const std::vector<FilledPath> rampFills =
      PictureFills(*ramp, (std::filesystem::path(config.Root().string()) / "ramp.svg").string());
  const OoColor own = ramp->GetPointGroup()->GetPointColor(3);
  // Run 4's y = 65 of 43 .. 104 on the ramp.
  EXPECT_EQ(own, RampColor((65.0 - 43.0) / (104.0 - 43.0)));
  EXPECT_EQ(FillsOf(rampFills, Widened(ramp->GetPointGroup()->GetPointBox(3), 25)), (std::vector<OoColor>{own}));
  EXPECT_EQ(FillsOf(rampFills, ramp->GetPointGroup()->GetPointBox(3)), (std::vector<OoColor>{white}));
}

// "Highlight Point" over run 4 marks the run in the design, which the
// diagnostics report then writes in italics in the highlighted-text colour.
TEST_F(Filtration, HighlightPointShowsInTheDiagnosticsReport) {
  auto graph = Make(kDiagResVsRun);
  const OoPoint at = Centre(graph->GetPointGroup()->GetPointBox(3));
  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->BuildContextMenu(texts, ids, at);
  const auto item = std::find(texts.begin(), texts.end(), "Highlight Point");
  ASSERT_NE(item, texts.end());
  // Texts and ids run in parallel, so the position of the text found gives the id of its command.
  EXPECT_TRUE(graph->OnCommand(ids[static_cast<std::size_t>(item - texts.begin())], at));

  // Ownership passes to the analysis, from which the report is made. The fixture's own pointer is
  // null from here on, so this test must not call its Refresh again.
  analysis->SetCaseDiagnostics(false, std::move(diagnostics));
  const std::unique_ptr<OoDiagnosticsReport> report = CreateDiagnosticsReport(analysis, &design, OoFloatRange(), false);
  ASSERT_NE(report, nullptr);
  testsupport::MemoryOutput out;
  {
    // The stream is destroyed at the end of the inner block, before the text is taken out of the
    // memory output.
    OoHTMLStream stream(&out.memory, false, true);
    report->Write(stream, kAll);
  }
  const std::string html = out.Text();
  const std::string highlighted =
      "color:#" + HexText(GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor)) + ";";
  // The case rows end in the standard order: the row of run 4 is the only
  // one in italics.
  std::vector<int> italicRuns;
  for (std::size_t start = html.find("<tr"); start != std::string::npos; start = html.find("<tr", start + 1)) {
    const std::string row = html.substr(start, html.find("</tr>", start) - start);
    if (row.find("font-style:italic;") == std::string::npos) continue;
    EXPECT_NE(row.find(highlighted), std::string::npos) << row;
    // Takes the text between the end of the row's last opening cell tag and the next tag: a last
    // cell of "<td>4</td>" gives 4. This relies on the last column being the standard order and a
    // plain number.
    const std::size_t last = row.rfind("<td");
    const std::size_t text = row.find('>', last) + 1;
    italicRuns.push_back(std::stoi(row.substr(text, row.find('<', text) - text)));
  }
  EXPECT_EQ(italicRuns, (std::vector<int>{4})) << html;
}

// "Graph preferences..." on the normal plot offers only x, on residuals
// against run only y; an accepted sheet stores the record and the title.
TEST_F(Filtration, AxisPreferencesGoBackIntoTheGraphData) {
  testsupport::GraphUiRecorder ui;
  auto normal = Make(kDiagNormalProb);
  Messages messages;
  normal->AddListener(&messages);
  // Queued before the command, which calls it in place of the dialog. An axis that the graph does
  // not offer arrives as a null pointer, so y must not be touched here. Changes are made in place,
  // and returning true accepts them.
  ui.axisEdits.push_back([](OoAxisSettings* x, OoAxisSettings* y) {
    EXPECT_EQ(y, nullptr);
    EXPECT_EQ(x->title, "X Axis");
    x->range = OoFloatRange(-5.0, 5.0);
    x->label = "Residuals (mine)";
    return true;
  });
  EXPECT_TRUE(normal->OnCommand(kCommandGraphPreferences));
  ASSERT_EQ(ui.axisSheets.size(), 1u);
  EXPECT_EQ(ui.axisSheets[0], (std::pair<bool, bool>{true, false}));
  EXPECT_EQ(data->GetXAxisSettings().range.low, -5.0);
  EXPECT_EQ(data->GetText(3), "Residuals (mine)");
  EXPECT_NE(std::find(messages.ids.begin(), messages.ids.end(), kGraphMsgViewChanged), messages.ids.end());

  // Cancelled: nothing changes.
  auto runs = Make(kDiagResVsRun);
  const OoAxisSettings before = data->GetYAxisSettings();
  // No further edit is queued, so the sheet counts as cancelled. The command still returns true,
  // which means that it was handled and not that something changed.
  EXPECT_TRUE(runs->OnCommand(kCommandGraphPreferences));
  ASSERT_EQ(ui.axisSheets.size(), 2u);
  EXPECT_EQ(ui.axisSheets[1], (std::pair<bool, bool>{false, true}));
  EXPECT_EQ(data->GetYAxisSettings().range.low, before.range.low);
}

}  // namespace
