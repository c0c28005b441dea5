/*
 * Checks OoModelGraphData, the state behind a model graph: method, axes, titles, text keys, colour
 * ranges, flags and saved settings. A test typically fills an OoDesign through DesignBuilder,
 * constructs the data on a pointer to it, changes something through a setter and reads it back.
 * The data hands back that same design pointer, so the design is declared first and outlives it.
 * Axis settings pass through a caller-owned OoAxisSettings that the getter fills and the setter
 * stores. The response scale mode and the preference tables are shared by the whole process, so a
 * test that changes them has to put them back.
 */
#include "graphs/model/OoModelGraphData.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::DesignBuilder;

namespace {

// The kind of factor matters as well as the number: two mixture components give their own
// two-component graph, two plus a numeric factor give the mixture-process contour, and three
// components alone give the ordinary contour.
TEST(OoModelGraphDataTest, GraphMethodFollowsTheFactorCounts) {
  struct Case {
    std::vector<int> kinds;
    int method;
  };
  const int N = kFactorNumeric, C = kFactorCategoric, M = kFactorMixture;
  const Case cases[] = {
      {{N}, kGraphOneFactor},     {{M, M}, kGraphTwoFactorMix},      {{N, C}, kGraphInteraction},
      {{N, N}, kGraphContour},    {{M, M, N}, kGraphContourMixProc}, {{M, M, M}, kGraphContour},
      {{N, N, N}, kGraphContour},
  };
  for (const Case& c : cases) {
    // Design and data are made anew for each case, because the method is read from freshly
    // constructed data with no SetGraphMethod call in between.
    OoDesign d;
    DesignBuilder(d).Kinds(c.kinds).Build();
    const OoModelGraphData data(&d);
    EXPECT_EQ(data.GetGraphMethod(), c.method) << c.kinds.size() << " factors";
  }
  // A design with no factors gives the simple sample graph, which differs from having no design at
  // all: a null design gives the contour method.
  OoDesign empty;
  EXPECT_EQ(OoModelGraphData(&empty).GetGraphMethod(), kGraphSimpleSample);
}

TEST(OoModelGraphDataTest, NewDataOfOneFactor) {
  OoDesign d;
  DesignBuilder(d).Numeric(1).Build();
  const OoModelGraphData data(&d);
  EXPECT_EQ(data.GetViewKind(), kGraphViewModel);
  EXPECT_EQ(data.GetDesign(), &d);
  // No response is selected at first, and -1 stands for that. The kind is already prediction, so
  // code that reads the kind cannot take it as proof that a response exists.
  EXPECT_EQ(data.GetResponse(), -1);
  EXPECT_EQ(data.GetResponseKind(), kShowPrediction);
  EXPECT_EQ(data.GetGraphMethod(), kGraphOneFactor);
  // With a single factor the factors tool is both hidden and disabled; a second factor turns both
  // on, as the next test shows.
  EXPECT_EQ(data.GetToolWindowState(kToolFactors).shown, 0);
  EXPECT_EQ(data.GetToolWindowState(kToolFactors).enabled, 0);
  EXPECT_EQ(data.GetToolWindowState(kToolGraphs).shown, 1);
  EXPECT_EQ(data.GetToolWindowState(kToolCrosshairs).enabled, 1);
  EXPECT_EQ(data.GetFactorSettings().GetFactorCount(), 1u);
  // 45 and 70 degrees: pi / 4 and 70 pi / 180.
  EXPECT_DOUBLE_EQ(data.GetRotationH(), 0.7853981633974483);
  EXPECT_DOUBLE_EQ(data.GetRotationV(), 1.2217304763960306);
  EXPECT_EQ(data.GetRotationHDegrees(), 45);
  EXPECT_EQ(data.GetRotationVDegrees(), 70);
  // One colour range exists even though the design has no responses, so there is an entry to read
  // before SetColourRangeCount is called.
  EXPECT_EQ(data.GetColourRangeCount(), 1u);
  EXPECT_EQ(data.GetViewOptionT(), -1);
  EXPECT_TRUE(data.GetFlags().empty());
}

TEST(OoModelGraphDataTest, FactorsToolShowsWithTwoFactors) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  const OoModelGraphData data(&d);
  EXPECT_EQ(data.GetToolWindowState(kToolFactors).shown, 1);
  EXPECT_EQ(data.GetToolWindowState(kToolFactors).enabled, 1);
}

TEST(OoModelGraphDataTest, LevelMasksOnePerLevel) {
  OoDesign d;
  DesignBuilder(d).Numeric(1).Categoric(1, 3).Build();
  const OoModelGraphData data(&d);
  // The outer index is the factor and the inner one the level, so masks[1] belongs to the
  // three-level categoric factor behind the numeric one.
  const auto& masks = data.GetLevelShownMasks();
  ASSERT_EQ(masks.size(), 2u);
  ASSERT_EQ(masks[1].size(), 3u);
  for (bool shown : masks[1]) EXPECT_TRUE(shown);
}

TEST(OoModelGraphDataTest, FlagCountFollowsTheRequest) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  data.SetFlagCount(2);
  ASSERT_EQ(data.GetFlags().size(), 2u);
  // Holding the shared pointer lets the later checks compare identity: changing the count has to
  // keep this very object, and an equal copy would fail.
  const std::shared_ptr<OoFlagInfo> first = data.GetFlags()[0];
  first->fullSize = true;
  // Growing from two to three keeps the flags already there and adds to the end, but it also
  // clears fullSize on the kept ones, as the check through the held pointer shows.
  data.SetFlagCount(3);
  ASSERT_EQ(data.GetFlags().size(), 3u);
  EXPECT_EQ(data.GetFlags()[0], first);
  EXPECT_FALSE(first->fullSize);
  // Shrinking drops flags from the end, so index 0 still holds the first object.
  data.SetFlagCount(1);
  EXPECT_EQ(data.GetFlags().size(), 1u);
  EXPECT_EQ(data.GetFlags()[0], first);
  data.SetFlagCount(0);
  EXPECT_TRUE(data.GetFlags().empty());
}

TEST(OoModelGraphDataTest, FactorAxisStartsAtTheCodedRange) {
  OoDesign d;
  // The actual range 50 to 150 does not reach the axis: factor axes work in coded units, where the
  // low end is -1 and the high end 1.
  DesignBuilder(d).Numeric(1, 50.0, 150.0).Categoric(1, 3).Build();
  OoModelGraphData data(&d);
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 0);
  EXPECT_EQ(axis.title, "X Axis");
  EXPECT_EQ(axis.axisKind, kAxisFactor);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));
  EXPECT_EQ(axis.defaultRange, OoFloatRange(-1.0, 1.0));
  EXPECT_FALSE(axis.IsChanged(true));

  data.GetAxisSettings(axis, 1);
  // A categoric axis takes one tick per level, so three levels give three ticks, both as the
  // default and as the current count.
  EXPECT_EQ(axis.tickCount, 3);
  EXPECT_EQ(axis.defaultTickCount, 3);

  // The record still holds factor 1's settings here. An index without a factor has to overwrite
  // them with an unset record, otherwise the caller would go on with stale values.
  data.GetAxisSettings(axis, -1);
  EXPECT_TRUE(axis.IsUnset());
}

TEST(OoModelGraphDataTest, StoredAxisRangeSurvivesAndMissingRangeResets) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 1);
  // The new range lies inside the coded one and is not symmetric, so neither a fallback to -1 to 1
  // nor swapped ends could pass for it.
  axis.range = OoFloatRange(-0.5, 0.25);
  data.SetAxisSettings(axis, 1);
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-0.5, 0.25));
  EXPECT_TRUE(axis.IsChanged(false));

  // Storing a range whose ends are missing works as a reset: the next read gives the coded range,
  // and the missing markers do not come back as axis ends.
  axis.range = OoFloatRange(kMissingValue, kMissingValue);
  data.SetAxisSettings(axis, 1);
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));

  data.SetAxisRange(0.0, 0.5, 1);
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(0.0, 0.5));
  // After a reset the axis agrees with the range kept in the factor settings, which is the source
  // that an unchanged factor axis starts from.
  data.ResetAxisRange(1);
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, data.GetFactorSettings().GetFactorRange(1));
}

// A text key is a pair of a series and a number within it. Factor numbers in the key count from 1,
// so 0 is left to say that no factor is on that axis.
TEST(OoModelGraphDataTest, TextKeysOfAContourGraph) {
  OoDesign d;
  DesignBuilder(d).Numeric(3).Build();
  OoModelGraphData data(&d);
  ASSERT_EQ(data.GetGraphMethod(), kGraphContour);
  // The axes are filled in an unusual order so that slot and factor number cannot be confused.
  // Slot 0 holds factor 2, so the x axis key is 2 + 1 = 3; slot 1 holds factor 0, so the y axis
  // key is 1; slot 2 stays empty, so the z axis key is 0.
  data.GetFactorSettings().ClearAxes(0);
  data.GetFactorSettings().SetAxisFactor(2, 0);
  data.GetFactorSettings().SetAxisFactor(0, 1);
  // The setter returns the mode it replaces. The mode is shared state, so it is kept here and put
  // back at the end, or later tests would run on the wrong scale.
  const int previousMode = SetResponseScaleMode(0);
  struct Case {
    int kind, element, index, level;
    OoGraphTextKey key;
  };
  // For the factor level case, factor 2 and level 1 give 2 * 2 + 1 = 5, as two numeric factors of
  // two levels each come before it. Index 3 lies past the last of the three factors and gives the
  // unknown series, as does element 14, which has no text of its own.
  const Case cases[] = {
      // The title names the shown quantity; no response gives index -1 + 1.
      {kShowPrediction, kTextTitle, 0, 0, {kSeriesTransformedResponse, 0}},
      {kShowStdError, kTextTitle, 0, 0, {kSeriesStdError, 0}},
      {kShowDesirability, kTextTitle, 0, 0, {kSeriesResponse, 0}},
      {kShowFds, kTextTitle, 0, 0, {kSeriesUnknown, 0}},
      // On an overlay the title is the graph method's own.
      {kShowOverlay, kTextTitle, 0, 0, {kSeriesTitle, kGraphContour}},
      {kShowPrediction, kTextSubTitle, 0, 0, {kSeriesSubTitle, kGraphContour}},
      {kShowPrediction, kTextXAxis, 0, 0, {kSeriesFactor, 3}},
      {kShowPrediction, kTextX2Axis, 0, 0, {kSeriesFactor, 1}},
      {kShowPrediction, kTextYAxis, 0, 0, {kSeriesFactor, 1}},
      {kShowPrediction, kTextZAxis, 0, 0, {kSeriesFactor, 0}},
      // Factor levels count on from the levels of the factors before (two per numeric factor).
      {kShowPrediction, kTextFactorLevel, 2, 1, {kSeriesFactorLevel, 5}},
      {kShowPrediction, kTextFactorLevel, 3, 0, {kSeriesUnknown, 0}},
      {kShowPrediction, kTextCubeCorner, 0, -1, {kSeriesUnknown, 0}},
      {kShowPrediction, kTextContour, 0, 0, {kSeriesUndefined, 0}},
      {kShowPrediction, kTextProgramName, 0, 0, {kSeriesProgramName, kGraphContour}},
      {kShowPrediction, 14, 0, 0, {kSeriesUnknown, 0}},
  };
  for (const Case& c : cases) {
    data.SetResponseKind(c.kind);
    EXPECT_EQ(data.GetTextKey(c.element, c.index, c.level), c.key) << c.kind << " " << c.element;
  }
  // Mode 1 is the original scale, so the same prediction title now names the response series where
  // mode 0 named the transformed one.
  SetResponseScaleMode(1);
  data.SetResponseKind(kShowPrediction);
  EXPECT_EQ(data.GetTextKey(kTextTitle, 0, 0), (OoGraphTextKey{kSeriesResponse, 0}));
  SetResponseScaleMode(previousMode);
}

TEST(OoModelGraphDataTest, TextKeysOfOtherMethods) {
  OoDesign d;
  // The levels run 2, 2, 2 and 3 over the four factors, so the levels of factor 3 start at 6 and
  // its level 2 has number 8.
  DesignBuilder(d).Numeric(2).Categoric(1, 2).Categoric(1, 3).Build();
  OoModelGraphData data(&d);
  const int previousMode = SetResponseScaleMode(1);
  // The x axis of a perturbation graph shows the deviation from a reference point and not one
  // factor, so its key does not depend on which factor sits on the axis.
  data.SetGraphMethod(kGraphPerturbation);
  EXPECT_EQ(data.GetTextKey(kTextXAxis, 0, 0), (OoGraphTextKey{kSeriesDeviation, 0}));
  // Comparing the series alone leaves the number out of this check; the same goes for the cube's
  // subtitle below.
  EXPECT_EQ(data.GetTextKey(kTextYAxis, 0, 0).first, kSeriesResponse);
  data.SetGraphMethod(kGraphPredVsActual);
  EXPECT_EQ(data.GetTextKey(kTextXAxis, 0, 0), (OoGraphTextKey{kSeriesActual, 0}));
  EXPECT_EQ(data.GetTextKey(kTextYAxis, 0, 0), (OoGraphTextKey{kSeriesPredicted, 0}));
  data.SetGraphMethod(kGraphCube);
  // On a cube the subtitle names the response, whereas on a contour it is the subtitle of the
  // graph method itself.
  EXPECT_EQ(data.GetTextKey(kTextSubTitle, 0, 0).first, kSeriesResponse);
  // Factor 3's level 2 follows the two levels of each factor before it.
  EXPECT_EQ(data.GetTextKey(kTextCubeCorner, 3, 2), (OoGraphTextKey{kSeriesFactorLevel, 8}));
  SetResponseScaleMode(previousMode);
}

TEST(OoModelGraphDataTest, CopyKeepsWhatIsShownAndStartsWithoutFlags) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(2).Build();
  OoModelGraphData data(&d);
  data.SetViewKind(kGraphViewNumericalOptimization);
  data.SetResponseKind(kShowDesirability);
  data.SetColourRangeCount(2);
  data.SetRangesPerResponse(true);
  data.SetFlagCount(2);
  data.SetText(kTextTitle, "Mine");
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 0);
  axis.range = OoFloatRange(0.0, 1.0);
  data.SetAxisSettings(axis, 0);

  // The copy is taken after every change above, so each value checked below differs from what new
  // data would hold; the empty flag list is the one deliberate exception.
  OoModelGraphData copy(data);
  EXPECT_EQ(copy.GetViewKind(), kGraphViewNumericalOptimization);
  EXPECT_EQ(copy.GetResponseKind(), kShowDesirability);
  EXPECT_EQ(copy.GetColourRangeCount(), 2u);
  EXPECT_TRUE(copy.HasRangesPerResponse());
  EXPECT_TRUE(copy.GetFlags().empty());
  EXPECT_EQ(copy.GetText(kTextTitle), "Mine");
  copy.GetAxisSettings(axis, 0);
  EXPECT_EQ(axis.range, OoFloatRange(0.0, 1.0));
}

TEST(OoModelGraphDataTest, HasNonMissingValue) {
  // An empty array counts as having no value, and a single real value among missing ones is
  // enough. Zero is a real value, so a test against zero could not replace this function.
  EXPECT_FALSE(HasNonMissingValue(OoFloatArray{}));
  EXPECT_FALSE(HasNonMissingValue(OoFloatArray{kMissingValue, kMissingValue}));
  EXPECT_TRUE(HasNonMissingValue(OoFloatArray{kMissingValue, 0.0}));
}

}  // namespace

namespace {

// A saved document holds what differs from the defaults: an axis has to be changed and a flag has
// to be placed, meaning its isNew mark is off, before it is written.
TEST(OoModelGraphDataTest, SavedStateHoldsChangedFactorAxesAndPlacedFlags) {
  OoDesign d;
  DesignBuilder(d).Numeric(3).Build();
  OoModelGraphData data(&d);
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 0);  // unchanged: not written
  data.GetAxisSettings(axis, 2);
  axis.range = OoFloatRange(-0.5, 0.5);
  data.SetAxisSettings(axis, 2);
  // The three flags differ in one respect: the first and third are placed, while the middle one
  // has coordinates but is still new. Leaving out the middle one shows that isNew decides and not
  // whether coordinates exist.
  data.SetFlagCount(3);
  data.GetFlags()[0]->push_back(0.25);
  data.GetFlags()[0]->isNew = false;
  data.GetFlags()[1]->push_back(0.75);  // still new: not written
  data.GetFlags()[2]->push_back(-0.75);
  data.GetFlags()[2]->isNew = false;

  auto xml = std::make_shared<OoXmlMarkup>();
  data.SaveSettings(xml);
  data.SaveSettings(xml);  // the flags are replaced, not added again
  const std::string doc = xml->GetDoc();
  std::size_t flags = 0;
  // Each search starts one character past the last hit, or it would find the same element for
  // ever. The blank after the tag name keeps out longer names that begin with the same letters.
  for (std::size_t at = doc.find("<flag "); at != std::string::npos; at = doc.find("<flag ", at + 1)) ++flags;
  EXPECT_EQ(flags, 2u);
  EXPECT_NE(doc.find("<axis type=\"factor\" index=\"2\">"), std::string::npos);
  // The pattern stops before the closing bracket, so an element for axis 0 would be found even if
  // more attributes followed the index.
  EXPECT_EQ(doc.find("<axis type=\"factor\" index=\"0\""), std::string::npos);

  // The second data object uses the same design but has none of the changes, so whatever it shows
  // after loading came out of the document text.
  OoModelGraphData loaded(&d);
  auto read = std::make_shared<OoXmlMarkup>(doc);
  loaded.LoadSettings(read);
  loaded.GetAxisSettings(axis, 2);
  EXPECT_EQ(axis.range, OoFloatRange(-0.5, 0.5));
  // Two flags come back and their positions close up: the one saved from index 2 is now at index
  // 1, with its coordinate -0.75.
  ASSERT_EQ(loaded.GetFlags().size(), 2u);
  EXPECT_EQ((*loaded.GetFlags()[0])[0], 0.25);
  EXPECT_EQ((*loaded.GetFlags()[1])[0], -0.75);
  EXPECT_FALSE(loaded.GetFlags()[0]->isNew);
}

}  // namespace

#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "model/functions/OoUserModel.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "model/functions/OoCompModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cstddef>
#include <memory>
#include <string>

namespace {

// One preference set for the length of a test, then put back.
class PrefScope {
 public:
  // The previous value is read in the initializer list, before the body overwrites it; reading it
  // later would save the new value and the destructor would restore nothing.
  PrefScope(OoPreferences& table, std::size_t index, const OoValue& value)
      : m_table(table), m_index(index), m_previous(table.GetValue(index)) {
    m_table.SetValue(m_index, value);
  }
  // Restoring in the destructor also covers an ASSERT that leaves the test early, which a
  // restoring line at the end of the test would not.
  ~PrefScope() { m_table.SetValue(m_index, m_previous); }

 private:
  // Held by reference, so the table has to outlive the scope object. The restore goes to the very
  // table that was changed.
  OoPreferences& m_table;
  std::size_t m_index;
  OoValue m_previous;
};

// Sets the response scale mode for the length of a block and puts the earlier one back on leaving
// it. Mode 1 is the original scale and mode 0 the transformed one.
class ScaleModeScope {
 public:
  // Setting and remembering are one call, because SetResponseScaleMode returns the mode it
  // replaced.
  explicit ScaleModeScope(int mode) : m_previous(SetResponseScaleMode(mode)) {}
  ~ScaleModeScope() { SetResponseScaleMode(m_previous); }

 private:
  int m_previous;
};

// Both ends are missing here. This is not equal to the empty range with ends kMissingValue and
// -kMissingValue that POE colours start from.
const OoFloatRange kMissingRange(kMissingValue, kMissingValue);

TEST(OoModelGraphDataTest, NewDataHoldsTheDesignsLevelsAndRanges) {
  OoDesign d;
  // The rows are in coded units and each column sums to zero over the four corners, which is why
  // both factor levels come out at 0.
  DesignBuilder(d).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Build();
  const OoModelGraphData data(&d);
  const OoFactorSettings& fs = data.GetFactorSettings();
  ASSERT_EQ(fs.GetFactorCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // The centre of the 2^2 factorial, shown over the coded range.
    EXPECT_DOUBLE_EQ(fs.GetFactorLevel(i), 0.0);
    EXPECT_EQ(fs.GetFactorRange(i), OoFloatRange(-1.0, 1.0));
    EXPECT_EQ(fs.GetFactorName(i), d.GetFactor(static_cast<int>(i))->name);
  }
  // The contour of two numeric factors puts both on the axes.
  EXPECT_EQ(fs.GetAxisFactor(0), 0);
  EXPECT_EQ(fs.GetAxisFactor(1), 1);
}

// Constructing on a null design is allowed and gives usable defaults: no response by id or by
// index, and the contour method.
TEST(OoModelGraphDataTest, WithoutADesignThereIsNoResponse) {
  const OoModelGraphData data(nullptr);
  EXPECT_EQ(data.GetResponse(), -1);
  EXPECT_EQ(data.GetResponseIndex(), -1);
  EXPECT_EQ(data.GetGraphMethod(), kGraphContour);
}

// The title depends on the kind, on whether a response is selected and on the scale. Standard
// error has a title without a response and then speaks of the design; kind 7 matches none of the
// kinds and gives an empty title.
TEST(OoModelGraphDataTest, TitlesByKind) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(1).Build();
  d.GetResponse(0)->SetName("Yield");
  d.GetResponse(0)->units = "g";
  OoModelGraphData data(&d);
  struct Case {
    int kind;
    bool withResponse;
    int scaleMode;
    std::string title;
  };
  const Case cases[] = {
      {kShowStdError, false, 1, "Variance of Design"},
      {kShowStdError, true, 1, "Variance of Yield"},
      {kShowDesirability, true, 1, "Desirability"},
      {kShowOverlay, true, 1, "Overlay Plot"},
      {kShowPoe, true, 1, "POE(Yield)"},
      // ShowUnits is on by default: the original scale names the units.
      {kShowPrediction, true, 1, "Yield (g)"},
      {kShowPrediction, true, 0, "Yield"},
      {kShowFds, true, 1, "FDS"},
      {7, true, 1, ""},
  };
  // With this preference on, the standard error titles say variance. The scope covers the whole
  // loop, while the scale mode is set and put back for each case.
  const PrefScope variance(GetMathPrefs(), OoMathPrefs::kUseVarianceForEvaluation, OoValue(1));
  for (const Case& c : cases) {
    const ScaleModeScope mode(c.scaleMode);
    // SetResponse takes the response's id and not its position in the design, hence the lookup; -1
    // clears the selection left by the case before.
    data.SetResponse(c.withResponse ? d.GetResponseId(0) : -1);
    data.SetResponseKind(c.kind);
    EXPECT_EQ(data.BuildTitle(0, false), c.title) << c.kind;
  }
}

TEST(OoModelGraphDataTest, TitlesOfATransformedResponse) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(1).Build();
  d.GetResponse(0)->SetName("Yield");
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  d.GetResponse(0)->SetTransform(log);
  // The response and its computed model each take the transform through a call of their own, so
  // both are set to the same one.
  OoResponseInfo::SetFnTransform(*d.GetResponse(0)->GetCompModel(), log);
  OoModelGraphData data(&d);
  data.SetResponse(d.GetResponseId(0));
  data.SetResponseKind(kShowPoe);
  {
    // The braces end this scope, so the earlier mode is back before the second half sets mode 0.
    const ScaleModeScope mode(1);
    EXPECT_EQ(data.BuildTitle(0, false), "POE(Yield)");
    // Passing true asks for the transformed name whatever the scale mode is. With false the mode
    // decides: the plain name in mode 1 and the transformed name in mode 0.
    EXPECT_EQ(data.BuildTitle(0, true), "POE(" + log.FormatName("Yield", 0) + ")");
    // Having a transform is not enough to be on the transformed scale: in mode 1 both questions
    // are answered with no, although the response carries the log.
    EXPECT_FALSE(data.ShowsModelScale());
    EXPECT_FALSE(data.IsOnTransformedScale());
  }
  const ScaleModeScope mode(0);
  EXPECT_EQ(data.BuildTitle(0, false), "POE(" + log.FormatName("Yield", 0) + ")");
  EXPECT_TRUE(data.ShowsModelScale());
  EXPECT_TRUE(data.IsOnTransformedScale());
  EXPECT_EQ(data.GetScaleMode(), 0);
}

TEST(OoModelGraphDataTest, FdsTitlesFollowTheQuantityAndTheScale) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  data.SetResponseKind(kShowFds);
  auto fds = std::make_shared<FDSGraphData>();
  // The data shares this object and does not take a snapshot, so the loop changes settings through
  // the local pointer and the titles follow without another SetFdsData call.
  data.SetFdsData(fds);
  struct Case {
    int quantity;
    int variance;
    double scale;
    std::string title;
  };
  // The word Scaled needs both variance display and a scale other than 1: quantity 0 with scale 2
  // but no variance stays plain. Quantity 3 keeps its name whether variance is shown or not.
  const Case cases[] = {
      {3, 0, 1.0, "TI Multiplier"},
      {3, 1, 1.0, "TI Multiplier"},
      {3, 1, 2.0, "Scaled TI Multiplier"},
      {0, 0, 2.0, "Std Error Mean"},
      {1, 1, 1.0, "Variance Pred"},
      // 1 + 1e-7 is within the relative tolerance sqrt(3e-12) of 1.
      {2, 1, 1.0000001, "Variance Diff"},
      {2, 1, 2.0, "Scaled Variance Diff"},
  };
  for (const Case& c : cases) {
    OoGraphSettingsRecord record;
    record.SetErrorType(c.quantity);
    record.SetVarianceScale(c.scale);
    fds->SetSettings(record);
    fds->showVariance = c.variance;
    EXPECT_EQ(data.BuildTitle(0, false), c.title) << c.quantity << " " << c.variance << " " << c.scale;
  }
}

// The expected keys are plain numbers, so renumbering a series or a graph method fails here even
// where the tests with named constants still agree.
TEST(OoModelGraphDataTest, TextKeysOfTheResponseAndTheFdsGraph) {
  OoDesign d;
  DesignBuilder(d).Numeric(3).Responses(2).Build();
  OoModelGraphData data(&d);
  ASSERT_EQ(data.GetGraphMethod(), kGraphContour);
  const ScaleModeScope mode(0);
  data.SetResponse(d.GetResponseId(0));
  // The second number is the response's index plus one, here 0 + 1; without a response it would be
  // -1 + 1 = 0.
  EXPECT_EQ(data.GetTextKey(kTextTitle, 0, 0), (OoGraphTextKey{2, 1}));
  data.SetResponseKind(kShowOverlay);
  EXPECT_EQ(data.GetTextKey(kTextTitle, 0, 0), (OoGraphTextKey{5, 4}));
  data.SetResponseKind(kShowPrediction);
  EXPECT_EQ(data.GetTextKey(kTextProgramName, 0, 0), (OoGraphTextKey{26, 4}));
  EXPECT_EQ(data.GetTextKey(kTextFactorLevel, 3, 0), (OoGraphTextKey{31, 0}));

  data.SetGraphMethod(kGraphFDS);
  // An FDS graph takes its y axis text from the FDS data, so until that is set the key is the
  // unknown series.
  EXPECT_EQ(data.GetTextKey(kTextYAxis, 0, 0), (OoGraphTextKey{31, 0}));
  auto fds = std::make_shared<FDSGraphData>();
  OoGraphSettingsRecord record;
  record.SetErrorType(OoGraphSettingsRecord::kPred);
  fds->SetSettings(record);
  data.SetFdsData(fds);
  EXPECT_EQ(data.GetTextKey(kTextYAxis, 0, 0), (OoGraphTextKey{23, 2}));
}

TEST(OoModelGraphDataTest, PointResponseValuesFollowTheValueRuns) {
  OoDesign d;
  DesignBuilder(d).Numeric(1).Runs(3).Responses(1).ResponseValues(0, {4.0, 5.0, 6.0}).Build();
  OoModelGraphData data(&d);
  // The list is changed in place through the returned reference. Point 0 now stands for run 2 with
  // value 6 and point 1 for run 0 with value 4; point 2 lies past the end of the list and reads as
  // missing.
  data.GetValueRuns() = {2, 0};
  EXPECT_TRUE(IsMissing(data.GetPointResponseValue(0)));  // no response yet
  data.SetResponse(d.GetResponseId(0));
  EXPECT_EQ(data.GetPointResponseValue(0), 6.0);
  EXPECT_EQ(data.GetPointResponseValue(1), 4.0);
  EXPECT_TRUE(IsMissing(data.GetPointResponseValue(2)));
}

TEST(OoModelGraphDataTest, RunListsAndPoints) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Build();
  // Ignoring run 1 separates the lists: the shown runs still count it, while GetAllRuns leaves it
  // out and holds 0, 2 and 3. That is why all[1] is 2 and the second point is (-1, 1).
  d.GetRun(1).rowStatus = kRowIgnored;
  OoModelGraphData data(&d);
  // Both factors on the axes: every run lies on the slice.
  EXPECT_EQ(data.GetShownRuns().size(), 4u);
  const OoIndex& all = data.GetAllRuns();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], 2);
  const OoFloatArrayArray& points = data.GetDesignPoints(false);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1][0], -1.0);
  EXPECT_EQ(points[1][1], 1.0);
  // Passing true brings the ignored run back in, giving four points where false gave three.
  EXPECT_EQ(data.GetDesignPoints(true).size(), 4u);
  EXPECT_EQ(data.GetAllDesignPoints().size(), 3u);
}

TEST(OoModelGraphDataTest, CopyHasTheSameColourRangesAndStartsAfresh) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(2).Build();
  OoModelGraphData data(&d);
  data.SetRangesPerResponse(true);
  data.SetColourRangeCount(2);
  const int id1 = d.GetResponseId(1);
  // Each of the eight pairs of kind and scale gets a range of its own, from (1, 1.5) up to (8,
  // 8.5), so two entries swapped in the copy would show up.
  double x = 1.0;
  for (int kind = 0; kind <= 3; ++kind)
    for (bool transformed : {false, true}) {
      data.SetColourRange(OoFloatRange(x, x + 0.5), kind, transformed, id1);
      x += 1.0;
    }
  data.SetFlagCount(2);
  data.SetIntervalDisplay(false);
  data.GetPickedValue().set = true;
  data.GetOptions().viewOptionR = 7;
  data.SetSelectedRunShown(3);
  // Both FDS values are missing until they are set, so a reader has to test for that before using
  // them.
  EXPECT_TRUE(IsMissing(data.GetFdsThreshold()));
  EXPECT_TRUE(IsMissing(data.GetFdsFraction()));
  data.SetFdsThreshold(0.4);
  // The negated marker is an ordinary value to the setter and must arrive in the copy unchanged,
  // distinct from the missing one it started as.
  data.SetFdsFraction(-kMissingValue);
  data.GetFdsXAxisSettings().title = "X Axis";
  const OoModelGraphData copy(data);
  // The FDS threshold, fraction and x-axis record go with the copy.
  EXPECT_EQ(copy.GetFdsThreshold(), 0.4);
  EXPECT_EQ(copy.GetFdsFraction(), -kMissingValue);
  EXPECT_EQ(copy.GetFdsXAxisSettings().title, "X Axis");
  for (int kind = 0; kind <= 3; ++kind)
    for (bool transformed : {false, true})
      for (int id : {d.GetResponseId(0), id1})
        EXPECT_EQ(copy.GetColourRange(kind, transformed, id), data.GetColourRange(kind, transformed, id))
            << kind << " " << transformed << " " << id;
  EXPECT_TRUE(copy.GetFlags().empty());
  EXPECT_EQ(copy.GetOptions().viewOptionR, 7);
  // State that belongs to the moment is not copied: the selected run goes back to -1, and the
  // picked value and the flags are empty. Options such as viewOptionR do go along.
  EXPECT_EQ(copy.GetSelectedRunShown(), -1);
  EXPECT_FALSE(const_cast<OoModelGraphData&>(copy).GetPickedValue().set);
  for (int flag = 0; flag < 6; ++flag) EXPECT_FALSE(copy.GetIntervalDisplay(flag));
}

TEST(OoModelGraphDataTest, ResponseAxisOfDataWithoutWidth) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  struct Case {
    double value, low, high;
  };
  // (4.99, 5.01) and (-0.01, 0.01) span 0.02: steps of 0.01 / 2 = 0.005 end
  // on both, so the automatic range keeps them, with 5 ticks.
  const Case cases[] = {{5.0, 4.99, 5.01}, {0.0, -0.01, 0.01}};
  for (const Case& c : cases) {
    OoModelGraphData data(&d);
    OoAxisSettings axis;
    data.GetResponseAxisSettings(axis, OoFloatRange(c.value, c.value), -1);
    EXPECT_EQ(axis.title, "Y Axis");
    EXPECT_EQ(axis.axisKind, kAxisResponse);
    // The ends come from decimal steps that have no exact binary form, so they are compared within
    // 1e-12.
    EXPECT_NEAR(axis.defaultRange.low, c.low, 1e-12);
    EXPECT_NEAR(axis.defaultRange.high, c.high, 1e-12);
    EXPECT_EQ(axis.range, axis.defaultRange);
    EXPECT_EQ(axis.defaultTickCount, 5);
  }
}

TEST(OoModelGraphDataTest, ResponseAxisFollowsTheData) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoAxisSettings axis;
  {
    // Without the preference a range inside the shown one keeps the axis.
    OoModelGraphData data(&d);
    data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 10.0), -1);
    EXPECT_EQ(axis.range, OoFloatRange(0.0, 10.0));
    data.GetResponseAxisSettings(axis, OoFloatRange(2.0, 4.0), -1);
    EXPECT_EQ(axis.range, OoFloatRange(0.0, 10.0));
    // Data beyond it widen the axis: (0, 10) and (5, 20) give (0, 20).
    data.GetResponseAxisSettings(axis, OoFloatRange(5.0, 20.0), -1);
    EXPECT_EQ(axis.range, OoFloatRange(0.0, 20.0));
  }
  {
    const PrefScope force(GetGraphPrefs(), OoGraphPrefs::kForceYScaleAutoAdjust, OoValue(1));
    // A new object is needed, because the one in the block above has already widened its axis to
    // (0, 20) and would carry that range along.
    OoModelGraphData data(&d);
    data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 10.0), -1);
    EXPECT_EQ(axis.range, OoFloatRange(0.0, 10.0));
    // (2, 4) is whole steps of 0.5: handed on exactly.
    data.GetResponseAxisSettings(axis, OoFloatRange(2.0, 4.0), -1);
    // With the preference on, the axis also shrinks to narrower data, where without it the same
    // request left (0, 10) standing.
    EXPECT_EQ(axis.defaultRange, OoFloatRange(2.0, 4.0));
    EXPECT_EQ(axis.range, OoFloatRange(2.0, 4.0));
  }
}

TEST(OoModelGraphDataTest, UserChangedResponseAxisKeepsItsRange) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  OoAxisSettings axis;
  data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 10.0), -1);
  axis.range = OoFloatRange(0.0, 100.0);
  data.SetResponseAxisSettings(axis, -1);
  // The new data lie wholly outside the stored range and still do not move it: once the range
  // differs from the automatic one, it wins over the data.
  data.GetResponseAxisSettings(axis, OoFloatRange(200.0, 300.0), -1);
  EXPECT_EQ(axis.range, OoFloatRange(0.0, 100.0));
  // A missing end is made again from the data.
  axis.range = kMissingRange;
  data.SetResponseAxisSettings(axis, -1);
  data.GetResponseAxisSettings(axis, OoFloatRange(200.0, 300.0), -1);
  EXPECT_FALSE(axis.HasMissingRange());
  EXPECT_EQ(axis.range, axis.defaultRange);
}

TEST(OoModelGraphDataTest, ResponseAxisPositions) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(2).Build();
  OoModelGraphData data(&d);
  struct Case {
    bool perResponse;
    int response, kind, position;
  };
  // Position 0 serves desirability. With ranges per response, each response takes three places, so
  // its first is 3 * index + 1, followed by standard error and POE: POE of response 1 is 3 + 1 + 2
  // = 6. FDS shares the prediction's place, and without a response the shared positions apply.
  const Case cases[] = {
      {false, 1, kShowPrediction, 0},   {false, 1, kShowStdError, 1},  {false, 1, kShowPoe, 2},
      {false, 1, kShowDesirability, 0}, {true, 1, kShowPrediction, 4}, {true, 1, kShowStdError, 5},
      {true, 1, kShowPoe, 6},           {true, 0, kShowPoe, 3},        {true, 1, kShowDesirability, 0},
      {true, -1, kShowStdError, 1},     {true, 1, kShowFds, 4},
  };
  for (const Case& c : cases) {
    data.SetRangesPerResponse(c.perResponse);
    data.SetResponse(c.response < 0 ? -1 : d.GetResponseId(c.response));
    data.SetResponseKind(c.kind);
    EXPECT_EQ(data.GetResponseAxisIndex(), c.position) << c.perResponse << " " << c.response << " " << c.kind;
  }
  // Both scales grow together.
  OoAxisSettings axis;
  // Writing to position 6 extends the list to seven entries, so a caller need not size it
  // beforehand.
  data.SetResponseAxisSettings(axis, 6);
  EXPECT_EQ(data.GetResponseAxisCount(), 7u);
  data.SetResponseAxisSettings(axis, -2);  // outside: nothing
  EXPECT_EQ(data.GetResponseAxisCount(), 7u);
}

TEST(OoModelGraphDataTest, DeviationAxis) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  OoAxisSettings axis;
  // The deviation axis has its own record and takes its range from the argument, here the coded
  // width.
  data.GetDeviationAxisSettings(axis, OoFloatRange(-1.0, 1.0));
  EXPECT_EQ(axis.title, "X Axis");
  EXPECT_EQ(axis.axisKind, kAxisDeviation);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));
  EXPECT_EQ(axis.GetFilterFormat().ToText(), "0.000");
}

TEST(OoModelGraphDataTest, ExtendAxesToAPoint) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  OoAxisSettings axis;
  data.SetGraphMethod(kGraphCube);
  // A cube's axes stay at the coded range, so the point at 1.4 changes nothing and the call
  // returns false.
  EXPECT_FALSE(data.ExtendAxesToPoint(OoFloatArray{1.4, 0.0}, false));
  data.GetAxisSettings(axis, 0);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));

  data.SetGraphMethod(kGraphContour);
  // The coordinate 0.5 is already inside its axis and the missing one is passed over, so nothing
  // moves. Treating the missing marker as a number would stretch the second axis out to it.
  EXPECT_FALSE(data.ExtendAxesToPoint(OoFloatArray{0.5, kMissingValue}, false));
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));
  // Just the end that the point passes is moved: 1.4 raises the high end of the first axis and
  // -1.2 lowers the low end of the second, while the opposite ends stay at -1 and 1.
  EXPECT_TRUE(data.ExtendAxesToPoint(OoFloatArray{1.4, -1.2}, false));
  data.GetAxisSettings(axis, 0);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.4));
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-1.2, 1.0));
}

TEST(OoModelGraphDataTest, ExtendAxesToTheRuns) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1, 0}, {1.5, 0}, {0, -2}}).Build();
  OoModelGraphData data(&d);
  // With true the runs count as well as the point. The run at 1.5 goes beyond the point's 1.2 and
  // sets the first axis, and the run at -2 sets the low end of the second, though the point itself
  // is at 0 there.
  EXPECT_TRUE(data.ExtendAxesToPoint(OoFloatArray{1.2, 0.0}, true));
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 0);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.5));
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-2.0, 1.0));
}

TEST(OoModelGraphDataTest, DefaultColourRanges) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(1).Build();
  OoModelGraphData data(&d);
  EXPECT_EQ(data.GetColourRange(kShowStdError, false, -1), OoFloatRange(0.5, 1.5));
  EXPECT_EQ(data.GetColourRange(kShowDesirability, false, -1), OoFloatRange(0.0, 1.0));
  // Prediction and overlay have no fixed default to fall back on, so without an analysis their
  // range is missing, and callers have to check for that before scaling colours.
  EXPECT_EQ(data.GetColourRange(kShowPrediction, false, -1), kMissingRange);
  EXPECT_EQ(data.GetColourRange(kShowOverlay, false, -1), kMissingRange);
  data.SetResponseKind(kShowStdError);
  EXPECT_TRUE(data.UsesStdErrorColours());
  EXPECT_EQ(data.GetShownDefaultColourRange(), OoFloatRange(0.5, 1.5));
  // The shown setter writes to the kind on display, so the call made after switching to
  // desirability fills a different entry.
  data.SetShownColourRange(OoFloatRange(0.25, 2.0));
  EXPECT_EQ(data.GetResponseRange(), OoFloatRange(0.25, 2.0));
  data.SetResponseKind(kShowDesirability);
  EXPECT_FALSE(data.UsesStdErrorColours());
  data.SetShownColourRange(OoFloatRange(0.1, 0.9));
  EXPECT_EQ(data.GetColourRange(kShowDesirability, false, -1), OoFloatRange(0.1, 0.9));
}

TEST(OoModelGraphDataTest, PoeColourRangesPerResponse) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(2).Build();
  const int id0 = d.GetResponseId(0), id1 = d.GetResponseId(1);
  OoModelGraphData data(&d);
  data.SetColourRangeCount(2);
  data.SetRangesPerResponse(true);
  data.SetColourRange(OoFloatRange(1.0, 2.0), kShowPoe, false, id0);
  data.SetColourRange(OoFloatRange(3.0, 4.0), kShowPoe, false, id1);
  EXPECT_EQ(data.GetColourRange(kShowPoe, false, id0), OoFloatRange(1.0, 2.0));
  EXPECT_EQ(data.GetColourRange(kShowPoe, false, id1), OoFloatRange(3.0, 4.0));
  // An id the design does not know reads entry 0.
  EXPECT_EQ(data.GetColourRange(kShowPoe, false, 999), OoFloatRange(1.0, 2.0));
  // The transformed scale has its own entries: the empty default POE range.
  EXPECT_EQ(data.GetColourRange(kShowPoe, true, id1), OoFloatRange(kMissingValue, -kMissingValue));

  // Switched off, all responses share one entry per kind and scale, so a range set through the
  // second id is also read through the first.
  data.SetRangesPerResponse(false);
  data.SetColourRange(OoFloatRange(5.0, 6.0), kShowPoe, false, id1);
  EXPECT_EQ(data.GetColourRange(kShowPoe, false, id0), OoFloatRange(5.0, 6.0));
  EXPECT_EQ(data.GetColourRange(kShowPoe, false, id1), OoFloatRange(5.0, 6.0));
}

TEST(OoModelGraphDataTest, IntervalDisplay) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(1).Build();
  OoModelGraphData data(&d);
  data.SetResponse(d.GetResponseId(0));
  data.SetGraphMethod(kGraphSimpleSample);
  // The flags are worked out at this call from the current response, method and preferences.
  // Changing any of these later has no effect on them until it is called again.
  data.SetIntervalDisplay(false);
  // DoLSDCIBands is 1 by default, DoLSDPIBands and DoLSDTIBands 0.
  const bool expected[] = {true, true, false, false, false, false};
  for (int flag = 0; flag < 6; ++flag) EXPECT_EQ(data.GetIntervalDisplay(flag), expected[flag]) << flag;

  data.SetGraphMethod(kGraphOneFactor);
  {
    // The one-factor graph reads preferences of its own. Display type 0 selects bars in place of
    // bands, which is why one flag is on and the other off.
    const PrefScope display(GetGraphPrefs(), OoGraphPrefs::kLSDDisplayTypeFact, OoValue(0));
    const PrefScope ends(GetGraphPrefs(), OoGraphPrefs::kShowEndPointsFact, OoValue(1));
    data.SetIntervalDisplay(true);
    EXPECT_TRUE(data.GetIntervalDisplay(kIntervalLSDBars));
    EXPECT_FALSE(data.GetIntervalDisplay(kIntervalBands));
    EXPECT_TRUE(data.GetIntervalDisplay(kIntervalEndPoints));
  }

  // A response given by an equation shows no intervals at all, whatever the preferences say, and
  // the call has to clear the flags that were set before.
  d.GetResponse(0)->type = kResponseEquation;
  data.SetIntervalDisplay(true);
  for (int flag = 0; flag < 6; ++flag) EXPECT_FALSE(data.GetIntervalDisplay(flag)) << flag;
}

TEST(OoModelGraphDataTest, FormatsByKind) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(1).Build();
  OoModelGraphData data(&d);
  EXPECT_EQ(data.GetKindFormat(kShowPrediction).ToText(), "0.000");
  EXPECT_EQ(data.GetKindFormat(kShowStdError), OoMathPrefs::GetStdErrFormat());
  data.SetResponse(d.GetResponseId(0));
  OoFormat two;
  two.Parse("0.00");
  // The format is stored on the design's response and not just in the graph data, so other users
  // of that response see it too.
  data.SetResponseFormat(two);
  EXPECT_EQ(d.GetResponse(0)->format, two);
  // The current-kind marker is resolved when asked: prediction uses the response's format, while
  // desirability keeps 0.000 even with the response selected.
  EXPECT_EQ(data.GetKindFormat(OoModelGraphData::kKindCurrent), two);
  data.SetResponseKind(kShowDesirability);
  EXPECT_EQ(data.GetKindFormat(OoModelGraphData::kKindCurrent).ToText(), "0.000");
  data.SetResponseKind(kShowStdError);
  EXPECT_EQ(data.GetAxisFormat(-1, true)->GetFormat(), OoMathPrefs::GetStdErrFormat());
}

TEST(OoModelGraphDataTest, FactorTitleWithUnits) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.GetFactor(1)->name = "Time";
  d.GetFactor(1)->units = "min";
  const OoModelGraphData data(&d);
  // The letter comes from the factor's position, so factor 1 is B. The title is built at the time
  // of the call, so the preference set below changes it for data that already exist.
  EXPECT_EQ(data.GetFactorTitle(1), "B: Time (min)");
  const PrefScope units(GetGraphPrefs(), OoGraphPrefs::kShowUnits, OoValue(0));
  EXPECT_EQ(data.GetFactorTitle(1), "B: Time");
}

TEST(OoModelGraphDataTest, RotationInWholeDegrees) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  // -pi/2 is 270 degrees; 7 pi / 3 is 420, brought to 60.
  data.SetRotation(-1.5707963267948966, 7.330382858376184);
  EXPECT_EQ(data.GetRotationHDegrees(), 270);
  EXPECT_EQ(data.GetRotationVDegrees(), 60);
  data.SetDefaultRotation();
  EXPECT_EQ(data.GetRotationHDegrees(), 45);
}

TEST(OoModelGraphDataTest, MixtureRangesLeaveRoomForTheHeldComponent) {
  OoDesign d;
  DesignBuilder(d).Mixture(4).Build();
  OoModelGraphData data(&d);
  OoFactorSettings& fs = data.GetFactorSettings();
  // Three components on the triangle, the fourth held at 0.2 (pseudo units).
  fs.ClearAxes(0);
  for (int slot = 0; slot < 3; ++slot) fs.SetAxisFactor(slot, slot);
  // Mixture components add up to 1, so holding the fourth at 0.2 leaves 0.8 for the other three
  // together, and none of them can go above that.
  fs.SetFactorLevel(3, 0.2);
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 0);
  // A changed range is stored first, so that the last check can tell a record that was started
  // again from one that was never touched.
  axis.range = OoFloatRange(0.1, 0.3);
  data.SetAxisSettings(axis, 0);
  data.SetMixtureRangesPending(true);
  // The update settles the pending marks along with the ranges, so both must read false
  // afterwards.
  data.UpdateMixtureRanges();
  EXPECT_FALSE(data.IsMixtureRangesPending());
  EXPECT_FALSE(data.IsMixtureCheckPending());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fs.displayLow[i], 0.0);
    EXPECT_DOUBLE_EQ(fs.displayHigh[i], 0.8);  // 1 - 0.2
  }
  // The record of the factor on the first axis starts again.
  data.GetAxisSettings(axis, 0);
  EXPECT_FALSE(axis.IsChanged(false));
}

TEST(OoModelGraphDataTest, ResetAllAxesBringsBackTheAutomaticRanges) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 1);
  axis.range = OoFloatRange(0.0, 0.5);
  data.SetAxisSettings(axis, 1);
  data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 10.0), -1);
  // This covers factor axes and the response axis in one call; the stored 0 to 0.5 of factor 1
  // gives way to the coded range.
  data.ResetAllAxes();
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-1.0, 1.0));
  data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 20.0), -1);
  EXPECT_EQ(axis.range, OoFloatRange(0.0, 20.0));
}

TEST(OoModelGraphDataTest, AxesFollowTheFactorsOfTheResponsesModel) {
  OoDesign d;
  DesignBuilder(d).Numeric(3).Responses(1).Build();
  // Factor A is left out of the model on purpose: simply taking the first factor of the design
  // would give index 0, while the first one in the model is B with index 1.
  d.GetResponse(0)->SetModel(OoUserModel("Intercept B C"));
  OoModelGraphData data(&d);
  data.SetResponse(d.GetResponseId(0));
  data.SetGraphMethod(kGraphOneFactor);
  // The factors of the model come first on empty axes.
  data.GetFactorSettings().ClearAxes(0);
  // The result tells whether the axes had to be changed, so the same call on a fitted arrangement
  // returns false and leaves it alone.
  EXPECT_TRUE(data.FitAxesToMethod());
  EXPECT_EQ(data.GetFactorSettings().GetAxisFactor(0), 1);
  EXPECT_FALSE(data.FitAxesToMethod());  // already arranged
}

TEST(OoModelGraphDataTest, DefaultResponseRangeOfAnAnalysis) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {0}, {1}}).Responses(1).ResponseValues(0, {1.0, 4.0, 2.0}).Build();
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  d.GetResponse(0)->SetTransform(log);
  // The analysis is prepared by response id before OoAnalysisData is constructed on the response,
  // which is named there by its index.
  d.PrepareAnalysis(d.GetResponseId(0));
  OoAnalysisData analysis(&d, 0);
  OoModelGraphData data(&d);
  EXPECT_EQ(data.GetDefaultResponseRange(), kMissingRange);  // no analysis yet
  // Refreshing also selects the response of the analysis, so no SetResponse call is needed for the
  // checks that follow.
  data.RefreshFromAnalysis(analysis);
  EXPECT_EQ(data.GetResponseInfo(), d.GetResponse(0));
  {
    const ScaleModeScope mode(1);
    // The ends are the smallest and largest of the values 1, 4 and 2, not the first and last.
    EXPECT_EQ(data.GetDefaultResponseRange(), OoFloatRange(1.0, 4.0));
  }
  const ScaleModeScope mode(0);
  const OoFloatRange range = data.GetDefaultResponseRange();
  EXPECT_DOUBLE_EQ(range.low, 0.0);                  // ln 1
  EXPECT_DOUBLE_EQ(range.high, 1.3862943611198906);  // ln 4
  // The colour range of the prediction on the transformed scale: the same ends.
  const OoFloatRange colours = data.GetDefaultColourRange(kShowPrediction, true, d.GetResponseId(0));
  EXPECT_DOUBLE_EQ(colours.high, 1.3862943611198906);
  // The transformed argument chooses the scale here and not the scale mode: mode 0 is still set,
  // yet false gives the untransformed ends 1 and 4.
  EXPECT_EQ(data.GetDefaultColourRange(kShowPrediction, false, d.GetResponseId(0)), OoFloatRange(1.0, 4.0));
}

}  // namespace

namespace {

TEST(OoModelGraphDataTest, DefaultResetForgetsColourRangeAndRotation) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  data.SetResponseKind(kShowStdError);
  data.SetShownColourRange(OoFloatRange(2.0, 3.0));
  ASSERT_EQ(data.GetKindColourRange(false), OoFloatRange(2.0, 3.0));
  data.SetRotation(0.1, 0.2);
  // One call has to undo both changes, so the colour range and the rotation are moved away from
  // their defaults first.
  data.ResetForDefault();
  // The standard-error colours fall back to their fixed range 0.5 to 1.5.
  EXPECT_EQ(data.GetKindColourRange(false), OoFloatRange(0.5, 1.5));
  EXPECT_EQ(data.GetRotationHDegrees(), 45);
  EXPECT_EQ(data.GetRotationVDegrees(), 70);
}

TEST(OoModelGraphDataTest, DefaultResetReturnsAxesOnlyAfterTheSecondFlag) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  // The first flag is set in both passes and just the second varies, so the difference in outcome
  // belongs to the second flag alone.
  for (const bool second : {false, true}) {
    OoModelGraphData data(&d);
    OoAxisSettings record;
    data.GetAxisSettings(record, 0);
    data.SetAxisRange(-0.5, 0.5, 0);
    data.GetAxisSettings(record, 0);
    // Makes sure the axis really differs from its default before the reset; otherwise the pass
    // that expects a reset would succeed without one.
    ASSERT_TRUE(record.IsChanged(false));
    data.SetAxisFlag(0, true);
    data.SetAxisFlag(1, second);
    data.ResetForDefault();
    // Both flags are used up by the reset, whether or not the axes were returned, so a second
    // reset starts without them.
    EXPECT_FALSE(data.GetAxisFlag(0));
    EXPECT_FALSE(data.GetAxisFlag(1));
    data.GetAxisSettings(record, 0);
    // With the second flag the axis is back at its default, so IsChanged is false; without it the
    // range -0.5 to 0.5 survives the reset.
    EXPECT_EQ(record.IsChanged(false), !second) << second;
  }
}

TEST(OoModelGraphDataTest, TraceReferenceAndRunToSelectTravelWithCopies) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData data(&d);
  OoFloatArray levels;
  levels.push_back(0.25);
  levels.push_back(-1.0);
  data.SetTraceReference(levels);
  data.SetShowsAllResponses(true);
  data.SetRunToSelect(4);
  // SetRunToSelect also sets the run that GetSelectedRunShown reports, so the two names lead to
  // the same value here.
  EXPECT_EQ(data.GetSelectedRunShown(), 4);
  const OoModelGraphData copy(data);
  // The size is asserted first, because indexing an empty reference in the next lines would be
  // undefined.
  ASSERT_EQ(copy.GetTraceReference().size(), 2u);
  EXPECT_EQ(copy.GetTraceReference()[0], 0.25);
  EXPECT_EQ(copy.GetTraceReference()[1], -1.0);
  EXPECT_TRUE(copy.ShowsAllResponses());
}

}  // namespace
