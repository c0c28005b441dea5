#pragma once
// OoFormatFilter: the display filter of plain numbers. Values are shown as they
// are stored, in the filter's number format; a typed text is read with the C
// library's atof, the empty text as the missing value.
#include "factors/filters/OoFilter.h"

class OoFormatFilter : public OoFilter {
 public:
  OoFormatFilter() = default;
  explicit OoFormatFilter(const OoFormat& format) : OoFilter(format) {}

  OoFloatRange ToDisplayPair(const OoFloatRange& stored) const override { return stored; }
  std::string FormatValue(double stored) const override { return GetFormat().Format(stored); }
  double ToDisplay(double stored) const override { return stored; }
  OoFloatRange FromDisplayPair(const OoFloatRange& displayed) const override { return displayed; }
  double FromDisplay(double displayed) const override { return displayed; }
  // "" gives the missing value; any other text the longest numeric prefix
  // under the current C locale, 0 when there is none.
  double ParseText(const std::string& text) const override;
  bool HasChoices() const override { return false; }
  bool GetChoices(OoChoiceList&) const override { return false; }
};

// A new format filter with the format (the default format when none is given).
OoRef<OoFilter> MakeFormatFilter();
OoRef<OoFilter> MakeFormatFilter(const OoFormat& format);
// Sets the format of the filter the reference holds, in place; an empty
// reference gets a new format filter with the format.
void SetFormatFilter(OoRef<OoFilter>& filter, const OoFormat& format);
