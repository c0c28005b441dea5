#pragma once
// TScale3D: an axis of a 3D surface graph, a row of dots with value labels
// along a projected segment that the graph places after every rotation. It
// also holds the axis range with which the graph, the design points and the
// mesh picking turn values into places in the cube and back.
//
// TTwoScale3D: the axis of a mixture graph that shows two components along
// one edge, the second running downwards while the first runs upwards.
//
// A low end that is not a number or is +infinity is refused with
// vqx::GraphError "Invalid number found in 3D scale." at construction, on a
// range change (nothing changes then) and when drawing.
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRef.h"
#include "graphs/surface3d/TGraphic3D.h"

#include <climits>

class OoAxisSettings;

class TScale3D : public TGraphic3D {
 public:
  static constexpr int kAlignRight = 3;
  static constexpr int kAlignTop = 4;
  // Radius of a tick dot in logical units.
  static constexpr int kDotRadius = 30;

  TScale3D(double low, double high, bool axisFlag);
  ~TScale3D() override;

  // The dots and labels; tick count 1 draws one at the start, 0 nothing.
  void Draw(OoDC& dc) override;
  virtual OoFloatRange GetRange() const { return m_range; }
  // The range; its displayed form through the value filter, both swapped end
  // for end when ascending holds and the displayed high is below the low.
  virtual void SetRange(const OoFloatRange& range);

  // Tick count, value filter, ascending (the negated order flag), range.
  void ApplyAxisSettings(const OoAxisSettings& settings);
  // The same with the first, and the component filters from both.
  void ApplyAxisSettings(const OoAxisSettings& first, const OoAxisSettings& second);
  void SetPlacement(const OoPoint& start, const OoPoint& end, int horizontalAlign, int verticalAlign, int textAngle);
  // The displayed value's fraction of the display range; with clamp 0 below
  // and 1 above it.
  double Fraction(double value, bool clamp) const;
  // The value of this axis where the line through the point parallel to the
  // other axis crosses it.
  double ValueAtPoint(const OoPoint& point, const TScale3D& other) const;

  // The label of tick i: two spaces after the text when right-aligned,
  // before it otherwise.
  std::string PadLabel(const std::string& text) const;

  const OoFloatRange& GetDisplayRange() const { return m_displayRange; }
  int GetTickCount() const { return m_tickCount; }
  void SetTickCount(int count) { m_tickCount = count; }
  bool IsAscending() const { return m_ascending; }
  void SetAscending(bool ascending) { m_ascending = ascending; }
  const OoRef<OoFilter>& GetFilter() const { return m_filter; }
  void SetFilter(const OoRef<OoFilter>& filter);
  const OoFontSpec& GetFont() const { return m_font; }
  const OoPoint& GetStart() const { return m_start; }
  const OoPoint& GetEnd() const { return m_end; }
  int GetHorizontalAlign() const { return m_horizontalAlign; }
  int GetVerticalAlign() const { return m_verticalAlign; }
  int GetTextAngle() const { return m_textAngle; }
  bool GetAxisFlag() const { return m_axisFlag; }

 protected:
  // The position of tick i of the count.
  OoPoint TickPosition(int i) const;
  void DrawDot(OoDC& dc, const OoPoint& p) const;
  void BeginDrawing(OoDC& dc) const;

  OoRef<OoFilter> m_firstFilter;
  OoRef<OoFilter> m_secondFilter;

 private:
  OoRef<OoFilter> m_filter;
  int m_horizontalAlign = kAlignRight;
  int m_verticalAlign = kAlignTop;
  OoFontSpec m_font;
  OoFloatRange m_range;
  OoFloatRange m_displayRange;
  bool m_ascending = true;
  int m_tickCount = 5;
  OoPoint m_start{INT_MAX, INT_MAX};
  OoPoint m_end{INT_MAX, INT_MAX};
  int m_textAngle = 0;
  bool m_axisFlag = false;
};

class TTwoScale3D : public TScale3D {
 public:
  // Text of the second component, this far below (above on a vertical axis).
  static constexpr int kSecondTextOffset = 150;

  TTwoScale3D(const OoFloatRange& first, const OoFloatRange& second, bool axisFlag);
  void Draw(OoDC& dc) override;
  void SetRanges(const OoFloatRange& first, const OoFloatRange& second);
  const OoFloatRange& GetFirstRange() const { return m_firstRange; }
  const OoFloatRange& GetSecondRange() const { return m_secondRange; }

 private:
  OoFloatRange m_firstRange;
  OoFloatRange m_secondRange;
};
