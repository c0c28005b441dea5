#include "model/functions/OoUserModelFn.h"

#include <stdexcept>

void OoUserModelFn::GetUsedFactors(OoFactorBits& used, bool clear) const {
  const int n = m_space.GetFactorCount(true);
  used.resize(static_cast<std::size_t>(n), false);
  if (clear) std::fill(used.begin(), used.end(), false);
  for (int i = 0; i < n; ++i)
    if (m_model.UsesFactor(i)) used[static_cast<std::size_t>(i)] = true;
}

// Declared with the model; kept beside the computed models that use it.
void OoUserModel::EraseTerm(int i) {
  if (i < 0 || i >= GetTermCount()) throw std::out_of_range("OoUserModel::EraseTerm: no such term");
  terms.erase(terms.begin() + i);
}
