#pragma once
// The least-squares core of every fit: a Householder QR factorization of the
// model matrix X, carried out in place on a column-indexed working copy of X
// with the response (and any further "extra" columns) on its right.
//
// It is the LINPACK DQRDC algorithm without pivoting, with one change: a
// column whose remaining norm falls below 3e-12 (absolute) is taken out on the
// spot and marked aliased, so that the factorization itself decides which
// model columns depend linearly on earlier ones. From the factored matrix come
// the residual sums of squares of the extra columns, the sequential sum of
// squares of each model column, the inverse of R and the coefficients.
//
// Columns can be dropped, put back and appended as extras; after an edit only
// the positions from the first changed one onward are restored from the
// unfactored copy and transformed again.
//
// An analysis factors the same model matrix and response several times over
// (the effects list, the fit, its partial sums of squares, the refit of the
// equations): a factorization from scratch of a large matrix is kept for the
// process, and the next one from the same input (the same bits, columns,
// positions and aliased flags) takes its factored state over instead of
// repeating the same steps, so its numbers are those the steps would give. A
// factorization grown by columns after its factored ones (the effects list,
// order by order) is kept as well.
//
// Working matrix layout for a factored position i: rows 0..i of its column
// hold column i of R (the diagonal is the negated signed norm of that step),
// rows i+1..n-1 the Householder vector, whose first element is in qraux[i].
//
// One thread at a time; every query that needs a current factorization
// factors first.
#include "analysis/regression/OoColumnIndexedMatrix.h"
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoSumSquares.h"

#include <armadillo>

#include <cstdint>
#include <memory>
#include <vector>

class OoMatrix;
class OoRegressionTerm;
class OoTaskProgress;
class OoXRegressData;
// A factorization kept in the process for the next one of the same input.
struct KeptFactorization;

class OoHouseDecomposition {
 public:
  // The aliasing and accuracy tolerance of every test here (absolute).
  static constexpr double kTolerance = 3e-12;

  // No response: no extra columns, no sequential sums of squares.
  explicit OoHouseDecomposition(const OoColumnIndexedMatrix& x);
  // The response y (one value per row of X) becomes the first extra column.
  // With trackSS the factorization records each column's sequential sum of
  // squares.
  OoHouseDecomposition(const OoColumnIndexedMatrix& x, const IRealArray& y, bool trackSS = false);
  OoHouseDecomposition(const OoHouseDecomposition&) = default;
  OoHouseDecomposition& operator=(const OoHouseDecomposition&) = default;
  virtual ~OoHouseDecomposition() = default;

  // ---------------------------------------------------------------- column editing
  // Appends the columns of m (n rows) to the extra columns, transformed as far
  // as the model is factored.
  virtual void AddExtraColumns(const arma::mat& m);
  // Takes a model position out of use; its aliased bit becomes aliased.
  virtual void DropColumn(std::uint64_t position, bool aliased);
  // Appends a copy of the model's source column as an extra column, selected
  // or not, transformed as far as the model is factored.
  virtual void AddColumnAsExtra(std::uint64_t sourceColumn);
  // Selects a model source column again (at the position that keeps source
  // order) and returns that position; a column already selected keeps its
  // place. -1 for a column beyond the model's source columns.
  virtual std::int64_t InsertColumn(std::uint64_t sourceColumn);

  // ---------------------------------------------------------------- computation
  // Back to the unfactored matrix: the working copy is rebuilt from the model
  // and the extra columns.
  void Reset();
  // Brings the factorization up to date; the progress object, when given, is
  // refreshed once per model column (its answer is not looked at).
  void Factor(OoTaskProgress* progress = nullptr);
  // Factors, then for each extra column in position order its residual sum of
  // squares after projection on the model with the residual degrees of freedom
  // n - p. Element 0 is the response's when built with one; empty without
  // extra columns.
  std::vector<OoSumSquares> ComputeTermSS(OoTaskProgress* progress = nullptr);
  // Each model position's sequential sum of squares: the first factored
  // column's entry is the residual sum of squares after it alone, every later
  // entry the reduction it brought. Turns the recording on (and starts over)
  // when it was off.
  std::vector<double> GetColumnSequentialSS(bool expand);
  // The response's residual sum of squares after each model position, with
  // the same numbers ComputeTermSS gives a model of the leading positions
  // alone: the columns are factored in order without pivoting, so a model
  // made of the first positions is factored by the same steps. Turns the
  // recording on (and starts over) when it was off.
  std::vector<double> GetPositionResidualSS();
  // The thin Q of the factorization: n rows, one column per model position
  // (Q = H_0 ... H_{p-1}, so column k is H_0 ... H_k e_k). Its row norms over
  // the leading columns are the leverages of the model of those positions.
  arma::mat GetThinQ();
  // Q'y, the transformed response, over the model positions (rows 0..p-1 of
  // the first extra column). Needs a response (std::logic_error otherwise).
  std::vector<double> GetTransformedResponse();
  // Inverse of the p x p triangular factor R. Throws std::runtime_error
  // "inv(): matrix appears to be singular" when R is singular.
  arma::mat GetRInverse();
  // Least-squares coefficients of the response, one per model position; with
  // expand, one per source column with the missing value at aliased ones.
  // Needs a response (std::logic_error otherwise).
  std::vector<double> GetCoefficients(bool expand);
  // values with the missing value inserted at index s for every aliased source
  // column s of the working matrix, s ascending.
  std::vector<double> Expand(const std::vector<double>& values) const;

  // ---------------------------------------------------------------- state
  // Number of model positions (p).
  std::uint64_t GetModelColumnCount() const { return m_model.GetPositionCount(); }
  std::uint64_t GetExtraColumnCount() const { return m_extra.n_cols; }
  std::uint64_t GetRowCount() const { return m_work.GetRowCount(); }
  // -1 before anything was factored.
  std::int64_t GetFactoredCount() const { return m_factoredCount; }
  const OoColumnIndexedMatrix& GetWork() const { return m_work; }
  const OoColumnIndexedMatrix& GetModel() const { return m_model; }

 protected:
  OoColumnIndexedMatrix m_work;
  arma::mat m_extra;
  OoColumnIndexedMatrix m_model;
  double m_lastRSS;
  std::vector<double> m_columnSequentialSS;
  // The response's residual sum of squares after each model position,
  // recorded with the sequential sums of squares.
  std::vector<double> m_positionResidualSS;
  bool m_trackSS = false;
  arma::mat m_rInverse;
  // The first element of the Householder vector of each factored position;
  // 0 or missing at the others.
  OoFloatArray m_qraux;
  std::int64_t m_factoredCount = -1;
  // A trial edit is under way (a term added or dropped to be tested, then
  // taken back): its factorizations are not kept for later ones.
  bool m_inTrial = false;

 private:
  void Construct(const OoColumnIndexedMatrix& x, bool trackSS);
  double& W(std::uint64_t row, std::uint64_t position) { return m_work.ColumnData(position)[row]; }
  // Householder transformation l applied to the column at position j. (No
  // running column norms are kept: without pivoting every pivot's norm is
  // taken afresh.)
  void ApplyReflection(std::uint64_t l, std::uint64_t j);
  // The column at position j, which has had the reflections before first,
  // gets reflections first..j-1.
  void CatchUpReflections(std::uint64_t j, std::uint64_t first);
  // Positions a.. get their unfactored values back.
  void RestoreColumnsFrom(std::uint64_t a);
  // The first count transformations applied again to positions from..
  // (from >= count). False when it stopped before the count-th, at a
  // factored column whose sum of squares counts as zero.
  bool ReapplyReflections(std::uint64_t count, std::uint64_t from);
  // Brings columns appended at positions first.. up to the current
  // transformations.
  void TransformAppended(std::uint64_t first);
  void UpdateRInverse();
  // A factorization from scratch: taken over from the last one of the same
  // input in the process when there is one, else carried out.
  void FactorFromScratch(OoTaskProgress* progress);
  // The kept factorization of this very input taken over whole.
  void TakeOver(const std::shared_ptr<const KeptFactorization>& last);
  // The kept factorization of the same model columns with other extra
  // columns taken over, the extra columns given its reflections; only where
  // every reflection can be applied again.
  bool HasReflectionsToReapply(const KeptFactorization& last) const;
  void TakeOverForOtherExtras(const std::shared_ptr<const KeptFactorization>& last);
  // A factorization grown from factored leading positions: every column gets
  // the same reflections in the same order as from scratch, so the result is
  // kept as the one of its unfactored input (when nothing was dropped, no
  // sequential sums of squares are recorded and every reflection was
  // applied again).
  void FactorGrown(OoTaskProgress* progress);
  // The factorization from the first position not factored yet, recording
  // the positions it drops in dropped.
  void FactorFromCurrent(OoTaskProgress* progress, std::vector<std::uint64_t>* dropped);
  // Turns the recording of the sequential sums of squares on, starting over
  // when something was factored without it.
  void StartTracking();

  // m_rInverse belongs to the current factorization (cleared by every change).
  bool m_rInverseCurrent = false;
};

// A decomposition of the regression data's X, with its response (and trackSS)
// when it has one. Nothing is factored yet.
std::unique_ptr<OoHouseDecomposition> CreateHouseDecomposition(const std::shared_ptr<OoXRegressData>& data,
                                                               bool trackSS);
// A decomposition of the model matrix held in matrix (one OoMatrix column per
// model column, one row per run), with the response and no sequential sums of
// squares. Nothing is factored yet.
std::unique_ptr<OoHouseDecomposition> CreateHouseDecompositionFromMatrix(const OoMatrix& matrix,
                                                                         const IRealArray& response);

// The aliasing alone of a decomposition of data's X (CreateHouseDecomposition):
// the columns the factorization found aliased are dropped from X and marked
// aliased in their terms; R inverse and the coefficients are left unmade.
void ApplyHouseAliasing(OoHouseDecomposition& decomposition, OoXRegressData& data);
// Hands the results of a decomposition of data's X (CreateHouseDecomposition)
// to the regression data: the columns the factorization found aliased are
// dropped from X and marked aliased in their terms, then R inverse, and with a
// response the coefficients of the estimable columns and the residual sum of
// squares.
void ApplyHouseDecomposition(OoHouseDecomposition& decomposition, const std::shared_ptr<OoXRegressData>& data);
// Each term's sequentialSS: the sum of its estimable columns' sequential sums
// of squares. Unless keepAnovaSS (the ANOVA uses another type), the term's ss
// takes the same value. The decomposition needs a response.
void ApplySequentialSS(OoHouseDecomposition& decomposition, std::vector<std::shared_ptr<OoRegressionTerm>> terms,
                       bool keepAnovaSS);
// Residual sum of squares of y after its least-squares fit on the columns of X
// through the normal equations, X (X'X)^-1 X' y. A singular X'X throws
// std::runtime_error "solve(): solution not found".
double NormalEquationsResidualSS(const arma::vec& y, const arma::mat& X);
