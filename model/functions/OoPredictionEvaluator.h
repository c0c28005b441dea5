#pragma once
// OoPredictionEvaluator: what is needed after a fit to give the variance or
// the standard error of the predicted mean at any point, and the degrees of
// freedom that go with it. Each response definition owns one; the analysis
// loads it after every fit, the standard-error model calls it with model rows.
//
// The covariance factor is either (X'X)^-1 (factor flag false: the quadratic
// form is x'Mx) or R^-1 of X'X = R'R (factor flag true: the form is |x'M|^2).
// Incoming rows are mapped onto its columns: a set skip bit drops a position
// of the row, a set zero bit marks a column that receives no value (stays 0).
//
// A plain record, copied freely. Queries only read it; Assign, Load and the
// setters need exclusive use.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"

#include <armadillo>

#include <memory>
#include <vector>

struct OoModelMatrixShape;
class OoREMLData;

class OoPredictionEvaluator {
 public:
  OoPredictionEvaluator() = default;
  OoPredictionEvaluator(const OoPredictionEvaluator& other) { Assign(other); }
  OoPredictionEvaluator& operator=(const OoPredictionEvaluator& other) {
    Assign(other);
    return *this;
  }
  ~OoPredictionEvaluator() = default;

  // Every field copied; the work row resized to the column count and zeroed.
  void Assign(const OoPredictionEvaluator& other);

  // Standard error (or scaled variance) of the predicted mean for one model
  // row: q < 0 gives 0; with the plain-standard-error switch sqrt(q x error
  // variance); else v = q x scale, returned as v with the return-variance
  // switch, else sqrt(v). A row that cannot be mapped gives the missing marker.
  double GetStdError(const IRealArray& row) const;
  // The bare quadratic form of the row (missing when it cannot be mapped).
  double GetLeverage(const IRealArray& row) const;
  // A value of GetStdError under the current scale back to the plain
  // standard error sqrt(error variance x q).
  double ToStandardError(double x) const;
  // Degrees of freedom for the prediction at the row: without a bound mixed
  // model the stored residual degrees of freedom; with one, the Kenward-Roger
  // degrees of freedom of the mapped row (0 when the mixed-model data are
  // gone or the row cannot be mapped).
  double GetDegreesOfFreedom(const IRealArray& row) const;
  int GetColumnCount() const { return static_cast<int>(m_matrix.n_cols); }
  // Scale = 1 with a missing error variance; else the error variance, times
  // the extra factor with return variance and FDS mode on and a positive factor.
  void UpdateVarianceScale();
  // Stores the loader flag (non-zero becomes 1), copies the matrix, takes the
  // bit lists and the factor flag; the work row is resized and zeroed.
  void SetCovariance(const arma::mat& matrix, std::vector<bool> skip, std::vector<bool> zero, int loaderFlag,
                     bool factorFlag);
  // Loads from a fit: block columns of the shape become zero bits (and leave
  // the skip list), the shape's second column range is removed from the copy
  // and from both lists. skip is left empty.
  void Load(const arma::mat& matrix, const OoModelMatrixShape& shape, std::vector<bool>& skip, bool factorFlag);

  // Binds the mixed-model data of a REML fit (held weakly): the mixed-model
  // variance becomes the sum of the estimated variance components, the
  // residual degrees of freedom the runs less the estimable fixed columns.
  // A null pointer binds nothing. The record is read through the readers of
  // model/functions/MixedModelReaders.h: binding a fit before they are installed throws
  // std::logic_error.
  void SetMixedModel(const std::shared_ptr<const OoREMLData>& data);
  // Clears the bound flag only: the reference and the variance stay.
  void ClearMixedModel() { mixedModelBound = false; }
  // The fixed-effect covariance the quadratic form stands for: the matrix
  // itself, or R^-1 R^-T under the factor flag.
  arma::mat GetCovariance() const;

  // The row mapped onto the covariance columns; empty when it cannot be.
  OoFloatArray MapRow(const IRealArray& row) const;

  // Error variance the caller uses: the mixed-model variance when a mixed
  // model is bound, else the error variance.
  double GetSigma() const { return mixedModelBound ? mixedModelVariance : errorVariance; }
  double GetVarianceScale() const { return m_varianceScale; }
  const arma::mat& GetMatrix() const { return m_matrix; }
  const std::vector<bool>& GetSkipList() const { return m_skip; }
  const std::vector<bool>& GetZeroList() const { return m_zero; }
  bool GetFactorFlag() const { return m_factorFlag; }
  int GetLoaderFlag() const { return m_loaderFlag; }

  double errorVariance = kMissingValue;
  double mixedModelVariance = 1.0;
  double residualDf = 0.0;
  double extraFactor = 1.0;
  bool returnVariance = false;
  bool fdsMode = false;
  bool plainStdError = false;
  bool mixedModelBound = false;

 private:
  double m_varianceScale = 1.0;
  arma::mat m_matrix;
  std::vector<bool> m_skip;
  std::vector<bool> m_zero;
  bool m_factorFlag = true;
  int m_loaderFlag = 0;
  OoFloatArray m_workRow;
  std::weak_ptr<const OoREMLData> m_mixedModel;
};
