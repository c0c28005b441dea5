#pragma once
// OoFactorKinds: the kind (EFactorType: 0 categoric, 1 numeric, 2 component of
// the first mixture group, 3 of the second) and the held-constant flag of
// every factor, in factor order. The input of the model generators and of the
// model order classification; a held factor is left out of every generated
// model. A plain value: copies are deep.
#include "foundation/values/OoZRArray.h"

#include <vector>

class OoChoiceList;
class OoFactorInfo;
class OoMixtureGroup;
struct OoOrderedModel;
class OoModelSpace;

class OoFactorKinds {
 public:
  OoFactorKinds() = default;
  // Every factor of the space in index order, held ones included: its kind
  // (discrete counted as numeric) and held flag (defined in OoModelSpace.cpp).
  explicit OoFactorKinds(const OoModelSpace& space);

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

  // ---------------------------------------------------------------- model sequences
  // (defined in ModelSequences.cpp)

  // Appends to sequence the standard models of kind offered for these factors
  // (AppendOrderedModel, so held factors are left out of each entry): the
  // mean (0) and linear (1), then, where choices hold the order ids, the 2FI
  // or Partial Quadratic model (-2) or the Linear+Squared mixture with its
  // squares (-1), the quadratic (2), the special cubic mixture (-3) and the
  // cubic (3). After the interactions step the quadratic and cubic entries
  // hold the previous entry's terms followed by the terms it lacks. slack is
  // the slack component, -1 for none.
  void BuildKindModelSequence(int kind, int slack, std::vector<OoOrderedModel>& sequence,
                              const OoChoiceList& choices) const;
  // For each component group with a clear flag (j counting those groups):
  // sequences[j] becomes the mean, the linear model and, where choices[j]
  // holds the order ids, the -2 (group with a slack component) or -1 (with
  // squares), 2, -3 and 3 models over the group's components that are not
  // held, written without the group's slack component; when some groups are
  // flagged, every entry loses the terms of their slack components.
  // sequences grows as needed; a missing choices[j] offers no optional order.
  void BuildGroupModelSequences(int kind, const std::vector<OoMixtureGroup>& groups,
                                std::vector<std::vector<OoOrderedModel>>& sequences,
                                const std::vector<OoChoiceList>& choices) const;

 private:
  std::vector<int> m_kinds;
  OoSortableArray<bool> m_held;
};
