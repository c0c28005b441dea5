#include "factors/filters/OoIntIncrementFilter.h"

#include "foundation/values/MissingValues.h"

std::string OoIntIncrementFilter::FormatValue(double stored) const {
  // A missing index stays an empty cell rather than showing the marker plus one.
  if (IsMissing(stored)) return GetFormat().Format(stored);
  return GetFormat().Format(stored + 1.0);
}

OoRef<OoFilter> MakeIntIncrementFilter() { return OoRef<OoFilter>(new OoIntIncrementFilter()); }

OoRef<OoFilter> MakeIntIncrementFilter(const OoFormat& format) {
  return OoRef<OoFilter>(new OoIntIncrementFilter(format));
}
