/*
 * The setters swap a missing input for the class default before storing it, so no missing value
 * enters through them.
 */
#include "analysis/power/ContinuousSNR.h"

#include "foundation/values/MissingValues.h"

namespace vqx {

bool ContinuousSNR::SetDelta(double x) {
  const bool useDefault = IsMissing(x);
  m_delta = useDefault ? kDefaultDelta : x;
  return useDefault;
}

bool ContinuousSNR::SetSigma(double x) {
  const bool useDefault = IsMissing(x);
  m_sigma = useDefault ? kDefaultSigma : x;
  return useDefault;
}

}  // namespace vqx
