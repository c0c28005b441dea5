/*
 * Reads typed text as plain numbers, and creates format filters or changes the format of existing
 * ones.
 */
#include "factors/filters/OoFormatFilter.h"

#include "foundation/values/MissingValues.h"

#include <cstdlib>

double OoFormatFilter::ParseText(const std::string& text) const {
  if (text.empty()) return kMissingValue;
  return std::atof(text.c_str());
}

OoRef<OoFilter> MakeFormatFilter() { return OoRef<OoFilter>(new OoFormatFilter()); }

OoRef<OoFilter> MakeFormatFilter(const OoFormat& format) { return OoRef<OoFilter>(new OoFormatFilter(format)); }

// A filter already held is changed in place, so everyone sharing it sees the new format.
void SetFormatFilter(OoRef<OoFilter>& filter, const OoFormat& format) {
  if (filter) {
    filter->SetFormat(format);
  } else {
    filter = MakeFormatFilter(format);
  }
}
