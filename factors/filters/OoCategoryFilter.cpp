/*
 * Shows stored level ids as labels and reads labels back through one choice list built at
 * construction, so later changes to the factor do not reach an existing filter.
 */
#include "factors/filters/OoCategoryFilter.h"

#include "factors/factor/OoFactorInfo.h"

#include <cmath>
#include <limits>

OoCategoryFilter::OoCategoryFilter(const OoFactorInfo& factor, bool noAverage)
    : m_twoLevelCodes(factor.kind == kFactorCategoric && factor.twoLevel) {
  factor.MakeLevelChoices(m_choices);
  if (factor.kind == kFactorCategoric && !noAverage) m_choices.Add("Average over", kAverageOverId);
}

std::string OoCategoryFilter::FormatValue(double stored) const {
  const double truncated = std::trunc(stored);
  // Tested before the cast, because converting a double outside the int range is undefined; 2.7
  // passes and becomes id 2.
  if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
      truncated > std::numeric_limits<int>::max())
    return std::string();
  int id = static_cast<int>(truncated);
  // Affects the label only: ToDisplay still returns -1.
  if (m_twoLevelCodes && id == -1) id = 0;
  return m_choices.LabelForId(id);
}

double OoCategoryFilter::ParseText(const std::string& text) const { return m_choices.IdForLabel(text, true); }

bool OoCategoryFilter::GetChoices(OoChoiceList& choices) const {
  choices = m_choices;
  return true;
}
