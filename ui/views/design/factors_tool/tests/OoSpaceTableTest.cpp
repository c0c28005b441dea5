/*
 * Builds small designs with known factor kinds, places an OoSpaceTable over their factor settings
 * and checks what the table shows, accepts and refuses. Entries go in through SetCell, and the
 * tests then look at the settings, the graph data and the message queue to see what the entry did.
 * The table works on the settings it is given rather than on a snapshot, so a change on either
 * side shows on the other. The queue, the display coding and the preferences outlive a single
 * test, so the tests that touch them clear them or put them back.
 */
#include "ui/views/design/factors_tool/OoSpaceTable.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoFormat.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/export/OoHTMLStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// Reads the second header line of each column, left to right. A header with fewer than two lines
// yields an empty string, so positions in the result stay equal to column numbers.
std::vector<std::string> HeaderSecondLines(const OoSpaceTable& table) {
  std::vector<std::string> out;
  for (int c = 0; c < table.GetExtent().columns; ++c) {
    OoStringArray lines;
    table.GetColumnHeader(c, lines);
    out.push_back(lines.size() > 1 ? lines[1] : std::string());
  }
  return out;
}

// A cell that GetCell leaves untouched reads as a default OoValue, which is how the tests see a
// blank cell.
std::string Cell(const OoSpaceTable& table, int column, int row) {
  OoValue v;
  table.GetCell(column, row, v);
  return v.ToString();
}

// The queued messages' ids, taken off the queue.
std::vector<int> TakeMessageIds(std::vector<std::string>* texts = nullptr) {
  // Reading is destructive: a second call finds an empty queue, so a test that needs both ids and
  // texts has to take them in one call.
  std::vector<int> ids;
  while (auto message = TakeNextQueuedMessage()) {
    ids.push_back(message->id);
    if (texts) texts->push_back(message->text);
  }
  return ids;
}

// Sets the cell, expecting a refusal, and answers the one message it queued
// (the queue keeps one message per id, so each refusal is read at once).
std::string RefusalText(OoSpaceTable& table, int column, int row, const std::string& text, int id) {
  // The checks are EXPECT and not ASSERT because the helper has to return a string. If the refusal
  // queued nothing, the result is empty and the caller's own comparison fails too.
  EXPECT_FALSE(table.SetCell(column, row, OoValue(text))) << text;
  std::vector<std::string> texts;
  EXPECT_EQ(TakeMessageIds(&texts), (std::vector<int>{id})) << text;
  return texts.empty() ? std::string() : texts[0];
}

// Owns a four-run design and the graph data that points at it. The design is declared first, so
// the graph data is destroyed before the design it refers to. A copy of a Fixture would share
// graph data that still points at the first one's design.
struct Fixture {
  explicit Fixture(const std::vector<int>& kinds, const std::vector<int>& levels = {}) {
    DesignBuilder(design).Kinds(kinds, levels).Runs(4).Build();
    data = std::make_shared<OoModelGraphData>(&design);
  }
  OoFactorSettings& Settings() { return data->GetFactorSettings(); }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
};

// Clears the message queue on both sides of a test, so that a message left by one test is not
// counted by the next.
class OoSpaceTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageQueue(); }
  void TearDown() override { ClearMessageQueue(); }
};

// Three layouts are covered. With both factors on axes there is an Axis column and no Value
// column, with no factor on an axis it is the other way round, and mixing components with a
// numeric factor adds a Type column after the name.
TEST_F(OoSpaceTableTest, ColumnsFollowTheAxes) {
  const int N = kFactorNumeric, M = kFactorMixture;
  {
    Fixture f({N, N});
    f.Settings().SetAxisFactor(0, 0);
    f.Settings().SetAxisFactor(1, 1);
    const OoSpaceTable table(f.Settings(), f.data);
    EXPECT_EQ(HeaderSecondLines(table), (std::vector<std::string>{"Factor", "Axis", "Low", "High"}));
    EXPECT_EQ(table.GetExtent().rows, 2);
  }
  {
    Fixture f({N, N});
    f.Settings().ClearAxes(0);
    const OoSpaceTable table(f.Settings(), f.data);
    EXPECT_EQ(HeaderSecondLines(table), (std::vector<std::string>{"Factor", "Value", "Low", "High"}));
  }
  {
    Fixture f({M, M, M, N});
    f.Settings().ClearAxes(0);
    const OoSpaceTable table(f.Settings(), f.data);
    EXPECT_EQ(HeaderSecondLines(table), (std::vector<std::string>{"Factor", "Type", "Value", "Low", "High"}));
    EXPECT_EQ(Cell(table, 1, 0), "Mixture");
    EXPECT_EQ(Cell(table, 1, 3), "Numeric");
  }
}

// GetExtent works out the layout again, so the column positions are read after it. Putting one of
// two factors on an axis leaves the other needing a value, which takes the table from four columns
// to five: name, axis, value, low and high.
TEST_F(OoSpaceTableTest, LayoutIsRedoneAtEveryExtent) {
  Fixture f({kFactorNumeric, kFactorNumeric});
  f.Settings().ClearAxes(0);
  const OoSpaceTable table(f.Settings(), f.data);
  EXPECT_EQ(table.GetExtent().columns, 4);
  // Changes the settings directly, without telling the table.
  f.Settings().SetAxisFactor(0, 0);
  EXPECT_EQ(table.GetExtent().columns, 5);
  EXPECT_EQ(table.AxisColumn(), 1);
  EXPECT_EQ(table.ValueColumn(), 2);
  EXPECT_EQ(Cell(table, 1, 0), "X1");
  EXPECT_EQ(Cell(table, 1, 1), "");
  // The value cell of a factor on an axis shows the axis name in place of a number.
  EXPECT_EQ(Cell(table, 2, 0), "X1");
}

TEST_F(OoSpaceTableTest, ValueHeaderNamesTheDisplayCoding) {
  // The display coding set next holds for the whole process, so the scope object must exist before
  // the change is made.
  const OoDisplaySettingsScope keep;
  SetProcessDisplayCoding(kCodingCoded);
  Fixture f({kFactorNumeric, kFactorNumeric});
  f.Settings().ClearAxes(0);
  const OoSpaceTable table(f.Settings(), f.data);
  OoStringArray lines;
  ASSERT_TRUE(table.GetColumnHeader(table.ValueColumn(), lines));
  ASSERT_EQ(lines.size(), 2u);
  // The coding stands on the first header line and the column's name on the second, which is why
  // HeaderSecondLines does not depend on the coding.
  EXPECT_EQ(lines[0], "(Coded)");
  EXPECT_EQ(lines[1], "Value");
  ASSERT_TRUE(table.GetColumnHeader(table.LowColumn(), lines));
  EXPECT_EQ(lines[0], "Axis");
  EXPECT_EQ(lines[1], "Low");
}

TEST_F(OoSpaceTableTest, TwoMixtureGroupsLeaveTheValueHeaderBlank) {
  Fixture f({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2});
  OoFactorSettings& s = f.Settings();
  // The settings get their kinds and two group entries directly. The assertion below makes sure
  // they really count as several groups before the header is looked at.
  for (std::size_t i = 0; i < 4; ++i) s.SetFactorKind(i, i < 2 ? kFactorMixture : kFactorMixture2);
  s.mixtureGroups.resize(2);
  ASSERT_TRUE(s.HasSeveralMixtureGroups());
  s.ClearAxes(0);
  const OoSpaceTable table(s, f.data);
  // Four components alone would be one type, but two groups are enough to bring in the Type
  // column, and its cells then number the group.
  ASSERT_EQ(table.TypeColumn(), 1);
  EXPECT_EQ(Cell(table, 1, 0), "Mixture 1");
  EXPECT_EQ(Cell(table, 1, 2), "Mixture 2");
  OoStringArray lines;
  ASSERT_TRUE(table.GetColumnHeader(table.ValueColumn(), lines));
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Value");
}

// The graph method decides which axes a factor may take. Accepted entries must change the settings
// and notify the listener once, and refused ones must do neither.
TEST_F(OoSpaceTableTest, AxisEntries) {
  Fixture f({kFactorNumeric, kFactorNumeric, kFactorNumeric});
  f.data->SetGraphMethod(kGraphContour);
  f.Settings().ClearAxes(0);
  f.Settings().SetAxisFactor(0, 0);
  OoSpaceTable table(f.Settings(), f.data);
  int notified = 0;
  // Counts the notifications and ignores which property they name.
  struct Counter : OoNotify {
    int* count;
    void Notify(const OoPropertyKey&) override { ++*count; }
  } counter;
  counter.count = &notified;
  table.SetListener(&counter);
  const int axis = table.AxisColumn();
  ASSERT_GE(axis, 0);
  // The contour graph offers a numeric factor X1 and X2.
  EXPECT_TRUE(table.SetCell(axis, 2, OoValue("x2")));
  // Slots count from zero, so X2 is slot 1. The entry was typed as "x2", which shows that case
  // does not matter.
  EXPECT_EQ(f.Settings().GetAxisSlotOf(2), 1);
  EXPECT_EQ(f.data->GetGraphMethod(), kGraphContour);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(TakeMessageIds().empty());

  const std::string message = "You must enter an axis. Valid axes for this factor are X1 or X2.";
  EXPECT_EQ(RefusalText(table, axis, 1, "X5", kMsgAxisNotValid), message);
  // X3 is an axis under other graph methods, but the contour graph does not offer it, so it is
  // refused with the same text as X5.
  EXPECT_EQ(RefusalText(table, axis, 1, "X3", kMsgAxisNotValid), message);
  // Blanking the cell of a factor on an axis is refused as well.
  EXPECT_EQ(RefusalText(table, axis, 2, "", kMsgAxisNotValid), message);
  EXPECT_EQ(f.Settings().GetAxisSlotOf(2), 1);
  // Still the one notification from the accepted entry; the three refusals added none.
  EXPECT_EQ(notified, 1);
  // An empty entry for a factor off the axes changes nothing.
  EXPECT_TRUE(table.SetCell(axis, 1, OoValue("")));
  EXPECT_TRUE(TakeMessageIds().empty());
}

TEST_F(OoSpaceTableTest, ThreeAllowedAxesJoinWithTheSerialComma) {
  // The cube graph offers three axes, so the message lists them with commas and a final "or",
  // where two axes are joined by "or" alone.
  Fixture f({kFactorNumeric, kFactorNumeric, kFactorNumeric});
  f.data->SetGraphMethod(kGraphCube);
  f.Settings().ClearAxes(0);
  f.Settings().SetAxisFactor(0, 0);
  OoSpaceTable table(f.Settings(), f.data);
  std::vector<std::string> texts;
  EXPECT_FALSE(table.SetCell(table.AxisColumn(), 1, OoValue("X4")));
  TakeMessageIds(&texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "You must enter an axis. Valid axes for this factor are X1, X2, or X3.");
}

TEST_F(OoSpaceTableTest, NoGraphDataAllowsNoAxis) {
  Fixture f({kFactorNumeric, kFactorNumeric});
  // Works on a copy of the settings and keeps a second copy, so that the whole object can be
  // compared after the refusal and not just the axis slots.
  OoFactorSettings settings = f.Settings();
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  const OoFactorSettings before = settings;
  OoSpaceTable table(settings, nullptr);
  std::vector<std::string> texts;
  EXPECT_FALSE(table.SetCell(table.AxisColumn(), 1, OoValue("X2")));
  TakeMessageIds(&texts);
  ASSERT_EQ(texts.size(), 1u);
  // With no graph data the list of axes is empty, and the sentence runs straight from "are" to its
  // full stop.
  EXPECT_EQ(texts[0], "You must enter an axis. Valid axes for this factor are .");
  EXPECT_TRUE(settings == before);
}

TEST_F(OoSpaceTableTest, ValueEntries) {
  // Factor A's run values 1, -1, 0.5, 0.5: mean 0.25.
  OoDesign design;
  DesignBuilder(design).Numeric(1).Categoric(1, 3).Rows({{1, 0}, {-1, 1}, {0.5, 2}, {0.5, 0}}).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoFactorSettings& s = data->GetFactorSettings();
  s.ClearAxes(0);
  OoSpaceTable table(s, data);
  const int value = table.ValueColumn();
  ASSERT_GE(value, 0);
  // Keeps the filter and a copy of its format, because entering values must not alter the format
  // the factor is displayed with. The two are compared at the end.
  const OoRef<OoFilter> filter = s.filters[0];
  const OoFormat format = filter ? filter->GetFormat() : OoFormat();
  // The short form "av" is enough to ask for the average, here (1 - 1 + 0.5 + 0.5) / 4 = 0.25.
  EXPECT_TRUE(table.SetCell(value, 0, OoValue("av")));
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(0), 0.25);
  EXPECT_TRUE(table.SetCell(value, 1, OoValue("Average over")));
  // Averaging over a categoric factor is held as -2, a value that cannot be mistaken for one of
  // the level indices 0 to 2.
  EXPECT_EQ(s.GetFactorLevel(1), -2.0);
  EXPECT_EQ(Cell(table, value, 1), "Average over");
  OoChoiceList choices;
  ASSERT_TRUE(table.GetCellChoices(value, 1, choices));
  EXPECT_EQ(choices.LabelAt(choices.Count() - 1), "Average over");
  // A numeric factor has no list to choose from; its value is typed.
  EXPECT_FALSE(table.GetCellChoices(value, 0, choices));
  EXPECT_TRUE(TakeMessageIds().empty());
  // Beyond CodedMaximum (5): message 81 and the cell keeps its value.
  const OoValue savedMaximum = GetMathPrefs().GetValue(OoMathPrefs::kCodedMaximum);
  GetMathPrefs().SetValue(OoMathPrefs::kCodedMaximum, OoValue(5.0));
  EXPECT_FALSE(table.SetCell(value, 0, OoValue("9")));
  GetMathPrefs().SetValue(OoMathPrefs::kCodedMaximum, savedMaximum);
  EXPECT_EQ(TakeMessageIds(), (std::vector<int>{kMsgCodedValueOutOfRange}));
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(0), 0.25);
  // An empty entry leaves the held value alone instead of holding the missing value.
  EXPECT_TRUE(table.SetCell(value, 0, OoValue("")));
  EXPECT_DOUBLE_EQ(s.GetFactorLevel(0), 0.25);
  EXPECT_TRUE(TakeMessageIds().empty());
  if (filter) {
    EXPECT_EQ(filter->GetFormat(), format);
  }
}

TEST_F(OoSpaceTableTest, TraceGraphKeepsItsReferencePointInStep) {
  Fixture f({kFactorNumeric, kFactorNumeric});
  f.Settings().ClearAxes(0);
  OoSpaceTable table(f.Settings(), f.data);
  f.data->SetGraphMethod(kGraphContour);
  // Under the contour graph an entry changes the held level and leaves the trace reference empty.
  ASSERT_TRUE(table.SetCell(table.ValueColumn(), 0, OoValue("0.5")));
  EXPECT_TRUE(f.data->GetTraceReference().empty());
  f.data->SetGraphMethod(kGraphTrace);
  // Under the trace graph one entry writes the whole reference point. It therefore also picks up
  // the 0.5 that was entered for the first factor while another graph was shown.
  ASSERT_TRUE(table.SetCell(table.ValueColumn(), 1, OoValue("-0.25")));
  ASSERT_EQ(f.data->GetTraceReference().size(), 2u);
  EXPECT_EQ(f.data->GetTraceReference()[0], 0.5);
  EXPECT_EQ(f.data->GetTraceReference()[1], -0.25);
}

TEST_F(OoSpaceTableTest, LimitEntries) {
  Fixture f({kFactorNumeric, kFactorNumeric});
  f.Settings().ClearAxes(0);
  OoSpaceTable table(f.Settings(), f.data);
  const int low = table.LowColumn(), high = table.HighColumn();
  const double highBefore = f.Settings().displayHigh[0];
  const std::string order = "The upper limit must be greater than the lower limit.";
  // Enters the upper limit as the lower one: equal limits are refused, so the range cannot become
  // empty.
  EXPECT_EQ(RefusalText(table, low, 0, Cell(table, high, 0), kMsgUpperNotAboveLower), order);
  EXPECT_EQ(RefusalText(table, low, 0, "abc", kMsgValueNotNumeric), "Value must be numeric.");
  EXPECT_EQ(RefusalText(table, high, 0, "-5", kMsgUpperNotAboveLower), order);
  EXPECT_TRUE(table.SetCell(low, 0, OoValue("-0.5")));
  EXPECT_DOUBLE_EQ(f.Settings().displayLow[0], -0.5);
  // Moving one limit leaves the other where it was.
  EXPECT_DOUBLE_EQ(f.Settings().displayHigh[0], highBefore);
  EXPECT_EQ(Cell(table, low, 0), "-0.5");
}

TEST_F(OoSpaceTableTest, WriteToXmlAndText) {
  Fixture f({kFactorNumeric, kFactorNumeric});
  f.Settings().ClearAxes(0);
  f.Settings().SetHeldConstant(1, true);
  OoSpaceTable table(f.Settings(), f.data);
  table.SetExportMode(true);
  const std::string xml = testsupport::WriteXmlText(table);
  // No cell has a data item, so the XML stream names the table and carries no cell data.
  EXPECT_NE(xml.find("<factorsTool>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("</factorsTool>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("name="), std::string::npos) << xml;
  const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(table));
  EXPECT_TRUE(testsupport::HasLine(lines, "Factor\tValue\tLow\tHigh")) << testsupport::WriteTabText(table);
}

TEST_F(OoSpaceTableTest, HeldOutRowCarriesTheIgnoredCellColour) {
  Fixture f({kFactorNumeric, kFactorNumeric});
  f.Settings().ClearAxes(0);
  f.Settings().SetHeldConstant(1, true);
  OoSpaceTable table(f.Settings(), f.data);
  const OoColor ignored = GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell);
  // Six hexadecimal digits and the closing zero need seven characters. The digits are upper case
  // with leading zeros, to match the text searched for in the HTML.
  char hex[16];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", ignored.Red(), ignored.Green(), ignored.Blue());
  std::string html;
  {
    testsupport::MemoryOutput out;
    OoHTMLStream stream(&out.memory, false, true);
    // The rectangle covers the whole table, four columns by two rows, so a coloured cell in the
    // other row would be counted as well.
    table.Write(stream, OoRect{0, 0, 4, 2});
    html = out.Text();
  }
  const std::string style = std::string("background-color:#") + hex;
  std::size_t count = 0;
  // Counts the matches by starting each search one character after the last match, and ends when
  // none is left.
  for (std::size_t at = html.find(style); at != std::string::npos; at = html.find(style, at + 1)) ++count;
  EXPECT_EQ(count, 4u) << html;  // the four cells of the held-out row only
}

}  // namespace
