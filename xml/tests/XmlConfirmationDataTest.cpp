// The confirmationData section: what is written for an empty table, a set of
// uneven rows written and read back, the precision of typed observations,
// and files whose numbers or texts cannot be trusted.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "xml/XmlDesignSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The document text after WriteConfirmationDataXml under a root element.
std::string WriteText(const OoConfirmationDataTable& table) {
  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteConfirmationDataXml(table, doc);
  return doc.GetDoc();
}

// The table read from the root's children.
void Read(OoConfirmationDataTable& table, const std::string& children,
          const ConfirmationActualToCoded& actualToCoded = nullptr) {
  OoXmlMarkup doc("<VQXXMLDoc>" + children + "</VQXXMLDoc>");
  ASSERT_TRUE(doc.FindElem("VQXXMLDoc"));
  ReadConfirmationDataXml(table, doc, actualToCoded);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A table holding one set at (0.4, 0.2): a column "Y" of the values and a
// column "Z" of the other values.
void FillWithSet(OoConfirmationDataTable& table, const std::vector<double>& y, const std::vector<double>& z) {
  table.Resize(2, 1);
  table.SetHeaderLines(0, "Y");
  table.SetHeaderLines(1, "Z");
  OoConfirmationData set;
  set.id = 1;
  set.point = OoFloatArray{0.4, 0.2};
  set.values = OoFloatArrayArray{OoFloatArray(y.data(), y.size()), OoFloatArray(z.data(), z.size())};
  table.AppendDataSet(set);
}

}  // namespace

TEST(XmlConfirmationDataTest, NothingIsWrittenForAnEmptyTwoSidedTableWithoutAlpha) {
  const OoConfirmationDataTable table;
  EXPECT_FALSE(Contains(WriteText(table), "confirmationData"));
}

// The grid sized to two responses as a first visit of the view sizes it, with
// no set typed: nothing is written, as for the table never shown.
TEST(XmlConfirmationDataTest, NothingIsWrittenForAGridSizedToTheResponsesWithoutASet) {
  OoConfirmationDataTable table;
  table.Resize(2, 1);
  table.SetHeaderLines(0, "Y");
  table.SetHeaderLines(1, "Z");
  EXPECT_FALSE(Contains(WriteText(table), "confirmationData"));
}

TEST(XmlConfirmationDataTest, AlphaWithoutCellsIsAnElementWithoutChildren) {
  OoConfirmationDataTable table;
  table.SetAlpha(0.05);
  const std::string text = WriteText(table);
  EXPECT_TRUE(Contains(text, "<confirmationData alpha=\"0.05\" />")) << text;
  table.SetSide(1);
  EXPECT_TRUE(Contains(WriteText(table), "<confirmationData alpha=\"0.05\" intervalBound=\"Low\" />"));
}

TEST(XmlConfirmationDataTest, UnevenRowsAreWrittenWithTheLongestCountAndReadBackPadded) {
  OoConfirmationDataTable table;
  FillWithSet(table, {1.5, 2.5}, {3.0, 4.0, 5.0, 6.0});
  const std::string text = WriteText(table);
  EXPECT_TRUE(Contains(text, "<runData numRuns=\"4\" id=\"1\">")) << text;
  EXPECT_TRUE(Contains(text, "<codedValue>0.4</codedValue>"));
  EXPECT_TRUE(Contains(text, "<responseData responseName=\"Y\">"));

  OoConfirmationDataTable read;
  OoXmlMarkup doc(text);
  ASSERT_TRUE(doc.FindElem("VQXXMLDoc"));
  ReadConfirmationDataXml(read, doc, nullptr);
  ASSERT_EQ(read.GetDataSets().size(), 1U);
  const OoConfirmationData& set = read.GetDataSets()[0];
  EXPECT_EQ(set.id, 1);
  EXPECT_EQ(set.point, (OoFloatArray{0.4, 0.2}));
  ASSERT_EQ(set.values.size(), 2U);
  ASSERT_EQ(set.values[0].size(), 4U);
  ASSERT_EQ(set.values[1].size(), 4U);
  EXPECT_EQ(set.values[0][1], 2.5);
  EXPECT_TRUE(IsMissing(set.values[0][2]));
  EXPECT_TRUE(IsMissing(set.values[0][3]));
  EXPECT_EQ(set.values[1][3], 6.0);
  EXPECT_EQ(read.GetHeaderLines()[1][0], "Z");
  // No alpha in the file: the fallback significance level.
  EXPECT_DOUBLE_EQ(read.GetAlpha(), OoMathPrefs::GetPowerSignificanceThreshold());
}

TEST(XmlConfirmationDataTest, TypedObservationsKeepTheirDigits) {
  OoConfirmationDataTable table;
  FillWithSet(table, {98.7654321098765, kMissingValue}, {});
  const std::string text = WriteText(table);
  // A missing observation is an empty element.
  EXPECT_TRUE(Contains(text, "<responseValue />")) << text;
  OoConfirmationDataTable read;
  OoXmlMarkup doc(text);
  ASSERT_TRUE(doc.FindElem("VQXXMLDoc"));
  ReadConfirmationDataXml(read, doc, nullptr);
  ASSERT_EQ(read.GetDataSets().size(), 1U);
  const double y = read.GetDataSets()[0].values[0][0];
  EXPECT_NEAR(y, 98.7654321098765, 98.7654321098765 * 1e-13);
  EXPECT_TRUE(IsMissing(read.GetDataSets()[0].values[0][1]));
}

TEST(XmlConfirmationDataTest, AnUnknownIntervalBoundLeavesTheSide) {
  OoConfirmationDataTable table;
  table.SetSide(2);
  Read(table, "<confirmationData alpha=\"0.1\" intervalBound=\"Sideways\"/>");
  EXPECT_EQ(table.GetSide(), 2);
  EXPECT_DOUBLE_EQ(table.GetAlpha(), 0.1);
  Read(table, "<confirmationData intervalBound=\"Low\" />");
  EXPECT_EQ(table.GetSide(), 1);
}

TEST(XmlConfirmationDataTest, NoElementLeavesTheTableWithoutData) {
  OoConfirmationDataTable table;
  FillWithSet(table, {1.0}, {2.0});
  table.SetAlpha(0.2);
  Read(table, "<buildInfo/>");
  EXPECT_TRUE(table.GetDataSets().empty());
  EXPECT_DOUBLE_EQ(table.GetAlpha(), 0.2);
  EXPECT_EQ(table.GetSide(), 3);
}

TEST(XmlConfirmationDataTest, ActualValuesGoThroughTheConversion) {
  OoConfirmationDataTable table;
  Read(table,
       "<confirmationData><runData id=\"3\"><factorData><actualValue>150</actualValue>"
       "<actualValue>20</actualValue></factorData></runData></confirmationData>",
       [](int factor, double actual) { return factor == 0 ? (actual - 100.0) / 50.0 : actual / 10.0; });
  ASSERT_EQ(table.GetDataSets().size(), 1U);
  EXPECT_EQ(table.GetDataSets()[0].id, 3);
  EXPECT_EQ(table.GetDataSets()[0].point, (OoFloatArray{1.0, 2.0}));
}

// numRuns that cannot be a count is ignored: no huge rows, the rows as long
// as the values read.
class XmlConfirmationBadCountTest : public ::testing::TestWithParam<const char*> {};

TEST_P(XmlConfirmationBadCountTest, RowsFollowTheValuesRead) {
  OoConfirmationDataTable table;
  Read(table, std::string("<confirmationData><runData numRuns=\"") + GetParam() +
                  "\" id=\"1\"><factorData><codedValue>0</codedValue></factorData>"
                  "<responseData><responseValue>1</responseValue><responseValue>2</responseValue></responseData>"
                  "</runData></confirmationData>");
  ASSERT_EQ(table.GetDataSets().size(), 1U);
  ASSERT_EQ(table.GetDataSets()[0].values.size(), 1U);
  EXPECT_EQ(table.GetDataSets()[0].values[0].size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Counts, XmlConfirmationBadCountTest, ::testing::Values("x1", "-3", "999999999", ""));
