/*
 * Checks how the diagnostic graph data chooses, stores, saves and reloads its axis records and its
 * colour-by column, without drawing a graph. The fixture builds a small design and points the data
 * at its second response. Tests then pick a graph type and residual kind, change an axis through
 * the get-edit-set helpers, and read the record back or send the settings as XML text into a
 * second data object. Type and kind have to be set before an axis is touched, because together
 * they decide which record the calls reach.
 */
#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::DesignBuilder;

// Fills whole residual arrays, so that a kind has an entry for each run but no usable value.
const double M = kMissingValue;

std::string Saved(const OoDiagGraphData& data) {
  auto xml = std::make_shared<OoXmlMarkup>();
  data.SaveSettings(xml);
  return xml->GetDoc();
}

void Load(OoDiagGraphData& data, const std::string& text) {
  auto xml = std::make_shared<OoXmlMarkup>(text);
  data.LoadSettings(xml);
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches count too: "aa" in
  // "aaa" gives 2.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A set with raw and internally studentized residuals only.
OoCaseDiagnostics InternalOnly() {
  OoCaseDiagnostics set;
  set.actual = {1, 2, 3, 4};
  set.residuals = {0.5, -0.5, 0.25, -0.25};
  set.internallyStudentized = {1.0, -1.0, 0.5, -0.5};
  set.externallyStudentized = {M, M, M, M};
  return set;
}

// The record of the current type's x (y) axis changed to the range.
void ChangeX(OoDiagGraphData& data, const OoFloatRange& shown) {
  // The axis here is a local copy, so the new range reaches the data only through the Set call.
  // The graph type must already be set, since it selects the record.
  OoAxisSettings axis = data.GetXAxisSettingsFor(OoFloatRange(0.0, 10.0), OoFormat(), kAxisResponse, true);
  axis.range = shown;
  data.SetXAxisSettings(axis);
}

void ChangeY(OoDiagGraphData& data, const OoFloatRange& shown) {
  OoAxisSettings axis = data.GetYAxisSettingsFor(OoFloatRange(0.0, 10.0), OoFormat(), kAxisResponse, true);
  axis.range = shown;
  data.SetYAxisSettings(axis);
}

class DiagSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignBuilder(design).Numeric(2).Responses(2).Runs(4).Build();
    data.SetSource(&design, design.GetResponseId(1));
  }
  // Declared before the data that is given its address, so it is destroyed after it.
  OoDesign design;
  OoDiagGraphData data;
};

}  // namespace

TEST(DiagGraphDataNames, AxisKeyNamesByType) {
  const std::map<int, std::string> x = OoDiagGraphData::GetAxisKeyNames(true);
  const std::map<int, std::string> y = OoDiagGraphData::GetAxisKeyNames(false);
  // Types 3 and 4 share the x name "actual" and the y name "predicted", so a saved record cannot
  // tell which of the two it came from.
  const std::vector<std::string> xWanted{
      "normalStudResiduals", "predictedX",   "designColumn", "actual",       "actual",       "lambda",
      "designColumn",        "designColumn", "designColumn", "designColumn", "designColumn", "designColumn",
      "designColumn",        "designColumn"};
  const std::vector<std::string> yWanted{"normal",    "predictedY",
                                         "residuals", "predicted",
                                         "predicted", "logResidualSS",
                                         "residuals", "cooksDistance",
                                         "leverage",  "dffits",
                                         "dfbetas",   "cooksDistanceRandom",
                                         "",          ""};
  ASSERT_EQ(x.size(), 14u);
  ASSERT_EQ(y.size(), 14u);
  for (int t = 0; t < 14; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(x.at(t), xWanted[static_cast<std::size_t>(t)]);
    EXPECT_EQ(y.at(t), yWanted[static_cast<std::size_t>(t)]);
  }
}

TEST_F(DiagSettingsTest, RefreshColoursByTheResponseAndLowersTheKind) {
  const OoCaseDiagnostics set = InternalOnly();
  // A column assigned straight to the field does not count as a saved choice: Refresh replaces
  // this 0, while a 0 that came through Load stays, as ASavedColourByOutlivesTheRefreshes checks.
  data.colorByColumn = 0;
  data.Refresh(&set, nullptr);
  // Six design columns, two factors: the second response is column 9.
  EXPECT_EQ(data.columns.GetColumnName(9), design.GetResponse(1)->name);
  EXPECT_EQ(data.colorByColumn, 9);
  // The external values are all missing, so the kind comes down to 1, and the axis title below
  // follows it.
  EXPECT_EQ(data.residualKind, 1);
  data.SetGraphType(kDiagResVsPred);
  EXPECT_EQ(data.GetYAxisTitle(), "Internally Studentized Residuals");
  // The column is saved by kind and position within the kind, not by number: responses start at
  // column 8, so column 9 becomes index 1.
  EXPECT_EQ(Saved(data), "<colorBy type=\"response\" index=\"1\" />\n");
}

TEST(DiagGraphDataRefresh, NoFactorsGivesRawResiduals) {
  OoDesign design;
  DesignBuilder(design).Responses(1).Runs(4).Build();
  OoDiagGraphData data;
  data.SetSource(&design, design.GetResponseId(0));
  // The set does hold internally studentized values, so it is the lack of factors that brings the
  // kind down to 0.
  const OoCaseDiagnostics set = InternalOnly();
  data.Refresh(&set, nullptr);
  EXPECT_FALSE(data.hasFactors);
  EXPECT_EQ(data.residualKind, 0);
  EXPECT_EQ(data.colorByColumn, 2);  // "Run", "Row Status", then the response
}

TEST_F(DiagSettingsTest, FactorChoicesWithGroupsAndBlocks) {
  data.SetGraphType(kDiagResVsFactor);
  data.groupsVary = true;
  data.hasBlocks = true;
  // The position of the groups among the choices. Blocks, when present, take 0 and push the groups
  // to 1 and factor A to 2; without blocks each moves down by one, so this field is changed
  // together with hasBlocks below.
  data.groupsChoice = 1;
  const std::string first = "A:" + design.GetFactor(0)->name;
  const std::vector<std::pair<int, std::string>> withBlocks{{0, "Block"}, {1, "Groups"}, {2, first}};
  for (const auto& [choice, title] : withBlocks) {
    data.factorChoice = choice;
    EXPECT_EQ(data.GetXAxisTitle(), title) << choice;
  }
  data.hasBlocks = false;
  data.groupsChoice = 0;
  data.factorChoice = 0;
  EXPECT_EQ(data.GetXAxisTitle(), "Groups");
  data.factorChoice = 1;
  EXPECT_EQ(data.GetXAxisTitle(), first);
}

TEST_F(DiagSettingsTest, TypeFourXRecordLandsOnTypeThree) {
  data.forceGraphType = true;
  data.SetGraphType(kDiagActualVsPredUntrans);
  ChangeX(data, OoFloatRange(1.0, 7.0));
  const std::string text = Saved(data);
  EXPECT_EQ(CountOf(text, "<axis type=\"actual\">"), 1u) << text;

  OoDiagGraphData loaded;
  loaded.SetSource(&design, design.GetResponseId(1));
  Load(loaded, text);
  // Both types write the key "actual"; on loading, the record goes to type 3 and type 4 stays
  // unset.
  EXPECT_EQ(loaded.xAxes[3].range, OoFloatRange(1.0, 7.0));
  EXPECT_TRUE(loaded.xAxes[4].IsUnset());
}

TEST_F(DiagSettingsTest, CovarianceYRecordsAreNeverWritten) {
  for (int t : {kDiagCovarianceRatio, kDiagCovarianceTrace}) {
    data.SetGraphType(t);
    ChangeY(data, OoFloatRange(0.5, 1.5));
    // Proves that there is a changed record to save, so the count of 0 below is not just the
    // result of untouched axes.
    EXPECT_TRUE(data.yAxes[static_cast<std::size_t>(t)].IsChanged(true));
  }
  EXPECT_EQ(CountOf(Saved(data), "<axis"), 0u);
}

TEST_F(DiagSettingsTest, ResidualAxesAreShared) {
  data.residualKind = 1;
  data.SetGraphType(kDiagResVsPred);
  ChangeY(data, OoFloatRange(-3.0, 3.0));
  data.SetGraphType(kDiagResVsRun);
  EXPECT_EQ(data.GetYAxisSettings().range, OoFloatRange(-3.0, 3.0));
  // The normal plot has the residuals on x, yet it reads the same studentized record that was set
  // through the y axis.
  data.SetGraphType(kDiagNormalProb);
  EXPECT_EQ(data.GetXAxisSettings().range, OoFloatRange(-3.0, 3.0));
  EXPECT_EQ(data.studentizedAxis.axisKind, kAxisResponse);
  data.residualKind = 0;
  EXPECT_TRUE(data.GetXAxisSettings().IsUnset());  // the raw record
  // A type without records: a fresh record, nothing stored.
  data.SetGraphType(kDiagCaseStatistics);
  const OoAxisSettings fresh = data.GetYAxisSettingsFor(OoFloatRange(0.0, 2.0), OoFormat(), kAxisFactor, true);
  EXPECT_EQ(fresh.title, "Y Axis");
  // For such a type the Set call is accepted but has no effect, so callers need not test the type
  // first.
  data.SetYAxisSettings(fresh);
  EXPECT_TRUE(data.GetYAxisSettings().IsUnset());
}

TEST_F(DiagSettingsTest, SaveLoadSaveKeepsTheText) {
  data.hasBlocks = true;
  data.residualKind = 1;
  data.SetGraphType(kDiagResVsPred);
  ChangeY(data, OoFloatRange(-3.0, 3.0));
  data.SetGraphType(kDiagLeverage);
  ChangeY(data, OoFloatRange(0.0, 0.8));
  // Entry 0 is left as a default record; the text is expected to carry the changed entry 1 under
  // its own index.
  data.factorXAxes.resize(2);
  data.factorXAxes[1] =
      OoAxisSettings("X Axis", OoFloatRange(-1.0, 1.0), OoFloatRange(-1.0, 1.0), 5, 5, MakeFormatFilter(), kAxisFactor);
  data.factorXAxes[1].range = OoFloatRange(-0.5, 0.5);
  // Without a Refresh the column list has to be built by hand, or column 7 could not be turned
  // into "factor B", index 1.
  data.columns.Build(design);
  data.colorByColumn = 7;  // factor B
  const std::string text = Saved(data);
  EXPECT_NE(text.find("<axis type=\"studentizedResiduals\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<axis type=\"leverage\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<axis type=\"factor\" index=\"1\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<colorBy type=\"factor\" index=\"1\" />"), std::string::npos) << text;

  OoDiagGraphData loaded;
  loaded.SetSource(&design, design.GetResponseId(1));
  // Blocks, kind and columns are set as in the saved data before loading, because factor entries
  // and colour-by columns are numbered by them.
  loaded.hasBlocks = true;
  loaded.residualKind = 1;
  loaded.columns.Build(design);
  Load(loaded, text);
  EXPECT_EQ(loaded.colorByColumn, 7);
  EXPECT_EQ(loaded.yAxes[kDiagLeverage].range, OoFloatRange(0.0, 0.8));
  // Comparing the whole text also covers the order of the elements and the records not checked one
  // by one.
  EXPECT_EQ(Saved(loaded), text);
}

TEST_F(DiagSettingsTest, FactorRecordsNeedAnIndexOfAFactorEntry) {
  // No index, one far too large, a negative one and an unknown type. The list grows to fit an
  // accepted index, so the large one must be turned down before it becomes a size.
  Load(data,
       "<axis type=\"factor\"><low>-3</low><high>3</high></axis>"
       "<axis type=\"factor\" index=\"2000000000\"><low>-3</low><high>3</high></axis>"
       "<axis type=\"factor\" index=\"-2\"><low>-3</low><high>3</high></axis>"
       "<axis type=\"sideways\"><low>-3</low><high>3</high></axis>");
  EXPECT_TRUE(data.factorXAxes.empty());
  // Two factors and no blocks or groups: entries 0 and 1.
  Load(data, "<axis type=\"factor\" index=\"1\"><low>-3</low><high>3</high></axis>");
  ASSERT_EQ(data.factorXAxes.size(), 2u);
  EXPECT_EQ(data.factorXAxes[1].range.low, -3.0);
}

TEST_F(DiagSettingsTest, LimitsAndShownTypes) {
  OoCaseDiagnostics set = InternalOnly();
  set.externallyStudentized = {1.1, -1.1, 0.6, -0.6};
  data.Refresh(&set, nullptr);
  // Kind 2 needs the external values set above; with the same data, kind 1 shows no limits at the
  // end.
  data.residualKind = 2;
  const std::vector<std::pair<int, bool>> cases{{0, true},  {1, true}, {2, true},  {3, true},  {4, true},
                                                {5, false}, {6, true}, {7, false}, {12, false}};
  for (const auto& [type, shows] : cases) {
    data.SetGraphType(type);
    EXPECT_EQ(data.ShowsLimits(), shows) << type;
  }
  data.SetGraphType(kDiagResVsPred);
  data.residualKind = 1;
  EXPECT_FALSE(data.ShowsLimits());

  // No residual kind offered: case statistics are shown.
  OoDiagGraphData empty;
  empty.SetGraphType(kDiagLeverage);
  EXPECT_EQ(empty.GetShownGraphType(), kDiagCaseStatistics);
}

TEST(DiagGraphDataCopy, NameCountsStartAtZero) {
  OoDiagGraphData data;
  data.cooksNames = OoStringArray{"Fixed", "Random"};
  // The counts are not the lengths of the name lists: the copy has both names but a count of 0,
  // while the view values are copied as they are.
  data.cooksNamesCount.value = 2;
  data.viewNamesCount.value = 3;
  data.viewValues[10] = 5;
  const OoDiagGraphData copy(data);
  EXPECT_EQ(copy.cooksNames, data.cooksNames);
  EXPECT_EQ(copy.cooksNamesCount.value, 0);
  EXPECT_EQ(copy.viewNamesCount.value, 0);
  EXPECT_EQ(copy.viewValues[10], 5);
  EXPECT_EQ(copy.xAxes.size(), 14u);
}

// A colour-by column read from the saved settings outlives the refreshes of
// the analysis (the first showing of the diagnostics, the save that follows)
// and is saved again by its kind. Six design columns ("Standard Order" first)
// and two factors: factor B is column 7, the first response column 8.
TEST_F(DiagSettingsTest, ASavedColourByOutlivesTheRefreshes) {
  const OoCaseDiagnostics set = InternalOnly();
  struct Case {
    const char* saved;
    int column;
  };
  // "stdOrder" gives column 0, which checks that 0 is kept as a real choice and not taken for
  // "nothing chosen".
  for (const Case& c : {Case{"<colorBy type=\"stdOrder\" />", 0}, Case{"<colorBy type=\"factor\" index=\"1\" />", 7},
                        Case{"<colorBy type=\"response\" index=\"0\" />", 8}}) {
    SCOPED_TRACE(c.saved);
    OoDiagGraphData loaded;
    loaded.SetSource(&design, design.GetResponseId(1));
    loaded.columns.Build(design);
    Load(loaded, c.saved);
    ASSERT_EQ(loaded.colorByColumn, c.column);
    loaded.Refresh(&set, nullptr);
    EXPECT_EQ(loaded.colorByColumn, c.column);
    loaded.Refresh(&set, nullptr);
    EXPECT_EQ(loaded.colorByColumn, c.column);
    EXPECT_EQ(Saved(loaded), std::string(c.saved) + "\n");
  }
}

// A data the analysis never refreshed (no case diagnostics yet, as after a
// script's fit) saves the colour-by the diagnostics would show, its
// response's column, not the first column of a list never built.
TEST_F(DiagSettingsTest, ADataNeverRefreshedSavesItsResponseAsTheColourBy) {
  EXPECT_EQ(Saved(data), "<colorBy type=\"response\" index=\"1\" />\n");
  // The column list is still not built here, yet the loaded kind comes back out unchanged.
  Load(data, "<colorBy type=\"runOrder\" />");
  EXPECT_EQ(Saved(data), "<colorBy type=\"runOrder\" />\n");
}
