/*
 * Feeds small XML argument texts to OoScriptArgs and checks the values its getters return and the
 * log text it gathers while parsing. All parsing happens in the constructor, so a test builds one
 * object and then only reads it. Parsing also acts outside the object: a variance ratio is written
 * into the document's design, useTransformedScale sets a global mode, and an unknown element is
 * reported by message box or, while a script runs, in the script log. Tests that change the design
 * type, the scale mode or the script hooks save the old value first and put it back at their end.
 */
#include "script/OoScriptArgs.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "script/OoScriptCommands.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// An argument document with the given elements under its root.
OoScriptArgs Parse(const std::string& elements) {
  // The root name is part of the format, as a document under another root leaves the start values.
  // The elements are pasted in raw, so a caller escapes markup itself, as in "&gt;=".
  return OoScriptArgs("<VQXXMLCmdArgList>" + elements + "</VQXXMLCmdArgList>");
}

TEST(OoScriptArgsTest, ElementsUnderTheRootAreSeparatedByAnEmptyLine) {
  const OoScriptArgs args = Parse("<fileName>a.csv</fileName><responseIndex>2</responseIndex>");
  // One fileName answers all three getters, so a command can ask for the input or output name
  // without knowing which element the script used.
  EXPECT_EQ(args.GetFileName(), "a.csv");
  EXPECT_EQ(args.GetInputFileName(), "a.csv");
  EXPECT_EQ(args.GetOutputFileName(), "a.csv");
  EXPECT_EQ(args.GetResponseIndex(), 2);
  // The empty line stands between elements only; the last one ends with a single line end.
  EXPECT_EQ(args.GetTextLines(), "fileName = a.csv\n\nresponseIndex = Response 2\n");
}

// Here the root has one child, the scriptData, so there is nothing to separate at root level. The
// values are read as if they stood directly under the root.
TEST(OoScriptArgsTest, ElementsOfOneScriptDataAreNotSeparated) {
  const OoScriptArgs args =
      Parse("<scriptData><fileName>a.csv</fileName><responseIndex>2</responseIndex></scriptData>");
  EXPECT_EQ(args.GetFileName(), "a.csv");
  EXPECT_EQ(args.GetResponseIndex(), 2);
  EXPECT_EQ(args.GetTextLines(), "fileName = a.csv\nresponseIndex = Response 2\n");
}

// A later fileName replaces an input name already read, while a later outputFileName replaces the
// output name alone and leaves the general one at "a.csv".
TEST(OoScriptArgsTest, FileNamesOverwriteInTheirOrder) {
  const OoScriptArgs first = Parse("<inputFileName>in.csv</inputFileName><fileName>a.csv</fileName>");
  EXPECT_EQ(first.GetInputFileName(), "a.csv");
  EXPECT_EQ(first.GetFileName(), "a.csv");
  const OoScriptArgs second = Parse("<fileName>a.csv</fileName><outputFileName>out.csv</outputFileName>");
  EXPECT_EQ(second.GetOutputFileName(), "out.csv");
  EXPECT_EQ(second.GetFileName(), "a.csv");
  // With no general name set yet, an output name fills it too, but the input name stays empty.
  const OoScriptArgs alone = Parse("<outputFileNameData>out.csv</outputFileNameData>");
  EXPECT_EQ(alone.GetFileName(), "out.csv");
  EXPECT_EQ(alone.GetInputFileName(), "");
}

TEST(OoScriptArgsTest, TextThatIsNoArgumentDocumentLeavesTheStartValues) {
  testsupport::MessageBoxRecorder boxes;
  // Four kinds of failure: no text, text without markup, a well-formed document under another
  // root, and a root that is never closed. In the third, the fileName inside must not be picked
  // up.
  for (const std::string text : {"", "not xml", "<other><fileName>a</fileName></other>", "<VQXXMLCmdArgList>"}) {
    const OoScriptArgs args(text);
    EXPECT_EQ(args.GetTextLines(), "") << text;
    EXPECT_EQ(args.GetFileName(), "") << text;
    EXPECT_EQ(args.GetResponseIndex(), 0);
    EXPECT_DOUBLE_EQ(args.GetPowerAlpha(), 0.05);
    // Missing and -1 mark settings the script did not give, so they stay distinct from any real
    // alpha or run count. Power alpha and the variance ratio start at usable values instead.
    EXPECT_TRUE(IsMissing(args.GetAlphaIn()));
    EXPECT_TRUE(args.GetAdjustForCurvature());
    EXPECT_EQ(args.GetConfirmationRuns(), -1);
    EXPECT_EQ(args.GetIntervalBound(), OoScriptArgs::kBoundTwoSided);
    EXPECT_DOUBLE_EQ(args.GetVarianceRatio(), 1.0);
    EXPECT_EQ(args.GetEstimationMethod(), 3);
  }
  EXPECT_TRUE(boxes.Ids().empty());
}

// Scripts count from 1 and the lists from 0, so "5" is stored as 4. "0" and "-3" would fall below
// the first entry and are held at 0, the same result as "1". ALL, in either case, is stored as the
// single entry 2147483647, the largest 32-bit int, so code that uses a list must test for it
// before indexing.
TEST(OoScriptArgsTest, IndexListsHoldZeroBasedIndicesOrAll) {
  const struct {
    const char* text;
    int index;
  } cases[] = {{"ALL", 2147483647}, {"all", 2147483647}, {"0", 0}, {"1", 0}, {"5", 4}, {"-3", 0}};
  for (const auto& c : cases) {
    const std::string text = c.text;
    const OoScriptArgs args = Parse("<runIndex>" + text + "</runIndex><stdIndex>" + text +
                                    "</stdIndex><solutionIndex>" + text + "</solutionIndex>");
    EXPECT_EQ(args.GetRunIndices(), std::vector<int>{c.index}) << text;
    EXPECT_EQ(args.GetStdIndices(), std::vector<int>{c.index}) << text;
    EXPECT_EQ(args.GetSolutionIndices(), std::vector<int>{c.index}) << text;
  }
}

TEST(OoScriptArgsTest, VarianceRatioIsHeldToItsRangeAndStoredInTheDesign) {
  OoDesign& design = GetDocument().GetDesign();
  ASSERT_TRUE(design.dictionary);
  // The design belongs to the global document and outlives this test, so its type is kept here for
  // the last line to restore.
  const int designType = design.designType;
  design.designType = kDesignNone;
  const struct {
    const char* text;
    // The range is 0 to 1000: 5000 comes down to 1000 and -2 up to 0. Text that is no number gives
    // the upper end, 1000, and not the start value 1.0.
    double ratio;
  } cases[] = {{"5000", 1000.0}, {"-2", 0.0}, {"x", 1000.0}, {"0.25", 0.25}};
  for (const auto& c : cases) {
    const OoScriptArgs args = Parse(std::string("<varianceRatio>") + c.text + "</varianceRatio>");
    EXPECT_DOUBLE_EQ(args.GetVarianceRatio(), c.ratio) << c.text;
    // A design of no type takes the kind of an optimal split-plot factorial,
    // whose keys hold the ratio.
    EXPECT_EQ(design.dictionary->GetStudyType(), 4);
    EXPECT_EQ(design.dictionary->GetDesignType(), 10);
    EXPECT_EQ(design.dictionary->GetSubtype(), 1);
    OoValue stored;
    ASSERT_TRUE(design.dictionary->GetValue(DictKey::kVarianceRatio, stored, -1)) << c.text;
    EXPECT_DOUBLE_EQ(stored.ToDouble(), c.ratio) << c.text;
    // The log repeats the script's own text, so it shows 5000 where 1000 was stored.
    EXPECT_EQ(args.GetTextLines(), std::string("varianceRatio = ") + c.text + "\n");
  }
  // Removes the study kind and ratio that parsing wrote, so later users of the same document do
  // not find them.
  design.dictionary->Clear();
  design.designType = designType;
}

// The id counts from 1, so id 3 fills index 2 and every array grows to three entries. Positions
// skipped on the way hold the missing value, or false for the proportion flags.
TEST(OoScriptArgsTest, AResponseSettlesItsOwnPositionOfEveryArray) {
  const OoScriptArgs args = Parse(R"(<response id="3" delta="2" sigma="1"/>)");
  ASSERT_EQ(args.GetDelta().size(), 3u);
  ASSERT_EQ(args.GetSigma().size(), 3u);
  EXPECT_TRUE(IsMissing(args.GetDelta()[0]));
  EXPECT_TRUE(IsMissing(args.GetSigma()[1]));
  EXPECT_DOUBLE_EQ(args.GetDelta()[2], 2.0);
  EXPECT_DOUBLE_EQ(args.GetSigma()[2], 1.0);
  EXPECT_EQ(args.GetProportionFlags(), (std::vector<bool>{false, false, false}));
}

TEST(OoScriptArgsTest, AResponseWithoutSigmaStoresOnlyItsProportionSettings) {
  const OoScriptArgs args =
      Parse(R"(<response id="3" delta="2" ResponseType="proportion" propGrandMean="0.4" propSamplesPerRun="20"/>)");
  // A delta is stored only together with a sigma. This response gives delta 2 without one, so both
  // arrays stay empty instead of growing to three.
  EXPECT_TRUE(args.GetDelta().empty());
  EXPECT_TRUE(args.GetSigma().empty());
  EXPECT_EQ(args.GetProportionFlags(), (std::vector<bool>{false, false, true}));
  ASSERT_EQ(args.GetProportionGrandMean().size(), 3u);
  EXPECT_TRUE(IsMissing(args.GetProportionGrandMean()[1]));
  EXPECT_DOUBLE_EQ(args.GetProportionGrandMean()[2], 0.4);
  ASSERT_EQ(args.GetProportionSamplesPerRun().size(), 3u);
  EXPECT_EQ(args.GetProportionSamplesPerRun()[2], 20);
  EXPECT_TRUE(args.GetProportionDelta().empty());
}

// A response without an id takes the next free position: the first goes to index 0 and the third
// to index 1. The middle id is one below the largest int; honouring it would mean growing each
// array to that length, so the element is dropped and takes up no position.
TEST(OoScriptArgsTest, ResponsesWithoutAnIdAreAppendedAndHugeIdsIgnored) {
  const OoScriptArgs args = Parse(
      R"(<response delta="1" sigma="2"/><response id="2147483646" delta="1" sigma="2"/><response delta="3" sigma="4"/>)");
  EXPECT_EQ(args.GetDelta().size(), 2u);
  EXPECT_DOUBLE_EQ(args.GetDelta()[1], 3.0);
  EXPECT_DOUBLE_EQ(args.GetSigma()[1], 4.0);
  EXPECT_EQ(args.GetProportionFlags().size(), 2u);
}

TEST(OoScriptArgsTest, ACriterionTakesItsGoalFromTheAttributes) {
  const OoScriptArgs args = Parse(R"(<criteria modType="response" id="2" coding="coded"/>)");
  ASSERT_EQ(args.GetCriteria().size(), 1u);
  const OoScriptCriterion criterion = args.GetCriteria()[0];
  EXPECT_EQ(criterion.record.criterionKind, 1);
  // The id counts from 1 and the index from 0. With no scale attribute, the goal uses the original
  // scale.
  EXPECT_EQ(criterion.index, 1);
  EXPECT_EQ(criterion.record.goal.GetCoding(), 1);
  EXPECT_EQ(criterion.record.goal.UsesOriginalScale(), 1);
}

TEST(OoScriptArgsTest, ACriterionReadsEveryGoalSetting) {
  const OoScriptArgs args = Parse(
      R"(<criteria modType="FACTOR" id="0" goal="Maximize" type="numeric" target="7.5" limitLow="1" limitHigh="9")"
      R"( weightLow="0.5" weightHigh="3" overlayLow="2" overlayHigh="8" importance="5" coding="REAL" scale="transform"/>)"
      R"(<criteria modType="other" goal="nonsense" type="Categoric" target="2.9" coding="bad"/>)"
      R"(<criteria type="Categoric" target="Missing"/><criteria type="Categoric" target="-1e20"/>)");
  ASSERT_EQ(args.GetCriteria().size(), 4u);
  const OoOptiGoal first = args.GetCriteria()[0].record.goal;
  EXPECT_EQ(args.GetCriteria()[0].record.criterionKind, 0);
  // An id of 0 is held at index 0 instead of becoming -1.
  EXPECT_EQ(args.GetCriteria()[0].index, 0);
  EXPECT_EQ(first.GetKind(), kGoalMaximize);
  EXPECT_EQ(first.IsNumeric(), 1);
  EXPECT_DOUBLE_EQ(first.GetTargetValue(), 7.5);
  EXPECT_DOUBLE_EQ(first.GetLimits().low, 1.0);
  EXPECT_DOUBLE_EQ(first.GetLimits().high, 9.0);
  EXPECT_DOUBLE_EQ(first.GetWeights().first, 0.5);
  EXPECT_DOUBLE_EQ(first.GetWeights().second, 3.0);
  EXPECT_DOUBLE_EQ(first.GetOverlayLimits().low, 2.0);
  EXPECT_DOUBLE_EQ(first.GetOverlayLimits().high, 8.0);
  // Importance is stored one below the script's number, so 5 becomes 4.
  EXPECT_EQ(first.GetImportance(), 4);
  EXPECT_EQ(first.GetCoding(), 3);
  EXPECT_EQ(first.UsesOriginalScale(), 0);

  // Unknown texts: kind -1, no goal, coding -1; a categoric target is its
  // level, truncated.
  const OoOptiGoal second = args.GetCriteria()[1].record.goal;
  EXPECT_EQ(args.GetCriteria()[1].record.criterionKind, -1);
  EXPECT_EQ(second.GetKind(), kGoalNone);
  EXPECT_EQ(second.IsNumeric(), 0);
  EXPECT_EQ(second.GetTargetLevel(), 2);
  EXPECT_EQ(second.GetCoding(), -1);
  EXPECT_EQ(second.GetImportance(), OoOptiGoal().GetImportance());  // absent: the default
  EXPECT_DOUBLE_EQ(second.GetWeights().first, 1.0);                 // absent: the default

  // A missing categoric target, or one beyond every level index, is level 0.
  EXPECT_EQ(args.GetCriteria()[2].record.goal.GetTargetLevel(), 0);
  // Converting -1e20 straight to int is undefined in C++, so the range has to be tested on the
  // double, before the cast.
  EXPECT_EQ(args.GetCriteria()[3].record.goal.GetTargetLevel(), 0);
}

TEST(OoScriptArgsTest, AFilterBuildsOneRowFilter) {
  testsupport::MessageBoxRecorder boxes;
  const OoScriptArgs args = Parse(
      "<filter><key>Factor</key><operator>&gt;=</operator><value>5</value><index>2</index><bogus>1</bogus>"
      "</filter><filter><key>status</key><value>Ignored</value></filter>");
  const std::vector<OoScriptRowFilter> filters = args.GetRowFilters();
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].kind, kColumnFactor);
  // The relation number stands for ">=" once the XML entity is resolved. A filter without an
  // operator, like the second, gets -1, and one without an index gets column 0.
  EXPECT_EQ(filters[0].relation, 3);
  EXPECT_EQ(filters[0].column, 1);
  EXPECT_EQ(filters[0].value.ToString(), "5");
  EXPECT_EQ(filters[1].kind, kColumnRowStatus);
  EXPECT_EQ(filters[1].relation, -1);
  EXPECT_EQ(filters[1].column, 0);
  EXPECT_EQ(filters[1].value.ToInt(), 1);  // the status number of "Ignored"
  // The unknown child costs one message but not its filter, which keeps the settings around it.
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgUnrecognizedElement});
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Ignoring unrecognized element <bogus> in <scriptData>."});
}

TEST(OoScriptArgsTest, PointsTakeTheTextsOfTheirValueChildren) {
  const OoScriptArgs args = Parse(
      "<codedPoint><codedValue>1</codedValue><codedValue></codedValue><codedValue>-0.5</codedValue></codedPoint>"
      "<codedPoint><realValue>10</realValue><realValue>20</realValue></codedPoint>"
      "<actualPoint><levelValue>A</levelValue><levelValue>3</levelValue></actualPoint>");
  const std::vector<OoFloatArray> coded = args.GetCodedPoints();
  ASSERT_EQ(coded.size(), 2u);
  // The empty codedValue is skipped, not read as 0 or missing, so -0.5 moves up to second place. A
  // point's length can therefore be less than its number of children.
  EXPECT_EQ(std::vector<double>(coded[0].begin(), coded[0].end()), (std::vector<double>{1.0, -0.5}));
  // realValue children are accepted under a codedPoint, and their numbers are stored unconverted.
  EXPECT_EQ(std::vector<double>(coded[1].begin(), coded[1].end()), (std::vector<double>{10.0, 20.0}));
  const std::vector<OoStringArray> actual = args.GetActualPoints();
  ASSERT_EQ(actual.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(actual[0].begin(), actual[0].end()), (std::vector<std::string>{"A", "3"}));
  // Each value is followed by a blank, the last one included, so a blank stands before the line
  // end.
  EXPECT_EQ(args.GetTextLines(), "codedPoint = 1 -0.5 \n\ncodedPoint = 10 20 \n\nactualPoint = A 3 \n");
}

TEST(OoScriptArgsTest, ModelSelectionLogsItsSettings) {
  const OoScriptArgs args =
      Parse(R"(<modelSelection baseModel="Linear" selectionMethod="Backward" selectionCriteria="pvalue" alphaIn="0.1" )"
            R"(modelType="Reduced" calcType="Coded"/>)");
  EXPECT_EQ(args.GetBaseModel(), "Linear");
  EXPECT_DOUBLE_EQ(args.GetAlphaIn(), 0.1);
  // An alpha left out is still logged, as the missing value's number.
  EXPECT_TRUE(IsMissing(args.GetAlphaOut()));
  // printf("%g") of the missing value 1.797693e308 is "1.79769e+308".
  EXPECT_EQ(args.GetTextLines(),
            "modelSelection = Linear Backward pvalue alphaIn=0.1  alphaOut=1.79769e+308 Reduced Coded\n");
}

TEST(OoScriptArgsTest, SettingsOfOneTextEach) {
  const OoScriptArgs args = Parse(
      "<estimateMethod>Maximum Likelihood</estimateMethod><powerAlpha>0.1</powerAlpha><alpha>x</alpha>"
      "<intervalBound>Low</intervalBound><confirmationRuns>4</confirmationRuns><adjustForCurvature>false"
      "</adjustForCurvature><alertOnSuccess>1</alertOnSuccess><model>A+B</model><graph>Contour</graph>"
      "<graphArea>Model</graphArea><rowStatus>Ignored</rowStatus><analysisType>REML</analysisType>"
      "<stringData>s</stringData>");
  EXPECT_EQ(args.GetEstimationMethod(), 2);
  EXPECT_DOUBLE_EQ(args.GetPowerAlpha(), 0.1);
  // Text that is no number leaves alpha missing, not 0.
  EXPECT_TRUE(IsMissing(args.GetAlpha()));
  EXPECT_EQ(args.GetIntervalBound(), OoScriptArgs::kBoundLow);
  EXPECT_EQ(args.GetConfirmationRuns(), 4);
  EXPECT_FALSE(args.GetAdjustForCurvature());
  // "1" counts as true here, as the word "true" does for the transformed scale below.
  EXPECT_TRUE(args.GetAlertOnSuccess());
  EXPECT_EQ(args.GetModel(), "A+B");
  EXPECT_EQ(args.GetGraph(), "Contour");
  EXPECT_EQ(args.GetGraphArea(), "Model");
  EXPECT_EQ(args.GetRowStatus(), "Ignored");
  EXPECT_EQ(args.GetAnalysisType(), "REML");
  EXPECT_EQ(args.GetStringData(), "s");
  // Bound texts are exact.
  EXPECT_EQ(Parse("<intervalBound>low</intervalBound>").GetIntervalBound(), OoScriptArgs::kBoundTwoSided);
}

// The parsed object is thrown away, since the effect under test is on the global mode. The sense
// is reversed: true gives mode 0, and "no" gives 1.
TEST(OoScriptArgsTest, UseTransformedScaleSetsTheResponseScaleMode) {
  const int mode = GetResponseScaleMode();
  Parse("<useTransformedScale>true</useTransformedScale>");
  EXPECT_EQ(GetResponseScaleMode(), 0);
  Parse("<useTransformedScale>no</useTransformedScale>");
  EXPECT_EQ(GetResponseScaleMode(), 1);
  SetResponseScaleMode(mode);
}

TEST(OoScriptArgsTest, TheSimulationElementIsKeptWhole) {
  const OoScriptArgs args = Parse(R"(<VQXSimulation><equation>A+B</equation></VQXSimulation>)");
  // The element is kept as XML text with its tags. Searching for pieces leaves the whitespace
  // between tags open.
  EXPECT_NE(args.GetSimulationDocument().find("<VQXSimulation>"), std::string::npos);
  EXPECT_NE(args.GetSimulationDocument().find("<equation>A+B</equation>"), std::string::npos);
}

TEST(OoScriptArgsTest, AKnownElementWithoutARuleLogsItsText) {
  const OoScriptArgs args = Parse("<python>print(1)</python><script/>");
  // The second element has no text, so the log puts a fixed phrase in its place.
  EXPECT_EQ(args.GetTextLines(), "python = print(1)\n\nscript = Argument not recognized\n");
}

TEST(OoScriptArgsTest, AnUnknownElementIsReportedInTheScriptLog) {
  testsupport::TempConfigFolder folder("vq10-script-args");
  const std::string path = (folder.Root() / "script.log").string();
  ASSERT_TRUE(GetScriptCommands().OpenLog(path));
  // While a script runs, a shown error is an "Error: " line of the script log.
  ScriptHooks hooks = SetScriptHooks({});
  // SetScriptHooks returns the hooks it replaces, so the call with empty hooks above serves to
  // fetch the current set. The copy changes isActive alone and keeps the other hooks.
  ScriptHooks running = hooks;
  running.isActive = [] { return true; };
  SetScriptHooks(running);
  const OoScriptArgs args = Parse("<Filename>a.csv</Filename><model>A</model>");
  SetScriptHooks(hooks);
  // The log is closed before it is read back, so that buffered lines have reached the file.
  GetScriptCommands().CloseLog();

  // Element names are matched by exact case: "Filename" is not "fileName".
  EXPECT_EQ(args.GetFileName(), "");
  // The unknown element adds no text of its own, but the separator before the next element is
  // still written, so the log text starts with an empty line.
  EXPECT_EQ(args.GetTextLines(), "\nmodel = A\n");
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  // The error is the log's second line. At root level the message names the parent without angle
  // brackets, unlike the one for an element inside a filter.
  EXPECT_EQ(lines[1], "Error: Ignoring unrecognized element <Filename> in VQXXMLCmdArgList.");
}

}  // namespace
