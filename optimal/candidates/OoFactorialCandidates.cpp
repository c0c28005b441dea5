#include "optimal/candidates/OoFactorialCandidates.h"

#include "factors/factor/FactorTypes.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>

namespace {

// Whether the constraint reads factor i: the zero test of
// OoConstraint::IsSatisfied on its coefficient fails.
bool ReadsFactor(const OoConstraint& c, std::size_t i) {
  return !IsNearlyEqual(c.GetCoefficient(static_cast<std::ptrdiff_t>(i)), 0.0, kSqrtNearlyEqualTolerance, true,
                        kNearlyEqualFloor);
}

}  // namespace

OoFactorialCandidates::OoFactorialCandidates(const std::vector<OoConstraint>& constraints, int factorIndex,
                                             const OoFactorInfo& factor, int changeClass)
    : OoCandidateGenerator(changeClass),
      m_levelCount(factor.GetLevelCount()),
      m_factorIndex(factorIndex),
      m_factor(factor),
      m_constraints(constraints) {
  if (m_factorIndex < 0) return;
  const auto at = static_cast<std::size_t>(m_factorIndex);
  std::vector<OoConstraint> alone;
  for (const OoConstraint& c : m_constraints) {
    if (!ReadsFactor(c, at)) {
      m_othersOnly.push_back(ToReadTerms(c));
      continue;
    }
    bool others = false;
    for (std::size_t i = 0; i < c.size() && !others; ++i) others = i != at && ReadsFactor(c, i);
    if (others)
      m_mixed.push_back(ToReadTerms(c));
    else
      alone.push_back(c);
  }
  // A constraint that reads only the factor gives the same answer on any
  // point long enough to test, so a point of zeros with the level stands for
  // all of them.
  for (int j = 0; j < m_levelCount; ++j) {
    std::size_t length = at + 1;
    for (const OoConstraint& c : alone) length = std::max(length, c.size());
    OoFloatArray point(length, 0.0);
    point[at] = m_factor.GetLevelValue(j);
    bool feasible = true;
    for (const OoConstraint& c : alone) feasible = feasible && c.IsSatisfied(point, c.size());
    m_levelFeasible.push_back(feasible);
  }
}

OoFactorialCandidates::ReadTerms OoFactorialCandidates::ToReadTerms(const OoConstraint& c) {
  ReadTerms out;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (ReadsFactor(c, i)) out.terms.emplace_back(i, c[i]);
  out.constant = c.constant;
  out.sign = c.sign;
  return out;
}

bool OoFactorialCandidates::AllSatisfied(const std::vector<ReadTerms>& list, const OoFloatArray& point) {
  const double* const x = point.data();
  for (const ReadTerms& c : list) {
    double sum = 0.0;
    for (const auto& [i, coefficient] : c.terms) {
      if (i >= point.size()) break;
      if (IsMissing(x[i])) return false;
      sum += coefficient * x[i];
    }
    if (!((sum + c.constant) * c.sign >= -kSqrtNearlyEqualTolerance)) return false;
  }
  return true;
}

std::unique_ptr<OoCandidateGenerator> OoFactorialCandidates::Clone() const {
  return std::make_unique<OoFactorialCandidates>(*this);
}

std::vector<OoFloatArray> OoFactorialCandidates::Generate(const OoFloatArray& point, int count, double step,
                                                          int option) const {
  std::vector<OoFloatArray> result;
  GenerateInto(point, count, step, option, result);
  return result;
}

void OoFactorialCandidates::GenerateInto(const OoFloatArray& point, int /*count*/, double /*step*/, int /*option*/,
                                         std::vector<OoFloatArray>& out) const {
  // out's points are overwritten in place and the unused ones dropped at the
  // end, so that their storage is kept from call to call.
  std::size_t used = 0;
  const auto at = static_cast<std::size_t>(m_factorIndex);
  if (m_factorIndex < 0 || at >= point.size()) {
    out.clear();
    return;
  }
  const bool discrete = IsProcessType(m_factor.kind) && m_factor.IsDiscrete();
  const auto slots = static_cast<std::size_t>(std::max(m_levelCount - 1, 0));
  // The constraints that do not read the factor answer alike for every
  // candidate: one failing removes them all.
  bool othersHold = true;
  bool othersTested = false;
  for (int j = 0, offered = 0; j < m_levelCount && static_cast<std::size_t>(offered) < slots; ++j) {
    const double value = m_factor.GetLevelValue(j);
    if (value == point[at]) continue;
    ++offered;
    if (used == out.size()) out.emplace_back();
    OoFloatArray& candidate = out[used];
    candidate = point;
    candidate[at] = value;
    if (discrete) {
      if (!othersTested) {
        othersHold = AllSatisfied(m_othersOnly, candidate);
        othersTested = true;
      }
      if (!othersHold) {
        out.clear();
        return;
      }
      if (!m_levelFeasible[static_cast<std::size_t>(j)] || !AllSatisfied(m_mixed, candidate)) continue;
    }
    ++used;
  }
  out.resize(used);
}
