#pragma once
// OoFactorFilter: the display filter of a numeric factor or mixture component.
// Stored values (the factor's default coding) are shown in the current display
// coding of the factor's kind, read at every call; typed values are read back
// in that coding. The display scale is not used.
//
// The five coding maps are taken from the factor at construction: a later
// change of its range or mixture scales needs a new filter. The factor is not
// owned and must outlive the filter. A display coding outside 0..4 shows and
// reads values unchanged. A result that is not finite (the maps of a
// held-constant factor or of unset mixture scales divide by zero) is the
// missing value.
#include "factors/factor/FactorCodings.h"
#include "factors/filters/OoFilter.h"

#include <array>

class OoFactorInfo;

class OoFactorFilter : public OoFilter {
 public:
  // The factor's format; toDisplay[i] maps the default coding to coding i,
  // fromDisplay[i] coding i to the default coding.
  explicit OoFactorFilter(const OoFactorInfo& factor);

  OoFloatRange ToDisplayPair(const OoFloatRange& stored) const override;
  // The format applied to ToDisplay(stored).
  std::string FormatValue(double stored) const override;
  // Through the map of the current display coding; |result| < 3e-12 gives 0.
  double ToDisplay(double stored) const override;
  OoFloatRange FromDisplayPair(const OoFloatRange& displayed) const override;
  double FromDisplay(double displayed) const override;
  // FromDisplay of the text's number; a text that is not a number (as a
  // whole) gives the missing value.
  double ParseText(const std::string& text) const override;
  bool HasChoices() const override { return false; }
  bool GetChoices(OoChoiceList&) const override { return false; }

  const OoFactorInfo* GetFactor() const { return m_factor; }

 private:
  // The map of the current display coding; the identity outside 0..4.
  OoCodingMap ToDisplayMap() const;
  OoCodingMap FromDisplayMap() const;
  int CurrentCoding() const;

  const OoFactorInfo* m_factor;
  std::array<OoCodingMap, kCodingCount> m_fromDisplay;
  std::array<OoCodingMap, kCodingCount> m_toDisplay;
};
