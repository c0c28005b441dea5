#pragma once
// OoExpectations: the moment matrix of a model over the design region, and
// what the model space needs to estimate the moments it cannot write down in
// closed form.
//
// The matrix part is square, one row and one column per model column
// (intercept included). Besides it the object remembers the model, the
// constraints and the factor definitions it was set up for, so that a second
// request with equal inputs costs nothing, and per pair of model terms
// (a, b), b <= a, packed at a(a+1)/2 + b:
//   - the product of the two terms restricted to the sampled factors,
//   - the product restricted to the other factors (averaged in closed form),
//   - a value: 0 where the moment vanishes by symmetry, the missing value
//     where it is still unknown, else the sampled moment.
// Every design owns one as a cache.
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"

#include <cstdint>
#include <utility>
#include <vector>

class OoModelSpace;

class OoExpectations : public OoMatrix {
 public:
  // Empty matrix, empty model and lists, no pairs, no sampling.
  OoExpectations() = default;
  ~OoExpectations() override = default;

  // True when the matrix is empty, or the model, the constraints, the factor
  // count or some factor's kind, degrees of freedom, coded low or coded high
  // differ from those it was set up for.
  bool IsStale(const OoUserModel& model, const OoConstraintList& constraints, const OoModelSpace& space) const;

  // Pair (a, b) in either order.
  bool HasValue(int a, int b) const;
  double GetValue(int a, int b) const;
  void SetValue(int a, int b, double v);
  // A missing value starts from 0.
  void AddValue(int a, int b, double v);
  // Every value that is not missing divided by n; nothing for n = 0.
  void DivideValues(int n);
  const OoModelTerm& GetSampledTerm(int a, int b) const;
  const OoModelTerm& GetAnalyticTerm(int a, int b) const;
  // (i, j), i = 0..n-1, j = 0..i: the pairs whose value is missing and whose
  // sampled part has a positive degree.
  std::vector<std::pair<int, int>> ListPairsToSample() const;

  static std::size_t PairIndex(int a, int b);

  OoUserModel model;
  OoConstraintList constraints;
  std::vector<OoFactorInfo> factors;
  std::int32_t pairCount = 0;
  bool needsSampling = false;
  std::vector<OoModelTerm> sampledTerms;
  std::vector<OoModelTerm> analyticTerms;
  // Each model term restricted to the sampled factors: the sampled term of a
  // pair (a, b) is the product of parts a and b.
  std::vector<OoModelTerm> sampledParts;
  OoFloatArray values;
  // What the model space last filled the matrix with: block count, block
  // moments and region mode (a request that differs in them is not served
  // from the cache; -1 until filled).
  std::int32_t filledBlockCount = -1;
  bool filledBlockMoments = false;
  std::int32_t filledRegionMode = -1;
  // Some moments were averaged over random points rather than integrated.
  bool momentsSampled = false;
};

// Sets the expectations up for the model: remembers the model, constraints
// and the space's factors, sizes the matrix to the model's columns (zeros,
// kind symmetric) and splits every pair product into its part over the
// sampled factors (sampledFactors, one flag per factor) and the rest.
void ComputeExpectationsMatrix(OoExpectations& expectations, const OoUserModel& model,
                               const OoConstraintList& constraints, const OoModelSpace& space,
                               const OoSortableArray<bool>& sampledFactors);
