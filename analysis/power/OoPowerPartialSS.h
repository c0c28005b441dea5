#pragma once
// OoPowerPartialSS: the noncentrality of each model term per unit squared
// effect, for power when a categoric factor is in the model. The term's
// columns (and its categoric power matrix, when it has one) are taken out of
// the model and kept as extra columns, together with every later term that
// contains it; the smallest residual sum of squares of those extra columns on
// the remaining model, above 3e-12, is the weakest comparison the term makes,
// and goes into the term's ss (missing when there is none).
//
// The decomposition has no response: the dropped columns are the extras.
#include "analysis/regression/OoPartialSSRegression.h"

class OoPowerPartialSS : public OoPartialSSRegression {
 public:
  explicit OoPowerPartialSS(const std::shared_ptr<OoXRegressData>& data) : OoPartialSSRegression(data, false) {}

  // The arguments are not used. Measures every ordinary model term that is not
  // a linear-mixture term and has an estimable column. When a term's columns
  // cannot be taken out, stops at once with (0, 0). Otherwise returns the
  // first pair of the decomposition's sums of squares, (0, 0) when there is
  // none. Fewer than two terms: (0, 0) with nothing written.
  OoSumSquares Compute(const OoSumSquares& total, bool hierarchical, OoSumSquares& residual) override;
  // Compute without the unused arguments.
  OoSumSquares Compute();
};
