/*
 * Checks the value that identifies a graph by its context, method and five axis dimensions, along
 * with its XML form, its hash and its making from a bracketed text. An axis is a kind, an index
 * and a transformed flag; kind 30 with index -1 means the dimension is unused. ParsedGraphKey only
 * splits such a text, while OoGraphKeyNames resolves ids and names against the factors and
 * responses of a design. XML is read from the markup's current position, so a caller has to step
 * into the enclosing element before ReadAxesXml.
 */
#include <gtest/gtest.h>

#include <vector>

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "preferences/groups/OoGraphSettingsKey.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

// Keeps the attributes as raw text, so a blank index can be told from "0".
struct AxisAttributes {
  std::string dimension, name, index, transformed;
  bool operator==(const AxisAttributes&) const = default;
};

std::vector<AxisAttributes> WrittenAxes(const OoGraphSettingsKey& key) {
  OoXmlMarkup xml;
  key.WriteAxesXml(xml);
  // Goes back to the start, so that FindElem looks from the top of the document and not from where
  // writing stopped.
  xml.ResetPos();
  // The ASSERT macros work only in functions returning void, so a missing element is reported here
  // and the function goes on.
  EXPECT_TRUE(xml.FindElem("axesInfo"));
  std::vector<AxisAttributes> out;
  while (xml.FindChildElem("axis")) {
    out.push_back({xml.GetChildAttrib("dimension"), xml.GetChildAttrib("name"), xml.GetChildAttrib("index"),
                   xml.GetChildAttrib("transformed")});
  }
  return out;
}

// X1 is factor 2, Y1 is response 0 with the transformed flag, and the other three dimensions stay
// unused.
OoGraphSettingsKey ExampleKey() {
  OoGraphSettingsKey key(6, 2, OoGraphSettingsKey::MakeDefaultAxes());
  key.SetX1(0, 2, false);
  key.SetY1(1, 0, true);
  return key;
}

void ExpectAxis(const OoGraphKeyAxis& axis, int kind, int index, bool transformed = false) {
  EXPECT_EQ(axis.kind, kind);
  EXPECT_EQ(axis.index, index);
  EXPECT_EQ(axis.transformed, transformed);
}

}  // namespace

TEST(GraphSettingsKey, NewKeyHasFiveDefaultDimensions) {
  const OoGraphSettingsKey key(4, 14, OoGraphSettingsKey::MakeDefaultAxes());
  ASSERT_EQ(key.GetAxes().size(), 5u);
  for (const auto& [dimension, axis] : key.GetAxes()) ExpectAxis(axis, 30, -1);
  // There is no dimension 9 in the map; asking for it gives an unused axis.
  ExpectAxis(key.GetAxis(9), 30, -1);
  // Unused dimensions are left out, but the axesInfo element is still written, since WrittenAxes
  // expects to find it.
  EXPECT_TRUE(WrittenAxes(key).empty());
  EXPECT_EQ(OoGraphSettingsKey().GetAxes().size(), 5u);
}

TEST(GraphSettingsKey, WritesUsedDimensions) {
  const std::vector<AxisAttributes> expected = {{"X1", "Factor", "2", "false"}, {"Y1", "Response", "0", "true"}};
  EXPECT_EQ(WrittenAxes(ExampleKey()), expected);
  OoGraphSettingsKey deviation;
  deviation.SetX1(4, -1, false);
  // This kind has no index, and its -1 is written as blank text, not as "-1".
  EXPECT_EQ(WrittenAxes(deviation), (std::vector<AxisAttributes>{{"X1", "Deviation", "", "false"}}));
}

TEST(GraphSettingsKey, RenumberingAndReferences) {
  OoGraphSettingsKey key = ExampleKey();
  EXPECT_TRUE(key.RefersTo(0, 2));
  EXPECT_FALSE(key.RefersTo(0, 3));
  // Asks for an axis of the kind at the given index or later: X1 holds factor 2, so 1 matches and
  // 3 does not.
  EXPECT_TRUE(key.RefersToFrom(0, 1));
  EXPECT_FALSE(key.RefersToFrom(0, 3));
  EXPECT_FALSE(key.RefersToFrom(2, 0));
  // Raises indices of the given kind from the given one upwards, so factor 2 becomes 3. Response 0
  // is of another kind and keeps its index.
  key.ShiftIndices(0, 2);
  ExpectAxis(key.GetAxis(kDimensionX1), 0, 3);
  ExpectAxis(key.GetAxis(kDimensionY1), 1, 0, true);
  // Index 0 drops to -1; the axis keeps its kind and its transformed flag.
  key.DecrementIndices(1, 0);
  ExpectAxis(key.GetAxis(kDimensionY1), 1, -1, true);
  key.ShiftIndices(0, 4);
  ExpectAxis(key.GetAxis(kDimensionX1), 0, 3);
}

TEST(GraphSettingsKey, ReadsAxesWithSubstitutions) {
  OoXmlMarkup xml(
      "<refLineData><axesInfo>"
      "<axis dimension=\"y1\" name=\"response\" transformed=\"TRUE\"/>"
      "<axis dimension=\"\" name=\"Factor\" index=\"3\"/>"
      "<axis dimension=\"X2\" name=\"Factor\" index=\"4x\" transformed=\"yes\"/>"
      "<axis dimension=\"Z9\" name=\"Nothing\" index=\"-5\"/>"
      "<axis dimension=\"X3\" name=\"DFBETAS\" index=\"abc\"/>"
      "</axesInfo></refLineData>");
  ASSERT_TRUE(xml.FindElem("refLineData"));
  xml.IntoElem();
  OoGraphSettingsKey key;
  // Names and dimensions match in any case. A missing index becomes -1, "4x" becomes 4 and "abc"
  // becomes 0, and "yes" does not count as transformed. The blank dimension and Z9 both fall to
  // X1, where the later one wins, so Factor 3 is replaced by an unused axis.
  key.ReadAxesXml(xml);
  ExpectAxis(key.GetAxis(kDimensionY1), 1, -1, true);
  ExpectAxis(key.GetAxis(kDimensionX2), 0, 4);
  ExpectAxis(key.GetAxis(kDimensionX1), 30, -1);  // unknown dimension counts as X1
  ExpectAxis(key.GetAxis(kDimensionX3), 15, 0);
  ExpectAxis(key.GetAxis(kDimensionX4), 30, -1);

  OoXmlMarkup lower("<refLineData><axesInfo><axis dimension=\"y1\" name=\"response\"/></axesInfo></refLineData>");
  lower.FindElem("refLineData");
  lower.IntoElem();
  OoGraphSettingsKey plain;
  plain.ReadAxesXml(lower);
  ExpectAxis(plain.GetAxis(kDimensionY1), 1, -1, false);

  OoXmlMarkup none("<refLineData><refLines/></refLineData>");
  none.FindElem("refLineData");
  none.IntoElem();
  OoGraphSettingsKey unchanged = ExampleKey();
  // Without an axesInfo element the key keeps its axes; it is not set back to the defaults.
  unchanged.ReadAxesXml(none);
  EXPECT_EQ(unchanged, ExampleKey());
}

TEST(GraphSettingsKey, RoundTripAndEquality) {
  const OoGraphSettingsKey key = ExampleKey();
  OoXmlMarkup written;
  key.WriteAxesXml(written);
  // Parses the finished text anew. Here axesInfo is the top element, so no IntoElem is needed.
  OoXmlMarkup xml(written.GetDoc());
  OoGraphSettingsKey back(6, 2, OoGraphSettingsKey::MakeDefaultAxes());
  back.ReadAxesXml(xml);
  EXPECT_EQ(back, key);
  // Equal keys must have equal hashes, or a hashed container could miss an entry it holds.
  EXPECT_EQ(OoGraphSettingsKeyHash()(back), OoGraphSettingsKeyHash()(key));
  OoGraphSettingsKey other = key;
  // Differs from the key in the transformed flag alone, so that flag is part of the identity.
  other.SetY1(1, 0, false);
  EXPECT_FALSE(other == key);
  EXPECT_FALSE(OoGraphSettingsKey(4, 2, key.GetAxes()) == key);
}

TEST(ParsedGraphKey, Parts) {
  // Text before the first tag is skipped and 3.7 is cut to 3. Tag names are matched with their
  // case, so yAxisId is passed over and the later YAxisId supplies the id.
  const ParsedGraphKey p("x<GraphType OneFactorGraph><Response 3.7><XAxisId A><yAxisId B><YAxisId C:Time>");
  EXPECT_EQ(p.typeName, "OneFactorGraph");
  EXPECT_EQ(p.responseId, 3);
  EXPECT_EQ(p.xId, "A");
  EXPECT_EQ(p.yId, "C:Time");
  EXPECT_EQ(p.context, 6);
  const ParsedGraphKey columns("<GraphType GraphColumns><Response -1>");
  EXPECT_EQ(columns.responseId, -1);
  EXPECT_EQ(columns.context, 0);
  // No number gives 0, which differs from the explicit -1 above.
  const ParsedGraphKey empty("<Response >");
  EXPECT_EQ(empty.responseId, 0);
  EXPECT_EQ(empty.typeName, "");
  EXPECT_EQ(ParsedGraphKey("<GraphType FDSGraph>").context, 4);
}

class GraphKeyNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    design.SetSize(2, 2);
    design.GetFactor(0)->name = "Temp";
    design.GetFactor(1)->name = "Time";
    design.GetResponse(0)->name = "Yield";
    // The ids 7 and 3 differ from the positions 0 and 1, so a mix-up of the two shows: Response 3
    // has to give axis index 1.
    design.GetResponse(0)->index = 7;
    design.GetResponse(1)->name = "Purity";
    design.GetResponse(1)->index = 3;
  }

  // The converted key, or context -99 when the conversion fails.
  OoGraphSettingsKey Convert(const std::string& text) {
    // No conversion here yields context -99, so finding it afterwards means that ParseKey failed
    // and left the context alone.
    OoGraphSettingsKey key(-99, -99, OoGraphSettingsKey::MakeDefaultAxes());
    if (!OoGraphKeyNames(design).ParseKey(text, key)) {
      EXPECT_EQ(key.GetContext(), -99);
    }
    return key;
  }

  static OoGraphSettingsKey Expected(int context, int method, OoGraphKeyAxis x1, OoGraphKeyAxis y1,
                                     OoGraphKeyAxis x2 = {}) {
    OoGraphSettingsKey key(context, method, OoGraphSettingsKey::MakeDefaultAxes());
    key.SetX1(x1.kind, x1.index, false);
    key.SetX2(x2.kind, x2.index, false);
    key.SetY1(y1.kind, y1.index, false);
    return key;
  }

  OoDesign design;
};

TEST_F(GraphKeyNamesTest, Conversions) {
  EXPECT_EQ(Convert("<GraphType OneFactorGraph><Response 3><XAxisId A>"), Expected(6, 2, {0, 0}, {1, 1}));
  EXPECT_EQ(Convert("<GraphType PerturbationGraph><Response 3><XAxisId A><YAxisId B>"),
            Expected(6, 1, {4, -1}, {1, 1}));
  // The text names no axes; the graph type alone supplies them.
  EXPECT_EQ(Convert("<GraphType FDSGraph>"), Expected(4, 14, {18, -1}, {2, -1}));
  EXPECT_EQ(Convert("<GraphType GraphColumns><XAxisId Run><YAxisId B:Time>"), Expected(0, 17, {21, -1}, {0, 1}));
  // The context test is exact, the method lookup is not: a lower-case
  // GraphColumns is an evaluation graph whose X id must be a factor letter.
  EXPECT_EQ(Convert("<GraphType graphcolumns><XAxisId A>"), Expected(4, 17, {0, 0}, {2, -1}));
  // An unknown response id gives response 0; the Y id sets X2.
  EXPECT_EQ(Convert("<GraphType InteractionGraph><Response 42><XAxisId A><YAxisId B>"),
            Expected(6, 11, {0, 0}, {1, 0}, {0, 1}));
}

TEST_F(GraphKeyNamesTest, GraphColumnsByName) {
  EXPECT_EQ(Convert("<GraphType GraphColumns><XAxisId standard order><YAxisId Purity>"),
            Expected(0, 17, {20, -1}, {1, 1}));
  EXPECT_EQ(Convert("<GraphType GraphColumns><XAxisId A:Temp><YAxisId FDS>"), Expected(0, 17, {0, 0}, {18, -1}));
}

TEST_F(GraphKeyNamesTest, Failures) {
  // In order: no Y id for a contour graph, a letter beyond the design's two factors, an unknown
  // column name, a bare letter where "B:Time" would be found, and no graph type.
  for (const char* text :
       {"<GraphType ContourGraph><Response 3><XAxisId A>", "<GraphType InteractionGraph><Response 3><XAxisId Q>",
        "<GraphType GraphColumns><XAxisId Run><YAxisId Nothing>", "<GraphType GraphColumns><XAxisId Run><YAxisId B>",
        "no type at all"}) {
    EXPECT_EQ(Convert(text).GetContext(), -99) << text;
  }
}
