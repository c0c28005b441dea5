#pragma once
// OoCaseDiagnostics: the per-run diagnostics of the fitted model of one
// response: for every run used in the fit its actual, predicted and residual
// value, leverage, studentized residuals, Cook's distance, DFFITS and DFBETAS
// with the limits the graphs draw; the runs the response ignores and the
// verification runs; the Box-Cox plot of the response; the sort order of the
// cases. The analysis of the response owns up to two (its current and its
// alternative least-squares fit) and deletes them when it is refitted or its
// results are dropped; the diagnostic graph data and the diagnostics report
// read the fields.
//
// Two roads fill it: the least-squares road (the job "Calculating
// diagnostics") from the fit's regression data, and the mixed-model road
// from the REML fit and its case-deletion statistics. Every statistic not
// computed holds the missing value; the arrays of the other road stay empty.
// A default-made record holds empty arrays, missing limits and response id -1.
//
// Built once per request on the window thread (the least-squares part on the
// worker of RunWithProgress); it does not follow later changes of the
// analysis. Sorting only reorders the two index arrays.
#include "analysis/response/OoBoxCox.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoZRArray.h"
#include "numerics/OoMatrix.h"
#include "numerics/OoVector.h"

#include <armadillo>

#include <functional>
#include <vector>

class OoAnalysisData;
class OoDesign;
class OoREMLData;
class OoXRegressData;
class block_mat;
struct OoMixedDiagnosticArrays;

struct OoCaseDiagnostics {
  OoCaseDiagnostics() = default;
  // The diagnostics of the analysis' fit: the mixed-model road when the
  // analysis uses REML, else the least-squares road as the job "Calculating
  // diagnostics" (over the alternative least-squares fit when asked); then the
  // design, response id, mixed-model flag and the analysis' transformation.
  OoCaseDiagnostics(OoAnalysisData& analysis, bool alternative);

  // Re-sorts the case index, and for some keys the verification index, by one
  // column. Keys: 0 run order (verification run order), 1 actual (verification
  // actual), 2 predicted (verification predicted), 3 residual (verification
  // residual; a stable sort from the current case order), 4 leverage, 5
  // internally studentized, 6 externally studentized (verification residual),
  // 7 DFFITS, 8 and 9 Cook's distance, 10 observation order (verification
  // runs). Other keys do nothing.
  void SortCases(int key, bool ascending);
  bool HasNegativeResidualVariance() const { return negativeResidualVariance; }

  // ---------------------------------------------------------------- least-squares road
  // The statistics of a least-squares fit (X, response, residuals, residual
  // row, R inverse) with the leverage of every run already in leverage.
  void ComputeLeastSquaresDiagnostics(const OoXRegressData& data);
  // The Box-Cox plot of the fit, when it has residual degrees of freedom and a
  // residual sum of squares above 3e-12 of the corrected total: rawValues are
  // the untransformed response values of the runs used. A failure is logged
  // at level 5 ("Calculate Box-Cox failed: %1%").
  void ComputeLeastSquaresBoxCox(const OoXRegressData& data, const std::vector<double>& rawValues,
                                 const OoTransform& responseTransform);

  // ---------------------------------------------------------------- mixed-model road
  // The whole mixed-model road over a REML fit: unless the components were
  // fixed at zero the Box-Cox plot of the REML deviance (rawValues are the
  // untransformed response values of the runs used; a failure is logged at
  // level 5, "Unable to compute Box-Cox plot: %1%"), the case deletion, the
  // leverage and residual variances (adjustedCovariance may be null) and the
  // statistics. stopRequested (empty: the process-wide cancel flag) is polled
  // by the two jobs.
  void DiagnoseMixedModel(OoREMLData& data, const arma::mat* adjustedCovariance, bool componentsAtZero,
                          const std::vector<double>& rawValues, const OoTransform& responseTransform, double alpha,
                          const std::function<bool()>& stopRequested = {});
  // Leverage of every run from X, V inverse and the coefficient covariance
  // (the Kenward-Roger adjusted one when given, else the data's own), and the
  // residual variances diag(V) - diag(X Cv X') into arrays. A covariance that
  // does not match X is logged at level 5 and leaves no residual variances.
  void ComputeMixedLeverage(OoREMLData& data, const arma::mat* adjustedCovariance, OoMixedDiagnosticArrays& arrays);
  // The statistics of a mixed-model fit from its case-deletion arrays; alpha
  // sets the chi-square limit of "Cook's D Random".
  void ComputeMixedModelDiagnostics(const OoREMLData& data, const OoMixedDiagnosticArrays& arrays, double alpha);

  // ---------------------------------------------------------------- shared steps
  // Transformed actual value, prediction, residual and standardized residual
  // of every verification run of the response; the verification index.
  void ComputeVerificationRuns(const OoAnalysisData& analysis);
  // Transformed actual value and prediction of every run the response ignores.
  void ComputeIgnoredRunValues(const OoAnalysisData& analysis);
  // Run orders and design rows of the runs used and of the verification runs;
  // the case index sorted by run order, the verification index by the
  // verification run orders.
  void FillCaseIndices(const OoAnalysisData& analysis);

  // Response values (transformed) of the runs used, in fit order.
  OoFloatArray actual;
  // Residual of each run; exactly 0 where negligible beside the largest prediction.
  std::vector<double> residuals;
  OoFloatArray leverage;
  OoSortableArray<int> runOrders;
  // Verification runs: transformed actual value, prediction, residual and
  // standardized residual, run order and design row, and their sort order.
  OoFloatArray verificationActual;
  OoVector verificationPredicted;
  OoFloatArray verificationResidual;
  OoFloatArray verificationStandardizedResidual;
  OoSortableArray<int> verificationRunOrders;
  OoSortableArray<int> verificationRuns;
  OoIndex verificationIndex;
  // Runs the response ignores: transformed actual value, prediction, design row.
  std::vector<double> ignoredActual;
  std::vector<double> ignoredPredicted;
  OoSortableArray<int> ignoredRuns;
  // Actual minus residual.
  OoFloatArray predicted;
  OoFloatArray absoluteResiduals;
  OoFloatArray internallyStudentized;
  OoFloatArray dffits;
  double dffitsLimit = kMissingValue;
  double dfbetasLimit = kMissingValue;
  // One row per coefficient, one column per run (least-squares road only).
  OoMatrix dfbetas;
  OoFloatArray externallyStudentized;
  OoFloatArray cooksDistance;
  double cooksDistanceLimit = kMissingValue;
  // Mixed-model road only (missing or empty on the least-squares road).
  double randomCooksDistanceLimit = kMissingValue;
  double leverageLimit = kMissingValue;
  OoFloatArray randomCooksDistance;
  // The two covariance statistics of the case deletion: |tr(Phi^-1 Cov_(i)) - p|
  // and |Cov_(i)| / |Phi|.
  OoFloatArray covarianceTrace;
  OoFloatArray covarianceRatio;
  // Design row of each run used.
  OoSortableArray<int> observationOrder;
  OoBoxCox boxCox;
  bool boxCoxOnMixedModel = false;
  bool boxCoxInterrupted = false;
  // 0 .. n-1, reordered by the case sort.
  OoIndex caseIndex;
  // Mixed-model road: some residual variance came out negative.
  bool negativeResidualVariance = false;
  // Mixed-model road: the case deletion was cancelled, so the runs after the
  // cancel have no case-deletion statistics.
  bool mixedServiceFlag = false;
  // The fit is the curvature-adjusted one: its model carries the columns of
  // the centre points (the analysis fits both curvature settings).
  bool curvatureAdjusted = false;
  // Least-squares road: a model term has more than one coefficient (a term of
  // a categoric factor of three or more levels); its DFBETAS are not shown.
  bool multiDfTerms = false;
  const OoDesign* design = nullptr;
  int responseId = -1;
  // Least-squares road: degrees of freedom of the fit's residual.
  int residualDf = 0;
  // The analysis used the mixed-model (REML) fit when the record was built.
  bool mixedModel = false;
  // The response's transformation when the record was built.
  OoTransform transform;

 private:
  // The least-squares road as the job "Calculating diagnostics".
  void StartDiagnosticsJob(OoAnalysisData& analysis, bool alternative);
  void RunLeastSquaresDiagnostics(OoAnalysisData& analysis, bool alternative);
  void DiagnoseMixedModel(OoAnalysisData& analysis);
};

// The Cook's distance limit drawn by the graphs: the median of F with (p, df)
// degrees of freedom, or without coefficients the two-sided t value of
// alpha / n; clamped to [0, 1]; missing without residual degrees of freedom.
double CookDistanceLimit(int n, int p, int df);
