#pragma once
// One mixture group of a design with several mixtures (mixtures of mixtures):
// its components, their coefficients, its total and its slack component. The
// design, the constraint code, the analysis traits and the model builders keep
// lists of these records and copy them whole.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

class OoMixtureGroup {
 public:
  OoMixtureGroup() = default;

  // Updates the group when factor removed is taken out of the design and its
  // runs are carried by factor kept:
  // - both in the group with nearly equal coefficients: the removed
  //   component's entry goes; a slack component naming it names kept instead;
  // - both in the group with different coefficients: the group is emptied;
  // - otherwise the removed factor's entry (if any) goes.
  // In every case the factor indices above removed, and the slack component,
  // drop by one where they lie above it.
  void RemoveFactor(int removed, int kept);

  bool operator==(const OoMixtureGroup&) const = default;

  // Factor indices of the group's components.
  OoSortableArray<int> components;
  // One coefficient per component; the group's sum is the sum of coefficient
  // times component value. A group read from a design file has 1 for each.
  OoFloatArray coefficients;
  // Set when the group is no mixture of its own: its components sum to the
  // major component and are modelled as members of the one common mixture.
  // The design skips such a record when it assigns mixture types.
  bool totalIsFactor = false;
  // What the components add up to, in actual units.
  double total = 0.0;
  // The slack component (factor index) that carries the group's sum when the
  // total is 0 or missing; -1 for none.
  int majorComponent = -1;
  // The group's model order code (0 mean, 99 Modified); a group read from a
  // design file has 2.
  int modelOrder = 0;
};
