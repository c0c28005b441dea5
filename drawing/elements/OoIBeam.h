#pragma once
// OoIBeam: an error bar at one x position of an XY graph: a vertical stem
// between two end caps, or for the confidence, prediction and tolerance
// intervals the two caps alone. Ends outside the plot are held at its edge
// and lose their cap; a bar whose x lies outside the plot is hidden.
#include "drawing/elements/OoGraphic.h"

#include <string>

class OoIBeam : public OoGraphic {
 public:
  static constexpr int kCapHalfWidth = 150;

  // Extents reach from the centre y: with both non-zero and the second the
  // smaller, the first goes up and the second down; otherwise the second
  // up and the first down. A zero second extent has no top cap, a zero
  // first extent no bottom cap. The colour comes from the series id
  // (GetGraphColor, shifted) or, for a negative id, from the interval kind
  // (0 plain bar, 1 confidence, 2 prediction, 3 tolerance). An empty plot
  // rectangle keeps the bar as it is.
  OoIBeam(const OoPoint& anchor, int firstExtent, int secondExtent, double high, double centre, double low,
          const OoRect& plot, int colorId, double secondAxisValue, int intervalKind, bool shifted, int penWidth);
  ~OoIBeam() override;

  // Nothing when hidden, without a graph or holder, or when both ends fall
  // on one device row; the stem of a plain bar, then each cap.
  void Draw(OoDC& dc) override;
  // In an XY graph: an "iBeam" row with x (through the horizontal scale),
  // low, y (the centre) and high.
  void Export(OoExportStream& stream) const override;
  // The cross cursor; taken.
  bool OnHover(const OoPoint& point) override;
  // Near either cap line, drawn or not; the stem does not count.
  bool Contains(const OoPoint& point) const override;
  std::string GetTypeName() const override { return "I-Beam"; }
  // "low: (x, low) center: (x, centre) high: (x, high) x2: second axis
  // color: name", x in display units of the horizontal scale (the logical
  // x without one).
  std::string GetInfoText() const override;

  // The high value when y is nearer the top end, else the low value.
  double ValueNearestEnd(int y) const;
  // The colour the bar draws in.
  OoColor GetDrawColor() const;

  int GetX() const { return m_x; }
  int GetTopY() const { return m_topY; }
  int GetCentreY() const { return m_centreY; }
  int GetBottomY() const { return m_bottomY; }
  bool IsHidden() const { return m_hidden; }
  bool HasTopCap() const { return !m_noTopCap; }
  bool HasBottomCap() const { return !m_noBottomCap; }
  int GetIntervalKind() const { return m_intervalKind; }
  int GetPenWidth() const { return m_penWidth; }
  // The value on the graph's second axis the bar belongs to (a line's level).
  double GetSecondAxisValue() const { return m_secondAxisValue; }

 private:
  // The data value at the bar's x through the horizontal scale, in display
  // units when asked; the logical x without a graph or scale.
  double XValue(bool display) const;

  int m_x = 0;
  int m_topY = 0;
  int m_centreY = 0;
  int m_bottomY = 0;
  double m_high = 0.0;
  double m_centre = 0.0;
  double m_low = 0.0;
  double m_secondAxisValue = -1.0;
  bool m_hidden = false;
  bool m_noTopCap = false;
  bool m_noBottomCap = false;
  int m_capHalfWidth = kCapHalfWidth;
  int m_colorId = 0;
  bool m_shifted = false;
  int m_intervalKind = 0;
  int m_penWidth = 0;
};
