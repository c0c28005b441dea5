#pragma once
// TScale: one axis of an XY graph. It draws the axis line, the ticks and
// their labels, and maps data values to logical positions along the axis and
// back; everything a graph places on its plot goes through ValueToPosition.
//
// The scale is linear in its display space. Its display filter (OoFilter)
// turns data values into display values (a back-transform of a transformed
// response, say) and formats the tick labels; ticks are equally spaced in
// display space, so a filter that back-transforms gives unequal data steps.
//
// A scale whose bounds are wider than tall is horizontal: ticks point down
// from its top edge (up from the bottom edge with the labels on the far
// side). Otherwise it is vertical: the line is its right edge, ticks point
// left and positions grow upwards. The first and last ticks stand the inset
// inside the ends of the bounds.
//
// The variants (discrete, integral, labelled, indexed, probability,
// transformed, two-component mixture, invisible) override the slots below.
#include "drawing/elements/OoGraphic.h"
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoRef.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

class OoAxisSettings;

class TScale : public OoGraphic {
 public:
  // A position off the axis (a missing value or a hidden tick).
  static constexpr int kNoPosition = INT_MAX;
  static constexpr int kMaxTicks = 1024;

  // Both constructors take the scale font sized for the logical space (its
  // character height times 10000 over the work area's height in pixels),
  // inset 400, range (0, 1), tick length 200, 5 ticks, keep increasing on,
  // labels on the near side, black. The second makes a number-format filter
  // with the format.
  TScale(const OoRect& bounds, const OoRef<OoFilter>& filter, bool constructionFlag);
  TScale(const OoRect& bounds, bool constructionFlag, const OoFormat& format);
  // Member by member: bounds, ranges, ticks, font, filter reference and
  // number format, sides; the copy still draws for the original's graph
  // until SetGraph.
  TScale(const TScale&) = default;
  ~TScale() override;

  // A copy of the same variant (the all-responses grid copies its small
  // graphs' scales into its bands).
  virtual std::shared_ptr<TScale> Clone() const;

  // The label font selected, the pen in the scale's colour, then
  // DrawVertical or DrawHorizontal.
  void Draw(OoDC& dc) override;
  // Attributes "ticks", "high", "low" (17 significant digits) and "label"
  // ("x" or "y") on an "axis" section with one "tick" row per tick, its
  // value as the data item "value".
  void Export(OoExportStream& stream) const override;
  // A right press goes to the graph's scale handler and is taken; nothing
  // else is.
  bool OnMouse(const OoMouseEvent& event) override;
  std::string GetTypeName() const override { return "Scale"; }

  virtual void SetInset(int inset);
  virtual void SetTickLength(int length);
  // The character height of the label font.
  virtual void SetFontSize(int charHeight);
  virtual int GetTickCount() const;
  // Ends that are nearly equal are first widened by 1 % of the larger end
  // ((-0.01, 0.01) about 0), in the caller's range too; the display range is
  // the filter's; with keep increasing a decreasing display range turns both
  // ranges end for end.
  virtual void SetRange(OoFloatRange& range);
  // The data range.
  virtual OoFloatRange GetRange() const;
  // A new reference to the filter.
  virtual OoRef<OoFilter> GetFilter() const;
  // Widens the filter's number format until the tick labels differ: one
  // digit, then two, else the General style with no digits (at once for the
  // special styles).
  virtual void ChooseLabelFormat();
  // Kept: INT_MAX for a missing value. The position along the axis,
  // truncated toward zero, through the filter or straight from the data
  // range. The conversion flag is the probability scales'.
  virtual int ValueToPosition(double value, bool throughFilter, bool conversion = false) const;
  // The data value at a position; missing on an axis of no length.
  virtual double PositionToValue(int position) const;
  // Ticks equally spaced over the data range; one tick stands in the middle.
  virtual int TickPosition(int i) const;
  // Clamped to 1..1024.
  virtual void SetTickCount(int n);
  virtual void DrawHorizontal(OoDC& dc);
  virtual void DrawVertical(OoDC& dc);
  // Equally spaced in display space and converted back by the filter.
  virtual double TickValue(int i) const;
  // No two tick labels read alike in the filter's format.
  virtual bool LabelsAreDistinct() const;

  // The record's tick count, a new reference to its filter, keep increasing
  // unless it allows a descending axis, then its range.
  void ApplyAxisSettings(const OoAxisSettings& settings);

  // The text of tick i: the filter's formatting of its value, a value that
  // is nearly 0 next to the ends written as 0.
  std::string TickLabel(int i) const;

  bool IsVertical() const { return m_tickX != 0; }
  int GetInset() const { return m_inset; }
  int GetTickLength() const { return m_tickLength; }
  int GetTickDirectionX() const { return m_tickX; }
  int GetTickDirectionY() const { return m_tickY; }
  const OoFontSpec& GetLabelFont() const { return m_font; }
  const OoFloatRange& GetDataRange() const { return m_dataRange; }
  const OoFloatRange& GetDisplayRange() const { return m_displayRange; }
  bool GetConstructionFlag() const { return m_constructionFlag; }
  bool GetKeepIncreasing() const { return m_keepIncreasing; }
  void SetKeepIncreasing(bool on) { m_keepIncreasing = on; }
  bool GetLabelsOnFarSide() const { return m_labelsOnFarSide; }
  void SetLabelsOnFarSide(bool on) { m_labelsOnFarSide = on; }
  // Replaces the filter; the ranges are not converted again until SetRange.
  void SetFilter(const OoRef<OoFilter>& filter) { m_filter = filter; }
  // Where ticks start along the axis and how far they run.
  int GetAxisStart() const;
  int GetAxisLength() const;

 protected:
  // Sets both ranges as they are (variants that keep no display conversion).
  void SetRanges(const OoFloatRange& data, const OoFloatRange& display);

 private:
  int m_tickX = 0;
  int m_tickY = 1;
  int m_tickCount = 5;
  int m_tickLength = 200;
  OoFontSpec m_font;
  int m_inset = 400;
  OoRef<OoFilter> m_filter;
  OoFloatRange m_dataRange;
  OoFloatRange m_displayRange;
  bool m_constructionFlag = false;
  bool m_keepIncreasing = true;
  bool m_labelsOnFarSide = false;
};

// Whether the values, sorted, all read differently in the format; true for
// fewer than two values.
bool LabelsAreDistinct(const std::vector<double>& values, const OoFormat& format);
