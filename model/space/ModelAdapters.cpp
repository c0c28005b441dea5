// The model-space overloads of classes below the model: each class works on
// plain data in its own folder; these overloads only unpack a model space for it.
#include "model/space/OoModelSpace.h"

#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/constraints/OoRandomPointSampler.h"

#include <cstddef>
#include <vector>

namespace {
std::vector<OoFactorInfo> CopyFactors(const OoModelSpace& space) {
  std::vector<OoFactorInfo> out;
  const int n = space.GetFactorCount(true);
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(space.GetFactor(i));
  return out;
}
}  // namespace

OoRandomPointSampler::OoRandomPointSampler(const OoModelSpace& space, const OoConstraintList& constraints,
                                           const OoFloatArray& centre)
    : OoRandomPointSampler(CopyFactors(space), constraints, centre) {}
