#pragma once
// OoDOptimality: the D criterion, log det X'X, with exchanges priced by
// Fedorov's determinant ratios (no change = 1).
//
// A design with fewer rows than model columns is valued 2 x sum log|r_ii|
// over the factor of XX', which is twice log det(XX'); the search only
// compares such values among themselves.
#include "optimal/criteria/OoQROptimality.h"

class OoDOptimality : public OoQROptimality {
 public:
  OoDOptimality() = default;
  OoDOptimality(const OoDOptimality&) = default;

  double Evaluate(const OoWorkMatrix& wm, bool refresh) override;
  // det(I + S G) over (x_a, x_b, y_a, y_b), G their matrix of d(u, v) and
  // S = diag(-1, -1, 1, 1): det(X'X after both replacements) / det(X'X).
  double TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya, const arma::vec& yb) override;
  double CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) override;
  double ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, int candidate,
                       int wholePlot) override;
  // d(x_i), the leverage of the row.
  double RemovalValue(const OoWorkMatrix& wm, int row) override;
  // d(y_j); invalid below the singularity guard.
  double AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                       std::int64_t wholePlot) override;
  // d(y_j) of every candidate at once, from M times the candidates' model
  // matrix; invalid below the singularity guard, as AdditionValue.
  void AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, std::vector<double>& values) override;
  // Fedorov's ratio of every candidate for the row from u = M x_i: d(x_i, y_j)
  // = y_j'u, with d(y_j) kept in additions (AdditionValues, when empty).
  void ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                      std::vector<double>& additions, std::vector<double>& values) override;
  double NoChangeValue() const override { return 1.0; }
  int GetKind() const override { return kCriterionD; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override;

  // The factors by which det X'X changes when the row is removed (1 - d(x_i))
  // or the candidate added (1 + d(y_j)).
  double RemovalRatio(const OoWorkMatrix& wm, int row);
  double AdditionRatio(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                       std::int64_t wholePlot);

 private:
  // Whether M is current for the design and matches the candidates' model
  // rows: false fills values with the invalid value when the refresh fails
  // or M does not fit the design, and leaves them empty when the candidates'
  // rows have another length (the callers then price pair by pair).
  bool DispersionFor(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, std::vector<double>& values);

  double m_value = kInvalidCriterionValue;
};
