#pragma once
// OoIntIncrementFilter: shows stored 0-based indices counting from 1 (0, 1, 2
// ... as 1, 2, 3 ...) in its number format. Everything else, typed text
// included, is as OoFormatFilter: a typed "5" is stored as 5.
#include "factors/filters/OoFormatFilter.h"

class OoIntIncrementFilter : public OoFormatFilter {
 public:
  OoIntIncrementFilter() = default;
  explicit OoIntIncrementFilter(const OoFormat& format) : OoFormatFilter(format) {}

  // The format applied to stored + 1 (the empty text for a missing value).
  std::string FormatValue(double stored) const override;
};

// A new index filter with the format (the default format when none is given).
OoRef<OoFilter> MakeIntIncrementFilter();
OoRef<OoFilter> MakeIntIncrementFilter(const OoFormat& format);
