/*
 * Keeps the kinds and held flags in two parallel arrays that grow together, and routes access to a
 * single factor through CheckedIndex, which throws for a bad index.
 */
#include "model/terms/OoFactorKinds.h"

#include "factors/factor/OoFactorInfo.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

std::size_t CheckedIndex(int i, std::size_t count) {
  if (i < 0 || static_cast<std::size_t>(i) >= count)
    throw std::out_of_range("OoFactorKinds: no factor " + std::to_string(i));
  return static_cast<std::size_t>(i);
}

}  // namespace

void OoFactorKinds::AddFactor(const OoFactorInfo& factor, bool held) { AddKind(factor.GetType(true), held); }

void OoFactorKinds::AddKind(int kind, bool held) {
  m_kinds.push_back(kind);
  m_held.push_back(held);
}

void OoFactorKinds::SetAt(int i, int kind, bool held) {
  // The check comes before either write, so a bad index leaves both arrays unchanged. One check
  // serves both because their lengths match.
  const std::size_t k = CheckedIndex(i, m_kinds.size());
  m_kinds[k] = kind;
  m_held[k] = held;
}

int OoFactorKinds::GetKind(int i) const { return m_kinds[CheckedIndex(i, m_kinds.size())]; }

bool OoFactorKinds::IsHeld(int i) const { return m_held[CheckedIndex(i, m_held.size())]; }

bool OoFactorKinds::HasCategoric() const {
  return std::find(m_kinds.begin(), m_kinds.end(), kFactorCategoric) != m_kinds.end();
}

bool OoFactorKinds::HasMixture() const { return std::any_of(m_kinds.begin(), m_kinds.end(), IsMixtureType); }
