// The effects of a response: the order groups of a model, least-squares
// effects with Lenth's margins, alias names, the error strata of a split-plot
// response and the analysis' effects step.
#include "analysis/mixed/MixedModelEffects.h"
#include "analysis/effects/OLSEffects.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include "model/terms/ModelGeneration.h"
#include "model/terms/OoTerm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using testsupport::DesignBuilder;

namespace {

OoModelTerm Term(const std::string& name) { return OoUserModel(name).GetTerm(0); }

std::shared_ptr<OoRegressionTerm> FindTerm(const OoEffects& effects, const std::string& name) {
  const OoModelTerm wanted = Term(name);
  for (const auto& term : effects.GetTable())
    if (term->GetTerm() == wanted) return term;
  return nullptr;
}

// Two-level factorial runs in standard order (A fastest), repeated.
std::vector<std::vector<double>> StandardOrder(int factors, int replicates = 1) {
  std::vector<std::vector<double>> rows;
  for (int rep = 0; rep < replicates; ++rep) {
    for (int r = 0; r < (1 << factors); ++r) {
      std::vector<double> row;
      for (int f = 0; f < factors; ++f) row.push_back(r & (1 << f) ? 1.0 : -1.0);
      rows.push_back(row);
    }
  }
  return rows;
}

// A factorial design whose design model and response model are given, with
// factorial traits.
void MakeFactorial(OoDesign& d, const std::vector<std::vector<double>>& rows, const std::vector<double>& y,
                   const std::string& designModel, const std::string& model) {
  DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  d.SetUserModel(OoUserModel(designModel));
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel(model));
  d.PrepareAllAnalyses();
}

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_saved);
    ClearModelCaches(true, true);
  }

  OoValue m_saved;
  testsupport::TempConfigFolder m_config;
  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
};

}  // namespace

// ---------------------------------------------------------------- order groups

TEST(NameModelOrderRows, GroupsByOrder) {
  EXPECT_TRUE(NameModelOrderRows(OoUserModel(), "Estimate", false).entries.empty());

  const OoModelOrderRows intercept = NameModelOrderRows(OoUserModel("Intercept"), "Estimate", false);
  ASSERT_EQ(intercept.entries.size(), 1u);
  EXPECT_EQ(intercept.entries[0].first, 0);
  EXPECT_EQ(intercept.names, (std::vector<std::string>{"Estimate Model Intercept"}));

  const OoModelOrderRows orders = NameModelOrderRows(OoUserModel("Intercept A B AB ABC"), "Design", false);
  EXPECT_EQ(orders.names,
            (std::vector<std::string>{"Design Model Order 1", "Design Model Order 2", "Design Model Order 3"}));
  ASSERT_EQ(orders.entries.size(), 3u);
  EXPECT_EQ(orders.entries[0].second, OoUserModel("Intercept A B"));
  EXPECT_EQ(orders.entries[1].second, OoUserModel("AB"));
  EXPECT_EQ(orders.entries[2].second, OoUserModel("ABC"));

  // Pure squares form a group of their own between orders 1 and 2.
  const OoModelOrderRows squared = NameModelOrderRows(OoUserModel("Intercept A B AB A^2"), "Error", true);
  EXPECT_EQ(squared.names,
            (std::vector<std::string>{"Error Model Order 1", "Error Model Order Squared", "Error Model Order 2"}));
  ASSERT_EQ(squared.entries.size(), 3u);
  EXPECT_EQ(squared.entries[1].first, -1);
  EXPECT_EQ(squared.entries[1].second, OoUserModel("A^2"));
  EXPECT_EQ(squared.entries[2].second, OoUserModel("AB"));
}

// ---------------------------------------------------------------- least squares

// Unreplicated 2^3 (Box, Hunter and Hunter's pilot plant yields). Effects are
// mean(+) - mean(-) of each contrast, e.g. A = (72+68+83+80)/4 - (60+54+52+45)/4
// = 23. Lenth: |effects| 23 5 1.5 1.5 10 0 0.5, s0 = 1.5 x 1.5 = 2.25; 23 and
// 10 exceed 2.5 s0, the median of the rest is 1.5, PSE = 2.25 on d = 7/3 df. In R:
//   qt(0.975, 7/3) * 2.25                       # 8.469276912
//   qt(1 - (1 - 0.95^(1/7)) / 2, 7/3) * 2.25    # 20.26869101
TEST_F(EffectsTest, UnreplicatedTwoCubed) {
  OoDesign d;
  MakeFactorial(d, StandardOrder(3), {60, 72, 54, 68, 52, 83, 45, 80}, "Intercept A B C AB AC BC ABC",
                "Intercept A C AC");
  OoAnalysisData analysis(&d, 0);
  const OoUserModel estimable = analysis.ComputeEffects(OoUserModel("Intercept A C AC"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  EXPECT_NE(dynamic_cast<OLSEffects*>(effects.get()), nullptr);
  EXPECT_TRUE(effects->AreEffectsDefined());
  EXPECT_EQ(estimable, OoUserModel("Intercept A B C AB AC BC ABC", true));

  const std::map<std::string, double> expected = {{"A", 23.0},  {"B", -5.0}, {"C", 1.5},  {"AB", 1.5},
                                                  {"AC", 10.0}, {"BC", 0.0}, {"ABC", 0.5}};
  for (const auto& [name, value] : expected) {
    const auto term = FindTerm(*effects, name);
    ASSERT_NE(term, nullptr) << name;
    EXPECT_NEAR(term->effect, value, 1e-9) << name;
    // Orthogonal columns: each term's sum of squares is 8 (effect / 2)^2.
    EXPECT_NEAR(term->ss.ss, 2.0 * value * value, 1e-9) << name;
  }
  for (const char* name : {"A", "C", "AC"}) EXPECT_TRUE(FindTerm(*effects, name)->included) << name;
  EXPECT_FALSE(FindTerm(*effects, "B")->included);
  EXPECT_TRUE(effects->IsOrthogonal());
  EXPECT_EQ(effects->GetResidualDf(kStratumOverall), 0);

  const auto [me, sme] = effects->ComputeLenthLimits();
  EXPECT_NEAR(me, 8.469276912, 1e-6);
  EXPECT_NEAR(sme, 20.26869101, 1e-6);
  // Run kept them for the effects table.
  EXPECT_NEAR(effects->GetLenthMargins().first, 8.469276912, 1e-6);
  EXPECT_NEAR(effects->GetLenthMargins().second, 20.26869101, 1e-6);

  // No replicates: pure error (0, 0), which the analysis keeps.
  EXPECT_EQ(effects->GetPureErrorDf(0), 0);
  EXPECT_EQ(effects->GetPureErrorSS(5), 0.0);
}

// Unreplicated 2^2 with y = 10 18 12 30: effects A 13, B 7, AB 5; three
// effects give d = 1 and PSE = 1.5 x 7 = 10.5 (none above 2.5 x 10.5).
// Replicated (second replicate 12 16 14 28): effects 11 7 5 from the cell
// means, pure error 4 x 2 = 8 on 4 df; the pooled PSE is
// sqrt((1 x 10.5^2 x 8/4 + 8) / (1 + 4) x 4/8) = sqrt(22.85) on 5 df. In R:
//   qt(0.975, 1) * 10.5; qt(1 - (1 - 0.95^(1/3)) / 2, 1) * 10.5
//   qt(0.975, 5) * sqrt(22.85); qt(1 - (1 - 0.95^(1/3)) / 2, 5) * sqrt(22.85)
TEST_F(EffectsTest, LenthDegreesOfFreedomAndPooling) {
  struct Case {
    int replicates;
    std::vector<double> y;
    double a;
    int residualDf;
    double me;
    double sme;
  };
  const Case cases[] = {
      {1, {10, 18, 12, 30}, 13.0, 0, 133.4151497, 394.216554},
      {2, {10, 18, 12, 30, 12, 16, 14, 28}, 11.0, 4, 12.28781139, 16.81737534},
  };
  for (const Case& c : cases) {
    OoDesign d;
    MakeFactorial(d, StandardOrder(2, c.replicates), c.y, "Intercept A B AB", "Intercept A B AB");
    OoAnalysisData analysis(&d, 0);
    analysis.ComputeEffects(OoUserModel("Intercept A B AB"));
    const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
    ASSERT_NE(effects, nullptr);
    EXPECT_NEAR(FindTerm(*effects, "A")->effect, c.a, 1e-9) << c.replicates;
    EXPECT_NEAR(FindTerm(*effects, "B")->effect, 7.0, 1e-9) << c.replicates;
    EXPECT_NEAR(FindTerm(*effects, "AB")->effect, 5.0, 1e-9) << c.replicates;
    EXPECT_EQ(effects->GetResidualDf(5), c.residualDf);
    EXPECT_EQ(effects->GetPureErrorDf(0), c.residualDf);
    const auto [me, sme] = effects->ComputeLenthLimits();
    EXPECT_NEAR(me, c.me, 1e-6) << c.replicates;
    EXPECT_NEAR(sme, c.sme, 1e-6) << c.replicates;
  }
}

// A three-level categoric factor has two model columns: effects are not
// defined, Lenth's limits are missing, sums of squares are still there.
// y = 1 2 3 | 2 3 4 over A = L1 L2 L3 twice: the A sum of squares is
// 2 x ((1.5-2.5)^2 + 0 + (3.5-2.5)^2) = 4.
TEST_F(EffectsTest, ThreeLevelCategoricFactor) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Categoric(1, 3)
      .Rows({{0}, {1}, {2}, {0}, {1}, {2}})
      .Responses(1)
      .ResponseValues(0, {1, 2, 3, 2, 3, 4})
      .Build();
  d.SetUserModel(OoUserModel("Intercept A"));
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("Intercept A"));
  d.PrepareAllAnalyses();
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  EXPECT_FALSE(effects->AreEffectsDefined());
  const auto [me, sme] = effects->ComputeLenthLimits();
  EXPECT_TRUE(IsMissing(me));
  EXPECT_TRUE(IsMissing(sme));
  EXPECT_TRUE(IsMissing(effects->GetLenthMargins().first));
  EXPECT_TRUE(IsMissing(effects->GetLenthMargins().second));
  const auto a = FindTerm(*effects, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->ss.ss, 4.0, 1e-9);
  EXPECT_TRUE(IsMissing(a->effect));
  EXPECT_TRUE(effects->GetAliasNames().empty());
}

// A replicated 2^2 whose replicates differ by 1e-7: the residual of the full
// model is 4 x (1e-7)^2 / 2, far below 3e-12 of the total, and reads 0.
TEST_F(EffectsTest, NegligibleErrorReadsZero) {
  OoDesign d;
  MakeFactorial(d, StandardOrder(2, 2), {10, 18, 12, 30, 10 + 1e-7, 18 + 1e-7, 12 + 1e-7, 30 + 1e-7},
                "Intercept A B AB", "Intercept A B AB");
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A B AB"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->GetResidualSS(), 0.0);
  EXPECT_EQ(effects->GetPureErrorSS(0), 0.0);
  EXPECT_EQ(effects->GetPureErrorDf(0), 4);
}

// A response simulated from an equation: the effects are set up and left empty.
TEST_F(EffectsTest, SimulatedResponseLeavesEmptyResults) {
  OoDesign d;
  MakeFactorial(d, StandardOrder(2), {10, 18, 12, 30}, "Intercept A B AB", "Intercept A B AB");
  OoResponse& r = *d.GetResponse(0);
  OoSimulation simulation;
  simulation.mMode = kSimulationEquationOnly;
  simulation.mEquationText = "3 + 2*A";
  r.SetSimulation(simulation);
  ASSERT_TRUE(r.IsSimulated());
  OoAnalysisData analysis(&d, 0);
  const OoUserModel estimable = analysis.ComputeEffects(OoUserModel("Intercept A B AB"));
  ASSERT_NE(analysis.GetEffects(), nullptr);
  EXPECT_TRUE(analysis.GetEffects()->GetTable().empty());
  EXPECT_TRUE(estimable.IsEmpty());
}

// The replicated 2^2 (residual 8 on 4 df, A ss 242, B 98, AB 50) keeps A
// (F 121), B (F 49) and AB (F 25), all p < 0.01.
TEST_F(EffectsTest, SignificantTermsModel) {
  OoDesign d;
  MakeFactorial(d, StandardOrder(2, 2), {10, 18, 12, 30, 12, 16, 14, 28}, "Intercept A B AB", "Intercept A B AB");
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A B AB"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  EXPECT_NEAR(effects->GetResidualSS(), 8.0, 1e-9);
  EXPECT_EQ(effects->SignificantTermsModel(0.01), OoUserModel("Intercept A B AB"));
  // F(1, 4) of AB is 25: p = 0.00748 (R: pf(25, 1, 4, lower.tail = FALSE)).
  EXPECT_EQ(effects->SignificantTermsModel(0.007), OoUserModel("Intercept A B"));
}

// ---------------------------------------------------------------- split plot

namespace {

// The strata of terms set by hand.
class StrataEffects : public MixedModelEffects {
 public:
  using MixedModelEffects::MixedModelEffects;
  void SetStratum(const OoModelTerm& term, int stratum) { termStrata[term] = stratum; }
};

// A hard-to-change factor A alone; four whole plots of two runs, A
// alternating by plot.
void MakeSplitPlot(OoDesign& d) {
  MakeFactorial(d, {{-1}, {-1}, {1}, {1}, {-1}, {-1}, {1}, {1}}, {10, 12, 20, 23, 14, 15, 19, 21}, "Intercept A",
                "Intercept A");
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (std::size_t r = 0; r < 8; ++r) d.GetRuns()[r].group = static_cast<int>(r / 2);
  d.PrepareAllAnalyses();
}

}  // namespace

TEST_F(EffectsTest, TermsInStrata) {
  OoDesign d;
  MakeSplitPlot(d);
  OoUserModel full("Intercept A B");
  StrataEffects effects(&d, d.GetResponseInfoShared(0), &full, nullptr);
  effects.SetStratum(Term("A"), 1);
  effects.SetStratum(Term("B"), 0);
  effects.SetStratum(Term("AB"), 5);
  EXPECT_TRUE(effects.IsTermInStratum(Term("AB"), 0));
  EXPECT_TRUE(effects.IsTermInStratum(Term("AB"), 5));
  EXPECT_TRUE(effects.IsTermInStratum(Term("B"), 0));
  EXPECT_FALSE(effects.IsTermInStratum(Term("B"), 5));
  EXPECT_TRUE(effects.IsTermInStratum(Term("A"), 1));
  EXPECT_FALSE(effects.IsTermInStratum(Term("A"), 0));
  EXPECT_FALSE(effects.IsTermInStratum(Term("BC"), 0));
  EXPECT_TRUE(IsMissing(effects.GetResidualSS()));
}

// Only a whole-plot factor: no split-plot term is estimable, so the
// split-plot pure error is (0, 0) and the whole plot takes the pure error of
// the runs: A = -1 at 10 12 14 15 (mean 12.75, SS 14.75), A = +1 at
// 20 23 19 21 (mean 20.75, SS 8.75): 23.5 on 6 df. Residual df: whole plot
// 4 groups - 2 columns = 2, split plot 8 - 4 = 4; no overall key.
TEST_F(EffectsTest, SplitPlotWithoutSplitPlotTerms) {
  OoDesign d;
  MakeSplitPlot(d);
  ASSERT_TRUE(d.IsGroupVaried(0));
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(dynamic_cast<MixedModelEffects*>(effects.get()), nullptr);
  EXPECT_TRUE(effects->IsGroupVaried());
  EXPECT_TRUE(effects->IsTermInStratum(Term("A"), 1));
  EXPECT_EQ(effects->GetResidualDf(5), 0);
  EXPECT_EQ(effects->GetResidualDf(1), 2);
  EXPECT_EQ(effects->GetResidualDf(0), 4);
  EXPECT_EQ(effects->GetPureError(0).ss, 0.0);
  EXPECT_EQ(effects->GetPureError(0).df, 0);
  EXPECT_NEAR(effects->GetPureError(1).ss, 23.5, 1e-9);
  EXPECT_EQ(effects->GetPureError(1).df, 6);
  const auto [me, sme] = effects->ComputeLenthLimits();
  EXPECT_TRUE(IsMissing(me));
  EXPECT_TRUE(effects->CanShowEffects(OoUserModel("Intercept A")));
}

// The whole-plot error of the model A comes from A's Kenward-Roger F test. A
// balanced split plot: plot means 11 14.5 (A = -1) and 21.5 20 (A = +1),
// whole-plot error 2 x (2 x 1.75^2 + 2 x 0.75^2) = 14.5 on 2 df (mean square
// 7.25; within plots 9 on 4 df, so the variance component is positive and
// REML agrees with the ANOVA). A's sum of squares is 8 x 4^2 = 128 and
// F = 128 / 7.25, so b (a / F) gives back (14.5, 2). A's coefficient 4 has
// the standard error sqrt(7.25 / 8), which fixes the whole-plot effect
// standard error at twice that; A's effect is then twice its coefficient.
TEST_F(EffectsTest, SplitPlotStratumErrorAndEffects) {
  OoDesign d;
  MakeSplitPlot(d);
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  const auto a = FindTerm(*effects, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->ss.ss, 128.0, 1e-9);
  EXPECT_NEAR(effects->GetStratumPair(1).first, 2.0 * std::sqrt(7.25 / 8.0), 1e-6);
  EXPECT_NEAR(a->effect, 8.0, 1e-6);
  const OoSumSquares error = effects->GetStratumError(1, OoUserModel("Intercept A"));
  // REML's convergence tolerance, not rounding, limits the agreement.
  EXPECT_NEAR(error.ss, 14.5, 1e-4);
  EXPECT_EQ(error.df, 2);
}

// The least-squares error of a model is its residual: the replicated 2^2 has
// a total of 242 + 98 + 50 + 8 = 398, so the model A leaves 398 - 242 = 156
// on 8 - 2 = 6 df.
TEST_F(EffectsTest, LeastSquaresStratumError) {
  OoDesign d;
  MakeFactorial(d, StandardOrder(2, 2), {10, 18, 12, 30, 12, 16, 14, 28}, "Intercept A B AB", "Intercept A B AB");
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A B AB"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  for (const int stratum : {0, 5}) {
    const OoSumSquares error = effects->GetStratumError(stratum, OoUserModel("Intercept A"));
    EXPECT_NEAR(error.ss, 156.0, 1e-9);
    EXPECT_EQ(error.df, 6);
  }
}

// The effects list of larger two-level studies, every term outside the
// response's model included. The response is y_r = 5 sin(1.7 r + 0.3) + 2 A +
// (r mod 3) over runs r = 0, 1, ... in standard order. Expected values from R,
// with M the model matrix of the terms and X the runs:
//   orthogonal (full factorial, fraction): effect 2 colSums(M * y) / n, sum of
//     squares colSums(M * y)^2 / n;
//   not orthogonal: a term of the model loses drop1(lm(y ~ model))'s sum of
//     squares, a term outside it gains deviance(f) - deviance(update(f, . ~ . + T));
//   blocked: the same on lm(y ~ block + A + B + C), effect 2 coef(f);
//   centre points: f = lm(y ~ centre + A * B) with centre the indicator of
//     the centre runs, a term of the model by drop1, a term outside it by
//     update; effect 2 coef of the fit that holds the term.
enum class EffectsListRuns { kFull, kHalfFraction, kLessOneRun, kTwoBlocks, kCentrePoints };
struct EffectsListCase {
  const char* name;
  EffectsListRuns runs;
  int factors;  // before the fraction's generated factor
  const char* designModel;
  const char* model;
  std::vector<std::tuple<const char*, double, double>> expected;  // term, effect (NaN: not checked), SS
};

std::vector<double> SineResponse(const std::vector<std::vector<double>>& rows) {
  std::vector<double> y;
  for (std::size_t r = 0; r < rows.size(); ++r) y.push_back(5.0 * std::sin(1.7 * r + 0.3) + 2.0 * rows[r][0] + r % 3);
  return y;
}

TEST_F(EffectsTest, EffectsListOfLargerStudiesMatchIndependentFits) {
  const double x = NAN;
  const EffectsListCase cases[] = {
      // Every term of the 2^4 full factorial outside the model is a contrast of its own.
      {"full factorial",
       EffectsListRuns::kFull,
       4,
       "Intercept A B C D AB AC AD BC BD CD",
       "Intercept A B C AB",
       {{"A", 4.5953093205, 84.4674710035},
        {"B", -4.7452230838, 90.0685684618},
        {"C", 0.0422533215, 0.0071413727},
        {"D", 0.4846317483, 0.9394717260},
        {"AB", 2.5368554252, 25.7425417937},
        {"AC", 0.2750009890, 0.3025021759},
        {"BC", 0.3011227125, 0.3626995519},
        {"AD", -0.5900200595, 1.3924946827},
        {"BD", 1.8288138376, 13.3782402108},
        {"CD", -0.4249269107, 0.7222515179},
        {"ABC", 1.0903555214, 4.7555006525},
        {"ABD", 3.5258394775, 49.7261760849},
        {"ACD", -0.4832062072, 0.9339529547},
        {"BCD", 1.1066139791, 4.8983779947},
        {"ABCD", -1.5624243433, 9.7646793140}}},
      // With the mean alone in the model every term is measured from the
      // contrasts, and the effect scale from the first of them.
      {"full factorial, mean only",
       EffectsListRuns::kFull,
       4,
       "Intercept A B C D AB AC AD BC BD CD",
       "Intercept",
       {{"A", 4.5953093205, 84.4674710035},
        {"AB", 2.5368554252, 25.7425417937},
        {"ABCD", -1.5624243433, 9.7646793140}}},
      // The half fraction with E = ABCD: each main effect and two-factor
      // interaction aliased with a four- or three-factor one.
      {"fraction with aliases",
       EffectsListRuns::kHalfFraction,
       4,
       "Intercept A B C D E AB AC",
       "Intercept A B C D E AB",
       {{"A", 4.5953093205, 84.4674710035},
        {"E", -1.5624243433, 9.7646793140},
        {"AB", 2.5368554252, 25.7425417937},
        {"AC", 0.2750009890, 0.3025021759},
        {"AE", 1.1066139791, 4.8983779947},
        {"CE", 3.5258394775, 49.7261760849},
        {"DE", 1.0903555214, 4.7555006525}}},
      // The 2^3 less its last run, with A at 0.5 in the first.
      {"not orthogonal",
       EffectsListRuns::kLessOneRun,
       3,
       "Intercept A B C AB AC BC",
       "Intercept A B C AB",
       {{"C", x, 0.198690020455}, {"AB", x, 0.826245361500}, {"AC", x, 3.6624270285}, {"BC", x, 9.1975642564}}},
      // The 2^3 in two blocks confounded with ABC.
      {"blocked",
       EffectsListRuns::kTwoBlocks,
       3,
       "Intercept A B C AB AC BC",
       "Intercept A B C",
       {{"A", 5.185329380022, 53.7752815586}, {"B", -6.574036921472, 86.4359228898}}},
      // The 2^3 with four centre points: the centre-point column sits
      // between the intercept and the model columns, and the terms of every
      // later order are read after it.
      {"centre points",
       EffectsListRuns::kCentrePoints,
       3,
       "Intercept A B C AB AC BC",
       "Intercept A B AB",
       {{"A", 5.1853293800, 53.7752815586},
        {"B", -6.5740369215, 86.4359228898},
        {"AB", -0.9889840523, 1.9561789114},
        {"C", 0.4671802322, 0.4365147388},
        {"AC", 0.7582071962, 1.1497563048},
        {"BC", -0.8054912666, 1.2976323611},
        {"ABC", 2.6527798647, 14.0744820214}}},
  };
  for (const EffectsListCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearModelCaches(true, true);  // the model spaces of the case before
    std::vector<std::vector<double>> rows = StandardOrder(c.factors);
    if (c.runs == EffectsListRuns::kHalfFraction)
      for (auto& row : rows) row.push_back(row[0] * row[1] * row[2] * row[3]);
    if (c.runs == EffectsListRuns::kCentrePoints)
      for (int i = 0; i < 4; ++i) rows.push_back({0.0, 0.0, 0.0});
    if (c.runs == EffectsListRuns::kLessOneRun) {
      rows.pop_back();
      rows[0][0] = 0.5;
    }
    OoDesign d;
    DesignBuilder builder(d);
    builder.Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, SineResponse(rows));
    if (c.runs == EffectsListRuns::kTwoBlocks) builder.Blocks(2);
    builder.Build();
    if (c.runs == EffectsListRuns::kTwoBlocks)
      for (std::size_t r = 0; r < rows.size(); ++r)
        d.SetRunBlock(static_cast<int>(r), rows[r][0] * rows[r][1] * rows[r][2] > 0 ? 1 : 0);
    d.SetUserModel(OoUserModel(c.designModel));
    OoResponse& response = *d.GetResponse(0);
    response.curvature = false;
    response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
    response.SetModel(OoUserModel(c.model));
    d.PrepareAllAnalyses();

    OoAnalysisData analysis(&d, 0);
    analysis.ComputeEffects(OoUserModel(c.model));
    const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
    ASSERT_NE(effects, nullptr);
    for (const auto& [name, effect, ss] : c.expected) {
      const auto term = FindTerm(*effects, name);
      ASSERT_NE(term, nullptr) << name;
      if (!std::isnan(effect)) {
        EXPECT_NEAR(term->effect, effect, 1e-9) << name;
      }
      EXPECT_NEAR(term->ss.ss, ss, 1e-9) << name;
    }
  }
}

// ---------------------------------------------------------------- the analysis' effects step

// A least-squares factorial analysis can always show its effects, without
// computing them; a split-plot one answers from its effects, computed on
// request; an analysis that is not factorial cannot.
TEST_F(EffectsTest, CanShowEffects) {
  OoDesign ols;
  MakeFactorial(ols, StandardOrder(2), {10, 18, 12, 30}, "Intercept A B AB", "Intercept A B AB");
  OoAnalysisData plain(&ols, 0);
  EXPECT_TRUE(plain.CanShowEffects(true));
  EXPECT_EQ(plain.GetEffects(), nullptr);

  OoDesign split;
  MakeSplitPlot(split);
  OoAnalysisData mixed(&split, 0);
  EXPECT_TRUE(mixed.CanShowEffects(false));
  EXPECT_EQ(mixed.GetEffects(), nullptr);
  EXPECT_TRUE(mixed.CanShowEffects(true));
  EXPECT_NE(mixed.GetEffects(), nullptr);

  OoDesign surface;
  DesignBuilder(surface)
      .Study(kStudyResponseSurface)
      .Rows(StandardOrder(2))
      .Responses(1)
      .ResponseValues(0, {1, 2, 3, 4})
      .Build();
  OoResponse& r = *surface.GetResponse(0);
  r.SetAnalysisTraits(*surface.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoAnalysisData notFactorial(&surface, 0);
  EXPECT_FALSE(notFactorial.CanShowEffects(true));
}

// Without a used run (every response value missing) the effects step leaves
// no effects and answers an empty model.
TEST_F(EffectsTest, NoDataNoEffects) {
  OoDesign d;
  MakeFactorial(d, StandardOrder(2), {kMissingValue, kMissingValue, kMissingValue, kMissingValue}, "Intercept A B AB",
                "Intercept A B AB");
  OoAnalysisData analysis(&d, 0);
  EXPECT_TRUE(analysis.ComputeEffects(OoUserModel("Intercept A B AB")).IsEmpty());
  EXPECT_EQ(analysis.GetEffects(), nullptr);
}

namespace {

// Two categoric factors of 3 and 4 levels, the runs given as (a, b) level pairs, y = 10 + 3a - 2b + (ab mod 3), fitted
// by A and B; the effects of the fit.
std::shared_ptr<OoEffects> CategoricEffects(OoDesign& d, const std::vector<std::vector<double>>& rows) {
  std::vector<double> y;
  for (const std::vector<double>& r : rows)
    y.push_back(10.0 + 3.0 * r[0] - 2.0 * r[1] + static_cast<int>(r[0] * r[1]) % 3);
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Type(kDesignFullFactorial)
      .Categoric(1, 3)
      .Categoric(1, 4)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Build();
  d.SetUserModel(OoUserModel("Intercept A B AB"));
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("Intercept A B"));
  d.PrepareAllAnalyses();
  // The fit leaves its factors' column counts for naming; the tests after this one name their own factors.
  const TermColumnCountScope keep{TermColumnCounts()};
  auto analysis = std::make_shared<OoAnalysisData>(&d, 0);
  analysis->ComputeEffects(OoUserModel("Intercept A B"));
  return analysis->GetEffects();
}

}  // namespace

// A balanced 3 x 4 full factorial of two categoric factors, each cell once:
// every column of A sums to zero against every column of B and AB over the
// runs, so the coefficients of one term do not change with the others in the
// model (the columns of one categoric factor are correlated among themselves,
// which changes nothing of that): orthogonal. The same runs with the first
// cell dropped are not: A's coefficients change when B enters.
TEST_F(EffectsTest, OrthogonalityOfCategoricFactorials) {
  std::vector<std::vector<double>> rows;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 4; ++b) rows.push_back({static_cast<double>(a), static_cast<double>(b)});
  OoDesign balanced;
  const std::shared_ptr<OoEffects> all = CategoricEffects(balanced, rows);
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->IsOrthogonal());
  rows.erase(rows.begin());
  OoDesign unbalanced;
  const std::shared_ptr<OoEffects> eleven = CategoricEffects(unbalanced, rows);
  ASSERT_NE(eleven, nullptr);
  EXPECT_FALSE(eleven->IsOrthogonal());
}

// ---------------------------------------------------------------- a larger categoric study

namespace {

// An optimal factorial study of categoric factors at two levels, levels and
// response from a seeded generator as the 21-factor build's study has them;
// design and response model the two-factor interactions. Its effects list
// reaches past the model: the three-factor interactions are tried one by one
// while degrees of freedom remain.
void MakeCategoricStudy(OoDesign& d, int factors, int runs) {
  ClearModelCaches(true, true);  // the model spaces of the study before
  d.studyType = kStudyFactorial;
  d.designType = kDesignOptimal;
  d.SetSize(factors, 1);
  d.SetRunCount(runs);
  for (int i = 0; i < factors; ++i) d.GetFactor(i)->MakeCategoric(2, true);
  std::mt19937 generator(309);
  for (int r = 0; r < runs; ++r) {
    double value = 50.0 + static_cast<double>(generator() % 1000) / 1000.0;
    for (int i = 0; i < factors; ++i) {
      const double level = static_cast<double>(generator() % 2);
      (*d.GetFactor(i))[static_cast<std::size_t>(r)] = level;
      if (i % 4 == 0) value += 2.0 * level;
    }
    (*d.GetResponse(0))[static_cast<std::size_t>(r)] = value;
  }
  d.SetBlockCount(1);
  const OoUserModel model = BuildStandardModel(0, 2, factors);
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.SetUserModel(model);
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  response.SetAnalysisTraits(*d.GetAnalysisTraits());
  response.SetModel(model);
  d.PrepareAllAnalyses();
}

// Every number of every row of a term list that has one, to the last bit,
// and the count of rows.
std::string TermListText(const OoRegressionTermList& terms) {
  std::string text;
  char line[512];
  int rows = 0;
  for (const auto& term : terms) {
    ++rows;
    if (IsMissing(term->effect) && IsMissing(term->ss.ss) && IsMissing(term->GetCoefficient(0, false))) continue;
    std::snprintf(line, sizeof line, "%s %a %a %d %a %a %a %a %u\n", term->GetFullName().c_str(), term->effect,
                  term->ss.ss, term->ss.df, term->GetSequentialSS(), term->GetCoefficient(0, false),
                  term->GetStdError(0), term->pValue, term->CountAliasLinks());
    text += line;
  }
  return text + std::to_string(rows) + " rows\n";
}

// The effects list of the study's response, of its model or (as the effects
// view's first visit asks) of none, then the least-squares ANOVA of its model
// fitted after them (which may take over the factorizations the effects
// left).
std::string EffectsAndAnovaText(int factors, int runs, bool ofTheModel) {
  OoDesign d;
  MakeCategoricStudy(d, factors, runs);
  OoAnalysisData analysis(&d, 0);
  const OoUserModel model = BuildStandardModel(0, 2, factors);
  analysis.ComputeEffects(ofTheModel ? model : OoUserModel());
  std::string text = TermListText(analysis.GetEffects()->GetTable());
  for (const auto& [term, names] : analysis.GetEffects()->GetAliasNames()) {
    text += TermKindName(term) + ":";
    for (const std::string& name : names) text += " " + name;
    text += "\n";
  }
  analysis.SetUserModel(model);
  analysis.AnalyzeLeastSquares(true);
  const AnovaResults& anova = *analysis.GetAnovaResults();
  char line[256];
  std::snprintf(line, sizeof line, "model %a %d residual %a %d\n", anova.model.ss, anova.model.df, anova.residual.ss,
                anova.residual.df);
  return text + line + TermListText(anova.anovaRows);
}

std::uint64_t TextHash(const std::string& text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  return h;
}

}  // namespace

// The effects list with its alias names and the ANOVA after it of three such
// studies, of the model and of no model, to the last bit: the texts' hashes and line counts
// were recorded from the code before the trial fits of the effects' term
// selection stopped keeping their factorizations (and before the zero-column
// test of a reflection took the plain sum of squares first, and before an
// alias's name was made once), which took 11 s
// for the 21-factor study where it now takes half a second.
TEST_F(EffectsTest, TheEffectsAndAnovaOfLargerCategoricStudiesAreThoseOfBeforeToTheBit) {
  struct Case {
    int factors;
    int runs;
    bool ofTheModel;
    std::uint64_t hash;
    int lines;
  };
  const Case cases[] = {
      {8, 45, true, 0xe61b79a8d69a9e82ULL, 120},   {8, 45, false, 0x5c58352c54546485ULL, 120},
      {14, 115, true, 0x22bc2829952f6e23ULL, 339}, {14, 115, false, 0x8b4511503ec57ad9ULL, 339},
      {21, 237, true, 0x375a720e62b85276ULL, 709}, {21, 237, false, 0x159dcaf3a6c762f7ULL, 709},
  };
  for (const Case& c : cases) {
    const std::string text = EffectsAndAnovaText(c.factors, c.runs, c.ofTheModel);
    EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '\n')), c.lines)
        << c.factors << " " << c.ofTheModel;
    EXPECT_EQ(TextHash(text), c.hash) << c.factors << " " << c.ofTheModel << "\n" << text;
  }
}
