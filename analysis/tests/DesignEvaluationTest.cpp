// The evaluation of a design through EvaluateDesign, checked against
// hand-worked least-squares values, the defining relation of a regular
// fraction and the failure paths.
#include "analysis/evaluation/OoEvaluationData.h"

#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/mixed/VMatrix.h"
#include "analysis/power/OoResponsePowerSpec.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/steps/DesignRandomization.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

class MathPrefScope {
 public:
  MathPrefScope(std::size_t index, const OoValue& value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, value);
  }
  ~MathPrefScope() { GetMathPrefs().SetValue(m_index, m_saved); }

 private:
  std::size_t m_index;
  OoValue m_saved;
};

// Factorial traits over the design model, the design's model set.
void UseFactorialModels(OoDesign& design, const std::string& designModel, const std::string& model) {
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  traits->SetDesignModel(OoUserModel(designModel));
  design.SetAnalysisTraits(traits);
  design.SetUserModel(OoUserModel(model));
}

std::unique_ptr<OoEvaluationData> MakeSetup(OoDesign& design) {
  return std::make_unique<OoEvaluationData>(&design, *design.GetAnalysisTraits());
}

// The runs in whole plots of the first factor, which is hard to change.
void MakeSplitPlot(OoDesign& design, const Rows& rows) {
  testsupport::DesignBuilder(design).Rows(rows).Build();
  design.GetFactor(0)->changeClass = kChangeClassHard;
  AssignGroupNumbers(design, false);
  if (design.designPreanalysis == nullptr) design.designPreanalysis = std::make_shared<OoPreanalysis>();
  design.PrepareAnalysis(-1);
}

// The 2^3 in standard order.
const Rows kFullFactorial = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                             {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

}  // namespace

TEST(DesignEvaluationTest, ColumnBudgetOfTheRuns) {
  // 1024000000 / (8 N): 16,000,000 columns for 8 runs, 12,800 for 10,000.
  EXPECT_EQ(EvaluationColumnBudget(8), 16000000);
  EXPECT_EQ(EvaluationColumnBudget(10000), 12800);
}

TEST(DesignEvaluationTest, NoRunsKeepsTheOldResults) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Build();
  UseFactorialModels(design, "Intercept A B AB", "Intercept A B");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  const auto old = std::make_shared<OoEvaluationResults>();
  setup->results = old;
  EXPECT_FALSE(setup->EvaluateDesign());
  EXPECT_EQ(setup->results, old);
}

TEST(DesignEvaluationTest, EmptyModelGivesResultsWithoutAModel) {
  OoDesign design;
  testsupport::DesignBuilder(design).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Build();
  UseFactorialModels(design, "Intercept A B AB", "");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  setup->model->terms.clear();
  ASSERT_TRUE(setup->EvaluateDesign());
  ASSERT_NE(setup->results, nullptr);
  EXPECT_EQ(setup->results->modelDf, -1);
  EXPECT_EQ(setup->results->modelOrderCode, 0);
  EXPECT_TRUE(setup->results->leverage.empty());
}

TEST(DesignEvaluationTest, TwoSquaredFactorialMainEffects) {
  // X = [1 A B] over the 2^2: X'X = 4 I, (X'X)^-1 = I / 4 (R:
  // solve(crossprod(cbind(1, c(-1,1,-1,1), c(-1,-1,1,1))))). Model df 2,
  // residual 1, total 3; det (1/4)^3 = 1.5625e-2; scaled D-optimality
  // 4 (1/64)^(1/3) = 1; trace 3/4; I = (1 + 1/3 + 1/3) / 4 over the square;
  // leverage 3/4 (R: hatvalues(lm(y ~ A + B))); centred columns orthogonal:
  // condition number 1, VIFs 1.
  const MathPrefScope measure(OoMathPrefs::kShowEvalMatrixMeasure, OoValue(1));
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(0));
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Build();
  UseFactorialModels(design, "Intercept A B AB", "Intercept A B");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  ASSERT_NE(setup->results, nullptr);
  const OoEvaluationResults& r = *setup->results;
  EXPECT_EQ(r.runCount, 4);
  EXPECT_EQ(r.modelDf, 2);
  EXPECT_EQ(r.residualDf, 1);
  EXPECT_EQ(r.totalDf, 3);
  EXPECT_NEAR(r.detMantissa, 1.5625, 1e-9);
  EXPECT_EQ(r.detExponent, -2);
  EXPECT_NEAR(r.scaledDOptimality, 1.0, 1e-9);
  EXPECT_NEAR(r.traceInverse, 0.75, 1e-12);
  EXPECT_NEAR(r.integratedVariance, 0.4166666667, 1e-6);
  ASSERT_EQ(r.leverage.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r.leverage[i], 0.75, 1e-12) << i;
  EXPECT_NEAR(r.conditionNumber, 1.0, 1e-12);
  EXPECT_NEAR(r.conditionNumberWithBlocks, 1.0, 1e-12);
  ASSERT_EQ(r.terms.size(), 3u);
  EXPECT_NEAR(r.terms[1]->vif, 1.0, 1e-12);
  EXPECT_NEAR(r.terms[2]->vif, 1.0, 1e-12);
  // A full factorial: no defining words; the results know the model.
  EXPECT_TRUE(r.definingWords.empty());
  EXPECT_TRUE(r.isFactorialTraits);
  EXPECT_TRUE(r.hasIntercept);
  EXPECT_FALSE(r.isSplitPlot);
  EXPECT_EQ(r.factors.size(), 2u);
  // The prediction evaluator returns x'(X'X)^-1 x, 3/4 at a corner, as the
  // standard error (UseVarianceForEvaluation off): sqrt(3/4).
  EXPECT_FALSE(r.predictionEvaluator->returnVariance);
  EXPECT_NEAR(r.predictionEvaluator->GetStdError(OoFloatArray{1.0, 1.0, 1.0}), 0.8660254038, 1e-9);
  // One residual df: power is calculated at the active ratio.
  EXPECT_TRUE(r.powerComputed);
  ASSERT_EQ(r.snrList.size(), 1u);
  EXPECT_DOUBLE_EQ(r.snrList[0], 2.0);
  // Each main effect's coefficient is delta/2 = 1 with variance 1/4 (X'X = 4 I
  // of the unscaled columns): noncentrality 4, tested on 1 and 1 df.
  // R: 100 * pf(qf(0.95, 1, 1), 1, 1, 4, lower.tail = FALSE) = 12.57563181.
  // (The noncentral F of 1 denominator df is met to about 1e-3 percent.)
  ASSERT_EQ(r.terms[1]->powers.size(), 1u);
  EXPECT_NEAR(r.terms[1]->powers[0], 12.57563181, 1e-3);
  EXPECT_NEAR(r.terms[2]->powers[0], 12.57563181, 1e-3);
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(DesignEvaluationTest, RegularFractionHasItsDefiningRelation) {
  // 2^(7-4) with D = AB, E = AC, F = BC, G = ABC: generator words ABD, ACE,
  // BCF, ABCG; their 2^4 - 1 = 15 products are 7 words of length 3, 7 of
  // length 4 and ABCDEFG (every product of an odd number of the four
  // generators of length 3 has odd length ...; counted by hand from the
  // table of the 15 products).
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(0));
  const MathPrefScope alias(OoMathPrefs::kShowEvalAliasList, OoValue(1));
  testsupport::MessageBoxRecorder boxes;
  Rows rows;
  for (const auto& run : kFullFactorial) {
    const double a = run[0], b = run[1], c = run[2];
    rows.push_back({a, b, c, a * b, a * c, b * c, a * b * c});
  }
  OoDesign design;
  testsupport::DesignBuilder(design).Type(kDesignTwoLevelFactorial).Rows(rows).Build();
  UseFactorialModels(design, "Intercept A B C D E F G", "Intercept A B C D E F G");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  const OoEvaluationResults& r = *setup->results;
  ASSERT_EQ(r.definingWords.size(), 15u);
  std::map<std::size_t, int> lengths;
  for (const auto& word : r.definingWords) ++lengths[word.size()];
  EXPECT_EQ(lengths[3], 7);
  EXPECT_EQ(lengths[4], 7);
  EXPECT_EQ(lengths[7], 1);
  // Sorted: the shorter words first.
  EXPECT_EQ(r.definingWords.front().size(), 3u);
  EXPECT_EQ(r.definingWords.back().size(), 7u);
  // Saturated: no residual df, so no power.
  EXPECT_EQ(r.modelDf, 7);
  EXPECT_EQ(r.residualDf, 0);
  EXPECT_FALSE(r.powerComputed);
  EXPECT_EQ(r.powerNote, "Not defined when the residual degrees of freedom are 0.");
}

TEST(DesignEvaluationTest, FullFactorialHasNoDefiningWords) {
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(0));
  OoDesign design;
  testsupport::DesignBuilder(design).Type(kDesignTwoLevelFactorial).Rows(kFullFactorial).Build();
  UseFactorialModels(design, "Intercept A B C AB AC BC ABC", "Intercept A B C");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  const OoEvaluationResults& r = *setup->results;
  EXPECT_TRUE(r.definingWords.empty());
  // Model 3, residual 4 (the interactions), total 7.
  EXPECT_EQ(r.modelDf, 3);
  EXPECT_EQ(r.residualDf, 4);
  EXPECT_EQ(r.totalDf, 7);
  // The interactions are the error model: orthogonal to the main effects,
  // no alias links.
  EXPECT_EQ(r.aliasLinkCount, 0);
}

TEST(DesignEvaluationTest, BlocksConfoundedWithTheThreeFactorInteraction) {
  // The 2^3 in two blocks split by the sign of ABC, main effects: 1 block df,
  // model 3, residual 7 - 1 - 3 = 3. The block column is the ABC column, so
  // the blocks are aliased with ABC and stay orthogonal to the model:
  // (X'X)^-1 of [1 A B C] is I / 8, its determinant 8^-4 = 2.44140625e-4;
  // every leverage is p / n = 5 / 8 (the hat matrix of five orthogonal
  // columns of +-1; any coding of the blocks spans the same space).
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(0));
  const MathPrefScope alias(OoMathPrefs::kShowEvalAliasList, OoValue(1));
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Type(kDesignTwoLevelFactorial).Rows(kFullFactorial).Blocks(2).Build();
  for (int r = 0; r < 8; ++r) {
    const auto& run = kFullFactorial[static_cast<std::size_t>(r)];
    design.GetBlockFactor()->RunValues()[static_cast<std::size_t>(r)] = run[0] * run[1] * run[2] > 0 ? 1.0 : 0.0;
  }
  UseFactorialModels(design, "Intercept A B C AB AC BC ABC", "Intercept A B C");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  const OoEvaluationResults& r = *setup->results;
  EXPECT_EQ(r.blockDf, 1);
  EXPECT_EQ(r.modelDf, 3);
  EXPECT_EQ(r.totalDf, 7);
  EXPECT_EQ(r.residualDf, 3);
  EXPECT_NEAR(r.detMantissa, 2.44140625, 1e-9);
  EXPECT_EQ(r.detExponent, -4);
  ASSERT_EQ(r.leverage.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(r.leverage[i], 0.625, 1e-12) << i;
  EXPECT_NEAR(r.conditionNumberWithBlocks, 1.0, 1e-12);
  EXPECT_NEAR(r.conditionNumber, 1.0, 1e-12);
  EXPECT_TRUE(r.definingWords.empty());
  ASSERT_EQ(r.blockAliases.size(), 1u);
  ASSERT_EQ(r.blockAliases[0].size(), 1u);
  // The block contrast is +1 in the first block, where ABC is -1.
  EXPECT_EQ(r.blockAliases[0][0], "-ABC");
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(DesignEvaluationTest, HalfFractionLinksTheAliasedInteractions) {
  // 2^(3-1), C = AB: A is aliased with BC, B with AC, C with AB; one link
  // for each main effect.
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(0));
  const MathPrefScope alias(OoMathPrefs::kShowEvalAliasList, OoValue(1));
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1, 1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, 1}})
      .Build();
  UseFactorialModels(design, "Intercept A B C AB AC BC", "Intercept A B C");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  EXPECT_EQ(setup->results->aliasLinkCount, 3);
  // One defining word, ABC.
  ASSERT_EQ(setup->results->definingWords.size(), 1u);
  EXPECT_EQ(setup->results->definingWords[0].size(), 3u);
  EXPECT_FALSE(setup->errorModel->IsEmpty());

  // Without the alias list no error model is built, no link made and no
  // defining relation searched.
  const MathPrefScope noAlias(OoMathPrefs::kShowEvalAliasList, OoValue(0));
  ASSERT_TRUE(setup->EvaluateDesign());
  EXPECT_TRUE(setup->errorModel->IsEmpty());
  EXPECT_EQ(setup->errorData, nullptr);
  EXPECT_EQ(setup->results->aliasLinkCount, 0);
  EXPECT_TRUE(setup->results->definingWords.empty());
}

TEST(DesignEvaluationTest, WholePlotTermThatTheGroupsCannotTest) {
  // 4 runs in 2 whole plots of A: A has 1 column = groups - 1, so the two
  // whole plots cannot test it.
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(0));
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeSplitPlot(design, {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}});
  UseFactorialModels(design, "Intercept A B AB", "Intercept A B");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  const OoEvaluationResults& r = *setup->results;
  ASSERT_TRUE(r.isSplitPlot);
  EXPECT_EQ(r.groupCount, 2);
  ASSERT_EQ(r.untestableWholePlotTerms.size(), 1u);
  EXPECT_EQ(r.untestableWholePlotTerms[0], "A");
}

TEST(DesignEvaluationTest, SplitPlotDfOfBothLevels) {
  // 8 runs in 4 whole plots of A (constant in each), B alternating inside
  // them, model 1 + A + B: whole plot total 4 - 1 = 3, model 1, residual 2;
  // subplot total 8 - 4 = 4, model 1, residual 3; power's residual df
  // 8 - 1 - 2 = 5.
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(0));
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeSplitPlot(design, {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}});
  UseFactorialModels(design, "Intercept A B AB", "Intercept A B");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  const OoEvaluationResults& r = *setup->results;
  ASSERT_TRUE(r.isSplitPlot);
  EXPECT_EQ(r.groupCount, 4);
  EXPECT_EQ(r.wholePlotTotalDf, 3);
  EXPECT_EQ(r.wholePlotModelDf, 1);
  EXPECT_EQ(r.wholePlotResidualDf, 2);
  EXPECT_EQ(r.totalDf, 4);
  EXPECT_EQ(r.modelDf, 1);
  EXPECT_EQ(r.residualDf, 3);
  EXPECT_EQ(r.totalModelDf, 2);
  EXPECT_EQ(r.GetResidualDf(), 5);
  EXPECT_TRUE(r.untestableWholePlotTerms.empty());
  // GLS equals OLS for this layout (A constant in the plots, B balanced
  // inside them).
  EXPECT_LT(r.olsGlsEquivalence, 3e-12);
}

TEST(DesignEvaluationTest, ProportionPowerInputsResetTheFds) {
  const MathPrefScope fds(OoMathPrefs::kCalculateFDS, OoValue(1));
  const MathPrefScope points(OoMathPrefs::kTotalFDSPoints, OoValue(500));
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Rows(kFullFactorial).Build();
  UseFactorialModels(design, "Intercept A B C AB AC BC ABC", "Intercept A B C");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  ASSERT_TRUE(setup->EvaluateDesign());
  EXPECT_TRUE(setup->results->HasFdsResult());

  setup->GetPowerSpec().SetResponseType(kResponseProportion);
  ASSERT_TRUE(setup->EvaluateDesign());
  EXPECT_FALSE(setup->results->HasFdsResult());
  EXPECT_EQ(setup->graphData, nullptr);
}

TEST(DesignEvaluationTest, OutOfMemoryShowsItsMessageAndFails) {
  OoDesign design;
  testsupport::DesignBuilder(design).Rows(kFullFactorial).Build();
  UseFactorialModels(design, "Intercept A B C AB AC BC ABC", "Intercept A B C");
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  struct Case {
    const char* name;
    std::function<void(OoEvaluationData&)> body;
    int id;
    std::string text;
  };
  const Case cases[] = {
      {"V matrix", [](OoEvaluationData&) { throw vqx::v_matrix_bad_alloc(std::bad_alloc()); },
       kMsgOutOfMemoryFewerRunsPerGroup,
       "Out of memory. Try dividing your design into more groups (i.e. fewer runs per group), or reducing the number "
       "of overall runs."},
      {"other", [](OoEvaluationData&) { throw std::bad_alloc(); }, kMsgOutOfMemory, "Out of memory."},
  };
  for (const Case& c : cases) {
    testsupport::MessageBoxRecorder boxes;
    EXPECT_FALSE(setup->EvaluateDesign(c.body)) << c.name;
    ASSERT_EQ(boxes.Ids(), std::vector<int>{c.id}) << c.name;
    EXPECT_EQ(boxes.Texts().front(), c.text) << c.name;
    // The new results stay attached, incomplete.
    EXPECT_NE(setup->results, nullptr) << c.name;
  }
}

TEST(DesignEvaluationTest, ModelTooLargeReleasesTheResults) {
  // 100,000 runs: C = 1024000000 / 800000 = 1280 columns. The main effect of
  // a categoric factor of 2000 levels has 1999 columns, 2000 with the
  // intercept: doubled for the alias links 3999 > 1280, alone 2000 > 1280,
  // so message 130 with (2000, 1280).
  OoDesign design;
  testsupport::DesignBuilder(design).Categoric(1, 2000).Runs(100000).Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  design.SetAnalysisTraits(traits);
  const std::unique_ptr<OoEvaluationData> setup = MakeSetup(design);
  *setup->model = OoUserModel("Intercept A");
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(setup->EvaluateDesign());
  EXPECT_EQ(setup->results, nullptr);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgTooManyModelTerms});
  EXPECT_EQ(boxes.Texts().front(),
            "The number of potential model terms, 2000, for the current model exceeds computational limits.\n\nPlease "
            "choose a smaller model with 1280 terms or less.");
}
