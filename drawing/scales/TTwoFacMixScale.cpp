/*
 * Draws one axis with two rows or columns of labels, one for each component, the second running
 * against the first. SetComponentRanges keeps both ranges for the labels and passes the first to
 * SetRange, so the inherited position methods work in terms of the first component;
 * PositionToSecondValue gives the other. Each component formats through its own filter, and names
 * too wide for their room are cut by ShortenText.
 */
#include "drawing/scales/TTwoFacMixScale.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoGraphicOwner.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "drawing/scales/OoAxisSettings.h"

#include <cmath>
#include <vector>

namespace {

// The value of tick i of count running from low to high; the middle for a
// single tick.
double ComponentTickValue(const OoFloatRange& range, int i, int count) {
  if (count <= 1) return (range.high - range.low) * 0.5 + range.low;
  return ((range.high - range.low) * i) / (count - 1) + range.low;
}

// The start of every UTF-8 character of the text.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

}  // namespace

TTwoFacMixScale::TTwoFacMixScale(const OoRect& bounds)
    : TScale(bounds, false, OoFormat(3, OoFormat::kFixed)),
      m_firstRange(kMissingValue, kMissingValue),
      m_secondRange(kMissingValue, kMissingValue),
      m_firstFilter(MakeFormatFilter()),
      m_secondFilter(MakeFormatFilter()) {
  OoFloatRange unit(0.0, 1.0);
  TScale::SetRange(unit);
  SetTickCount(6);
}

void TTwoFacMixScale::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(GetColor());
  dc.SetFont(GetLabelFont());
  imp.SetTextColor(GetColor());
  const OoRect& b = GetBounds();
  const bool horizontal = b.Height() <= 2 * b.Width();
  if (horizontal)
    dc.DrawLine(b.left, b.top, b.right, b.top);
  else
    dc.DrawLine(b.right, b.top, b.right, b.bottom);
  dc.SetTextAlign(kAlignCenter, kAlignTop);

  const int length = GetTickLength();
  const int tx = GetTickDirectionX();
  const int ty = GetTickDirectionY();
  const int count = GetTickCount();
  for (int i = 0; i < count; ++i) {
    const int p = TickPosition(i);
    if (p == kNoPosition) continue;
    const OoPoint start = horizontal ? OoPoint{p, b.top} : OoPoint{b.right, p};
    OoPoint anchor{start.x + tx * length, start.y + ty * length};
    dc.DrawLine(start.x, start.y, anchor.x, anchor.y);
    if (horizontal)
      anchor.y += (ty * length) / 3;
    else
      anchor.x = b.left;
    std::string text;
    imp.TextOut(FormatByFilter(m_firstFilter, text, ComponentTickValue(m_firstRange, i, count)), anchor);
    if (horizontal)
      anchor.y += 400;
    else
      anchor.x += 600;
    // The second component reads the other way.
    imp.TextOut(FormatByFilter(m_secondFilter, text, ComponentTickValue(m_secondRange, count - 1 - i, count)), anchor);
  }

  dc.SetTextAlign(kAlignRight, kAlignTop);
  const OoGraphHolder* holder = GetHolder();
  // The legend's fraction is turned into ten-thousandths, so 0.25 gives 2500; without a visible
  // legend the share is 0.
  const int legendShare =
      holder != nullptr && holder->IsLegendVisible() ? static_cast<int>(holder->GetLegendFraction() * 10000) : 0;
  OoPoint anchor = horizontal ? OoPoint{b.left - 300, b.top + ty * length + (ty * length) / 3}
                              : OoPoint{b.left, b.top + tx * length + (tx * length) / 3};
  // The names are right-aligned, so the room is the anchor's x plus the legend share: a name 1300
  // wide at x 1000 with no legend overflows by 300. The anchor is captured by reference, so the
  // later call measures from the moved anchor.
  auto overflow = [&](const std::string& name) { return imp.GetTextExtent(name).width - anchor.x - legendShare; };
  imp.TextOut(ShortenText(imp, m_firstName, overflow(m_firstName)), anchor);
  if (horizontal) {
    anchor.y += 400;
  } else {
    const OoSize extent = imp.GetTextExtent(m_secondName);
    // The second name ends 900 to the right of the first, so a wide one would run into it and is
    // raised by its own height.
    if (extent.width > 850) anchor.y -= extent.height;
    anchor.x += 900;
  }
  imp.TextOut(ShortenText(imp, m_secondName, overflow(m_secondName)), anchor);
}

bool TTwoFacMixScale::Contains(const OoPoint& point) const {
  const OoRect& b = GetBounds();
  // The area starts at x 0, not at the left bound, because the names are written to the left of
  // the axis. Invalidate covers the same strip.
  return point.x >= 0 && point.x < b.right && point.y >= b.top && point.y < b.bottom;
}

bool TTwoFacMixScale::Invalidate() {
  if (GetGraph() == nullptr) return false;
  const OoRect& b = GetBounds();
  GetGraph()->InvalidateArea(OoRect{0, b.top, b.right, b.bottom});
  return true;
}

double TTwoFacMixScale::PositionToSecondValue(int position) const {
  const int start = GetAxisStart();
  const int length = GetAxisLength();
  const double p = IsVertical() ? 2.0 * start - position : static_cast<double>(position);
  if (std::fabs(static_cast<double>(length)) <= kNearlyEqualTolerance) return kMissingValue;
  // Counts down from the high end: a quarter of the way along a range of 0 to 1 gives 0.75.
  return m_secondRange.high - (p - start) * (m_secondRange.high - m_secondRange.low) / length;
}

void TTwoFacMixScale::SetComponentNames(const std::string& first, const std::string& second) {
  m_firstName = first;
  m_secondName = second;
}

void TTwoFacMixScale::SetComponentRanges(const OoFloatRange& first, const OoFloatRange& second) {
  m_firstRange = first;
  m_secondRange = second;
  // SetRange may widen its argument, so it gets a copy and the label range keeps the values passed
  // in.
  OoFloatRange range = first;
  SetRange(range);
}

void TTwoFacMixScale::ApplyAxisSettings(const OoAxisSettings& first, const OoAxisSettings& second) {
  // Tick count, direction and axis range come from the first record; the second supplies only its
  // filter. The label ranges stay as SetComponentRanges left them.
  TScale::ApplyAxisSettings(first);
  if (first.filter) m_firstFilter = first.filter;
  if (second.filter) m_secondFilter = second.filter;
}

std::string ShortenText(DCImp& imp, const std::string& text, int overflow) {
  if (overflow < 1) return text;
  // The cut must also make room for the dots: an overflow of 100 with dots 60 wide needs 160 units
  // removed.
  const long long needed = static_cast<long long>(overflow) + imp.GetTextExtent("...").width;
  const std::vector<std::size_t> starts = CharacterStarts(text);
  // Tries ever longer tails from the last character back and stops at the first that is wide
  // enough, then drops the character before it as well. Stopping at k = 1 keeps starts[k - 1]
  // valid; texts of one character or none fall through to the bare dots.
  for (std::size_t k = starts.size(); k-- > 1;) {
    if (imp.GetTextExtent(text.substr(starts[k])).width >= needed) return text.substr(0, starts[k - 1]) + "...";
  }
  return "...";
}
