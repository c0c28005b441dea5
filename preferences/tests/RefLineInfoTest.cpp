/*
 * Checks the container of reference lines: adding, removing, restoring, and reading it from its
 * XML form and from a legacy text. A line sits either in the visible list or in the removed list;
 * RemoveLine moves it to the second, and the restore calls put it back at the end of the first. A
 * counter for the whole process rises when lines are added, read or restored and falls when they
 * are removed. Tests therefore compare it with a value taken beforehand, not with a fixed number.
 */
#include <gtest/gtest.h>

#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

// Both ends get the same y, which makes the line horizontal and lets a test recognise it by its
// height even when two lines share an id.
OoReflineRecord LineWithId(int id, double y) {
  OoReflineRecord line;
  line.lineId = id;
  line.pointY1 = line.pointY2 = y;
  return line;
}

// Ids 10, 11 and 12 start at indexes 0, 1 and 2. The tests follow lines by id, because the indexes
// shift on removal.
void AddThree(OoRefLineInfo& info) {
  info.AddLine(LineWithId(10, 1.0));
  info.AddLine(LineWithId(11, 2.0));
  info.AddLine(LineWithId(12, 3.0));
}

}  // namespace

TEST(RefLineInfo, DefaultsAndAdding) {
  OoRefLineInfo info;
  EXPECT_EQ(info.GetLineCount(), 0);
  // An empty container has no selection, shown as -1, and its ranges hold the missing value rather
  // than 0.
  EXPECT_EQ(info.GetSelectedIndex(), -1);
  EXPECT_FALSE(info.GetHasRemoved());
  EXPECT_TRUE(IsMissing(info.GetXRange().low));
  EXPECT_TRUE(IsMissing(info.GetYRange().high));
  EXPECT_TRUE(info.GetLabelFont().empty());
  const int before = OoRefLineInfo::GetProcessLineCount();
  AddThree(info);
  EXPECT_EQ(info.GetLineCount(), 3);
  EXPECT_EQ(OoRefLineInfo::GetProcessLineCount(), before + 3);
  // Takes an index and not an id: 1 gives the line with id 11.
  info.SetDragLine(1);
  EXPECT_EQ(info.GetDragLine().lineId, 11);
}

TEST(RefLineInfo, RemoveAndRestoreLast) {
  OoRefLineInfo info;
  AddThree(info);
  const int before = OoRefLineInfo::GetProcessLineCount();
  // Takes id 11 out and closes the gap, so id 12 moves from index 2 to index 1.
  info.RemoveLine(1);
  ASSERT_EQ(info.GetLineCount(), 2);
  EXPECT_EQ(info.GetLine(0).lineId, 10);
  EXPECT_EQ(info.GetLine(1).lineId, 12);
  EXPECT_EQ(info.GetRemovedCount(), 1);
  EXPECT_TRUE(info.GetHasRemoved());
  EXPECT_EQ(OoRefLineInfo::GetProcessLineCount(), before - 1);
  EXPECT_FALSE(info.IsLineIdFree(11));  // a removed line keeps its id
  EXPECT_TRUE(info.IsLineIdFree(13));

  // The result is the line's new index. It comes back at the end and not at its old index 1, so
  // the order is now 10, 12, 11, and the restored line becomes the selected one.
  EXPECT_EQ(info.RestoreLastRemoved(), 2);
  EXPECT_EQ(info.GetLine(2).lineId, 11);
  EXPECT_EQ(info.GetSelectedIndex(), 2);
  EXPECT_FALSE(info.GetHasRemoved());
  EXPECT_EQ(OoRefLineInfo::GetProcessLineCount(), before);
  // With nothing left to restore the result is -1.
  EXPECT_EQ(info.RestoreLastRemoved(), -1);
  info.RemoveLine(7);  // outside the lines: nothing
  EXPECT_EQ(info.GetLineCount(), 3);
}

TEST(RefLineInfo, RestoreAllInRemovalOrder) {
  OoRefLineInfo info;
  AddThree(info);
  // From 10, 11, 12 this takes 11; the next two calls take 10 and then 12. The removed list is 11,
  // 10, 12, and the lines come back in that order.
  info.RemoveLine(1);
  info.RemoveLine(0);
  info.RemoveLine(0);
  // Set by hand, so that the check further down shows RestoreAllRemoved clearing it.
  info.SetAllRemoved(true);
  EXPECT_EQ(info.GetLineCount(), 0);
  info.RestoreAllRemoved();
  ASSERT_EQ(info.GetLineCount(), 3);
  EXPECT_EQ(info.GetLine(0).lineId, 11);
  EXPECT_EQ(info.GetLine(1).lineId, 10);
  EXPECT_EQ(info.GetLine(2).lineId, 12);
  EXPECT_FALSE(info.GetAllRemoved());
  EXPECT_FALSE(info.GetHasRemoved());
}

TEST(RefLineInfo, RestoreByIdTakesTheLaterMatchAndClearKeepsTheCount) {
  OoRefLineInfo info;
  info.AddLine(LineWithId(5, 1.0));
  info.AddLine(LineWithId(5, 2.0));
  info.AddLine(LineWithId(6, 3.0));
  // The first call takes the line at y 1.0 and the second the one at y 2.0, both with id 5. Only
  // id 6 stays visible.
  info.RemoveLine(0);
  info.RemoveLine(0);
  EXPECT_FALSE(info.RestoreRemovedById(9));
  EXPECT_EQ(info.GetRemovedCount(), 2);
  // Of the two removed lines with id 5 the later one, at y 2.0, is taken. It goes behind id 6, to
  // index 1.
  EXPECT_TRUE(info.RestoreRemovedById(5));
  EXPECT_EQ(info.GetLine(1).pointY1, 2.0);
  EXPECT_EQ(info.GetRemovedCount(), 1);
  EXPECT_EQ(info.GetRemovedLine(0).pointY1, 1.0);
  const int before = OoRefLineInfo::GetProcessLineCount();
  // The process count stays as it is, because each removal has already lowered it.
  info.ClearRemoved();
  EXPECT_EQ(info.GetRemovedCount(), 0);
  EXPECT_FALSE(info.GetHasRemoved());
  EXPECT_EQ(OoRefLineInfo::GetProcessLineCount(), before);
}

TEST(RefLineInfo, XmlRoundTrip) {
  OoRefLineInfo info;
  OoReflineRecord vertical;
  vertical.type = OoReflineRecord::kVertical;
  vertical.pointX1 = vertical.pointX2 = 4.25;
  vertical.label = "LSL";
  info.AddLine(vertical);
  info.AddLine(LineWithId(3, -2.0));
  info.RemoveLine(1);  // removed lines are not written

  OoXmlMarkup written;
  // WriteXml adds its element at the current position, so a parent is made and entered first.
  // Reading needs the same position inside the parent.
  written.AddElem("graph");
  written.IntoElem();
  info.WriteXml(written);
  OoXmlMarkup xml(written.GetDoc());
  ASSERT_TRUE(xml.FindElem("graph"));
  xml.IntoElem();
  const int before = OoRefLineInfo::GetProcessLineCount();
  OoRefLineInfo back(xml);
  EXPECT_EQ(OoRefLineInfo::GetProcessLineCount(), before + 1);
  ASSERT_EQ(back.GetLineCount(), 1);
  EXPECT_EQ(back.GetLine(0).type, 1);
  EXPECT_EQ(back.GetLine(0).pointX2, 4.25);
  EXPECT_EQ(back.GetLine(0).label, "LSL");

  OoXmlMarkup empty("<graph><refLines/></graph>");
  empty.FindElem("graph");
  empty.IntoElem();
  OoRefLineInfo none(empty);
  EXPECT_EQ(none.GetLineCount(), 0);

  // Without a refLines element ReadXml leaves the container alone, so the line read earlier stays.
  // It is not cleared first.
  OoXmlMarkup absent("<graph><other/></graph>");
  absent.FindElem("graph");
  absent.IntoElem();
  back.ReadXml(absent);
  EXPECT_EQ(back.GetLineCount(), 1);
}

TEST(RefLineInfo, LegacyText) {
  // Each line covers a rule of its own: a vertical line, a type in lower case, a segment with its
  // own end points, and a line with nothing but AxisY.
  const std::string text =
      "<RefLineInfo NumOfRefLines=\"4\">"
      "<Refline LineType=\"Vertical\" AxisX=\"2.5\" Label=\"Null\" LineThickness=\"Thin\""
      " LineColor_R=\"255\" LineColor_G=\"1\" LineColor_B=\"2\" FontHeight=\"14\" LabelX=\"3\"/>"
      "<Refline LineType=\"vertical\" AxisY=\"7\" AxisX=\"9\" Label=\"Target\" LineThickness=\"Bold\"/>"
      "<Refline LineType=\"Segment\" Point1X=\"1\" Point1Y=\"2\" Point2X=\"3\" Point2Y=\"4\""
      " LineThickness=\"Medium\" LabelX=\"5\" LabelY=\"6\" GuideX1=\"0.5\"/>"
      "<Refline AxisY=\"-1\"/>"
      "</RefLineInfo>";
  const int before = OoRefLineInfo::GetProcessLineCount();
  OoRefLineInfo info(text);
  EXPECT_EQ(OoRefLineInfo::GetProcessLineCount(), before + 4);
  ASSERT_EQ(info.GetLineCount(), 4);

  const OoReflineRecord& v = info.GetLine(0);
  EXPECT_EQ(v.type, OoReflineRecord::kVertical);
  // A vertical line takes AxisX for both ends and runs from -1000 to 1000 in y.
  EXPECT_EQ(v.pointX1, 2.5);
  EXPECT_EQ(v.pointY1, -1000.0);
  EXPECT_EQ(v.pointX2, 2.5);
  EXPECT_EQ(v.pointY2, 1000.0);
  // The label text "Null" is read as no label.
  EXPECT_EQ(v.label, "");
  // Thin, Medium and Bold become 0, 1 and 2.
  EXPECT_EQ(v.thickness, 0);
  EXPECT_EQ(v.color, OoColor(255, 1, 2));
  EXPECT_EQ(v.fontHeight, 14);
  EXPECT_EQ(v.labelX, 3.0);
  EXPECT_EQ(v.labelY, 3.0);  // no LabelY: the x stands in
  EXPECT_EQ(v.lineId, -1);
  EXPECT_TRUE(v.showGuides);
  EXPECT_TRUE(IsMissing(v.guideX1));

  const OoReflineRecord& h = info.GetLine(1);  // lower-case type: horizontal
  EXPECT_EQ(h.type, OoReflineRecord::kHorizontal);
  // As a horizontal line it uses AxisY 7 for both ends and ignores AxisX 9; x runs from -1000 to
  // 1000.
  EXPECT_EQ(h.pointX1, -1000.0);
  EXPECT_EQ(h.pointY1, 7.0);
  EXPECT_EQ(h.pointX2, 1000.0);
  EXPECT_EQ(h.pointY2, 7.0);
  EXPECT_EQ(h.label, "Target");
  EXPECT_EQ(h.thickness, 2);

  const OoReflineRecord& s = info.GetLine(2);
  EXPECT_EQ(s.type, OoReflineRecord::kSegment);
  // A segment takes its four point attributes as they stand, with no span of -1000 to 1000.
  EXPECT_EQ(s.pointX1, 1.0);
  EXPECT_EQ(s.pointY1, 2.0);
  EXPECT_EQ(s.pointX2, 3.0);
  EXPECT_EQ(s.pointY2, 4.0);
  EXPECT_EQ(s.thickness, 1);
  EXPECT_EQ(s.labelY, 6.0);
  EXPECT_EQ(s.guideX1, 0.5);

  // With no LineType the line is horizontal, at AxisY -1 and in the default color.
  EXPECT_EQ(info.GetLine(3).type, OoReflineRecord::kHorizontal);
  EXPECT_EQ(info.GetLine(3).pointY2, -1.0);
  EXPECT_EQ(info.GetLine(3).color, OoColor());

  // Text cut off inside a tag gives an empty container and no exception.
  OoRefLineInfo broken("<RefLineInfo><Refline");
  EXPECT_EQ(broken.GetLineCount(), 0);
}
