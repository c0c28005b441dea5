/*
 * Checks a single reference-line record: its defaults, its way into a refLine element and back,
 * and ApplyFrom, which copies from another record. Several tests start from RedVerticalLine(),
 * whose fields mostly differ from the defaults, so that a value lost on the way shows up. Writing
 * and reading do not mirror each other, since the guide rectangles are written but not read back.
 * Type and thickness travel as names, and one without a known name stops the whole write or read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "preferences/groups/OoReflineRecord.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

// The first four numbers are x1, x2, y1, y2 and not point by point: x is 2.5 at both ends and y
// runs from -1000 to 1000. The three flags get the opposite of their defaults, so a test can see
// that they do not survive a round trip.
OoReflineRecord RedVerticalLine() {
  OoReflineRecord line(2.5, 2.5, -1000.0, 1000.0, 2.5, 0.25, 2.5, 7.5, 2.6, 9.0, "Limit", "x = 2.5", "g2",
                       OoColor(255, 0, 0), OoReflineRecord::kVertical, OoReflineRecord::kThick, 12);
  line.lineId = 4;
  line.guideRect1 = OoRect{1, 2, 3, 4};
  line.guideRect2 = OoRect{5, 6, 7, 8};
  line.labelRect = OoRect{10, 20, 30, 40};
  line.showGuides = false;
  line.showLabel = false;
  line.selected = true;
  return line;
}

// Names of the children of the current element's children, in order.
std::vector<std::string> ChildNames(OoXmlMarkup& xml) {
  std::vector<std::string> names;
  // Rewinds first, so the list is complete wherever an earlier search stopped. Afterwards the
  // position is behind the last child, so a caller has to reset it before searching the same
  // children again.
  xml.ResetChildPos();
  while (xml.FindChildElem()) names.push_back(xml.GetChildTagName());
  return names;
}

}  // namespace

TEST(ReflineRecord, DefaultsAndValueConstructor) {
  OoReflineRecord record;
  EXPECT_TRUE(record.label.empty());
  EXPECT_EQ(record.color.Value(), 0u);
  EXPECT_EQ(record.labelRect, OoRect{});
  EXPECT_TRUE(record.showGuides);
  EXPECT_TRUE(record.showLabel);
  EXPECT_FALSE(record.selected);
  EXPECT_EQ(record.lineId, -1);
  const OoReflineRecord line = RedVerticalLine();
  EXPECT_EQ(line.type, 1);
  // 7.5 is the eighth constructor argument and 12 the last, so a shift in the long parameter list
  // would show here.
  EXPECT_EQ(line.guideY2, 7.5);
  EXPECT_EQ(line.fontHeight, 12);
}

TEST(ReflineRecord, WritesVerticalThickRedLine) {
  OoXmlMarkup xml;
  RedVerticalLine().WriteXml(xml);
  // Goes back to the start of the document, so that FindElem can find the element just written.
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem("refLine"));
  EXPECT_EQ(xml.GetAttrib("type"), "Vertical");
  EXPECT_EQ(xml.GetAttrib("thickness"), "Thick");
  // The order is checked as well as the names. Both guide rectangles are present although the
  // reader skips them, and the three flags have no child element.
  const std::vector<std::string> expected = {"pointX1",    "pointX2",    "pointY1",   "pointY2",      "label",
                                             "labelX",     "labelY",     "guideX1",   "guideX2",      "guideY1",
                                             "guideY2",    "fontHeight", "lineId",    "guideString1", "guideString2",
                                             "guideRect1", "guideRect2", "labelRect", "color"};
  EXPECT_EQ(ChildNames(xml), expected);
  xml.ResetChildPos();
  // The searches below follow the written order, so one pass from the reset is enough.
  ASSERT_TRUE(xml.FindChildElem("pointY1"));
  EXPECT_EQ(xml.GetChildData(), "-1000");
  ASSERT_TRUE(xml.FindChildElem("labelRect"));
  xml.IntoElem();
  EXPECT_EQ(ChildNames(xml), (std::vector<std::string>{"left", "right", "top", "bottom"}));
  xml.OutOfElem();
  ASSERT_TRUE(xml.FindChildElem("color"));
  xml.IntoElem();
  // Blue stands before green in the file, unlike the red, green, blue order of the OoColor
  // arguments.
  EXPECT_EQ(ChildNames(xml), (std::vector<std::string>{"red", "blue", "green"}));
  xml.ResetChildPos();
  ASSERT_TRUE(xml.FindChildElem("red"));
  EXPECT_EQ(xml.GetChildData(), "255");
  ASSERT_TRUE(xml.FindChildElem("blue"));
  EXPECT_EQ(xml.GetChildData(), "0");
  ASSERT_TRUE(xml.FindChildElem("green"));
  EXPECT_EQ(xml.GetChildData(), "0");
}

TEST(ReflineRecord, ReadsBackEqualExceptGuideRectangles) {
  const OoReflineRecord line = RedVerticalLine();
  OoXmlMarkup written;
  line.WriteXml(written);
  // Built from the written text and not from the same object, so the values really pass through
  // the parser.
  OoXmlMarkup xml(written.GetDoc());
  ASSERT_TRUE(xml.FindElem("refLine"));
  OoReflineRecord back(xml);
  EXPECT_EQ(xml.GetTagName(), "refLine");  // the reader leaves the element
  EXPECT_EQ(back.type, line.type);
  EXPECT_EQ(back.thickness, line.thickness);
  EXPECT_EQ(back.pointX1, line.pointX1);
  EXPECT_EQ(back.pointX2, line.pointX2);
  EXPECT_EQ(back.pointY1, line.pointY1);
  EXPECT_EQ(back.pointY2, line.pointY2);
  EXPECT_EQ(back.guideX1, line.guideX1);
  EXPECT_EQ(back.guideY1, line.guideY1);
  EXPECT_EQ(back.guideX2, line.guideX2);
  EXPECT_EQ(back.guideY2, line.guideY2);
  EXPECT_EQ(back.labelX, line.labelX);
  EXPECT_EQ(back.labelY, line.labelY);
  EXPECT_EQ(back.label, line.label);
  EXPECT_EQ(back.guideString1, line.guideString1);
  EXPECT_EQ(back.guideString2, line.guideString2);
  EXPECT_EQ(back.color, line.color);
  EXPECT_EQ(back.fontHeight, 12);
  EXPECT_EQ(back.lineId, 4);
  EXPECT_EQ(back.labelRect, line.labelRect);
  // The source held {1, 2, 3, 4} and {5, 6, 7, 8}; the reader leaves both at their default.
  EXPECT_EQ(back.guideRect1, OoRect{});
  EXPECT_EQ(back.guideRect2, OoRect{});
  // The source had false, false and true here, so these are the defaults of a new record.
  EXPECT_TRUE(back.showGuides);
  EXPECT_TRUE(back.showLabel);
  EXPECT_FALSE(back.selected);
}

TEST(ReflineRecord, ReadsNamesWithoutCaseAndSkipsUnknownOnes) {
  struct Case {
    const char* type;
    const char* thickness;
    bool read;
    int expectType;
    int expectThickness;
  };
  // Names match in either case. In the last row the type is valid but the thickness has no name,
  // and that alone is enough to reject the element.
  const Case cases[] = {{"vertical", "thick", true, 1, 2},
                        {"SHAREDHORIZONTAL", "Medium", true, 3, 1},
                        {"Diagonal", "Thin", false, 0, 0},
                        {"Segment", "", false, 0, 0}};
  for (const Case& c : cases) {
    // Red is too large for a byte, green is no number and blue is left out.
    OoXmlMarkup xml(std::string("<refLine type=\"") + c.type + "\" thickness=\"" + c.thickness +
                    "\"><pointX1>7</pointX1><color><red>300</red><green>x</green></color></refLine>");
    ASSERT_TRUE(xml.FindElem("refLine"));
    OoReflineRecord record;
    // pointY1 does not occur in the text. The 9.0 therefore turns to 0.0 when the element is read
    // and survives when it is rejected.
    record.pointY1 = 9.0;
    record.ReadXml(xml);
    EXPECT_EQ(record.type, c.expectType) << c.type;
    EXPECT_EQ(record.thickness, c.expectThickness) << c.type;
    EXPECT_EQ(record.pointX1, c.read ? 7.0 : 0.0) << c.type;
    EXPECT_EQ(record.pointY1, c.read ? 0.0 : 9.0) << c.type;  // points cleared when read
    // Red keeps its low eight bits, 300 - 256 = 44; the unreadable green and the absent blue give
    // 0.
    EXPECT_EQ(record.color, c.read ? OoColor(300 & 0xFF, 0, 0) : OoColor()) << c.type;
  }
}

TEST(ReflineRecord, ApplyFromCopiesByOwnType) {
  OoReflineRecord source = RedVerticalLine();
  // Four different values, so that each copied coordinate can be told from the others.
  source.pointX1 = 1.0;
  source.pointX2 = 2.0;
  source.pointY1 = 3.0;
  source.pointY2 = 4.0;
  source.guideX1 = 99.0;

  // The type of the receiving record decides, not that of the source. A horizontal one takes the y
  // values 3.0 and 4.0 and keeps its own x values at 0.
  OoReflineRecord horizontal;
  horizontal.ApplyFrom(source);
  EXPECT_EQ(horizontal.pointX1, 0.0);
  EXPECT_EQ(horizontal.pointX2, 0.0);
  EXPECT_EQ(horizontal.pointY1, 3.0);
  EXPECT_EQ(horizontal.pointY2, 4.0);
  EXPECT_EQ(horizontal.label, "Limit");
  EXPECT_EQ(horizontal.color, OoColor(255, 0, 0));
  EXPECT_EQ(horizontal.thickness, 2);
  EXPECT_EQ(horizontal.fontHeight, 12);
  // The guide position 99.0 is not copied, and neither is the type.
  EXPECT_EQ(horizontal.guideX1, 0.0);
  EXPECT_EQ(horizontal.type, 0);

  // A segment takes all four coordinates.
  OoReflineRecord segment;
  segment.type = OoReflineRecord::kSegment;
  segment.ApplyFrom(source);
  EXPECT_EQ(segment.pointX1, 1.0);
  EXPECT_EQ(segment.pointX2, 2.0);
  EXPECT_EQ(segment.pointY1, 3.0);
  EXPECT_EQ(segment.pointY2, 4.0);
}

TEST(ReflineRecord, UnnamedThicknessOrTypeWritesNothing) {
  // In the first pair the type is valid but thickness 3 lies beyond the named 0 to 2; in the other
  // two the type has no name.
  for (auto [type, thickness] : {std::pair{1, 3}, std::pair{5, 0}, std::pair{-1, 1}}) {
    OoReflineRecord record;
    record.type = type;
    record.thickness = thickness;
    OoXmlMarkup xml;
    record.WriteXml(xml);
    // A document without a root element is not well formed, so this shows that not even an opening
    // tag was written.
    EXPECT_FALSE(xml.IsWellFormed()) << type << " " << thickness;
  }
}
