/*
 * Maps values to places along an axis and paints the axis from that mapping. SetRange stores a
 * data range and, through the filter, a matching display range; the mapping and tick methods all
 * read that pair, so changing the filter takes effect fully only after another SetRange. Draw
 * selects font and pen and passes on to one of two routines, which take places from TickPosition
 * and texts from TickLabel. TickLabel formats what the virtual TickValue returns, so a variant can
 * change its ticks without new drawing code.
 */
#include "drawing/scales/TScale.h"

#include "drawing/elements/OoGraphicOwner.h"
#include "design/object/OoDesign.h"
#include "drawing/dc/OoDC.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "drawing/scales/OoAxisSettings.h"
#include "preferences/groups/OoFontPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Vocabulary ids of the names the export writes.
constexpr int kXmlLabel = 559;
constexpr int kXmlHigh = 569;
constexpr int kXmlLow = 570;
constexpr int kXmlTicks = 571;
// The data item "value".
constexpr int kItemValue = 65534;

// A tick value this small next to the larger end is written as 0.
constexpr double kZeroLabelRatio = kSqrtNearlyEqualTolerance;

// A double position offset as an int, truncated toward zero; offsets beyond
// any drawable coordinate are held at a billion units so the cast stays
// defined.
int TruncateOffset(double offset) {
  // std::clamp passes NaN through, so a caller has to rule NaN out first, as ValueToPosition does.
  // Infinity ends at the limit.
  constexpr double kLimit = 1e9;
  return static_cast<int>(std::clamp(offset, -kLimit, kLimit));
}

// The scale font in logical units: its character height times 10000 over
// the work area's height, in single precision, truncated.
OoFontSpec MakeLabelFont() {
  OoFontSpec font = GetScaleFont();
  const int height = GetDesktopWorkAreaSize().height;
  // A work area of no height leaves the font size alone and avoids the division. With a height of
  // 1000 the factor is 10, so a character height of 12 becomes 120.
  if (height > 0) {
    const float factor = static_cast<float>(10000.0 / height);
    font.SetCharHeight(static_cast<int>(static_cast<float>(font.GetCharHeight()) * factor));
  }
  return font;
}

// "%.17g", with nan and inf spelled as the C library does.
std::string PrintEnd(double value) {
  // The longest text, with sign, point and a three-digit exponent, takes 24 characters, so the
  // buffer has room to spare.
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", 17, value);
  return text;
}

// Only these two angles, the ones DrawHorizontal sets itself, get the layout for turned labels;
// text at another angle is laid out as centred.
bool IsRotated(int escapement) { return escapement == 900 || escapement == 2700; }

// One tick label of a horizontal scale, measured and placed.
struct HorizontalLabel {
  std::string text;
  OoPoint anchor;
  OoSize extent;
  bool visible = true;
};

}  // namespace

TScale::TScale(const OoRect& bounds, const OoRef<OoFilter>& filter, bool constructionFlag)
    : OoGraphic(bounds), m_font(MakeLabelFont()), m_filter(filter), m_constructionFlag(constructionFlag) {
  // Has to come before SetRange, which calls through the filter at once.
  if (!m_filter) m_filter = MakeFormatFilter();
  OoFloatRange unit(0.0, 1.0);
  TScale::SetRange(unit);
  const OoRect& b = GetBounds();
  // Square bounds count as vertical. Exactly one of the two directions is nonzero, and IsVertical
  // reads m_tickX, so the orientation is settled here and does not follow later changes of the
  // bounds.
  const bool horizontal = b.right - b.left > b.bottom - b.top;
  m_tickX = horizontal ? 0 : -1;
  m_tickY = horizontal ? 1 : 0;
  SetColor(OoColor(0, 0, 0));
}

TScale::TScale(const OoRect& bounds, bool constructionFlag, const OoFormat& format)
    : TScale(bounds, MakeFormatFilter(format), constructionFlag) {}

TScale::~TScale() = default;

std::shared_ptr<TScale> TScale::Clone() const { return std::make_shared<TScale>(*this); }

// ---------------------------------------------------------------- graphic slots

void TScale::Draw(OoDC& dc) {
  // The horizontal routine measures label widths, so the font must be selected before it runs.
  dc.SetFont(m_font);
  dc.BackEnd().SetPenColor(GetColor());
  if (IsVertical())
    DrawVertical(dc);
  else
    DrawHorizontal(dc);
}

void TScale::Export(OoExportStream& stream) const {
  // In the graph's coding, as the other columns of its export.
  const OoGraphicOwner* graph = GetGraph();
  const bool vertical = IsVertical();
  const auto shown = [graph, vertical](double value) {
    if (graph == nullptr) return value;
    return vertical ? graph->ToShownY(value) : graph->ToShownX(value);
  };
  stream.AddAttribute(kXmlTicks, std::to_string(GetTickCount()));
  // The ends are data values, and so are the tick rows below, because TickValue converts back from
  // display space; one coding step therefore suits both.
  stream.AddAttribute(kXmlHigh, PrintEnd(shown(m_dataRange.high)));
  stream.AddAttribute(kXmlLow, PrintEnd(shown(m_dataRange.low)));
  stream.AddAttribute(kXmlLabel, IsVertical() ? "y" : "x");
  stream.SetSectionElementName("axis", false);
  stream.BeginSection();
  for (int i = 0; i < GetTickCount(); ++i) {
    stream.SetRowElementName("tick", false);
    stream.BeginRow();
    stream.WriteNumberCell(shown(TickValue(i)), kItemValue, -1, std::string(), false);
    stream.EndRow();
  }
  stream.EndSection();
  stream.ClearAttributes();
}

bool TScale::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseRightPress) return false;
  // Without a graph the press is still reported as taken.
  if (GetGraph()) GetGraph()->OnScaleRightClick(event);
  return true;
}

// ---------------------------------------------------------------- scale slots

void TScale::SetInset(int inset) { m_inset = inset; }

void TScale::SetTickLength(int length) { m_tickLength = length; }

void TScale::SetFontSize(int charHeight) { m_font.SetCharHeight(charHeight); }

int TScale::GetTickCount() const { return m_tickCount; }

void TScale::SetRange(OoFloatRange& range) {
  // Ends that nearly coincide would leave ValueToPosition a divisor near zero. Missing ends skip
  // the widening and are stored as they are.
  if (!IsMissing(range.low) && !IsMissing(range.high) &&
      IsNearlyEqual(range.low, range.high, 1e-6, true, kNearlyEqualFloor)) {
    if (IsNearlyEqual(range.low, 0.0, 1e-6, true, kNearlyEqualFloor)) {
      range = OoFloatRange(-0.01, 0.01);
    } else {
      // The range (50, 50) gets a margin of 0.5 and becomes (49.5, 50.5). About zero a relative
      // margin would vanish, hence the fixed one above.
      const double margin = 0.01 * std::max(std::fabs(range.low), std::fabs(range.high));
      range = OoFloatRange(range.low - margin, range.low + margin);
    }
  }
  m_dataRange = range;
  m_displayRange = OoFloatRange(m_filter->ToDisplay(range.low), m_filter->ToDisplay(range.high));
  // With a filter that shows 1/x, data (1, 4) displays as (1, 0.25); turning both gives display
  // (0.25, 1) and data (4, 1). Both must turn together, since the two lows have to describe the
  // same end of the axis. The caller's range is not turned.
  if (m_keepIncreasing && m_displayRange.low > m_displayRange.high) {
    m_displayRange.Swap();
    m_dataRange.Swap();
  }
}

OoFloatRange TScale::GetRange() const { return m_dataRange; }

OoRef<OoFilter> TScale::GetFilter() const { return m_filter; }

void TScale::ChooseLabelFormat() {
  std::vector<double> values;
  for (int i = 0; i < GetTickCount(); ++i) values.push_back(TickValue(i));
  OoFormat format = m_filter->GetFormat();
  // The leading :: is needed, as the member function of the same name hides the free one.
  if (!::LabelsAreDistinct(values, format)) {
    if (format.IsSpecial()) {
      format = OoFormat::General();
    } else {
      // Values 0.12, 0.14 and 0.16 in a fixed format with one digit read 0.1, 0.1 and 0.2; a
      // second digit tells them apart. The wider format is tested again after each added digit and
      // dropped if two are not enough.
      OoFormat wider = format;
      wider.AddDigits(1);
      if (!::LabelsAreDistinct(values, wider)) wider.AddDigits(1);
      format = ::LabelsAreDistinct(values, wider) ? wider : OoFormat::General();
    }
  }
  SetFormatFilter(m_filter, format);
}

int TScale::ValueToPosition(double value, bool throughFilter, bool /*conversion*/) const {
  if (IsMissing(value)) return kNoPosition;
  const int length = GetAxisLength();
  double offset = 0.0;
  // With start 400, length 4000 and a display range of 0 to 1, a display value of 0.25 gives
  // offset 1000: position 1400 on a horizontal axis, start minus 1000 on a vertical one. Values
  // outside the range are not cut off at the ends.
  if (throughFilter)
    offset = (m_filter->ToDisplay(value) - m_displayRange.low) * length / (m_displayRange.high - m_displayRange.low);
  else
    offset = (value - m_dataRange.low) * length / (m_dataRange.high - m_dataRange.low);
  // A value at the low end of a range without span gives 0/0, which is reported as no position.
  // Other values over no span give infinity, which TruncateOffset holds at its limit.
  if (std::isnan(offset)) return kNoPosition;
  const int step = TruncateOffset(offset);
  return IsVertical() ? GetAxisStart() - step : GetAxisStart() + step;
}

double TScale::PositionToValue(int position) const {
  const int start = GetAxisStart();
  const int length = GetAxisLength();
  // Mirrors a vertical position about the start so that one formula serves both directions: start
  // 5000 and position 4000 give 6000, which is 1000 along the axis.
  const double p = IsVertical() ? 2.0 * start - position : static_cast<double>(position);
  if (std::fabs(static_cast<double>(length)) <= kNearlyEqualTolerance) return kMissingValue;
  const double span = m_displayRange.high - m_displayRange.low;
  return m_filter->FromDisplay(m_displayRange.low + (p - start) * span / length);
}

int TScale::TickPosition(int i) const {
  const double low = m_dataRange.low;
  const double high = m_dataRange.high;
  // The qualified call keeps ticks on the plain linear mapping even when a variant overrides
  // ValueToPosition. No filter is needed: tick i stands at i/(count - 1) of the length in data
  // space and in display space alike, so it meets the value TickValue gives for it.
  if (GetTickCount() > 1) return TScale::ValueToPosition(low + i * ((high - low) / (GetTickCount() - 1)), false);
  return TScale::ValueToPosition((high - low) * 0.5 + low, false);
}

void TScale::SetTickCount(int n) { m_tickCount = std::clamp(n, 1, kMaxTicks); }

void TScale::DrawHorizontal(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  dc.SetTextAlign(kAlignCenter, kAlignTop);
  const OoRect& b = GetBounds();
  const int y0 = m_labelsOnFarSide ? b.bottom : b.top;
  const int ty = m_labelsOnFarSide ? -m_tickY : m_tickY;
  const int dx = m_tickX * m_tickLength;
  const int dy = ty * m_tickLength;
  dc.DrawLine(b.left, y0, b.right, y0);
  imp.SetTextColor(GetColor());

  const int escapement = imp.GetFont().GetEscapement();
  const int space = imp.GetTextExtent(" ").width;
  const bool fullArea = GetGraph() != nullptr && GetGraph()->GetFullArea() == 1;
  const int count = GetTickCount();
  // Labels are gathered first and written after the loop, because a collision at a late tick
  // changes the layout of all the earlier ones. Tick lines are drawn at once, and a second pass
  // draws them again in the same places.
  std::vector<HorizontalLabel> labels;
  bool firstPass = true;
  bool leftOut = false;
  // The last visible label; none yet at the start of each pass (a hidden
  // first tick has no position to measure from).
  int previous = -1;
  std::string previousText;
  for (int i = 0; i < count; ++i) {
    const int p = TickPosition(i);
    if (p == kNoPosition) continue;
    dc.DrawLine(p, y0, p + dx, y0 + dy);
    HorizontalLabel label;
    label.text = TickLabel(i);
    // The label stands a third of the tick length beyond the tick's end, 66 units for a length of
    // 200; the sign of dy carries this to the far side too.
    label.anchor = OoPoint{p + dx, y0 + dy + dy / 3};
    label.extent = imp.GetTextExtent(label.text);
    if (m_labelsOnFarSide) label.anchor.y -= label.extent.height;
    const long long w1 = imp.GetTextExtent(previousText).width;
    const long long w2 = label.extent.width;
    const long long from = previous < 0 ? 0 : TickPosition(previous);
    long long half = 0;
    if (!IsRotated(imp.GetFont().GetEscapement())) {
      // Each centred label claims half its width plus half a space on either side. Two labels 600
      // wide with a space of 100 claim 350 each, so their ticks must stand more than 700 apart.
      half = (w2 + space) / 2;
      label.visible = previous < 0 || from + (w1 + space) / 2 + half < p;
    } else {
      half = w2 / 2;
      // Turned text is drawn into a box from its left edge, so the anchor moves left by half the
      // extent to centre it on the tick.
      label.anchor.x -= static_cast<int>(half);
      label.visible = previous < 0 || from + half < p - half;
    }
    // End ticks stand the inset inside the bounds, so a larger half width would reach past them.
    // With an inset of 400, a half width of 450 sends the layout to the turned pass, where this
    // test no longer applies.
    if (firstPass && fullArea && label.visible && (i == 0 || i == count - 1) && half > m_inset) label.visible = false;
    if (!label.visible) {
      if (firstPass) {
        // Centred labels collide: start again with the labels turned.
        firstPass = false;
        labels.clear();
        previous = -1;
        previousText.clear();
        dc.SetTextRotation(m_labelsOnFarSide ? 900 : 2700);
        imp.SelectFont(true);
        // The loop's increment brings this back to tick 0. Since firstPass is now false, the
        // restart happens at most once.
        i = -1;
        continue;
      }
      leftOut = true;
    } else {
      // Only a kept label moves this mark, so after one is left out the next is measured against
      // text that will really be drawn.
      previous = i;
      previousText = label.text;
    }
    labels.push_back(label);
  }

  imp.SelectFont(true);
  for (const HorizontalLabel& label : labels) {
    if (!label.visible) continue;
    if (IsRotated(imp.GetFont().GetEscapement())) {
      const OoRect box{label.anchor.x, label.anchor.y, label.anchor.x + label.extent.width,
                       label.anchor.y + label.extent.height};
      imp.DrawText(label.text, box, false);
    } else {
      dc.TextOut(label.text, label.anchor);
    }
  }
  // The font goes back as it came, whether or not a label was left out:
  // later graphics write with it.
  if (!firstPass || leftOut) {
    dc.SetTextRotation(escapement);
    imp.SelectFont(true);
  }
}

void TScale::DrawVertical(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  const OoRect& b = GetBounds();
  dc.DrawLine(b.right, b.top, b.right, b.bottom);
  dc.SetTextAlign(kAlignRight, kAlignBottom);
  imp.SetTextColor(GetColor());
  // The text is aligned by its bottom edge, so lowering it by half the character height centres it
  // on the tick. No overlap test is made on this side.
  const int c = m_font.GetCharHeight() / 2;
  for (int i = 0; i < GetTickCount(); ++i) {
    const int y = TickPosition(i);
    if (y == kNoPosition) continue;
    dc.DrawLine(b.right, y, b.right - m_tickLength, y);
    imp.TextOut(TickLabel(i), OoPoint{b.right - m_tickLength - m_tickLength / 3, y + c});
  }
}

double TScale::TickValue(int i) const {
  const double low = m_displayRange.low;
  const double span = m_displayRange.high - m_displayRange.low;
  // With a 1/x filter, a display range of 0.25 to 1 and four ticks, tick 1 has display value 0.5
  // and so data value 2.
  if (GetTickCount() > 1) return m_filter->FromDisplay((i * span) / (GetTickCount() - 1) + low);
  return m_filter->FromDisplay(span * 0.5 + low);
}

bool TScale::LabelsAreDistinct() const {
  std::vector<double> values;
  for (int i = 0; i < GetTickCount(); ++i) values.push_back(TickValue(i));
  return ::LabelsAreDistinct(values, m_filter->GetFormat());
}

// ---------------------------------------------------------------- the rest

void TScale::ApplyAxisSettings(const OoAxisSettings& settings) {
  // Filter and direction must be in place before SetRange, which reads both. The range is copied
  // because SetRange may widen its argument.
  SetTickCount(settings.tickCount);
  if (settings.filter) m_filter = settings.filter;
  m_keepIncreasing = !settings.allowDescending;
  OoFloatRange range = settings.range;
  SetRange(range);
}

std::string TScale::TickLabel(int i) const {
  double value = TickValue(i);
  const double larger = std::max(std::fabs(TickValue(GetTickCount() - 1)), std::fabs(TickValue(0)));
  // Rounding can leave a tick meant as 0 at a tiny value, which would otherwise be labelled as
  // such. If both ends are 0 the quotient is NaN, the test fails and the value stays as it is.
  if (std::fabs(value) / larger < kZeroLabelRatio) value = 0.0;
  std::string text;
  return FormatByFilter(m_filter, text, value);
}

int TScale::GetAxisStart() const {
  const OoRect& b = GetBounds();
  return IsVertical() ? b.bottom - m_inset : b.left + m_inset;
}

int TScale::GetAxisLength() const {
  const OoRect& b = GetBounds();
  // The inset comes off at both ends: a width of 5000 with an inset of 400 leaves 4200.
  return IsVertical() ? b.bottom - b.top - 2 * m_inset : b.right - b.left - 2 * m_inset;
}

void TScale::SetRanges(const OoFloatRange& data, const OoFloatRange& display) {
  m_dataRange = data;
  m_displayRange = display;
}

bool LabelsAreDistinct(const std::vector<double>& values, const OoFormat& format) {
  if (values.size() < 2) return true;
  std::vector<double> sorted = values;
  // Sorting puts values that read alike side by side, so comparing neighbours is enough: 1.01 and
  // 1.04 both read 1.0 with one digit. Equal values also count as not distinct. The caller's order
  // is untouched because a copy is sorted.
  std::stable_sort(sorted.begin(), sorted.end());
  std::string previous;
  format.FormatValue(sorted[0], previous);
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    std::string text;
    format.FormatValue(sorted[i], text);
    if (text == previous) return false;
    previous = std::move(text);
  }
  return true;
}
