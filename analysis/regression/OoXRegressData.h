#pragma once
// OoXRegressData: the data of one regression fit. It holds the model, its
// regression terms in model-matrix column order, the model matrix X (columns
// scaled to unit length by NormalizeColumns), the response, and what the
// Householder decomposition leaves behind (R inverse, the residual sum of
// squares); from these it derives standard errors, residuals, VIFs and the
// log-likelihood.

#include "analysis/regression/OoColumnIndexedMatrix.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "foundation/values/OoFloatArray.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoSumSquares.h"

#include <armadillo>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class OoMatrix;
class OoPreanalysis;
class OoFactorInfo;
class OoModelSpace;
class block_mat;

using OoRegressionTermList = std::vector<std::shared_ptr<OoRegressionTerm>>;

class OoXRegressData {
 public:
  // Empty model, terms, X, response and results; residual (0, 0).
  OoXRegressData() = default;
  // As above with a copy of y as the response (empty when y is null).
  explicit OoXRegressData(const OoFloatArray* y);
  // Copies the model, X, response and results; every term is copied into a
  // new, independent object.
  OoXRegressData(const OoXRegressData& other);
  OoXRegressData& operator=(const OoXRegressData&) = delete;
  virtual ~OoXRegressData() = default;

  virtual void ComputeVIFs();
  // V inverse of the responses; empty for least squares.
  virtual std::shared_ptr<block_mat> GetVInverse() { return nullptr; }
  // Normal log-likelihood of the least-squares fit (maximum-likelihood
  // variance); missing when the variance estimate is negligible.
  virtual double GetLogLikelihood();
  double GetMinus2LogLikelihood();

  // ---------------------------------------------------------------- building the model

  // Appends columns (one OoMatrix column per new model column) to X and
  // builds a regression term for every term of add not yet in the model.
  // flags: the model-matrix flags of the model space (kModelColumns*).
  void BuildTerms(const OoUserModel& add, const OoMatrix& columns, OoModelSpace& space, int flags, int curvatureCount,
                  int blockCount);
  // Adds the terms of model not built yet (without columns), then keeps only
  // the terms of model, in its order, with first columns and estimable indexes
  // counted afresh; the curvature term, taken with the intercept, goes last.
  void BuildForEffects(const OoUserModel& forModel, OoModelSpace& space, int flags, int curvatureCount, int blockCount);
  // Appends the block columns to X and one block term over them.
  void AppendBlockTerm(const OoMatrix& blockColumns);
  void PrependTerm(std::shared_ptr<OoRegressionTerm> term) { terms.insert(terms.begin(), std::move(term)); }
  // Empties everything but the response.
  void ClearModel();
  static OoRegressionTermList CopyTermList(const OoRegressionTermList& list);

  // ---------------------------------------------------------------- column edits

  // Scales the columns added since the last call to unit length; a column of
  // norm at most 3e-12 is dropped as aliased. The norm goes to the term's
  // scales either way.
  void NormalizeColumns();
  void DropXColumn(std::uint64_t k);
  // Drops from X every non-aliased column of the terms that are neither
  // included nor forced or have an aliased column, and marks it aliased: the
  // reduced model of the effects calculation.
  void DropExcludedColumns();
  // included := no aliased column and (no model, not a polynomial term, or a
  // term of the model).
  void UpdateIncluded(const OoUserModel* inModel);

  // ---------------------------------------------------------------- results

  // Standard errors in unscaled units for the columns that have none yet; with
  // sigma missing, the root residual mean square (nothing computed for a fit
  // without error). covarianceDiagonal, when given and not empty, holds the
  // diagonal of (X'X)^-1 of the unscaled columns, one value per term column in
  // term order (from a refit in extended precision): a column's value that is
  // not missing takes the place of its row of R inverse.
  void ComputeStandardErrors(double sigma, const std::vector<double>* covarianceDiagonal = nullptr);
  // response - fitted, fitted from the coefficients of every estimable column
  // (the curvature columns included; a linear-mixture row has none of its own).
  void ComputeResiduals();
  // The (scaled) coefficients of the estimable columns of the model terms,
  // intercept included, in term and column order.
  arma::vec GetEstimableCoefficients() const;
  // R inverse for the unscaled columns.
  arma::mat UnscaledRInverse() const;
  // One column per selected X column k, one row per run r: (C X')(k, r) /
  // sqrt(C(k, k)) with C = R^-1 R^-T, the scaled (X'X)^-1.
  OoMatrix ComputeInfluenceMatrix() const;
  // Per linear-mixture term j, the standard error of the effect of component
  // j against the average of the others (coefficients in the components' own
  // units, whatever the columns' scales), times x[j]; missing without residual
  // degrees of freedom or for a term with an aliased column.
  OoFloatArray ComputeComponentEffectStdErrors(const std::vector<double>& x) const;
  // Twice the standard error of column 0 of the first polynomial term
  // without aliased columns that has one; 0 when there is none.
  double EffectStdError() const;
  // ComputeEffectValue for every polynomial or intercept term, and every
  // one-column curvature term, that has no aliased column and no effect yet.
  void ComputeEffectValues(double x);
  // effect := c x / s (c the unscaled coefficient, s the standard error of
  // column 0), or x times the unscaled coefficient when s is negligible or
  // missing; tValue := c / s when both are known.
  static void ComputeEffectValue(OoRegressionTerm& term, double x);
  // The VIF (first slot: vif, second: secondVif) of every one-column term
  // other than the intercept from the covariance C of the coefficients.
  static void SetVIFs(arma::mat C, const OoRegressionTermList& list, bool firstSlot);

  OoUserModel model;
  OoRegressionTermList terms;
  OoColumnIndexedMatrix X;
  OoFloatArray response;
  arma::mat rInverse;
  std::uint64_t normalizedCount = 0;
  std::vector<double> residuals;
  // Leverage of every run, kept by the analysis after the fit
  // (BuildLeverageData); empty until then.
  OoFloatArray leverage;
  OoSumSquares residual;
};

// Marks column i of term aliased and moves the first estimable index of every
// later-estimated term of the list down by one.
void MarkColumnAliased(const OoRegressionTermList& list, OoRegressionTerm& term, int i);

// The largest |coefficient| (scaled) over the non-aliased columns of the list;
// missing when there is none.
double MaxAbsCoefficient(const OoRegressionTermList& list);
// p-value of every term that has none (NaN first): least squares, the F test
// of the term mean square against the residual; mixed model, the term's F with
// its denominator df (b - 1 numerator df for a linear-mixture term), else the
// chi-square test of its change of deviance.
void ComputeTermPValues(OoRegressionTermList list, const OoSumSquares& residual, bool mixedModel);

// The power matrix of every term with more than one column: the term's
// columns over points with each factor's contrasts extended by the pairwise
// level comparisons its standard contrasts leave out. unitsMode and offset go
// to OoModelSpace::BuildTermMatrix. False, with nothing built, when no factor
// is categoric with more than one model column.
bool BuildCategoricPowerMatrices(OoRegressionTermList list, const std::vector<OoFactorInfo>& factors,
                                 OoModelSpace& space, const OoMatrix& points, int unitsMode, bool offset);

// a is negligible beside b: |a| < |b|, a not 0 and |b| / |a| > 1 / 3e-12.
bool IsNegligibleRatio(double a, double b);

// Residual degrees of freedom per stratum (1 whole plot, 0 split plot) left
// by the fixed model terms of each stratum.
std::map<int, int> ComputeStratumResidualDf(const OoRegressionTermList& list, int runs, int groups, int blocks,
                                            bool requireCoefficient);
// Residual degrees of freedom of one stratum left by fixedDf model columns;
// blocks here is the number of block degrees of freedom to take off the whole
// plots.
int StratumResidualDf(int stratum, int fixedDf, int runs, int groups, int blocks);

// One indicator column per centre-point mask over the record's used runs; a
// mask that marks no used run gives none.
OoMatrix CurvatureColumns(const OoPreanalysis& runs);
