#include "factors/filters/OoFactorFilter.h"

#include "factors/factor/OoFactorInfo.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <cmath>

namespace {

constexpr OoCodingMap kIdentityMap{1.0, 0.0};

}  // namespace

OoFactorFilter::OoFactorFilter(const OoFactorInfo& factor) : OoFilter(factor.format), m_factor(&factor) {
  const int defaultCoding = factor.GetDefaultCoding();
  for (int i = 0; i < kCodingCount; ++i) {
    m_toDisplay[static_cast<std::size_t>(i)] = factor.GetCodingMap(defaultCoding, i);
    m_fromDisplay[static_cast<std::size_t>(i)] = factor.GetCodingMap(i, defaultCoding);
  }
}

int OoFactorFilter::CurrentCoding() const { return GetDisplayCodingForKind(m_factor->kind); }

OoCodingMap OoFactorFilter::ToDisplayMap() const {
  const int c = CurrentCoding();
  return (c >= 0 && c < kCodingCount) ? m_toDisplay[static_cast<std::size_t>(c)] : kIdentityMap;
}

OoCodingMap OoFactorFilter::FromDisplayMap() const {
  const int c = CurrentCoding();
  return (c >= 0 && c < kCodingCount) ? m_fromDisplay[static_cast<std::size_t>(c)] : kIdentityMap;
}

OoFloatRange OoFactorFilter::ToDisplayPair(const OoFloatRange& stored) const {
  return OoFloatRange(ToDisplay(stored.low), ToDisplay(stored.high));
}

std::string OoFactorFilter::FormatValue(double stored) const { return GetFormat().Format(ToDisplay(stored)); }

namespace {

// A held-constant factor (low = high) or a component with unset mixture scales
// has maps that divide by zero; what comes out is no value, and a typed value
// read through such a map must not be stored as a run value.
double FiniteOrMissing(double y) { return std::isfinite(y) ? y : kMissingValue; }

}  // namespace

double OoFactorFilter::ToDisplay(double stored) const {
  const double y = FiniteOrMissing(ApplyLinearMap(ToDisplayMap(), stored));
  return std::fabs(y) < kCodingSnapTolerance ? 0.0 : y;
}

OoFloatRange OoFactorFilter::FromDisplayPair(const OoFloatRange& displayed) const {
  return OoFloatRange(FromDisplay(displayed.low), FromDisplay(displayed.high));
}

double OoFactorFilter::FromDisplay(double displayed) const {
  return FiniteOrMissing(ApplyLinearMap(FromDisplayMap(), displayed));
}

double OoFactorFilter::ParseText(const std::string& text) const { return FromDisplay(StringToDouble(text)); }
