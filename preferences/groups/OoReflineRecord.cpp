/*
 * Converts a reference line to and from its settings XML and copies the shared part of one line
 * onto another. WriteXml and ReadXml carry the type and thickness as attributes, translated
 * through name maps, and the numbers, texts, rectangles and colour as child elements. Both settle
 * the two names first and do nothing when one is unknown. The helpers work at the markup's current
 * level, so a step into an element must be paired with a step out.
 */
#include "preferences/groups/OoReflineRecord.h"

#include "preferences/store/XmlNameMaps.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/GraphSettingsNames.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

std::string NumberText(double x) { return OoValue(x).ToString(); }
// The argument's type picks the overload, so fontHeight and lineId go out as integers and the
// coordinates as doubles.
std::string NumberText(std::int32_t x) { return OoValue(x).ToString(); }

// Finds the child of that name at the current level, searching from the first.
bool FindFromFirst(OoXmlMarkup& xml, const char* name) {
  // The reset makes lookups independent of child order: ReadXml asks for pointY1 before pointX2,
  // though WriteXml puts pointX2 first.
  xml.ResetMainPos();
  return xml.FindElem(name);
}

// Like ReadInt and ReadText, assigns only when the child exists, so the value the caller left in
// the field acts as the default.
void ReadDouble(OoXmlMarkup& xml, const char* name, double& field) {
  if (FindFromFirst(xml, name)) field = OoValue(xml.GetData()).ToDouble();
}

void ReadInt(OoXmlMarkup& xml, const char* name, std::int32_t& field) {
  if (FindFromFirst(xml, name)) field = OoValue(xml.GetData()).ToInt();
}

void ReadText(OoXmlMarkup& xml, const char* name, std::string& field) {
  if (FindFromFirst(xml, name)) field = xml.GetData();
}

// An integer child of the current level, 0 when missing or unreadable.
std::int32_t IntOrZero(OoXmlMarkup& xml, const char* name) {
  // The initial 0 covers an absent child; the comparison below covers a child whose text converts
  // to kMissingInt.
  std::int32_t value = 0;
  ReadInt(xml, name, value);
  return value == kMissingInt ? 0 : value;
}

void WriteXmlRect(OoXmlMarkup& xml, const char* name, const OoRect& rect) {
  xml.AddElem(name);
  xml.IntoElem();
  xml.AddElem("left", NumberText(rect.left));
  xml.AddElem("right", NumberText(rect.right));
  xml.AddElem("top", NumberText(rect.top));
  xml.AddElem("bottom", NumberText(rect.bottom));
  // Returns to the parent's level, so the next AddElem makes a sibling of this rectangle and not a
  // child of it.
  xml.OutOfElem();
}

void ReadXmlRect(OoXmlMarkup& xml, const char* name, OoRect& rect) {
  // An absent rectangle leaves rect and the current level untouched, while one that is present but
  // lacks a side gets 0 for that side.
  if (!FindFromFirst(xml, name)) return;
  xml.IntoElem();
  rect.left = IntOrZero(xml, "left");
  rect.right = IntOrZero(xml, "right");
  rect.bottom = IntOrZero(xml, "bottom");
  rect.top = IntOrZero(xml, "top");
  xml.OutOfElem();
}

}  // namespace

// Mind the argument order: the points come as X1, X2, Y1, Y2 but the guides as X1, Y1, X2, Y2. All
// are doubles, so a mix-up compiles silently.
OoReflineRecord::OoReflineRecord(double pointX1, double pointX2, double pointY1, double pointY2, double guideX1,
                                 double guideY1, double guideX2, double guideY2, double labelX, double labelY,
                                 const std::string& label, const std::string& guideString1,
                                 const std::string& guideString2, OoColor color, std::int32_t type,
                                 std::int32_t thickness, std::int32_t fontHeight)
    : pointX1(pointX1),
      pointX2(pointX2),
      pointY1(pointY1),
      pointY2(pointY2),
      guideX1(guideX1),
      guideY1(guideY1),
      guideX2(guideX2),
      guideY2(guideY2),
      labelX(labelX),
      labelY(labelY),
      label(label),
      guideString1(guideString1),
      guideString2(guideString2),
      color(color),
      type(type),
      thickness(thickness),
      fontHeight(fontHeight) {}

OoReflineRecord::OoReflineRecord(OoXmlMarkup& xml) {
  // Works on the member initialisers' values, so a rejected element leaves a horizontal, thin line
  // with lineId -1.
  ReadXml(xml);
  showGuides = true;
  showLabel = true;
  selected = false;
}

void OoReflineRecord::ApplyFrom(const OoReflineRecord& other) {
  // Two separate tests, so that a segment passes both: type 1 takes only X, type 3 only Y, type 2
  // all four coordinates. The type itself, the guides, the label position and lineId stay this
  // record's own.
  if (type == kVertical || type == kSegment || type == kSharedVertical) {
    pointX1 = other.pointX1;
    pointX2 = other.pointX2;
  }
  if (type == kHorizontal || type == kSegment || type == kSharedHorizontal) {
    pointY1 = other.pointY1;
    pointY2 = other.pointY2;
  }
  label = other.label;
  color = other.color;
  thickness = other.thickness;
  fontHeight = other.fontHeight;
}

void OoReflineRecord::WriteXml(OoXmlMarkup& xml) const {
  std::string thicknessName;
  std::string typeName;
  // Both names are looked up before the first AddElem, so a code without a name cannot leave a
  // half-written element behind.
  if (!NameOfCode(LineWidthNameMap(), thickness, thicknessName) || !NameOfCode(BarStyleNameMap(), type, typeName)) {
    return;
  }
  xml.AddElem("refLine");
  xml.SetAttrib("type", typeName);
  xml.SetAttrib("thickness", thicknessName);
  xml.IntoElem();
  xml.AddElem("pointX1", NumberText(pointX1));
  xml.AddElem("pointX2", NumberText(pointX2));
  xml.AddElem("pointY1", NumberText(pointY1));
  xml.AddElem("pointY2", NumberText(pointY2));
  xml.AddElem("label", label);
  xml.AddElem("labelX", NumberText(labelX));
  xml.AddElem("labelY", NumberText(labelY));
  xml.AddElem("guideX1", NumberText(guideX1));
  xml.AddElem("guideX2", NumberText(guideX2));
  xml.AddElem("guideY1", NumberText(guideY1));
  xml.AddElem("guideY2", NumberText(guideY2));
  xml.AddElem("fontHeight", NumberText(fontHeight));
  xml.AddElem("lineId", NumberText(lineId));
  xml.AddElem("guideString1", guideString1);
  xml.AddElem("guideString2", guideString2);
  WriteXmlRect(xml, "guideRect1", guideRect1);
  WriteXmlRect(xml, "guideRect2", guideRect2);
  WriteXmlRect(xml, "labelRect", labelRect);
  xml.AddElem("color");
  xml.IntoElem();
  xml.AddElem("red", NumberText(color.Red()));
  xml.AddElem("blue", NumberText(color.Blue() & 0xFF));
  xml.AddElem("green", NumberText(color.Green()));
  xml.OutOfElem();
  // The first step out closes "color", this one "refLine", so a following record lands beside this
  // one.
  xml.OutOfElem();
}

void OoReflineRecord::ReadXml(OoXmlMarkup& xml) {
  const int readType = CodeOfNameNoCase(BarStyleNameMap(), xml.GetAttrib("type"), -1);
  const int readThickness = CodeOfNameNoCase(LineWidthNameMap(), xml.GetAttrib("thickness"), -1);
  // Nothing has been assigned or entered yet, so a rejected element leaves both the record and the
  // markup's level as they were.
  if (readType < 0 || readThickness < 0) return;
  if (!xml.IntoElem()) return;
  type = readType;
  thickness = readThickness;
  // Unlike the other fields, the point coordinates do not survive a missing child: rereading into
  // a used record gives 0 for them, not the old position.
  pointX1 = pointX2 = pointY1 = pointY2 = 0.0;
  ReadDouble(xml, "pointX1", pointX1);
  ReadDouble(xml, "pointY1", pointY1);
  ReadDouble(xml, "pointX2", pointX2);
  ReadDouble(xml, "pointY2", pointY2);
  ReadText(xml, "label", label);
  ReadDouble(xml, "labelX", labelX);
  ReadDouble(xml, "labelY", labelY);
  ReadDouble(xml, "guideX1", guideX1);
  ReadDouble(xml, "guideX2", guideX2);
  ReadDouble(xml, "guideY1", guideY1);
  ReadDouble(xml, "guideY2", guideY2);
  ReadInt(xml, "fontHeight", fontHeight);
  ReadInt(xml, "lineId", lineId);
  ReadText(xml, "guideString1", guideString1);
  ReadText(xml, "guideString2", guideString2);
  ReadXmlRect(xml, "labelRect", labelRect);
  if (FindFromFirst(xml, "color")) {
    xml.IntoElem();
    // Only the low eight bits count, so 300 becomes 44 and 256 becomes 0. A missing channel is 0,
    // whereas a missing "color" element keeps the present colour.
    const auto red = static_cast<std::uint8_t>(IntOrZero(xml, "red") & 0xFF);
    const auto green = static_cast<std::uint8_t>(IntOrZero(xml, "green") & 0xFF);
    const auto blue = static_cast<std::uint8_t>(IntOrZero(xml, "blue") & 0xFF);
    color = OoColor(red, green, blue);
    xml.OutOfElem();
  }
  xml.OutOfElem();
}
