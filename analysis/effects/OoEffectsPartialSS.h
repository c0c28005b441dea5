#pragma once
// OoEffectsPartialSS: the partial sums of squares of the effects
// calculation. The decomposition holds the estimated model (intercept, blocks,
// curvature and the model terms that are included or forced); Compute then
// gives a term of that model the sum of squares lost when it is taken out,
// and a model term outside it the sum of squares gained when it alone is put
// in. A curvature term of more than one column is not measured.
#include "analysis/regression/OoPartialSSRegression.h"

class OoEffectsPartialSS : public OoPartialSSRegression {
 public:
  // Built over the data's X and response; every ordinary model term that is
  // neither included nor forced is taken out of the decomposition.
  explicit OoEffectsPartialSS(const std::shared_ptr<OoXRegressData>& data);

  // A curvature term of more than one column: false, nothing changed. A term
  // of the estimated model (or any term with force) is taken out; any other
  // term is put in. True when a column changed.
  bool DropTerm(const std::shared_ptr<OoRegressionTerm>& term, bool force) override;
  // The edit DropTerm makes: none, a removal or (putting the term in) another.
  ETermEdit GetTermEdit(const std::shared_ptr<OoRegressionTerm>& term, bool force) const override;
};
