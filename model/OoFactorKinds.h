#pragma once
// OoFactorKinds: the kind (EFactorType: 0 categoric, 1 numeric, 2 component of
// the first mixture group, 3 of the second) and the held-constant flag of
// every factor, in factor order. The input of the model generators and of the
// model order classification; a held factor is left out of every generated
// model. A plain value: copies are deep.
#include "foundation/OoZRArray.h"

#include <vector>

class OoFactorInfo;

class OoFactorKinds {
 public:
  OoFactorKinds() = default;

  // Appends the factor's kind, a discrete numeric factor (subtype -99)
  // counting as numeric whatever its stored kind, and the held flag.
  void AddFactor(const OoFactorInfo& factor, bool held);
  // Appends the kind and the held flag.
  void AddKind(int kind, bool held);
  // Sets both for factor i; std::out_of_range when there is no factor i.
  void SetAt(int i, int kind, bool held);

  // The kind of factor i; std::out_of_range when there is no factor i.
  int GetKind(int i) const;
  // The held flag of factor i; std::out_of_range when there is no factor i.
  bool IsHeld(int i) const;
  int GetCount() const { return static_cast<int>(m_kinds.size()); }
  // Some factor is categoric (kind 0).
  bool HasCategoric() const;
  // Some factor is a mixture component (kind 2 or 3).
  bool HasMixture() const;

  const std::vector<int>& GetKinds() const { return m_kinds; }
  const OoSortableArray<bool>& GetHeldFlags() const { return m_held; }

  bool operator==(const OoFactorKinds& other) const = default;

 private:
  std::vector<int> m_kinds;
  OoSortableArray<bool> m_held;
};
