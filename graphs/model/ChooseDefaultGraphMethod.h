#pragma once
// The graph a model graph shows first for a model: the factors of the
// model's leading terms go on the axes, and the graph method follows from
// their kinds. A process model's first two-factor term supplies both axes
// (its first main effect one axis when there is no such term); a mixture
// model's first blend of two components supplies two axes, and its first
// blend of three components of one mixture all three.
#include <cstdint>
#include <vector>

class OoFactorSettings;
class OoUserModel;

// One factor chosen for an axis: its EFactorType and its index.
struct OoRankedFactor {
  std::uint32_t kind = 0;
  int factor = -1;

  bool operator==(const OoRankedFactor&) const = default;
};

// The factors for the axes, at most three, in slot order.
std::vector<OoRankedFactor> RankDefaultFactors(const OoUserModel& model, const OoFactorSettings& settings);
// Clears the axes, puts the ranked factors on slots 0, 1, 2 (an excluded one
// stays off) and answers the graph method (EGraphMethod) to draw; the sample
// graph for a design without factors.
int ChooseDefaultGraphMethod(const OoUserModel& model, OoFactorSettings& settings);
