#pragma once
// OoOptimalityCriterion: how good a design under construction is, and what a
// change of it would be worth, for the exchange algorithms of the optimal
// search. Larger values are better for every kind. Change values are on the
// scale of NoChangeValue (1 for D, whose change values are determinant
// ratios; 0 for the others): a change improves the design when its value
// exceeds NoChangeValue by more than the tolerance, and the invalid value is
// never taken.
//
// A criterion follows its work matrix lazily: every evaluating operation
// first calls Refresh (wm, false), which recomputes only when the work
// matrix's version differs from the factor version; the notifications of the
// work matrix keep the versions equal where a kind has an update formula.
//
// Notation: x is a row's model row (block entries first), p its length, n the
// row count, X the n x p model matrix, M the dispersion matrix (X'X)^-1,
// d(x) = x'Mx and d(x, y) = x'My.
//
// One thread uses a criterion at a time; each trial works on its own clone.
#include "optimal/search/OoWorkMatrix.h"

#include <armadillo>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoCandidateWorkMatrix;

// The value of a failed evaluation or of a change that would make the design
// singular (this seven-digit literal, not the lowest double).
inline constexpr double kInvalidCriterionValue = -1.797693e308;
// The value of change operations that a criterion does not support.
inline constexpr double kLargestCriterionValue = 1.797693e308;
// Margin of every better-than comparison and of the aliasing test.
inline constexpr double kCriterionTolerance = 3e-12;
// sqrt(kCriterionTolerance): a variance, ratio or denominator of smaller
// magnitude makes a change value invalid.
inline constexpr double kSingularityGuard = 1.7320508075688774e-06;

// Criterion kind codes.
inline constexpr int kCriterionD = 0;
inline constexpr int kCriterionDistance = 1;
inline constexpr int kCriterionModifiedDistance = 2;
inline constexpr int kCriterionA = 3;
inline constexpr int kCriterionI = 4;

class OoOptimalityCriterion : public OoWorkMatrixListener {
 public:
  ~OoOptimalityCriterion() override = default;

  // The criterion value of the design; refresh forces a full recomputation.
  virtual double Evaluate(const OoWorkMatrix& wm, bool refresh) = 0;
  // Replacing rows a and b by the model rows ya and yb at once.
  virtual double TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya,
                                     const arma::vec& yb) = 0;
  // Setting one factor of one row to value.
  virtual double CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) = 0;
  // Replacing the row by the candidate; wholePlot 1 asks for the whole-plot
  // form where a kind has one.
  virtual double ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, int candidate,
                               int wholePlot) = 0;
  // Exchanging the whole plots of two runs: no change unless a kind has
  // whole plots.
  virtual double GroupSwapValue(const OoWorkMatrix& wm, int a, int b);
  // Exchanging one factor's settings between two rows (both expanded in the
  // default block).
  virtual double CoordinateSwapValue(const OoWorkMatrix& wm, int a, int b, int factor);
  // The loss attached to removing the row (callers remove the smallest).
  virtual double RemovalValue(const OoWorkMatrix& wm, int row) = 0;
  // The gain attached to adding the candidate (callers add the largest).
  virtual double AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                               std::int64_t wholePlot) = 0;
  // RemovalValue of every row from firstRow on, in row order (values has an
  // entry per row; those before firstRow are the invalid value).
  virtual void RemovalValues(const OoWorkMatrix& wm, int firstRow, std::vector<double>& values);
  // AdditionValue (group -1) of every candidate, in candidate order.
  virtual void AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, std::vector<double>& values);
  // ExchangeValue (whole-plot form off) of replacing the row by every
  // candidate. additions is the caller's store for what a kind keeps of each
  // candidate between rows (D: its variance, filled on first use), so that
  // it is computed once per design rather than once per (row, candidate)
  // pair; the caller empties it whenever the design changes.
  virtual void ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                              std::vector<double>& additions, std::vector<double>& values);
  // Whether the kind prices candidates near a row from their model rows'
  // differences with the row's alone (ExchangeValuesOfDifferences); false
  // here.
  virtual bool PricesDifferences() const { return false; }
  // ExchangeValues of n candidates whose model rows differ from the row's in
  // the m columns changed only (ascending), by differences (m per candidate,
  // candidate after candidate), as LastPricedDifferences gave them for the
  // same candidates and the same model row: the same values, without the
  // candidates. False, with nothing written, when ExchangeValues over the
  // candidates themselves must answer (always, here).
  virtual bool ExchangeValuesOfDifferences(const OoWorkMatrix& wm, int row, const arma::uword* changed, std::size_t m,
                                           const double* differences, std::size_t n, std::vector<double>& additions,
                                           std::vector<double>& values);
  // After ExchangeValues over cands for the row, with nothing changed since:
  // the columns and differences it priced them from. False when it priced
  // them otherwise (always, here).
  virtual bool LastPricedDifferences(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                     std::vector<arma::uword>& changed, std::vector<double>& differences) const;
  // The candidate that a scan of ExchangeValues in candidate order would
  // choose for the row: the first whose value exceeds threshold by more than
  // the tolerance, then each later one that exceeds the best so far by more
  // than it, among the candidates of the given block (blocks[j] the block of
  // candidate j; blocks null: every candidate); -1 when none. value receives
  // the chosen candidate's exchange value; additions and values are as for
  // ExchangeValues (values is the caller's scratch and may be left with
  // anything in it).
  virtual int BestExchange(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, const int* blocks,
                           int block, double threshold, std::vector<double>& additions, std::vector<double>& values,
                           double& value);
  virtual double NoChangeValue() const = 0;
  virtual double GetTolerance() const { return kCriterionTolerance; }
  virtual std::string GetName() const;
  virtual int GetKind() const = 0;
  virtual std::unique_ptr<OoOptimalityCriterion> Clone() const = 0;
  // Brings the matrices up to date; false without work when not forced and
  // already current. May throw.
  virtual bool Refresh(const OoWorkMatrix& wm, bool force) = 0;

  // Moving each of two runs into the other's block; no change when they
  // share a block.
  double BlockSwapValue(const OoWorkMatrix& wm, int a, int b);

  OoVersion GetFactorVersion() const { return m_factorVersion; }
  OoVersion GetValueVersion() const { return m_valueVersion; }

 protected:
  OoOptimalityCriterion() = default;
  OoOptimalityCriterion(const OoOptimalityCriterion&) = default;
  OoOptimalityCriterion& operator=(const OoOptimalityCriterion&) = default;

  OoVersion m_factorVersion = 0;
  OoVersion m_valueVersion = 0;
  // The triangular factor R of the QR-based criteria.
  arma::mat m_factor;
};
