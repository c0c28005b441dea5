/*
 * Checks the record behind a graph flag: its defaults, the order and visibility of its text rows,
 * and its XML form. Rows are addressed by a key of kind and sub-index, and their visibility is
 * kept apart from their text and value, so a row can be refreshed without being shown again. The
 * XML tests save a flag, look for pieces of the text, then move a second parser to the "flag"
 * element and load a fresh record from it. Absence means different things in the two halves: a key
 * without an entry in memory counts as shown, but a row without an attribute in XML loads as
 * hidden.
 */
#include "drawing/elements/OoFlagInfo.h"

#include "factors/filters/OoFormatFilter.h"
#include "preferences/store/OoXmlMarkup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OoFlagInfoTest, NewRecordDefaults) {
  const std::shared_ptr<OoFlagInfo> flag = MakeSharedFlagInfo();
  EXPECT_EQ(flag->size(), 0u);
  EXPECT_TRUE(flag->isNew);
  EXPECT_FALSE(flag->fullSize);
  EXPECT_EQ(flag->box, (std::array<std::int32_t, 4>{0, 0, 1, 1}));
  EXPECT_EQ(flag->selectedRow, -1);
  for (bool shown : flag->rowShown) EXPECT_TRUE(shown);
}

// Thus {9, 0} comes before {0, 1}, as sub-index 0 is below 1, but {10, 5} comes before {12, 0},
// where the kind decides.
TEST(OoFlagInfoTest, RowKeysKeepEachResponsesRowsTogether) {
  // Kinds up to 9 by sub-index then kind; larger kinds after them, by kind then sub-index.
  const std::vector<OoFlagRowKey> sorted = {{0, 0}, {2, 0}, {9, 0}, {0, 1}, {3, 1}, {10, 5}, {12, 0}, {12, 1}};
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    EXPECT_TRUE(sorted[i] < sorted[i + 1]) << i;
    EXPECT_FALSE(sorted[i + 1] < sorted[i]) << i;
  }
  // A key must not sort before itself, or sorted containers could not recognise two equal keys as
  // the same.
  EXPECT_FALSE(OoFlagRowKey({2, 0}) < OoFlagRowKey({2, 0}));
}

TEST(OoFlagInfoTest, SetRowKeepsAnExistingVisibility) {
  OoFlagInfo flag;
  flag.SetRow(0, 0, "Y", 1.0, MakeFormatFilter());
  EXPECT_TRUE(flag.IsRowShown({0, 0}));
  // The sub-index is the last argument, after the flag, so this hides key {0, 0}. The second
  // SetRow then replaces the value 1.0 with 2.0 but must not bring the row back.
  flag.SetRowShown(0, false, 0);
  flag.SetRow(0, 0, "Y", 2.0, MakeFormatFilter());
  EXPECT_FALSE(flag.IsRowShown({0, 0}));
  ASSERT_NE(flag.FindRow({0, 0}), nullptr);
  EXPECT_EQ(flag.FindRow({0, 0})->value, 2.0);
  EXPECT_EQ(flag.FindRow({2, 0}), nullptr);
}

// SetRowShown changes only keys that already have an entry, so hiding {4, 0} here has no effect.
// SetRowsShown, in contrast, adds the entries it is given.
TEST(OoFlagInfoTest, SetRowShownLeavesAbsentKeysAbsent) {
  OoFlagInfo flag;
  flag.SetRowShown(4, false, 0);
  EXPECT_TRUE(flag.rowVisibility.empty());
  EXPECT_TRUE(flag.IsRowShown({4, 0}));
  flag.SetRowsShown({{4, 0}, {5, 0}}, {false, true});
  EXPECT_FALSE(flag.IsRowShown({4, 0}));
  EXPECT_TRUE(flag.IsRowShown({5, 0}));
  EXPECT_EQ(flag.rowVisibility.size(), 2u);
}

// The prefix is "R" and the sub-index plus one, so {2, 0} gives "R1 CI low" and {2, 1} gives "R2
// CI low". The response rows of kind 0 and the row of kind 12 stay as they are. Hidden rows are
// listed too, with shown set to false.
TEST(OoFlagInfoTest, RowListPrefixesIntervalRowsWhenSeveralResponsesShow) {
  OoFlagInfo flag;
  const OoRef<OoFilter> filter = MakeFormatFilter();
  flag.SetRow(0, 0, "Yield", 1.0, filter);
  flag.SetRow(2, 0, " CI low", 0.5, filter);
  flag.SetRow(0, 1, "Cost", 3.0, filter);
  flag.SetRow(2, 1, " CI low", 2.5, filter);
  flag.SetRow(12, 0, "A", 0.0, filter);
  flag.SetRowShown(2, false, 1);
  std::vector<OoFlagInfo::RowListEntry> rows;
  flag.GetRowList({{0, 0}, {2, 0}, {0, 1}, {2, 1}, {12, 0}}, rows);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].text, "Yield");
  EXPECT_EQ(rows[1].text, "R1 CI low");
  EXPECT_EQ(rows[3].text, "R2 CI low");
  EXPECT_FALSE(rows[3].shown);
  EXPECT_EQ(rows[4].text, "A");

  // The flag still holds two responses, but only one is asked for, so the prefix depends on the
  // keys passed in. The earlier contents of rows are replaced, not added to.
  flag.GetRowList({{0, 0}, {2, 0}}, rows);
  EXPECT_EQ(rows[1].text, " CI low");
}

TEST(OoFlagInfoTest, ResponseFilterComesFromTheResponseRow) {
  OoFlagInfo flag;
  // A flag without a response row still answers with a usable filter. Once the row exists, the
  // very same filter object comes back, which the pointer comparison below checks.
  EXPECT_TRUE(flag.GetResponseFilter());
  const OoRef<OoFilter> filter = MakeFormatFilter(OoFormat(2, 0));
  flag.SetRow(0, 0, "Y", 1.0, filter);
  EXPECT_EQ(flag.GetResponseFilter().Get(), filter.Get());
}

TEST(OoFlagInfoTest, SavedRowsInOrder) {
  const auto& rows = SavedFlagRows();
  EXPECT_EQ(rows.front(), (OoFlagRowKey{0, 0}));
  EXPECT_EQ(rows[7], (OoFlagRowKey{10, 0}));
  EXPECT_EQ(rows.back(), (OoFlagRowKey{12, 2}));
}

}  // namespace

namespace {

TEST(OoFlagInfoTest, XmlRoundTrip) {
  OoFlagInfo flag;
  flag.push_back(0.5);
  flag.push_back(-1.25);
  flag.isNew = false;
  flag.fullSize = true;
  flag.moved = true;
  flag.hasDefault = true;
  flag.box = {10, 20, 300, 400};
  flag.anchor = {155, 210};
  flag.defaultBox = {1, 2, 3, 4};
  flag.defaultAnchor = {2, 3};
  // Only {2, 0} gets an entry. The response row has none and is still written as "true" below,
  // since a key without an entry counts as shown.
  flag.SetRowsShown({{2, 0}}, {false});
  OoXmlMarkup xml;
  flag.SaveFlag(xml);
  const std::string doc = xml.GetDoc();
  EXPECT_NE(doc.find("size=\"full\""), std::string::npos);
  EXPECT_NE(doc.find("CILow=\"false\""), std::string::npos);
  EXPECT_NE(doc.find("Response=\"true\""), std::string::npos);
  EXPECT_NE(doc.find("<codedValue>0.5</codedValue>"), std::string::npos);
  EXPECT_NE(doc.find("<codedValue>-1.25</codedValue>"), std::string::npos);

  OoXmlMarkup read(doc);
  ASSERT_TRUE(read.FindElem("flag"));
  OoFlagInfo loaded;
  loaded.LoadFlag(read);
  EXPECT_FALSE(loaded.isNew);
  EXPECT_TRUE(loaded.fullSize);
  EXPECT_TRUE(loaded.moved);
  EXPECT_TRUE(loaded.hasDefault);
  EXPECT_EQ(loaded.box, flag.box);
  EXPECT_EQ(loaded.anchor, flag.anchor);
  EXPECT_EQ(loaded.defaultBox, flag.defaultBox);
  EXPECT_EQ(loaded.defaultAnchor, flag.defaultAnchor);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1], -1.25);
  EXPECT_FALSE(loaded.IsRowShown({2, 0}));
  // Loading fills the rowShown array along with the visibility by key; this slot is off after only
  // {2, 0} was saved as hidden.
  EXPECT_FALSE(loaded.rowShown[1]);
  EXPECT_TRUE(loaded.IsRowShown({0, 0}));
}

// The text sets Default to false, so the left edge of 9 is passed over and the default box stays
// at zeros. The box itself has no element and keeps its initial value.
TEST(OoFlagInfoTest, AFlagWithoutRowAttributesLoadsWithTheSavedRowsHidden) {
  OoXmlMarkup read(
      "<flag Default=\"false\"><defaultFlagRect><defaultFlagRectLeft>9</defaultFlagRectLeft>"
      "</defaultFlagRect></flag>");
  ASSERT_TRUE(read.FindElem("flag"));
  OoFlagInfo loaded;
  loaded.LoadFlag(read);
  for (const OoFlagRowKey& key : SavedFlagRows()) EXPECT_FALSE(loaded.IsRowShown(key));
  for (bool shown : loaded.rowShown) EXPECT_FALSE(shown);
  EXPECT_EQ(loaded.defaultBox, (std::array<std::int32_t, 4>{0, 0, 0, 0}));  // not read without "Default"
  EXPECT_FALSE(loaded.fullSize);
  EXPECT_EQ(loaded.box, (std::array<std::int32_t, 4>{0, 0, 1, 1}));
}

// Six significant digits would turn 0.1234567 into 0.123457. The exact comparisons after loading
// hold only if all the digits are written.
TEST(OoFlagInfoTest, CoordinatesKeepFifteenDigits) {
  OoFlagInfo flag;
  flag.push_back(0.1234567);
  flag.push_back(1234567.0);
  OoXmlMarkup xml;
  flag.SaveFlag(xml);
  EXPECT_NE(xml.GetDoc().find("<codedValue>0.1234567</codedValue>"), std::string::npos);
  OoXmlMarkup read(xml.GetDoc());
  ASSERT_TRUE(read.FindElem("flag"));
  OoFlagInfo loaded;
  loaded.LoadFlag(read);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0], 0.1234567);
  EXPECT_EQ(loaded[1], 1234567.0);
}

// The coded values decide whether a flag is saved: with none, not even an empty element appears.
TEST(OoFlagInfoTest, AFlagWithoutCoordinatesWritesNothing) {
  OoXmlMarkup xml;
  OoFlagInfo().SaveFlag(xml);
  EXPECT_EQ(xml.GetDoc(), "");
}

}  // namespace
