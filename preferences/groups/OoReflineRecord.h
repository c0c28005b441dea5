#pragma once
// OoReflineRecord: one reference line of an XY graph (horizontal, vertical,
// shared or a segment between two points) with its colour, thickness, label
// and the two guides that show its coordinates; saved with the graph's
// settings as the XML element "refLine".
#include <cstdint>
#include <string>

#include "foundation/values/OoColor.h"
#include "foundation/values/OoRect.h"

class OoXmlMarkup;

class OoReflineRecord {
 public:
  // Line types.
  static constexpr std::int32_t kHorizontal = 0;
  static constexpr std::int32_t kVertical = 1;
  static constexpr std::int32_t kSegment = 2;
  static constexpr std::int32_t kSharedHorizontal = 3;
  static constexpr std::int32_t kSharedVertical = 4;
  // Thicknesses.
  static constexpr std::int32_t kThin = 0;
  static constexpr std::int32_t kMedium = 1;
  static constexpr std::int32_t kThick = 2;

  // Empty texts, colour 0, positions 0, rectangles 0, type horizontal, thin,
  // lineId -1, guides and label shown, not selected.
  OoReflineRecord() = default;
  // Every field from its argument; rectangles 0, guides and label shown, not
  // selected, lineId -1.
  OoReflineRecord(double pointX1, double pointX2, double pointY1, double pointY2, double guideX1, double guideY1,
                  double guideX2, double guideY2, double labelX, double labelY, const std::string& label,
                  const std::string& guideString1, const std::string& guideString2, OoColor color, std::int32_t type,
                  std::int32_t thickness, std::int32_t fontHeight);
  // The defaults, then ReadXml of the current element; the guides and label
  // are shown and the line is not selected whatever the element holds.
  explicit OoReflineRecord(OoXmlMarkup& xml);

  // Copies, by this record's own type, the coordinates that matter for it
  // (X of both points for vertical lines and segments, Y for horizontal lines
  // and segments), and always the label, colour, thickness and font height.
  void ApplyFrom(const OoReflineRecord& other);

  // Adds "refLine" after the current element; nothing when the type or the
  // thickness has no name.
  void WriteXml(OoXmlMarkup& xml) const;
  // Reads the current "refLine" element; nothing when its type or thickness
  // is missing or unknown (names compared without regard to case). Fields
  // whose child is missing keep their values; the guide rectangles are not read.
  void ReadXml(OoXmlMarkup& xml);

  double pointX1 = 0.0;
  double pointX2 = 0.0;
  double pointY1 = 0.0;
  double pointY2 = 0.0;
  double guideX1 = 0.0;
  double guideY1 = 0.0;
  double guideX2 = 0.0;
  double guideY2 = 0.0;
  double labelX = 0.0;
  double labelY = 0.0;
  std::string label;
  std::string guideString1;
  std::string guideString2;
  OoColor color;
  OoRect guideRect1;
  OoRect guideRect2;
  OoRect labelRect;
  bool showGuides = true;
  bool showLabel = true;
  bool selected = false;
  std::int32_t type = kHorizontal;
  std::int32_t thickness = kThin;
  std::int32_t fontHeight = 0;
  std::int32_t lineId = -1;
};
