/*
 * Places categoric levels on an axis while leaving out the hidden ones. The mask decides which
 * levels count: SetRange shortens the data range to the number shown, and TickPosition maps a
 * level to its place among them. A change of mask therefore has to be followed by SetRange, as
 * SetLevelMask does.
 */
#include "drawing/scales/TDiscreteScale.h"

#include "foundation/values/MissingValues.h"

#include <algorithm>
#include <cmath>
#include <climits>

TDiscreteScale::TDiscreteScale(const OoRect& bounds, bool constructionFlag, const OoRef<OoFilter>& filter)
    : TScale(bounds, constructionFlag, OoFormat(0, OoFormat::kFixed)), m_fullRange(kMissingValue, kMissingValue) {
  if (filter) SetFilter(filter);
  m_mask.assign(static_cast<std::size_t>(GetTickCount()), true);
}

void TDiscreteScale::SetTickCount(int n) {
  TScale::SetTickCount(n);
  // Any hidden levels are shown again, so a mask must be set after the tick count.
  m_mask.assign(n > 0 ? static_cast<std::size_t>(GetTickCount()) : 0, true);
}

void TDiscreteScale::SetRange(OoFloatRange& range) {
  m_fullRange = range;
  OoFloatRange data = range;
  data.high = data.low + ShownLevelCount() - 1;
  SetRanges(data, data);
}

OoFloatRange TDiscreteScale::GetRange() const { return m_fullRange; }

int TDiscreteScale::TickPosition(int i) const {
  i = std::clamp(i, 0, GetTickCount() - 1);
  const auto at = static_cast<std::size_t>(i);
  if (at >= m_mask.size() || !m_mask[at]) return kNoPosition;
  const auto hiddenBelow = std::count(m_mask.begin(), m_mask.begin() + i, false);
  // With low 1 and the second of four levels hidden, the data range is 1 to 3; tick 2 has one
  // hidden level below it, so it is placed at value 2.
  const int packed = i - static_cast<int>(hiddenBelow);
  // One shown level has no span to spread over: it stands in the middle.
  if (ShownLevelCount() == 1)
    return IsVertical() ? GetAxisStart() - GetAxisLength() / 2 : GetAxisStart() + GetAxisLength() / 2;
  return TScale::ValueToPosition(GetDataRange().low + packed, false);
}

int TDiscreteScale::ValueToPosition(double value, bool /*throughFilter*/, bool /*conversion*/) const {
  const double low = GetDataRange().low;
  // The negated comparisons also reject NaN, and they keep the int casts below in range.
  if (IsMissing(value) || IsMissing(low) || !(std::fabs(value) < INT_MAX) || !(std::fabs(low) < INT_MAX))
    return kNoPosition;
  // TickPosition holds the level to the ticks.
  const long long level = static_cast<long long>(static_cast<int>(value)) - static_cast<int>(low);
  return TickPosition(static_cast<int>(std::clamp<long long>(level, -1, GetTickCount())));
}

double TDiscreteScale::TickValue(int i) const {
  if (i < 0 || i >= GetTickCount()) return 2147483647.0;
  return GetDataRange().low + i;
}

void TDiscreteScale::SetLevelMask(const OoZRArray<bool>& mask) {
  m_mask = mask;
  // A copy, because SetRange takes a modifiable reference and assigns to m_fullRange.
  OoFloatRange full = m_fullRange;
  SetRange(full);
}

int TDiscreteScale::ShownLevelCount() const { return static_cast<int>(std::count(m_mask.begin(), m_mask.end(), true)); }
