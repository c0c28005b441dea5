/*
 * Keeps a graph's reference lines in two vectors, the active ones and the removed ones, and moves
 * records between them so that a removal can be undone. Lines read from either the XML or the
 * legacy text enter through AddLine, so loading raises the process-wide counter just as an edit
 * does. The restore variants all end in RestoreLine, which keeps counter, hasRemoved flag and
 * selection in step. WriteXml saves the active lines only.
 */
#include "preferences/groups/OoRefLineInfo.h"

#include <atomic>

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "preferences/store/OoXmlMarkup.h"

namespace {

// Shared by all instances, and atomic so that lists changed on different threads do not lose
// updates.
std::atomic<int> gProcessLineCount{0};

// A colour channel from an attribute: its low byte; 0 when unreadable.
std::uint8_t Channel(const std::string& text) {
  // The missing marker is tested before masking, as its low byte would otherwise pass for a
  // colour. Out-of-range numbers wrap: 300 gives 44, -1 gives 255.
  const std::int32_t value = OoValue(text).ToInt();
  return value == kMissingInt ? 0 : static_cast<std::uint8_t>(value & 0xFF);
}

double Number(const OoXmlMarkup& xml, const char* name) { return OoValue(xml.GetChildAttrib(name)).ToDouble(); }

}  // namespace

OoRefLineInfo::OoRefLineInfo(OoXmlMarkup& xml) { ReadXml(xml); }

OoRefLineInfo::OoRefLineInfo(const std::string& legacyText) { ReadLegacyText(legacyText); }

int OoRefLineInfo::GetProcessLineCount() { return gProcessLineCount.load(); }

void OoRefLineInfo::AddLine(const OoReflineRecord& line) {
  lines.push_back(line);
  ++gProcessLineCount;
}

// Removed lines count as taken, because a later restore would bring their id back beside the new
// line.
bool OoRefLineInfo::IsLineIdFree(std::int32_t id) const {
  for (const OoReflineRecord& line : lines) {
    if (line.lineId == id) return false;
  }
  for (const OoReflineRecord& line : removedLines) {
    if (line.lineId == id) return false;
  }
  return true;
}

void OoRefLineInfo::RemoveLine(int index) {
  if (index < 0 || index >= GetLineCount()) return;
  --gProcessLineCount;
  const auto at = lines.begin() + index;
  // The copy must come before the erase, which invalidates the iterator.
  removedLines.push_back(*at);
  lines.erase(at);
  hasRemoved = true;
}

int OoRefLineInfo::RestoreLine(int index) {
  if (index < 0 || index >= GetRemovedCount()) return -1;
  ++gProcessLineCount;
  const auto at = removedLines.begin() + index;
  lines.push_back(*at);
  removedLines.erase(at);
  hasRemoved = !removedLines.empty();
  // The restored line sits at the end: with two lines before the call, the size is now 3 and index
  // 2 is selected.
  selectedIndex = static_cast<std::int64_t>(lines.size()) - 1;
  return static_cast<int>(selectedIndex);
}

int OoRefLineInfo::RestoreLastRemoved() {
  if (removedLines.empty()) return -1;
  return RestoreLine(static_cast<int>(removedLines.size()) - 1);
}

// Taking index 0 each time keeps the removal order, and the last line restored ends up selected.
void OoRefLineInfo::RestoreAllRemoved() {
  while (!removedLines.empty()) RestoreLine(0);
  allRemoved = false;
}

bool OoRefLineInfo::RestoreRemovedById(std::int32_t id) {
  // Counts down so that the latest removal wins when ids repeat; testing before the decrement
  // keeps the unsigned index from wrapping on an empty list.
  for (std::size_t i = removedLines.size(); i-- > 0;) {
    if (removedLines[i].lineId == id) {
      RestoreLine(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

void OoRefLineInfo::ClearRemoved() {
  removedLines.clear();
  allRemoved = false;
  hasRemoved = false;
}

void OoRefLineInfo::WriteXml(OoXmlMarkup& xml) const {
  xml.AddElem("refLines");
  xml.IntoElem();
  for (const OoReflineRecord& line : lines) line.WriteXml(xml);
  xml.OutOfElem();
}

void OoRefLineInfo::ReadXml(OoXmlMarkup& xml) {
  if (!xml.FindElem("refLines")) return;
  xml.IntoElem();
  while (xml.FindElem("refLine")) AddLine(OoReflineRecord(xml));
  xml.OutOfElem();
}

void OoRefLineInfo::ReadLegacyText(const std::string& text) {
  OoXmlMarkup xml(text);
  if (!xml.FindElem("RefLineInfo")) return;
  while (xml.FindChildElem("Refline")) {
    OoReflineRecord line;
    const std::string lineType = xml.GetChildAttrib("LineType");
    if (lineType == "Segment") {
      line.type = OoReflineRecord::kSegment;
      line.pointX1 = Number(xml, "Point1X");
      line.pointY1 = Number(xml, "Point1Y");
      line.pointX2 = Number(xml, "Point2X");
      line.pointY2 = Number(xml, "Point2Y");
    } else if (lineType == "Vertical") {
      line.type = OoReflineRecord::kVertical;
      // A vertical line is stored as a long segment: AxisX 5 becomes (5, -1000) to (5, 1000).
      const double x = Number(xml, "AxisX");
      line.pointX1 = x;
      line.pointY1 = -1000.0;
      line.pointX2 = x;
      line.pointY2 = 1000.0;
    } else {
      // Any type other than Segment or Vertical, including an absent one, is read as horizontal.
      line.type = OoReflineRecord::kHorizontal;
      const double y = Number(xml, "AxisY");
      line.pointX1 = -1000.0;
      line.pointY1 = y;
      line.pointX2 = 1000.0;
      line.pointY2 = y;
    }
    line.guideX1 = Number(xml, "GuideX1");
    line.guideY1 = Number(xml, "GuideY1");
    line.guideX2 = Number(xml, "GuideX2");
    line.guideY2 = Number(xml, "GuideY2");
    line.labelX = Number(xml, "LabelX");
    // Older files carry the label's x only; its y then falls back to that.
    const std::string labelY = xml.GetChildAttrib("LabelY");
    line.labelY = labelY.empty() ? line.labelX : OoValue(labelY).ToDouble();
    const std::string label = xml.GetChildAttrib("Label");
    // The literal text "Null" stands for no label in this format.
    line.label = label == "Null" ? std::string() : label;
    const std::string thickness = xml.GetChildAttrib("LineThickness");
    // Unrecognised or absent thickness ends up as thick.
    line.thickness = thickness == "Thin"     ? OoReflineRecord::kThin
                     : thickness == "Medium" ? OoReflineRecord::kMedium
                                             : OoReflineRecord::kThick;
    line.color = OoColor(Channel(xml.GetChildAttrib("LineColor_R")), Channel(xml.GetChildAttrib("LineColor_G")),
                         Channel(xml.GetChildAttrib("LineColor_B")));
    line.fontHeight = OoValue(xml.GetChildAttrib("FontHeight")).ToInt();
    AddLine(line);
  }
}
