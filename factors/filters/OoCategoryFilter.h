#pragma once
// OoCategoryFilter: the display filter of a categoric factor. A stored level id
// is shown as the level's name, a typed name is read back as its id (exact
// comparison), and the levels are offered as choices, with "Average over"
// (id -2) last unless the caller asks for none.
//
// A two-level categoric factor's runs may hold the coded settings -1 and +1
// of a two-level design: -1 is shown as level 0.
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoChoiceList.h"

class OoFactorInfo;

// Id of the "Average over" choice: no level.
inline constexpr int kAverageOverId = -2;

class OoCategoryFilter : public OoFilter {
 public:
  // Choices: the factor's level choices (OoFactorInfo::MakeLevelChoices),
  // then "Average over" for a kind-0 factor unless noAverage.
  OoCategoryFilter(const OoFactorInfo& factor, bool noAverage);

  OoFloatRange ToDisplayPair(const OoFloatRange& stored) const override { return stored; }
  // The label of id trunc(stored) (-1 read as 0 when twoLevelCodes); for an
  // absent id the empty text below the number of choices, else "Modified".
  // A missing or non-finite value, or one beyond the int range, is no level
  // and shows the empty text.
  std::string FormatValue(double stored) const override;
  double ToDisplay(double stored) const override { return stored; }
  OoFloatRange FromDisplayPair(const OoFloatRange& displayed) const override { return displayed; }
  double FromDisplay(double displayed) const override { return displayed; }
  // The id of the choice whose label equals the text byte for byte;
  // -2147483647 when none does.
  double ParseText(const std::string& text) const override;
  bool HasChoices() const override { return true; }
  bool GetChoices(OoChoiceList& choices) const override;

  bool HasTwoLevelCodes() const { return m_twoLevelCodes; }

 private:
  bool m_twoLevelCodes;
  OoChoiceList m_choices;
};
