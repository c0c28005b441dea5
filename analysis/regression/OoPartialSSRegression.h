#pragma once
// OoPartialSSRegression: partial sums of squares of the terms of a fit, each
// the sum of squares the model loses when the term is taken out of it: the
// adjusted (Type III) values, or with the hierarchical flag the Type II values,
// for which every later term that contains the measured one is taken out of
// the reference model too.
//
// It works on the term list of a regression data through a term decomposition
// of its X. A measurement that only takes columns out is made on the small
// triangular factor R of the factored decomposition: the columns are deleted
// from it and the rest brought back to triangular form by Givens rotations,
// carrying the response's part along, and the residual grows by the squares
// that part leaves below the new diagonal (O(p^2) a column, the n x p matrix
// untouched).
// Any other measurement saves the column map, edits the decomposition, reads
// the residual and restores the column map. Results go into the terms'
// ss (its degrees of freedom stay the estimable count); the terms are shared
// with the regression data, which sees them there.
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/regression/OoXRegressData.h"
#include "numerics/OoSumSquares.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class OoPartialSSRegression {
 public:
  // A decomposition over the data's X, with its response when withResponse.
  OoPartialSSRegression(const std::shared_ptr<OoXRegressData>& data, bool withResponse);
  OoPartialSSRegression(const OoPartialSSRegression&) = delete;
  OoPartialSSRegression& operator=(const OoPartialSSRegression&) = delete;
  virtual ~OoPartialSSRegression();

  // Fills the partial sums of squares of the terms from the first ordinary
  // model or curvature term on, and returns the full model's residual. total:
  // the corrected total of the response with its degrees of freedom; residual:
  // the full model's residual, replaced by the decomposition's when its ss is
  // missing. Fewer than two terms: (0, 0) with nothing written.
  virtual OoSumSquares Compute(const OoSumSquares& total, bool hierarchical, OoSumSquares& residual);
  // One edit of the decomposition for the term (here: its columns taken out);
  // true when a column changed. force is for the kinds that otherwise add.
  virtual bool DropTerm(const std::shared_ptr<OoRegressionTerm>& term, bool force);
  bool RemoveTerm(const std::shared_ptr<OoRegressionTerm>& term) { return DropTerm(term, true); }
  // What DropTerm does to the term's columns.
  enum class ETermEdit { kNone, kRemoval, kOther };
  virtual ETermEdit GetTermEdit(const std::shared_ptr<OoRegressionTerm>& term, bool force) const;
  // Removes every term after the given position that contains the term at
  // it; the removals stay until the caller restores the columns. True when
  // any removal changed a column.
  bool DropContainingTerms(std::size_t position);

  const OoRegressionTermList& GetTerms() const { return m_terms; }
  OoHouseTermDecomposition& GetDecomposition() { return *m_decomposition; }

 protected:
  // The first pair of the decomposition's sums of squares (the residual of
  // the response, when there is one); (0, 0) when it gives none.
  OoSumSquares FirstTermSS();
  // The model positions (of the factored decomposition) of the columns that
  // the removals of a measurement take out: those of the later terms that
  // contain the term at the position (with hierarchical), and the term's own.
  // False when a measurement edits otherwise.
  bool GetRemovedPositions(std::size_t position, bool hierarchical, std::vector<bool>& containing,
                           std::vector<bool>& own) const;

  OoRegressionTermList m_terms;
  std::unique_ptr<OoHouseTermDecomposition> m_decomposition;
  // The response the decomposition was built with; empty without.
  arma::vec m_response;
};

// The effect scale the effects calculation stores: for the first ordinary,
// unaliased model term whose removal from the model changes the sum of
// squares by more than 3e-12 of the total, 2 |c| / sqrt(x), c the term's
// first coefficient (scaled) and x the sum of squares lost; for a
// one-column term that is twice the coefficient's standard error per unit of
// error standard deviation. The regression's decomposition stays edited when
// a term qualifies. Missing for a total of at most 3e-12 or when no term
// qualifies. residual as for OoPartialSSRegression::Compute.
double ComputeEffectScale(OoPartialSSRegression& regression, const OoSumSquares& total, OoSumSquares& residual);

// The same scale from the fit's inverse triangular factor, without
// refactoring: removing column k from a full-rank fit loses c^2 / (R^-1
// R^-T)_kk. Answers only where that is the whole story: no column of the fit
// aliased, a first ordinary model term of one column whose loss counts, a
// total above 3e-12; nothing otherwise (ComputeEffectScale then decides).
std::optional<double> EffectScaleFromFactor(const OoXRegressData& data, const OoSumSquares& total);
