// The saved graph state: graph areas with their labels, the converted texts
// of binary designs, the contour levels of model graphs and what a model
// graph data writes inside its graph area.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoDictionary.h"
#include "graphs/base/ConvertLegacyGraphSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"

#include <memory>
#include <string>

namespace {

using testsupport::DesignBuilder;

// Stands for an absent number in the level tests. It has to compare equal to itself, because the
// tests check for it with EXPECT_EQ, which a NaN would never pass.
const double M = kMissingValue;

// The text with the line breaks and indentation between elements taken out.
std::string Compact(const std::string& text) {
  // A line break starts a skip that lasts until the first character that is not a space, so "<a>\n
  // <b>x y</b>" becomes "<a><b>x y</b>". Spaces inside a line stay, as do spaces before the first
  // line break, since lineStart begins false. Tabs are kept too.
  std::string out;
  bool lineStart = false;
  for (char c : text) {
    if (c == '\n') {
      lineStart = true;
      continue;
    }
    if (lineStart && c == ' ') continue;
    lineStart = false;
    out += c;
  }
  return out;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one character after the last hit, not after its end, so overlapping hits
  // count separately: "aa" is found twice in "aaa". For the tags searched here this makes no
  // difference, as they cannot overlap themselves.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A data of view kind 5 whose text keys are (element, index).
class DiagnosticsLikeData : public OoGraphData {
 public:
  // The view kind decides which graph areas this data takes as its own. With no design and no
  // settings to load, what a test sees in it comes from the labels alone.
  DiagnosticsLikeData() { SetViewKind(kGraphViewDiagnostics); }
  OoDesign* GetDesign() const override { return nullptr; }
  int GetResponse() const override { return 0; }
  // The third argument plays no part in the key, so a test can look up an element by the same pair
  // that the label's type and index give.
  OoGraphTextKey GetTextKey(int element, int index, int) const override { return {element, index}; }
  void SaveSettings(const std::shared_ptr<OoXmlMarkup>&) const override {}
  void LoadSettings(const std::shared_ptr<OoXmlMarkup>&) override {}
};

// The response scale mode for the length of a test.
class ScaleModeScope {
 public:
  // The setter's return value is kept as the mode to put back. The destructor also runs when an
  // ASSERT leaves the test early, so the global mode does not leak into later tests. The scope
  // must be a named variable, as an unnamed temporary would restore the mode at the end of its own
  // statement.
  explicit ScaleModeScope(int mode) : m_old(SetResponseScaleMode(mode)) {}
  ~ScaleModeScope() { SetResponseScaleMode(m_old); }

 private:
  int m_old;
};

// Null means that no text element has the key. Tests that cannot be sure of the element check for
// null with an ASSERT before reading its text.
const OoGraphTextElement* FindText(const OoGraphData& data, int series, int index) {
  const auto found = data.GetTextElements().find({series, index});
  return found == data.GetTextElements().end() ? nullptr : &found->second;
}

// Google Test builds a new fixture for every test, so factors renamed or held constant in one test
// do not reach the next. The valid positions are 0 and 1 for factors and 0 to 2 for responses,
// which the tests on bad indices rely on.
struct DesignFixture : ::testing::Test {
  // The design is declared further down but is already constructed here, since members are
  // initialised before the constructor body runs.
  DesignFixture() { DesignBuilder(design).Numeric(2).Responses(3).Build(); }
  // Turns a position into an id. SetResponse and the colour range calls take ids, while the index
  // attributes in the XML and the contour keys hold positions, so the two must not be mixed.
  int Id(int response) const { return design.GetResponseId(response); }
  OoDesign design;
};

// ====================================================================== graph areas and labels

using GraphAreaTest = DesignFixture;

TEST_F(GraphAreaTest, AChangedTitleIsWrittenAsALabelBeforeTheSettings) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  // The overlay contour's title is the graph method's title (title, 4).
  data.SetGraphMethod(kGraphContour);
  data.SetResponseKind(kShowOverlay);
  data.SetDefaultText(kTextTitle, "Contour of R1");
  data.SetText(kTextTitle, "My title");
  const std::string text = Compact(data.WriteXmlState());
  // Searching backwards from position 0 can match at the start only, so this is a test for a
  // prefix. The closing "<" in the pattern shows that another element follows the label directly.
  EXPECT_EQ(text.rfind("<graphArea name=\"Model\" index=\"0\"><label type=\"title\" index=\"4\">My title</label><", 0),
            0u)
      << text;
  // The settings follow the labels; no XML declaration.
  EXPECT_GT(text.find("<space>"), text.find("</label>"));
  // The area is a fragment to be placed inside a graphSettings element, where a declaration in the
  // middle of the text would not be well-formed XML.
  EXPECT_EQ(text.find("<?xml"), std::string::npos);

  OoModelGraphData unchanged(&design);
  unchanged.SetResponse(Id(0));
  unchanged.SetResponseKind(kShowOverlay);
  unchanged.SetDefaultText(kTextTitle, "Contour of R1");
  // Setting a default text does not count as a change, so no label is saved and a later default
  // can still show through.
  EXPECT_EQ(unchanged.WriteXmlState().find("<label"), std::string::npos);
  // Without a response the area has no index.
  OoModelGraphData none(&design);
  EXPECT_EQ(Compact(none.WriteXmlState()).rfind("<graphArea name=\"Model\"><", 0), 0u);
}

TEST_F(GraphAreaTest, EachResponseReadsItsOwnArea) {
  // The order of the areas matters. The Diagnostics area with index 0 comes before the model area
  // with index 0, so matching by index alone would give "Other view". The spellings "model" and
  // "MODEL" show that the name is matched without regard to case.
  const std::string text =
      "<graphSettings>"
      "<graphArea name=\"model\" index=\"1\"><label type=\"title\" index=\"4\">Second</label></graphArea>"
      "<graphArea name=\"Diagnostics\" index=\"0\"><label type=\"title\" index=\"4\">Other view</label></graphArea>"
      "<graphArea name=\"MODEL\" index=\"0\"><label type=\"title\" index=\"4\">First</label></graphArea>"
      "</graphSettings>";
  OoModelGraphData first(&design), second(&design), without(&design);
  first.SetResponse(Id(0));
  second.SetResponse(Id(1));
  first.ReadXmlState(text);
  second.ReadXmlState(text);
  without.ReadXmlState(text);
  ASSERT_NE(FindText(first, kSeriesTitle, 4), nullptr);
  EXPECT_EQ(FindText(first, kSeriesTitle, 4)->text, "First");
  EXPECT_TRUE(FindText(first, kSeriesTitle, 4)->changed);
  EXPECT_EQ(FindText(second, kSeriesTitle, 4)->text, "Second");
  // No response: the first area of the view kind, whatever its index.
  EXPECT_EQ(FindText(without, kSeriesTitle, 4)->text, "Second");
}

TEST_F(GraphAreaTest, AnAreaWithoutIndexIsResponseZero) {
  OoModelGraphData first(&design), second(&design);
  first.SetResponse(Id(0));
  second.SetResponse(Id(1));
  const std::string text =
      "<graphSettings><graphArea name=\"Model\"><label type=\"title\" index=\"4\">T</label></graphArea>"
      "</graphSettings>";
  first.ReadXmlState(text);
  second.ReadXmlState(text);
  EXPECT_NE(FindText(first, kSeriesTitle, 4), nullptr);
  // The area counts as index 0, so the data of response 1 finds no area of its own and gets no
  // title element at all.
  EXPECT_EQ(FindText(second, kSeriesTitle, 4), nullptr);
}

TEST_F(GraphAreaTest, ALabelEqualToTheDefaultChangesNothing) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  data.SetGraphMethod(kGraphContour);
  data.SetResponseKind(kShowOverlay);
  data.SetDefaultText(kTextTitle, "Contour of R1");
  data.ReadXmlState(
      "<graphSettings><graphArea name=\"Model\" index=\"0\"><label type=\"title\" index=\"4\">Contour of R1</label>"
      "</graphArea></graphSettings>");
  // The element is there after reading, but it equals the default and is not marked as changed.
  // That is why the next save leaves the label out.
  EXPECT_FALSE(FindText(data, kSeriesTitle, 4)->changed);
  EXPECT_EQ(data.WriteXmlState().find("<label"), std::string::npos);
}

TEST_F(GraphAreaTest, UnknownTypesMissingIndicesAndBadTexts) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  data.ReadXmlState(
      "<graphSettings><graphArea name=\"Model\" index=\"0\"><label type=\"nonsense\" index=\"2\">A</label>"
      "<label type=\"title\">B</label><unknown/></graphArea><graphArea name=\"NoSuchView\"/></graphSettings>");
  // A label of an unknown type is not dropped but kept under the unknown series with its index. A
  // label without an index is kept under the missing integer, so it cannot be confused with index
  // 0.
  EXPECT_EQ(FindText(data, kSeriesUnknown, 2)->text, "A");
  EXPECT_EQ(FindText(data, kSeriesTitle, kMissingInt)->text, "B");

  // A text that does not parse, or has no graph settings, applies nothing.
  OoModelGraphData other(&design);
  other.SetResponse(Id(0));
  // The count is taken first and compared afterwards, so the test does not depend on whether a new
  // data already holds text elements.
  const std::size_t before = other.GetTextElements().size();
  // The three inputs fail in different ways: the first is cut off before its closing tags, the
  // second is well formed but has no graphSettings around the area, and the third is empty.
  other.ReadXmlState("<graphSettings><graphArea name=\"Model\" index=\"0\"><label type=\"title\" index=\"4\">X");
  other.ReadXmlState("<graphArea name=\"Model\" index=\"0\"><label type=\"title\" index=\"4\">X</label></graphArea>");
  other.ReadXmlState("");
  EXPECT_EQ(other.GetTextElements().size(), before);
}

TEST_F(GraphAreaTest, LabelsOutsideAreasReachEveryData) {
  // Labels after the last area are read by data whose area is absent; those
  // after an area by the data of that area too.
  const std::string text =
      "<graphSettings><graphArea name=\"Model\" index=\"0\"/><label type=\"title\" index=\"4\">Shared</label>"
      "</graphSettings>";
  OoModelGraphData model(&design);
  model.SetResponse(Id(0));
  // No area in the text belongs to this view kind, so the label outside the areas is the one thing
  // it can pick up.
  DiagnosticsLikeData diagnostics;
  model.ReadXmlState(text);
  diagnostics.ReadXmlState(text);
  EXPECT_EQ(FindText(model, kSeriesTitle, 4)->text, "Shared");
  EXPECT_EQ(FindText(diagnostics, kSeriesTitle, 4)->text, "Shared");
}

TEST_F(GraphAreaTest, LegacyDictionaryBecomesLabels) {
  design.GetFactor(0)->name = "Temperature";
  design.GetFactor(1)->name = "Time";
  // A factor held constant is passed over even though the dictionary has an entry under its name,
  // so "never" must not show up in the result.
  design.GetFactor(1)->heldConstant = true;  // not converted
  design.GetResponse(1)->name = "Yield";
  OoDictionary dictionary;
  dictionary.SetValue("GraphMethod_Contour", OoValue("Old contour title"));
  dictionary.SetValue("Temperature", OoValue("Temp (C)"));
  dictionary.SetValue("Time", OoValue("never"));
  dictionary.SetValue("Yield", OoValue("Yield %"));
  dictionary.SetValue("Desirability", OoValue("D"));
  dictionary.SetValue("predictedSub", OoValue("P"));
  dictionary.SetValue("BoxCox", OoValue("Box"));
  dictionary.SetValue("CaseStatistics", OoValue("not converted"));
  const std::string text = ConvertLegacyGraphSettings(dictionary, design);
  // Factor and response labels count from 1: the factor at position 0 gets index 1 and the
  // response at position 1 gets index 2. Response index 0 is left for the desirability. The labels
  // do not follow the order in which the dictionary was filled, and they stand outside any graph
  // area, so data of every view kind can read them.
  EXPECT_EQ(Compact(text),
            "<graphSettings>"
            "<label type=\"factor\" index=\"1\">Temp (C)</label>"
            "<label type=\"response\" index=\"0\">D</label>"
            "<label type=\"response\" index=\"2\">Yield %</label>"
            "<label type=\"title\" index=\"4\">Old contour title</label>"
            "<label type=\"subTitle\" index=\"2\">P</label>"
            "<label type=\"title\" index=\"23\">Box</label>"
            "</graphSettings>");

  // Every graph data reads the title of (title, 4), changed where it differs
  // from the default.
  OoModelGraphData model(&design);
  model.SetResponse(Id(0));
  model.SetGraphMethod(kGraphContour);
  model.SetResponseKind(kShowOverlay);
  DiagnosticsLikeData diagnostics;
  OoModelGraphData same(&design);
  same.SetGraphMethod(kGraphContour);
  same.SetResponseKind(kShowOverlay);
  // The default equals the converted title, so reading the label must leave this data's title
  // unchanged, while the other two end up with a changed one.
  same.SetDefaultText(kTextTitle, "Old contour title");
  model.ReadXmlState(text);
  diagnostics.ReadXmlState(text);
  same.ReadXmlState(text);
  for (const OoGraphData* data :
       {static_cast<const OoGraphData*>(&model), static_cast<const OoGraphData*>(&diagnostics)}) {
    ASSERT_NE(FindText(*data, kSeriesTitle, 4), nullptr);
    EXPECT_EQ(FindText(*data, kSeriesTitle, 4)->text, "Old contour title");
    EXPECT_TRUE(FindText(*data, kSeriesTitle, 4)->changed);
  }
  EXPECT_FALSE(FindText(same, kSeriesTitle, 4)->changed);
  EXPECT_EQ(model.GetText(kTextTitle), "Old contour title");

  // An empty dictionary still gives a root element, so the result can be read like any other. The
  // text is compared without Compact, so the final line break is part of what is checked.
  EXPECT_EQ(ConvertLegacyGraphSettings(OoDictionary(), design), "<graphSettings />\n");
}

// ====================================================================== contour levels

using ContourLevelsTest = DesignFixture;

TEST_F(ContourLevelsTest, LevelsNearZeroSnapToZero) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  // 1e-7 / 2000 = 5e-11, below sqrt(3e-12) = 1.7320508e-6.
  data.SetManualLevels(OoFloatArray{1000.0, 1e-7, -2000.0});
  const OoContourLevels& record = data.GetContourLevels();
  ASSERT_EQ(record.size(), 3u);
  // The levels stay in the order given, here falling from 1000 to -2000. Setting them does not
  // sort them, unlike loading them from XML.
  EXPECT_EQ(record[0], 1000.0);
  EXPECT_EQ(record[1], 0.0);
  EXPECT_EQ(record[2], -2000.0);
  EXPECT_EQ(record.mode, kContourLevelsManual);
  EXPECT_EQ(record.count, 3);

  // 0.004 / 2000 = 2e-6 stays.
  data.SetManualLevels(OoFloatArray{0.004, -2000.0});
  // The limit is relative to the largest absolute level, so the sign of -2000 does not matter.
  // 2e-6 lies just above 1.73e-6, which keeps 0.004 as it is.
  EXPECT_EQ(data.GetContourLevels()[0], 0.004);
  // All zero or missing: nothing changes.
  data.SetManualLevels(OoFloatArray{0.0, M, 0.0});
  EXPECT_EQ(data.GetContourLevels()[0], 0.0);
  EXPECT_EQ(data.GetContourLevels()[1], M);
  data.SetManualLevels(OoFloatArray{M, M});
  EXPECT_EQ(data.GetContourLevels()[0], M);
}

TEST_F(ContourLevelsTest, SettingsOfTheContoursPage) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  data.SetManualLevels(OoFloatArray{1.0, 2.0});
  // Filled by hand so that the later check can tell whether taking new settings touches the
  // interval types.
  data.GetContourLevels().intervalTypes = {0, 1};
  // Mode 0: nothing changes.
  data.SetContourLevels(OoLevelSettings(OoFloatArray{5.0}, M, M, 0, 1.0, 1.0, 1, OoFormat()));
  EXPECT_EQ(data.GetContourLevels().mode, kContourLevelsManual);
  EXPECT_EQ(data.GetContourLevels().size(), 2u);
  // Fewer levels than the count: the levels stay, the rest is taken.
  OoLevelSettings settings;
  settings.mode = kContourLevelsIncremental;
  settings.start = 10.0;
  settings.step = 2.5;
  settings.count = 4;
  // One level against a count of 4 is too few to replace the stored levels. The record therefore
  // keeps its two old levels while its count becomes 4, so count and size() may differ.
  settings.levels = OoFloatArray{7.0};
  data.SetContourLevels(settings);
  const OoContourLevels& record = data.GetContourLevels();
  EXPECT_EQ(record.mode, kContourLevelsIncremental);
  EXPECT_EQ(record.start, 10.0);
  EXPECT_EQ(record.step, 2.5);
  EXPECT_EQ(record.count, 4);
  EXPECT_EQ(record.size(), 2u);
  EXPECT_EQ(record.intervalTypes.size(), 2u);  // untouched
  data.SetContourLevelsAuto();
  EXPECT_EQ(data.GetContourLevels().mode, kContourLevelsAuto);
  // Going back to automatic changes the mode but leaves the start in place, so the incremental
  // values are not lost.
  EXPECT_EQ(data.GetContourLevels().start, 10.0);

  // Each kind has its own record.
  data.SetResponseKind(kShowStdError);
  EXPECT_EQ(data.GetContourLevels().mode, kContourLevelsAuto);
  EXPECT_TRUE(data.GetContourLevels().empty());
  // Asking for the levels of a kind not seen before creates its empty automatic record, so the map
  // grows from one record to two through the reads above.
  EXPECT_EQ(data.GetContourLevelMap().size(), 2u);
  // AddLevel appends a missing level marking no interval.
  OoContourLevels& stdError = data.GetContourLevels();
  // The returned value is the position of the new level, so the first call gives 0 and the second
  // gives 1.
  EXPECT_EQ(stdError.AddLevel(), 0u);
  EXPECT_EQ(stdError.AddLevel(), 1u);
  EXPECT_EQ(stdError[1], M);
  EXPECT_EQ(stdError.intervalTypes[1], 0);
  // A copy of the data starts without levels.
  OoModelGraphData copy(data);
  EXPECT_TRUE(copy.GetContourLevelMap().empty());
}

TEST_F(ContourLevelsTest, KeysOrderByResponseThenKindThenScale) {
  // The fields are written as kind, response, scale, but the response is compared first: response
  // 0 sorts before response 1 although kind 3 is greater than kind 0. The last case shows that a
  // missing response, stored as -1, sorts before response 0.
  EXPECT_LT((ContourLevelKey{3, 0, 1}), (ContourLevelKey{0, 1, 0}));
  EXPECT_LT((ContourLevelKey{0, 1, 1}), (ContourLevelKey{1, 1, 0}));
  EXPECT_LT((ContourLevelKey{1, 1, 0}), (ContourLevelKey{1, 1, 1}));
  EXPECT_LT((ContourLevelKey{5, -1, 1}), (ContourLevelKey{0, 0, 0}));
}

TEST_F(ContourLevelsTest, AutoThenManualElements) {
  OoXmlMarkup xml(
      "<contours type=\"response\" index=\"0\" transformed=\"false\" mode=\"auto\"><format>0.0</format></contours>"
      "<contours type=\"stdError\" index=\"0\" mode=\"manual\"><contourLevel>2.5</contourLevel>"
      "<contourLevel>junk</contourLevel><contourLevel>1.5</contourLevel></contours>"
      "<contours type=\"nonsense\" mode=\"manual\"><contourLevel>9</contourLevel></contours>"
      "<contours type=\"poe\" mode=\"incremental\" start=\"1\" numLevels=\"4\"/>"
      "<contours type=\"poe\" index=\"0\" mode=\"incremental\" start=\"1\" step=\"0.5\" numLevels=\"4\"/>");
  OoModelGraphData data(&design);
  data.LoadContours(xml);
  const auto& map = data.GetContourLevelMap();
  // Five of the six elements have a known type or would need one: the "nonsense" element adds no
  // record, which leaves one for response, one for stdError and two for poe, with and without an
  // index.
  ASSERT_EQ(map.size(), 4u);
  const OoContourLevels& automatic = map.at({kShowPrediction, 0, 1});
  EXPECT_EQ(automatic.mode, kContourLevelsAuto);
  EXPECT_EQ(automatic.format.ToText(), "0.0");
  const OoContourLevels& manual = map.at({kShowStdError, 0, 1});
  EXPECT_EQ(manual.mode, kContourLevelsManual);
  // The level "junk" is not a number and is dropped without spoiling the others. The rest are
  // sorted on loading, so 2.5 and 1.5 come back as 1.5 and 2.5. The missing "transformed"
  // attribute gives scale 1, the same as "false".
  ASSERT_EQ(manual.size(), 2u);
  EXPECT_EQ(manual[0], 1.5);
  EXPECT_EQ(manual[1], 2.5);
  // Without "step" the record stays automatic.
  EXPECT_EQ(map.at({kShowPoe, -1, 1}).mode, kContourLevelsAuto);
  const OoContourLevels& incremental = map.at({kShowPoe, 0, 1});
  EXPECT_EQ(incremental.mode, kContourLevelsIncremental);
  EXPECT_EQ(incremental.step, 0.5);
  EXPECT_EQ(incremental.count, 4);
}

TEST_F(ContourLevelsTest, IntervalTypesStayWithTheirLevels) {
  OoXmlMarkup xml(
      "<contours type=\"response\" index=\"0\" mode=\"manual\"><contourLevel intervalType=\"CI\">60.5</contourLevel>"
      "<contourLevel>55</contourLevel><contourLevel intervalType=\"TI\">58</contourLevel></contours>");
  OoModelGraphData data(&design);
  data.LoadContours(xml);
  const OoContourLevels& record = data.GetContourLevelMap().at({kShowPrediction, 0, 1});
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0], 55.0);
  EXPECT_EQ(record[1], 58.0);
  EXPECT_EQ(record[2], 60.5);
  // The types must move together with their levels during the sort. CI (1) came first with 60.5,
  // no type (0) with 55 and TI (3) with 58; sorted by level this gives 0, 3, 1.
  EXPECT_EQ(record.intervalTypes, (OoSortableArray<int>{0, 3, 1}));
}

TEST_F(ContourLevelsTest, SavingReplacesTheElementsOfEachKey) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  data.SetManualLevels(OoFloatArray{55.0, 60.5, 1234567.0});
  // Two types for three levels: the third level has no entry and is written without an
  // intervalType attribute.
  data.GetContourLevels().intervalTypes = {0, 2};
  data.GetContourLevels().format.Parse("0.00");
  data.SetResponseKind(kShowStdError);
  OoLevelSettings steps;
  steps.mode = kContourLevelsIncremental;
  // Seven significant digits here and in 1234567 show whether numbers are written in full; with
  // six digits the loaded values would differ from the saved ones.
  steps.start = 0.1234567;
  steps.step = 0.25;
  steps.count = 3;
  data.SetContourLevels(steps);
  data.SetResponseKind(kShowFds);
  data.SetManualLevels(OoFloatArray{1.0});  // never saved
  OoXmlMarkup xml;
  data.SaveContours(xml);
  // The second save goes into the same markup. It must replace the elements of the first,
  // otherwise the expected text would hold each contours element twice.
  data.SaveContours(xml);
  const std::string text = Compact(xml.GetDoc());
  EXPECT_EQ(text,
            "<contours type=\"response\" index=\"0\" transformed=\"false\" mode=\"manual\"><format>0.00</format>"
            "<contourLevel>55</contourLevel><contourLevel intervalType=\"PI\">60.5</contourLevel>"
            "<contourLevel>1234567</contourLevel></contours>"
            "<contours type=\"stdError\" index=\"0\" transformed=\"false\" mode=\"incremental\" start=\"0.1234567\" "
            "step=\"0.25\" numLevels=\"3\"><format>General</format></contours>");

  OoModelGraphData loaded(&design);
  OoXmlMarkup read(text);
  loaded.LoadContours(read);
  const OoContourLevels& levels = loaded.GetContourLevelMap().at({kShowPrediction, 0, 1});
  EXPECT_EQ(levels[2], 1234567.0);
  EXPECT_EQ(levels.format.ToText(), "0.00");
  EXPECT_EQ(loaded.GetContourLevelMap().at({kShowStdError, 0, 1}).start, 0.1234567);
}

TEST_F(ContourLevelsTest, TransformedScaleKey) {
  // The mode has to be set before the levels are, because the scale in force at that moment
  // becomes part of their key. Mode 0 is the transformed scale.
  ScaleModeScope scale(0);
  OoModelGraphData data(&design);
  data.SetResponse(Id(1));
  data.SetManualLevels(OoFloatArray{3.0});
  OoXmlMarkup xml;
  data.SaveContours(xml);
  EXPECT_NE(xml.GetDoc().find("transformed=\"true\""), std::string::npos);
  OoModelGraphData loaded(&design);
  OoXmlMarkup read(xml.GetDoc());
  loaded.LoadContours(read);
  // The key comes from the element's own attributes: index 1 and transformed "true" give response
  // 1 and scale 0, although no response was set on the loaded data.
  EXPECT_EQ(loaded.GetContourLevelMap().count({kShowPrediction, 1, 0}), 1u);
}

// ====================================================================== model graph settings

using ModelGraphSettingsTest = DesignFixture;

// Goes straight to the settings, without the graph area and the labels that WriteXmlState puts
// around them. Load below takes the same bare fragment.
std::string Saved(const OoModelGraphData& data) {
  auto xml = std::make_shared<OoXmlMarkup>();
  data.SaveSettings(xml);
  return xml->GetDoc();
}

void Load(OoModelGraphData& data, const std::string& text) {
  auto xml = std::make_shared<OoXmlMarkup>(text);
  data.LoadSettings(xml);
}

TEST_F(ModelGraphSettingsTest, ResponseAxesByPosition) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  OoAxisSettings axis;
  data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 10.0), 1);
  axis.range = OoFloatRange(2.0, 8.0);
  data.SetResponseAxisSettings(axis, 1);
  const std::string text = Saved(data);
  EXPECT_NE(text.find("<axis type=\"stdError\">"), std::string::npos) << text;
  // The axis at position 0 was never changed, so it is not written, and the type name alone tells
  // the reader which position is meant.
  EXPECT_EQ(CountOf(text, "<axis type="), 1u);

  OoModelGraphData loaded(&design);
  loaded.SetResponse(Id(0));
  Load(loaded, text);
  ASSERT_GE(loaded.GetResponseAxisCount(), 2u);
  loaded.GetResponseAxisSettings(axis, OoFloatRange(0.0, 10.0), 1);
  // The call passes 0 to 10, but the range from the file wins over it.
  EXPECT_EQ(axis.range, OoFloatRange(2.0, 8.0));
}

TEST_F(ModelGraphSettingsTest, ResponseAxesPerResponse) {
  OoModelGraphData data(&design);
  data.SetRangesPerResponse(true);
  data.SetResponse(Id(2));
  data.SetResponseKind(kShowPoe);
  ASSERT_EQ(data.GetResponseAxisIndex(), 9);
  OoAxisSettings axis;
  data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 1.0), 9);
  axis.range = OoFloatRange(0.25, 1234567.0);
  data.SetResponseAxisSettings(axis, 9);
  const std::string text = Saved(data);
  EXPECT_NE(text.find("<axis type=\"poe\" index=\"2\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<high>1234567</high>"), std::string::npos);

  OoModelGraphData loaded(&design);
  // Must be set before loading, because it decides which position an axis element with an index
  // goes to.
  loaded.SetRangesPerResponse(true);
  loaded.SetResponse(Id(2));
  Load(loaded, text);
  // One axis was written, yet loading position 9 makes the array grow to ten entries, 0 to 9.
  ASSERT_EQ(loaded.GetResponseAxisCount(), 10u);
  loaded.GetResponseAxisSettings(axis, OoFloatRange(0.0, 1.0), 9);
  EXPECT_EQ(axis.range, OoFloatRange(0.25, 1234567.0));
}

TEST_F(ModelGraphSettingsTest, UnchangedStateWritesOnlyTheFactorSettings) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  OoAxisSettings axis;
  // Reading the axis settings may set up axes, but it must not count as a change, or every graph
  // that was merely shown would save its axes.
  data.GetAxisSettings(axis, 0);
  data.GetResponseAxisSettings(axis, OoFloatRange(0.0, 1.0), 0);
  const std::string text = Compact(Saved(data));
  EXPECT_EQ(text.find("<axis type"), std::string::npos);
  EXPECT_EQ(text.find("<gradient"), std::string::npos);
  EXPECT_EQ(text.find("<contours"), std::string::npos);
  EXPECT_EQ(text.rfind("<space>", 0), 0u) << text;
}

TEST_F(ModelGraphSettingsTest, GradientsOfTheShownResponse) {
  OoModelGraphData data(&design);
  data.SetColourRangeCount(3);
  data.SetResponse(Id(1));
  data.SetColourRange(OoFloatRange(1.5, 1234567.0), kShowPrediction, false, Id(1));
  const std::string text = Saved(data);
  EXPECT_NE(Compact(text).find("<gradient type=\"response\" transformed=\"false\" index=\"1\"><gradientHigh>1234567"
                               "</gradientHigh><gradientLow>1.5</gradientLow></gradient>"),
            std::string::npos)
      << text;

  OoModelGraphData loaded(&design);
  loaded.SetColourRangeCount(3);
  loaded.SetResponse(Id(1));
  Load(loaded, text);
  EXPECT_EQ(loaded.GetColourRange(kShowPrediction, false, Id(1)), OoFloatRange(1.5, 1234567.0));
  // The gradient of response 1 is ignored by the data of response 0.
  OoModelGraphData other(&design);
  other.SetColourRangeCount(3);
  other.SetResponse(Id(0));
  // Taken before loading, so the test compares with whatever range response 0 starts with instead
  // of assuming one.
  const OoFloatRange before = other.GetColourRange(kShowPrediction, false, Id(0));
  Load(other, text);
  EXPECT_EQ(other.GetColourRange(kShowPrediction, false, Id(0)), before);
}

TEST_F(ModelGraphSettingsTest, SaveLoadSaveGivesTheSameText) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 1);
  axis.range = OoFloatRange(-0.5, 0.75);
  data.SetAxisSettings(axis, 1);
  data.GetDeviationAxisSettings(axis, OoFloatRange(-1.0, 1.0));
  axis.range = OoFloatRange(-0.25, 0.5);
  data.SetDeviationAxisSettings(axis);
  data.SetManualLevels(OoFloatArray{55.0, 60.5});
  data.SetColourRange(OoFloatRange(40.0, 70.0), kShowPrediction, false, Id(0));
  data.SetFlagCount(2);
  // Both flags get the same two values, one for each factor of the design. The seven digits of
  // 0.1234567 test the precision of the written flags.
  for (const auto& flag : data.GetFlags()) {
    flag->isNew = false;
    flag->push_back(0.1234567);
    flag->push_back(-1.0);
  }
  const std::string first = Saved(data);
  EXPECT_NE(first.find("<axis type=\"deviation\">"), std::string::npos);
  EXPECT_EQ(CountOf(first, "<flag "), 2u);

  OoModelGraphData loaded(&design);
  loaded.SetResponse(Id(0));
  Load(loaded, first);
  // The texts are compared as they are, so a value lost, rounded or written in another order on
  // the way through loading would show up here.
  EXPECT_EQ(Saved(loaded), first);
  ASSERT_EQ(loaded.GetFlags().size(), 2u);
  EXPECT_EQ((*loaded.GetFlags()[0])[0], 0.1234567);
  // Loading replaces the flags.
  Load(loaded, first);
  EXPECT_EQ(loaded.GetFlags().size(), 2u);
}

TEST_F(ModelGraphSettingsTest, IndicesTheDesignCannotHaveAreSkipped) {
  OoModelGraphData data(&design);
  data.SetRangesPerResponse(true);
  data.SetResponse(Id(0));
  // The bad poe elements must leave this count as it was. Growing the array to an index such as
  // 2000000000 would demand a huge amount of memory.
  const std::size_t responseAxes = data.GetResponseAxisCount();
  Load(data,
       "<axis type=\"factor\" index=\"2000000000\"><low>0</low></axis>"
       "<axis type=\"factor\" index=\"2\"><low>0</low></axis>"
       "<axis type=\"factor\" index=\"-1\"><low>0</low></axis>"
       "<axis type=\"factor\"><low>0</low></axis>"
       "<axis type=\"poe\" index=\"2000000000\"><low>0</low></axis>"
       "<axis type=\"poe\" index=\"3\"><low>0</low></axis>"
       "<axis type=\"poe\"><low>0</low></axis>"
       "<axis type=\"nonsense\"><low>0</low></axis>"
       "<axis type=\"factor\" index=\"1\"><low>-0.5</low><high>1</high></axis>");
  // With two factors the positions are 0 and 1, so 2, -1 and a missing index are all skipped. The
  // last element is valid and comes after the bad ones, which shows that skipping one does not end
  // the loading.
  EXPECT_EQ(data.GetFactorAxisCount(), 2u);
  EXPECT_EQ(data.GetResponseAxisCount(), responseAxes);
  OoAxisSettings axis;
  data.GetAxisSettings(axis, 1);
  EXPECT_EQ(axis.range, OoFloatRange(-0.5, 1.0));
}

TEST_F(ModelGraphSettingsTest, ThroughTheGraphArea) {
  OoModelGraphData data(&design);
  data.SetResponse(Id(0));
  data.SetGraphMethod(kGraphContour);
  data.SetText(kTextTitle, "My title");
  data.SetManualLevels(OoFloatArray{55.0, 60.5});
  const std::string area = data.WriteXmlState();
  OoModelGraphData loaded(&design);
  loaded.SetResponse(Id(0));
  // The saved area is a fragment, and reading needs the graphSettings element around it, so the
  // test adds the root itself.
  loaded.ReadXmlState("<graphSettings>" + area + "</graphSettings>");
  EXPECT_EQ(loaded.GetText(kTextTitle), "My title");
  EXPECT_EQ(loaded.GetContourLevels().size(), 2u);
  // The graph method was never set on the loaded data, yet it must write the same area again, down
  // to the line breaks and indentation.
  EXPECT_EQ(loaded.WriteXmlState(), area);
}

}  // namespace
