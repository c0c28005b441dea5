/*
 * Checks the settings record behind the design-table scatter graph: its defaults and copying, the
 * text keys of its columns, and what goes through its XML. The tests address columns by number. In
 * the fixture's design, numbers 0 to 5 are design columns, 6 and 7 the factors A and B, 8 and 9
 * the responses and 10 the None entry. Most round trips go through Saved and Load, which compare
 * or feed plain text. Axis records are changed by fetching one, editing the copy and storing it
 * under its column number.
 */
#include "graphs/xy/XYScatterGraphData.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::DesignBuilder;

// Returns the settings as XML text, so that two states can be compared with one string comparison
// and single elements can be searched for.
std::string Saved(const XYScatterGraphData& data) {
  auto xml = std::make_shared<OoXmlMarkup>();
  data.SaveSettings(xml);
  return xml->GetDoc();
}

// Loads into the object as it stands, without resetting it first, so successive calls on one
// object show what a load leaves unchanged.
void Load(XYScatterGraphData& data, const std::string& text) {
  auto xml = std::make_shared<OoXmlMarkup>(text);
  data.LoadSettings(xml);
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A numeric factor A, a categoric factor B and two responses over four runs.
class ScatterDataTest : public ::testing::Test {
 protected:
  void SetUp() override { DesignBuilder(design).Numeric(1).Categoric(1, 3).Responses(2).Runs(4).Build(); }
  // The record of factor k (or response k) changed to the shown range.
  void ChangeFactorAxis(XYScatterGraphData& data, int k, const OoFloatRange& shown) {
    // The fetch also creates the record when there is none yet; the range passed here is the one
    // the axis would have by default.
    OoAxisSettings axis = data.GetFactorAxisSettings(k, *design.GetFactor(k), OoFloatRange(-1.0, 1.0));
    axis.range = shown;
    // FindKind gives the first factor column, so adding k reaches factor k: 6 + 0 for A in this
    // design.
    data.SetAxisSettings(data.columns.FindKind(kGraphColumnFactor) + k, axis);
  }
  void ChangeResponseAxis(XYScatterGraphData& data, int k, const OoFloatRange& shown) {
    // The filter comes from the response itself, as it does when the graph asks for these
    // settings.
    const OoResponse& response = *design.GetResponse(k);
    OoAxisSettings axis = data.GetResponseAxisSettings(k, response, response.MakeFilter(), OoFloatRange(0.0, 10.0));
    axis.range = shown;
    data.SetAxisSettings(data.columns.FindKind(kGraphColumnResponse) + k, axis);
  }
  OoDesign design;
};

}  // namespace

// The copy keeps the column choice, the selected point and the column list, but starts without
// plotted values, rows, axis records or a view number. Each field is first set away from its
// default, so a field that is wrongly copied or wrongly dropped shows up.
TEST_F(ScatterDataTest, ConstructionAndCopyRules) {
  XYScatterGraphData data(design);
  EXPECT_EQ(data.GetViewKind(), kGraphViewColumns);
  EXPECT_EQ(data.xColumn, 0);
  EXPECT_EQ(data.yColumn, 1);
  EXPECT_EQ(data.colorByColumn, 1);
  EXPECT_EQ(data.loessLegend, 1);
  EXPECT_EQ(data.loessShown, 0);
  EXPECT_EQ(data.loessBandwidth, 0.334);
  EXPECT_EQ(data.selectedPoint, -1);
  EXPECT_EQ(data.viewNumber, -1);
  ASSERT_EQ(data.columns.names.size(), 11u);  // six design columns, A, B, two responses, None

  data.xColumn = 6;
  data.selectedPoint = 2;
  // The two flags differ only in how a copy treats them: the first is carried over, the second
  // returns to false.
  data.viewFlagKept = true;
  data.viewFlagReset = true;
  data.viewNumber = 4;
  data.xValues = OoFloatArray{1.0, 2.0};
  data.plotRows.push_back(3);
  ChangeFactorAxis(data, 0, OoFloatRange(-2.0, 2.0));
  data.xAxisSettings.title = "Shown";
  const XYScatterGraphData copy(data);
  EXPECT_EQ(copy.xColumn, 6);
  EXPECT_EQ(copy.selectedPoint, 2);
  EXPECT_TRUE(copy.viewFlagKept);
  EXPECT_FALSE(copy.viewFlagReset);
  EXPECT_EQ(copy.viewNumber, -1);
  EXPECT_TRUE(copy.xValues.empty());
  EXPECT_TRUE(copy.plotRows.empty());
  EXPECT_TRUE(copy.factorAxes.empty());
  EXPECT_TRUE(copy.xAxisSettings.IsUnset());
  EXPECT_EQ(copy.columns.names, data.columns.names);
}

// Axis titles are keyed by what the column shows, not by the axis alone: factor B on X gives {0,
// 2} and the second response on Y gives {1, 2}, the second number being the index plus one. Column
// numbers outside the list, here -3 and 500, share the key {22, 30}.
TEST_F(ScatterDataTest, TextKeysByColumn) {
  XYScatterGraphData data(design);
  data.xColumn = 7;  // factor B
  data.yColumn = 9;  // the second response
  EXPECT_EQ(data.GetTextKey(kTextXAxis, 0, 0), OoGraphTextKey(0, 2));
  EXPECT_EQ(data.GetTextKey(kTextYAxis, 0, 0), OoGraphTextKey(1, 2));
  EXPECT_EQ(data.GetTextKey(16, 1, 0), OoGraphTextKey(22, 21));  // the run column
  EXPECT_EQ(data.GetTextKey(16, -3, 0), OoGraphTextKey(22, 30));
  EXPECT_EQ(data.GetTextKey(16, 500, 0), OoGraphTextKey(22, 30));
  EXPECT_EQ(data.GetTextKey(kTextProgramName, 0, 0), OoGraphTextKey(26, 0));
  EXPECT_EQ(data.GetTextKey(kTextTitle, 0, 0), OoGraphTextKey(31, -1));
}

TEST_F(ScatterDataTest, CategoricFactorAxisIsNeverSaved) {
  XYScatterGraphData data(design);
  ChangeFactorAxis(data, 0, OoFloatRange(-2.0, 2.0));
  // The categoric axis is changed and stored like the numeric one, so its absence from the text
  // comes from the saving rule and not from an untouched record.
  OoAxisSettings categoric = data.GetFactorAxisSettings(1, *design.GetFactor(1), OoFloatRange(0.0, 2.0));
  EXPECT_EQ(categoric.tickCount, 3);  // one tick per level
  categoric.range = OoFloatRange(0.0, 1.0);
  categoric.tickCount = 2;
  data.SetAxisSettings(7, categoric);
  ChangeResponseAxis(data, 1, OoFloatRange(1.0, 9.0));
  data.colorByColumn = 9;
  const std::string text = Saved(data);
  EXPECT_NE(text.find("<colorBy type=\"response\" index=\"1\""), std::string::npos) << text;
  EXPECT_NE(text.find("<axis type=\"factor\" index=\"0\">"), std::string::npos) << text;
  EXPECT_EQ(text.find("<axis type=\"factor\" index=\"1\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<axis type=\"response\" index=\"1\">"), std::string::npos) << text;
  // The trailing space in the searched text keeps other elements whose names merely begin with
  // "axis" out of the count.
  EXPECT_EQ(CountOf(text, "<axis "), 2u);

  // Saved, loaded and saved again: the same text.
  XYScatterGraphData loaded(design);
  Load(loaded, text);
  EXPECT_EQ(loaded.colorByColumn, 9);
  ASSERT_EQ(loaded.factorAxes.size(), 1u);
  // Only response 1 was saved, yet the list has two entries, because records are held by index and
  // slot 0 has to exist before slot 1.
  ASSERT_EQ(loaded.responseAxes.size(), 2u);
  EXPECT_EQ(loaded.responseAxes[1].range, OoFloatRange(1.0, 9.0));
  EXPECT_EQ(Saved(loaded), text);
}

// The colouring is stored as a kind and an index within that kind, then turned back into a column
// number. All loads act on one object, and 0 differs from the default of 1, so a rejected kind
// that reset the value would be noticed.
TEST_F(ScatterDataTest, ColorByLoadsThroughTheKind) {
  XYScatterGraphData data(design);
  Load(data, "<colorBy type=\"response\" index=\"0\"/>");
  EXPECT_EQ(data.colorByColumn, 8);  // the first response column
  Load(data, "<colorBy type=\"stdOrder\"/>");
  EXPECT_EQ(data.colorByColumn, 0);
  // Unknown kinds, kinds the design has no column of: unchanged.
  Load(data, "<colorBy type=\"sideways\"/>");
  EXPECT_EQ(data.colorByColumn, 0);
  // This design has a single block and therefore no block column to point at.
  Load(data, "<colorBy type=\"block\"/>");
  EXPECT_EQ(data.colorByColumn, 0);
  // A factor number the design does not have keeps the first factor.
  Load(data, "<colorBy type=\"factor\" index=\"7\"/>");
  EXPECT_EQ(data.colorByColumn, 6);
}

// Covers a missing index, a huge one, a negative one, one just past the end (two responses allow 0
// and 1) and a kind that is not loaded. The lists must stay empty: since records are held by
// index, accepting 2000000000 would mean growing a list to that length.
TEST_F(ScatterDataTest, BadAxisIndexesAreSkipped) {
  XYScatterGraphData data(design);
  Load(data,
       "<axis type=\"factor\"><low>-3</low><high>3</high></axis>"
       "<axis type=\"factor\" index=\"2000000000\"><low>-3</low><high>3</high></axis>"
       "<axis type=\"factor\" index=\"-1\"><low>-3</low><high>3</high></axis>"
       "<axis type=\"response\" index=\"2\"><low>-3</low><high>3</high></axis>"
       "<axis type=\"designColumn\" index=\"0\"><low>-3</low><high>3</high></axis>");
  EXPECT_TRUE(data.factorAxes.empty());
  EXPECT_TRUE(data.responseAxes.empty());
  EXPECT_TRUE(data.designColumnAxes.empty());
}

// Asking for column 1 makes the list two long, as with the other axis records. Both the shown and
// the default range start from the range passed in.
TEST_F(ScatterDataTest, DesignColumnAxisFromParts) {
  XYScatterGraphData data(design);
  const OoAxisSettings axis = data.GetDesignColumnAxisSettings(1, OoFloatRange(1.0, 4.0));
  EXPECT_EQ(axis.title, "X Axis");
  EXPECT_EQ(axis.range, OoFloatRange(1.0, 4.0));
  EXPECT_EQ(axis.defaultRange, OoFloatRange(1.0, 4.0));
  EXPECT_EQ(axis.tickCount, 5);
  EXPECT_EQ(axis.GetFilterFormat().ToText(), "0");
  EXPECT_EQ(data.designColumnAxes.size(), 2u);
  // Never saved.
  EXPECT_EQ(CountOf(Saved(data), "<axis "), 0u);
}

TEST(GraphColumnsDataTest, OneObjectRefreshedWithTheDesign) {
  OoDesign design;
  DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Build();
  // Integer division puts runs 0 and 1 in group 1 and runs 2 and 3 in group 2.
  for (int r = 0; r < 4; ++r) design.SetRunGroup(r, r / 2 + 1);
  const std::shared_ptr<XYScatterGraphData> data = design.GetGraphColumnsData();
  ASSERT_TRUE(data);
  EXPECT_EQ(design.GetGraphColumnsData(), data);
  EXPECT_EQ(data->columns.FindKind(kGraphColumnBlock), -1);
  EXPECT_EQ(data->columns.FindKind(kGraphColumnGroup), 2);
  OoAxisSettings axis = data->GetFactorAxisSettings(1, *design.GetFactor(1), OoFloatRange(-1.0, 1.0));
  axis.range = OoFloatRange(-0.5, 0.5);
  data->SetAxisSettings(data->columns.FindKind(kGraphColumnFactor) + 1, axis);
  data->colorByColumn = data->columns.FindKind(kGraphColumnGroup);
  // The text is taken while the group column is still number 2; loading it after the block column
  // arrives must give 3, which a saved column number could not do.
  const std::string text = Saved(*data);
  EXPECT_NE(text.find("<colorBy type=\"group\""), std::string::npos) << text;

  // A second block: the same object, "Block" listed before "Group", the
  // factor's record kept, and the saved colour-by finds the group column at
  // its new place.
  design.SetBlockCount(2);
  design.SetRunBlock(3, 1);
  ASSERT_EQ(design.GetBlockCount(), 2);
  EXPECT_EQ(design.GetGraphColumnsData(), data);
  EXPECT_EQ(data->columns.FindKind(kGraphColumnBlock), 2);
  EXPECT_EQ(data->columns.FindKind(kGraphColumnGroup), 3);
  ASSERT_EQ(data->factorAxes.size(), 2u);
  EXPECT_EQ(data->factorAxes[1].range, OoFloatRange(-0.5, 0.5));
  Load(*data, text);
  EXPECT_EQ(data->colorByColumn, 3);
}

// Texts are edited in the key table, while an axis record holds its own label copies. Refresh
// brings the stored record up to date and adds no record for factors that had none.
TEST_F(ScatterDataTest, RefreshGivesStoredRecordsTheirColumnTexts) {
  XYScatterGraphData data(design);
  ChangeResponseAxis(data, 0, OoFloatRange(1.0, 9.0));
  // Column 8 is the first response: its texts are keyed {1, 1}.
  data.SetDefaultText(16, "R1 default", 8);
  data.SetText(16, "My R1", 8);
  data.Refresh(design);
  ASSERT_EQ(data.responseAxes.size(), 1u);
  EXPECT_EQ(data.responseAxes[0].label, "My R1");
  EXPECT_EQ(data.responseAxes[0].defaultLabel, "R1 default");
  EXPECT_TRUE(data.factorAxes.empty());
}
