#pragma once
// The trace criteria: they minimise trace(L M), a weighted sum of the
// dispersion matrix M = (X'X)^-1, and report 1 / trace(L M) so that larger is
// better (0 when the trace is below the tolerance). L is the identity for A
// (the sum of the coefficient variances) and the moment matrix W of the model
// over the factor region for I (the average prediction variance).
//
// Change values are the decrease of the trace (no change = 0), priced from
// the quadratic forms d(u, v) = u'Mv and phi(u, v) = u'M L M v by the
// Sherman-Morrison-Woodbury identity; a change whose denominator is below
// the singularity guard would make the design singular and is invalid.
//
// W is laid out in model-row order (block entries first); a criterion made
// for one model must not score a work matrix of another: the size mismatch
// then gives the invalid value.
#include "optimal/criteria/OoQROptimality.h"

#include <utility>

class OoLinearOptimality : public OoQROptimality {
 public:
  // The trace decrease of replacing rows a and b by ya and yb:
  // trace((S + G)^-1 Phi) over U = (x_a, x_b, y_a, y_b).
  double TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya, const arma::vec& yb) override;
  double CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) override;
  double ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, int candidate,
                       int wholePlot) override;
  // phi(x, x) / (1 - d(x)): the trace increase when the row is removed.
  double RemovalValue(const OoWorkMatrix& wm, int row) override;
  // phi(y, y) / (1 + d(y)): the trace decrease when the candidate is added.
  double AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                       std::int64_t wholePlot) override;
  // The batch forms price every row or candidate from one product of M with
  // their model rows, G = M Y: d(y) is the column sum of Y % G and phi(y, y)
  // that of G % (L G). Where M does not fit the rows they fall back to the
  // pairwise values.
  void RemovalValues(const OoWorkMatrix& wm, int firstRow, std::vector<double>& values) override;
  void AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, std::vector<double>& values) override;
  // ReplacementValue of every candidate for the row: with u = M x and
  // w = M L u, d(x, y_j) = y_j'u and phi(x, y_j) = y_j'w; additions keeps
  // d(y_j) and then phi(y_j, y_j) (2 entries per candidate) between rows.
  void ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                      std::vector<double>& additions, std::vector<double>& values) override;
  double NoChangeValue() const override { return 0.0; }

  // phi(u, v) = u'M L M v on current matrices; the invalid value when the
  // refresh or the product fails.
  virtual double LinearForm(const OoWorkMatrix& wm, const arma::vec& u, const arma::vec& v);
  // The trace decrease when row i is replaced by the model row y.
  double ReplacementValue(const OoWorkMatrix& wm, int row, const arma::vec& y);

 protected:
  OoLinearOptimality() = default;
  OoLinearOptimality(const OoLinearOptimality&) = default;

  // phi(u, v) on the current M (may throw on a size mismatch).
  virtual double Phi(const arma::vec& u, const arma::vec& v) const = 0;
  // L G for the columns of G (may throw on a size mismatch).
  virtual arma::mat Weighted(const arma::mat& G) const = 0;
  // trace(L M) on the current M (may throw on a size mismatch).
  virtual double WeightedTrace() = 0;
  // 1 / trace(L M), cached per work-matrix version.
  double TraceValue(const OoWorkMatrix& wm, bool refresh);
  // Whether M is current, fits the design and has one column per entry of
  // the model rows to be priced (rowLength).
  bool DispersionFits(const OoWorkMatrix& wm, arma::uword rowLength);
  // d(y) and phi(y, y) of every column of C, a block of columns at a time
  // for a large candidate set (ForEachColumnBlock).
  void CandidateForms(const arma::mat& C, arma::rowvec& d, arma::rowvec& phi) const;
  // d(y) and phi(y, y) of every candidate: over more than kFormBlockThreshold
  // candidates the kept forms that follow every change of the design
  // (OoCandidateForms), else CandidateForms into d and phi. Returns where
  // they are.
  std::pair<const arma::rowvec*, const arma::rowvec*> FormsOf(const OoWorkMatrix& wm,
                                                              const OoCandidateWorkMatrix& cands, arma::rowvec& d,
                                                              arma::rowvec& phi);
  bool WeighsCandidateForms() const override { return true; }
  arma::mat WeighForCandidateForms(const arma::mat& G) const override { return Weighted(G); }

  double m_value = kInvalidCriterionValue;
};

class OoAOptimality : public OoLinearOptimality {
 public:
  OoAOptimality() = default;
  OoAOptimality(const OoAOptimality&) = default;

  double Evaluate(const OoWorkMatrix& wm, bool refresh) override { return TraceValue(wm, refresh); }
  int GetKind() const override { return kCriterionA; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override;

 protected:
  double Phi(const arma::vec& u, const arma::vec& v) const override;
  double WeightedTrace() override;
  arma::mat Weighted(const arma::mat& G) const override { return G; }
};

class OoIVOptimality : public OoLinearOptimality {
 public:
  // W: the moment matrix in model-row order (copied).
  explicit OoIVOptimality(const arma::mat& weight);
  OoIVOptimality(const OoIVOptimality&) = default;

  double Evaluate(const OoWorkMatrix& wm, bool refresh) override { return TraceValue(wm, refresh); }
  int GetKind() const override { return kCriterionI; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override;

  const arma::mat& GetWeight() const { return m_weight; }

 protected:
  // (v'M) (W (M u)).
  double Phi(const arma::vec& u, const arma::vec& v) const override;
  // trace(M W), keeping M W.
  double WeightedTrace() override;
  arma::mat Weighted(const arma::mat& G) const override;

 private:
  arma::mat m_weight;
  arma::mat m_dispersionWeight;
};
