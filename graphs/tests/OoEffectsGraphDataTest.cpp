// The effects graph data over the analysis of the unreplicated 2^4
// filtration-rate experiment (Montgomery, Design and Analysis of Experiments,
// Example 6.2): effects A 21.625, B 3.125, C 9.875, D 14.625, AB 0.125,
// AC -18.125, AD 16.625, BC 2.375, BD -0.375, CD -1.125, ABC 1.875,
// ABD 4.125, ACD -1.625, BCD -2.625, ABCD 1.375, each sum of squares
// 4 effect^2; the model A C D AC AD leaves 195.125 on 10 df. Also a
// replicated 2^2 for the error points of a separate pure error, the normal
// scores and the saved axis records.
#include "graphs/effects/OoEffectsGraphData.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelSelector.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<double> kFiltrationRates = {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96};
const char* const kFullModel = "Intercept A B C D AB AC AD BC BD CD ABC ABD ACD BCD ABCD";
const char* const kChosenModel = "Intercept A C D AC AD";

std::vector<std::vector<double>> StandardOrder(int factors, int replicates = 1) {
  std::vector<std::vector<double>> rows;
  for (int k = 0; k < replicates; ++k) {
    for (int r = 0; r < (1 << factors); ++r) {
      std::vector<double> row;
      for (int f = 0; f < factors; ++f) row.push_back(r & (1 << f) ? 1.0 : -1.0);
      rows.push_back(row);
    }
  }
  return rows;
}

class EffectsGraphDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_saved);
    ClearModelCaches(true, true);
  }

  // The effects of the response under the model, with a selector whose
  // candidates are the effects' model terms in their order.
  void Analyse(const std::vector<std::vector<double>>& rows, const std::vector<double>& y, const char* designModel,
               const char* model) {
    testsupport::DesignBuilder(m_design).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Build();
    m_design.SetUserModel(OoUserModel(designModel));
    OoResponse& r = *m_design.GetResponse(0);
    r.curvature = false;
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindFactorial, -1));
    r.SetModel(OoUserModel(model));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_unique<OoAnalysisData>(&m_design, 0);
    m_analysis->ComputeEffects(OoUserModel(model));
    ASSERT_NE(m_analysis->GetEffects(), nullptr);
    OoUserModel master;
    for (const auto& t : m_analysis->GetEffects()->GetTable())
      if (t->IsModelTerm(true)) master.terms.push_back(t->GetTerm());
    m_selector = std::make_shared<ModelSelector>(OoUserModel(model), master, OoUserModel(designModel));
  }

  void AnalyseFiltration() { Analyse(StandardOrder(4), kFiltrationRates, kFullModel, kChosenModel); }

  // The position of the named candidate.
  int IndexOf(const std::string& name) const {
    for (int i = 0; i < m_selector->master.GetTermCount(); ++i)
      if (m_selector->master.GetTermText(i) == name) return i;
    return -1;
  }

  OoValue m_saved;
  testsupport::TempConfigFolder m_config;
  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  OoDesign m_design;
  std::unique_ptr<OoAnalysisData> m_analysis;
  std::shared_ptr<ModelSelector> m_selector;
};

TEST(EffectsGraphData, NormalScoresOfTests) {
  OoEffectsGraphData g(5);
  g.Refresh(nullptr, nullptr, true, false);
  ASSERT_TRUE(g.tests);
  // R: qnorm(c(0.125, 0.375, 0.625, 0.875))
  const OoFloatArray normal = g.NormalScores(4);
  const std::vector<double> expected = {-1.150349, -0.318639, 0.318639, 1.150349};
  ASSERT_EQ(normal.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(normal[i], expected[i], 1e-6);
  // Half-normal: R qnorm((c(0.5, 14.5) / 15 + 1) / 2) = 0.0417893, 2.1280452.
  g.SetHalfNormal(true);
  const OoFloatArray half = g.NormalScores(15);
  ASSERT_EQ(half.size(), 15u);
  EXPECT_NEAR(half.front(), 0.0417893, 1e-7);
  EXPECT_NEAR(half.back(), 2.1280452, 1e-7);
}

TEST(EffectsGraphData, NeutralWithoutEffects) {
  OoEffectsGraphData g(5);
  g.Refresh(nullptr, nullptr, false, false);
  g.Compute();
  EXPECT_TRUE(g.values.empty());
  EXPECT_EQ(g.GetLargestEffect(), -1);
  EXPECT_EQ(g.GetParetoLimit(), 0.0);
  EXPECT_TRUE(IsMissing(g.GetShapiroWilk().first));
  EXPECT_TRUE(IsMissing(g.GetShapiroWilk().second));
  EXPECT_TRUE(g.IsPositive(0));
  EXPECT_FALSE(g.AreEstimatesAvailable());
  EXPECT_TRUE(g.GetAliasNames(0).empty());
}

TEST_F(EffectsGraphDataTest, FiltrationEffectsShapiroWilkAndLargest) {
  AnalyseFiltration();
  OoEffectsGraphData g(5);
  g.Refresh(m_analysis->GetEffects(), m_selector, false, false);
  ASSERT_FALSE(g.tests);
  g.graphKind = 0;
  g.Compute();
  ASSERT_EQ(g.values.size(), 16u);

  const int a = IndexOf("A");
  const int intercept = IndexOf("Intercept");
  ASSERT_GE(a, 0);
  ASSERT_GE(intercept, 0);
  EXPECT_EQ(g.GetLargestEffect(), a);
  EXPECT_NEAR(g.values[static_cast<std::size_t>(a)], 21.625, 1e-9);
  EXPECT_NEAR(g.values[static_cast<std::size_t>(IndexOf("AC"))], -18.125, 1e-9);
  EXPECT_FALSE(g.IsPositive(IndexOf("AC")));
  EXPECT_FALSE(g.GetSigns()[static_cast<std::size_t>(IndexOf("AC"))]);
  EXPECT_TRUE(g.GetSigns()[static_cast<std::size_t>(a)]);

  // The ten unselected effects; R:
  //   shapiro.test(c(3.125, 0.125, 2.375, -0.375, -1.125, 1.875, 4.125, -1.625, -2.625, 1.375))
  //   W = 0.97423, p-value = 0.9271
  const auto [w, p] = g.GetShapiroWilk();
  EXPECT_NEAR(w, 0.97423, 5e-6);
  EXPECT_NEAR(p, 0.9271, 5e-5);

  // The intercept stays missing and unranked. Without residual df the 15
  // shown terms take all 15 scores: no error points, and the ranks are the
  // plotting positions 100 (k - 0.5) / 15, A the largest at 96.6667.
  EXPECT_TRUE(IsMissing(g.values[static_cast<std::size_t>(intercept)]));
  EXPECT_TRUE(IsMissing(g.valueRanks[static_cast<std::size_t>(intercept)]));
  EXPECT_TRUE(g.errorPoints.empty());
  EXPECT_NEAR(g.valueRanks[static_cast<std::size_t>(a)], 100.0 * 14.5 / 15.0, 1e-9);
  EXPECT_EQ(g.CountShownTerms(*m_analysis->GetEffects()), 15);

  // The guide line: n = floor(15 x 0.5 + 0.5) = 8 of the smallest effects,
  // all unselected, by size.
  OoFloatArray xs;
  OoFloatArray ys;
  g.GetGuideLinePoints(xs, ys);
  const std::vector<double> smallest = {0.125, -0.375, -1.125, 1.375, -1.625, 1.875, 2.375, -2.625};
  ASSERT_EQ(xs.size(), smallest.size());
  for (std::size_t k = 0; k < smallest.size(); ++k) EXPECT_NEAR(xs[k], smallest[k], 1e-9) << k;
  for (double y : ys) EXPECT_FALSE(IsMissing(y));

  // The ranges: values -18.125 .. 21.625; ranks 100 x 0.5 / 15 .. 100 x 14.5 / 15.
  EXPECT_NEAR(g.GetValueRange().low, -18.125, 1e-9);
  EXPECT_NEAR(g.GetValueRange().high, 21.625, 1e-9);
  EXPECT_NEAR(g.GetRankRange().low, 100.0 * 0.5 / 15.0, 1e-9);

  // The Pareto limit: the selection leaves 16 - 6 = 10 df; R qt(0.975, 10).
  EXPECT_NEAR(g.GetParetoLimit(), 2.228138852, 1e-8);

  // Half-normal with tests gives the effect axis key 2.
  g.Refresh(m_analysis->GetEffects(), m_selector, true, false);
  g.SetHalfNormal(true);
  EXPECT_EQ(g.effectKey, 2);
}

TEST_F(EffectsGraphDataTest, ValuesFromTestsOfOneDegreeTerms) {
  AnalyseFiltration();
  OoEffectsGraphData g(5);
  g.Refresh(m_analysis->GetEffects(), m_selector, true, false);
  g.graphKind = 0;
  g.Compute();
  // With one df the chi-square tail p of x gives |qnorm(p / 2)| = sqrt(x).
  // A (selected): x = 1870.5625 / (195.125 / 10); B (not selected): its own
  // share leaves the divisor (195.125 - 39.0625) / 9.
  EXPECT_NEAR(g.values[static_cast<std::size_t>(IndexOf("A"))], std::sqrt(1870.5625 / 19.5125), 1e-6);
  EXPECT_NEAR(g.values[static_cast<std::size_t>(IndexOf("B"))], std::sqrt(39.0625 / (156.0625 / 9.0)), 1e-6);
  EXPECT_TRUE(IsMissing(g.values[static_cast<std::size_t>(IndexOf("Intercept"))]));
  ASSERT_EQ(g.pValues.size(), g.values.size());
  // R: pchisq(39.0625 / (156.0625 / 9), 1, lower.tail = FALSE) = 0.1333812,
  // erfc(sqrt(x / 2)) for one df; the tail's continued fraction stops at a
  // relative change of sqrt(3e-12).
  EXPECT_NEAR(g.pValues[static_cast<std::size_t>(IndexOf("B"))],
              std::erfc(std::sqrt(39.0625 / (156.0625 / 9.0)) / std::sqrt(2.0)), 1e-6);
}

TEST_F(EffectsGraphDataTest, FewerThanFourUnselectedGiveNoShapiroWilk) {
  AnalyseFiltration();
  // Select all but three of the 15 effects.
  for (const char* name : {"B", "AB", "BC", "BD", "CD", "ABC", "ABD"}) m_selector->ToggleMasterTerm(IndexOf(name));
  OoEffectsGraphData g(5);
  g.Refresh(m_analysis->GetEffects(), m_selector, false, false);
  g.graphKind = 0;
  g.Compute();
  const auto [w, p] = g.GetShapiroWilk();
  EXPECT_TRUE(IsMissing(w));
  EXPECT_TRUE(IsMissing(p));
}

// A 2^2 run three times: the full model A B AB leaves 12 - 4 = 8 residual df.
TEST_F(EffectsGraphDataTest, SeparatePureErrorGuideLineIsTheErrorPoints) {
  Analyse(StandardOrder(2, 3), {10, 14, 11, 19, 12, 15, 10, 21, 9, 13, 12, 20}, "Intercept A B AB", "Intercept A B");
  const auto effects = m_analysis->GetEffects();
  ASSERT_EQ(effects->GetResidualDf(5), 8);
  OoEffectsGraphData g(5);
  g.Refresh(effects, m_selector, false, true);
  g.SetHalfNormal(true);
  g.Compute();
  ASSERT_EQ(g.errorPoints.size(), 8u);
  OoFloatArray xs;
  OoFloatArray ys;
  g.GetGuideLinePoints(xs, ys);
  ASSERT_EQ(xs.size(), g.errorPoints.size());
  for (std::size_t k = 0; k < xs.size(); ++k) {
    EXPECT_EQ(xs[k], g.errorPoints[k]);
    EXPECT_EQ(ys[k], g.errorRanks[k]);
  }
  // Half-normal error points at the scores of (i - 0.5) / 8, scaled: they rise.
  for (std::size_t k = 1; k < xs.size(); ++k) EXPECT_LT(xs[k - 1], xs[k]);
}

// A 2^2 run three times with y = 100 A plus small noise: A's test statistic
// 120040.00333 / (0.37667 / 10) = 3186902.74 makes the chi-square tail
// underflow to 0, so the value comes from the tail's logarithm. For one df
// |qnorm(p / 2)| = sqrt(x) = 1785.19 (python3, fractions); taking half the
// logarithm instead would give about sqrt(x / 2).
TEST_F(EffectsGraphDataTest, UnderflowingTailValuesComeFromItsLogarithm) {
  Analyse(StandardOrder(2, 3), {-99.9, 99.8, -99.7, 100.0, -100.1, 100.2, -100.3, 100.1, -100.0, 100.2, -100.1, 99.8},
          "Intercept A B AB", "Intercept A");
  OoEffectsGraphData g(5);
  g.Refresh(m_analysis->GetEffects(), m_selector, true, false);
  g.graphKind = 0;
  g.Compute();
  const auto a = static_cast<std::size_t>(IndexOf("A"));
  EXPECT_EQ(g.pValues[a], 0.0);
  EXPECT_NEAR(g.values[a], 1785.189834, 1785.19 * 1e-3);
}

TEST(EffectsGraphData, ChosenAliasTakesThePlaceOfTheEffect) {
  auto selector = std::make_shared<ModelSelector>(OoUserModel("A"), OoUserModel("A B C"), OoUserModel("A B C"));
  OoEffectsGraphData g(5);
  g.Refresh(nullptr, selector, false, false);
  g.values = OoFloatArray{4.0, 2.0, 1.0};
  g.signedValues = OoFloatArray{-4.0, 2.0, 1.0};
  g.valueRanks = OoFloatArray{10.0, 50.0, 90.0};
  g.aliasNames[selector->master.GetTerm(0)] = {"C", "BC"};
  EXPECT_EQ(g.GetAliasNames(0), (std::vector<std::string>{"C", "BC"}));

  g.ChooseAlias(0, "C");
  // C stands where A stood, selected in its place; A's list names A instead of C.
  EXPECT_EQ(selector->master.GetTermText(0), "C");
  EXPECT_EQ(selector->master.GetTermText(2), "A");
  EXPECT_TRUE(selector->IsMasterTermSelected(0));
  EXPECT_FALSE(selector->IsMasterTermSelected(2));
  EXPECT_EQ(g.values, (OoFloatArray{1.0, 2.0, 4.0}));
  EXPECT_EQ(g.signedValues, (OoFloatArray{1.0, 2.0, -4.0}));
  EXPECT_EQ(g.valueRanks, (OoFloatArray{90.0, 50.0, 10.0}));
  EXPECT_EQ(g.GetAliasNames(0), (std::vector<std::string>{"A", "BC"}));
  EXPECT_TRUE(g.GetAliasNames(2).empty());

  // A name no candidate has changes nothing.
  g.ChooseAlias(1, "ABC");
  EXPECT_EQ(selector->master.GetTermText(1), "B");
}

TEST(EffectsGraphData, EffectAxisFollowsTheDataUnlessTheUserMovedIt) {
  OoEffectsGraphData g(5);
  g.graphKind = 0;
  OoAxisSettings axis = g.GetEffectAxisSettings(OoFloatRange(-3.0, 22.0));
  EXPECT_EQ(axis.range, axis.defaultRange);
  const OoFloatRange first = axis.defaultRange;
  EXPECT_LE(first.low, -3.0);
  EXPECT_GE(first.high, 22.0);

  // A range the user chose stays, widened to the data's.
  axis.range = OoFloatRange(-10.0, first.high + 10.0);
  g.SetAxisSettings(axis);
  axis = g.GetEffectAxisSettings(OoFloatRange(-4.0, 25.0));
  EXPECT_EQ(axis.range.low, -10.0);
  EXPECT_EQ(axis.range.high, first.high + 10.0);

  // A chosen range whose top is the automatic top follows the data.
  axis.range = OoFloatRange(-10.0, axis.defaultRange.high);
  g.SetAxisSettings(axis);
  axis = g.GetEffectAxisSettings(OoFloatRange(-2.0, 40.0));
  EXPECT_EQ(axis.range, axis.defaultRange);
  EXPECT_GE(axis.range.high, 40.0);

  // Only negative values: the top is raised to 0. The Pareto chart starts at 0.
  axis = g.GetEffectAxisSettings(OoFloatRange(-5.0, -1.0));
  EXPECT_GE(axis.defaultRange.high, 0.0);
  g.graphKind = 2;
  axis = g.GetEffectAxisSettings(OoFloatRange(-5.0, 6.0));
  EXPECT_EQ(axis.title, "Y Axis");
  EXPECT_GE(axis.defaultRange.low, 0.0);
}

TEST(EffectsGraphData, ChangedHalfNormalAxisIsSavedAndLoaded) {
  OoEffectsGraphData g(5);
  g.SetHalfNormal(true);
  OoAxisSettings axis = g.GetEffectAxisSettings(OoFloatRange(-3.0, 22.0));
  EXPECT_EQ(axis.title, "X Axis");
  EXPECT_EQ(axis.GetFilterFormat().ToText(), "0.00");
  EXPECT_EQ(axis.defaultRange.low, 0.0);  // half-normal: from 0

  auto unchanged = std::make_shared<OoXmlMarkup>();
  g.SaveSettings(unchanged);
  EXPECT_EQ(unchanged->GetDoc().find("<axis"), std::string::npos);

  axis.range = OoFloatRange(0.0, 30.0);
  axis.tickCount = 7;
  g.SetAxisSettings(axis);
  auto xml = std::make_shared<OoXmlMarkup>();
  g.SaveSettings(xml);
  const std::string doc = xml->GetDoc();
  EXPECT_NE(doc.find("<axis type=\"absEffects\">"), std::string::npos) << doc;
  EXPECT_EQ(doc.find("index="), std::string::npos);
  EXPECT_EQ(doc.find("\"effects\""), std::string::npos);
  EXPECT_EQ(doc.find("\"tValue\""), std::string::npos);

  OoEffectsGraphData loaded(5);
  loaded.LoadSettings(std::make_shared<OoXmlMarkup>(doc));
  EXPECT_EQ(loaded.absEffectsAxis.range, OoFloatRange(0.0, 30.0));
  EXPECT_EQ(loaded.absEffectsAxis.tickCount, 7);
  EXPECT_EQ(loaded.absEffectsAxis.GetFilterFormat(), g.absEffectsAxis.GetFilterFormat());
  EXPECT_TRUE(loaded.effectsAxis.HasMissingRange());
  EXPECT_EQ(loaded.tValueAxis.title, "Y Axis");
}

}  // namespace
