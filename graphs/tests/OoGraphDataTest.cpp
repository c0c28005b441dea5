// The graph-data base (texts, name tables), the diagnostic graph data and the
// effects graph data as the analysis refreshes them.
#include <gtest/gtest.h>

#include "analysis/response/OoCaseDiagnostics.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/base/OoGraphData.h"
#include "preferences/store/XmlNameMaps.h"

#include <string>

namespace {

// Stands for a case without a value in the diagnostics set below.
const double M = kMissingValue;

// The smallest data: element e of index i has the key (e, i).
class PlainGraphData : public OoGraphData {
 public:
  OoDesign* GetDesign() const override { return nullptr; }
  int GetResponse() const override { return -1; }
  // GetText(5) reads key (5, 0) because the index defaults to 0; the third argument plays no part
  // here.
  OoGraphTextKey GetTextKey(int element, int index, int) const override { return {element, index}; }
  void SaveSettings(const std::shared_ptr<OoXmlMarkup>&) const override {}
  void LoadSettings(const std::shared_ptr<OoXmlMarkup>&) override {}
};

// SetText raises the changed flag when the text differs from the default. After that,
// SetDefaultText replaces only the default and leaves the shown text alone.
TEST(GraphData, ChangedTextsStayChanged) {
  PlainGraphData g;
  EXPECT_EQ(g.GetText(5), "");
  g.SetDefaultText(5, "Effects");
  EXPECT_EQ(g.GetText(5), "Effects");
  g.SetText(5, "Effects");
  EXPECT_FALSE(g.GetTextElements().at({5, 0}).changed);
  g.SetText(5, "My title");
  EXPECT_TRUE(g.GetTextElements().at({5, 0}).changed);
  g.SetDefaultText(5, "Other");
  EXPECT_EQ(g.GetText(5), "My title");
  EXPECT_EQ(g.GetDefaultText(5), "Other");
  // A changed text stays changed even when it equals the new default, so the flag cannot be worked
  // out by comparing the two strings.
  g.SetText(5, "Other");
  EXPECT_TRUE(g.GetTextElements().at({5, 0}).changed);
  // Keys (5, 0) and (5, 1) are distinct; (0, 3) sorts before (1, 0).
  EXPECT_EQ(g.GetText(5, 1), "");
  EXPECT_LT(OoGraphTextKey(0, 3), OoGraphTextKey(1, 0));
}

TEST(GraphData, NameTables) {
  EXPECT_EQ(GraphMethodNames()[14], "FDS");
  EXPECT_EQ(GraphMethodNames()[16], "SimpleSample");
  EXPECT_EQ(DiagnosticGraphNames()[11], "CooksDistanceRandom");
  // The series numbers have a gap at 28 and the text elements one at 14, although 31 and 15 are in
  // use, so code walking a number range must ask before it reads a name.
  EXPECT_EQ(GraphSeriesNames().count(28), 0u);
  EXPECT_EQ(GraphSeriesNames()[31], "Unknown");
  EXPECT_EQ(GraphTextElementNames().count(14), 0u);
  EXPECT_EQ(GraphTextElementNames()[15], "programName");
  // The method names of settings keys and the export command are not the
  // graph-type names of the saved graph state.
  EXPECT_EQ(GraphMethodNames()[kGraph3D], "3D");
  EXPECT_EQ(GraphTypeNameMap()[kGraph3D], "3dGraph");
}

TEST(DiagGraphData, RefreshLowersTheResidualKindToWhatTheSetOffers) {
  OoCaseDiagnostics set;
  set.actual = {1, 2, 3};
  set.residuals = {0.5, -0.5, 0.0};
  set.internallyStudentized = {1.0, -1.0, 0.0};
  set.externallyStudentized = {M, M, M};
  OoDiagGraphData g;
  EXPECT_EQ(g.residualKind, 2);
  EXPECT_EQ(g.GetShownGraphType(), kDiagCaseStatistics);

  g.Refresh(&set, nullptr);
  EXPECT_EQ(g.firstCount, 3);
  EXPECT_EQ(g.valueCount, 3);
  EXPECT_TRUE(g.firstFlags.raw);
  EXPECT_TRUE(g.firstFlags.internal);
  // The external array has three entries, but all are missing, so it counts as not offered.
  // Refresh then overwrites residual kind 2 with 1, and the earlier choice is not kept in that
  // field.
  EXPECT_FALSE(g.firstFlags.external);
  EXPECT_EQ(g.residualKind, 1);
  EXPECT_EQ(g.GetEffectiveResidualKind(), 1);
  g.SetGraphType(kDiagResVsPred);
  EXPECT_EQ(g.GetShownGraphType(), kDiagResVsPred);
  EXPECT_EQ(g.GetTextKey(5, 0, false), OoGraphTextKey(13, 1));
  EXPECT_EQ(OoDiagGraphData::GetResidualKindName(g.residualKind), "Internally Studentized Residuals");

  // Cook's distance shows the random form when the second entry is chosen.
  g.SetGraphType(kDiagCooksDistance);
  g.cooksChoice = 1;
  EXPECT_EQ(g.GetShownGraphType(), kDiagCooksDistanceRandom);
}

TEST(DiagGraphData, TitlesAndListPositions) {
  OoDiagGraphData g;
  g.residualKind = 1;
  // Titles follow the current fields at the time of the call, so setting the fields directly is
  // enough and no Refresh is needed.
  g.SetGraphType(kDiagResVsPred);
  EXPECT_EQ(g.GetTitle(), "Residuals vs. Predicted");
  EXPECT_EQ(g.GetYAxisTitle(), "Internally Studentized Residuals");
  g.SetGraphType(kDiagBoxCox);
  EXPECT_EQ(g.GetYAxisTitle(), "Ln(ResidualSS)");
  g.randomModel = true;
  EXPECT_EQ(g.GetYAxisTitle(), "-2 Log Likelihood");
  // With groups varying and blocks present, entry 1 is "Groups"; without a
  // design a factor entry reads "Block".
  g.groupsVary = true;
  g.hasBlocks = true;
  g.groupsChoice = 1;
  g.factorChoice = 1;
  g.SetGraphType(kDiagResVsFactor);
  EXPECT_EQ(g.GetXAxisTitle(), "Groups");
  EXPECT_EQ(g.GetTitle(), "Residuals vs. Groups");
  g.factorChoice = 0;
  EXPECT_EQ(g.GetXAxisTitle(), "Block");
  g.cooksNames = OoStringArray{"Fixed", "Random"};
  g.cooksChoice = 1;
  g.SetGraphType(kDiagCooksDistance);
  EXPECT_EQ(g.GetTitle(), "Cook's Distance Random");
  // The choice of 1 made above turns position 6 into the random form, so this lookup depends on
  // the object's state, while PositionOfGraphType is static.
  EXPECT_EQ(g.GraphTypeAtPosition(6), kDiagCooksDistanceRandom);
  EXPECT_EQ(g.GraphTypeAtPosition(9), kDiagCovarianceRatio);
  // The 15 types from 0 to 14 must fit into 11 positions, so some share one and a position alone
  // does not give the type back.
  for (int type = 0; type <= 14; ++type) {
    const int position = OoDiagGraphData::PositionOfGraphType(type);
    EXPECT_GE(position, 0);
    EXPECT_LE(position, 10);
  }
  EXPECT_EQ(OoDiagGraphData::PositionOfGraphType(13), 9);
  // An unknown type falls back to position 0, so a result of 0 does not prove that the type is
  // known.
  EXPECT_EQ(OoDiagGraphData::PositionOfGraphType(99), 0);
}

TEST(EffectsGraphData, ViewKindsAndHalfNormalScores) {
  EXPECT_EQ(OoEffectsGraphData(1).GetViewKind(), kGraphViewEffectsHTC);
  EXPECT_EQ(OoEffectsGraphData(0).GetViewKind(), kGraphViewEffectsETC);
  EXPECT_EQ(OoEffectsGraphData(5).GetViewKind(), kGraphViewEffectsNoRestriction);

  OoEffectsGraphData g(5);
  g.Refresh(nullptr, nullptr, false, false);
  // Without effects, Refresh turns tests on although false was passed.
  EXPECT_TRUE(g.tests);
  EXPECT_EQ(g.stratumValue, 1.0);
  EXPECT_EQ(g.GetResponse(), -1);
  g.SetHalfNormal(true);
  EXPECT_EQ(g.effectKey, 2);
  // R: qnorm(c(0.5625, 0.6875, 0.8125, 0.9375))
  const OoFloatArray scores = g.NormalScores(4);
  ASSERT_EQ(scores.size(), 4u);
  EXPECT_NEAR(scores[0], 0.157310684610, 1e-9);
  EXPECT_NEAR(scores[1], 0.488776411115, 1e-9);
  EXPECT_NEAR(scores[2], 0.887146559019, 1e-9);
  EXPECT_NEAR(scores[3], 1.534120544353, 1e-9);
  // A count of zero gives no scores, and without effects the error scale is 0 rather than missing.
  EXPECT_TRUE(g.NormalScores(0).empty());
  EXPECT_EQ(g.ErrorScale(), 0.0);
}

}  // namespace
