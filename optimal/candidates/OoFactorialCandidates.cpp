#include "optimal/candidates/OoFactorialCandidates.h"

#include "factors/FactorTypes.h"

#include <algorithm>

OoFactorialCandidates::OoFactorialCandidates(const std::vector<OoConstraint>& constraints, int factorIndex,
                                             const OoFactorInfo& factor, int changeClass)
    : OoCandidateGenerator(changeClass),
      m_levelCount(factor.GetLevelCount()),
      m_factorIndex(factorIndex),
      m_factor(factor),
      m_constraints(constraints) {}

std::unique_ptr<OoCandidateGenerator> OoFactorialCandidates::Clone() const {
  return std::make_unique<OoFactorialCandidates>(*this);
}

std::vector<OoFloatArray> OoFactorialCandidates::Generate(const OoFloatArray& point, int /*count*/, double /*step*/,
                                                          int /*option*/) const {
  std::vector<OoFloatArray> result;
  const auto at = static_cast<std::size_t>(m_factorIndex);
  if (m_factorIndex < 0 || at >= point.size()) return result;
  const auto slots = static_cast<std::size_t>(std::max(m_levelCount - 1, 0));
  for (int j = 0; j < m_levelCount && result.size() < slots; ++j) {
    const double value = m_factor.GetLevelValue(j);
    if (value == point[at]) continue;
    OoFloatArray candidate = point;
    candidate[at] = value;
    result.push_back(std::move(candidate));
  }

  const bool discrete = IsProcessType(m_factor.kind) && m_factor.IsDiscrete();
  if (!discrete) return result;
  std::erase_if(result, [&](const OoFloatArray& candidate) {
    return !AllConstraintsSatisfied(candidate, m_constraints, candidate.size());
  });
  return result;
}
