/*
 * Turns a fitted model into per-run case statistics: residuals, leverage, studentized residuals,
 * influence measures with their limits, and a Box-Cox plot. The constructor picks one of two
 * roads, least squares run through RunWithProgress or the mixed model, and both finish with the
 * same steps for ignored runs, verification runs and display order. Value arrays stay in the order
 * of the fit's runs; sorting permutes only the index arrays, so one position means the same run in
 * each value array. Order matters: leverage has to exist before the least-squares statistics, the
 * residual variances before the mixed-model ones, and the index arrays before they are sorted. A
 * statistic that cannot be computed stays missing or its array empty, while failures caught on the
 * way are logged and the remaining steps go on.
 */
#include "analysis/response/OoCaseDiagnostics.h"

#include "analysis/regression/Leverage.h"
#include "analysis/mixed/MixedModelDiagnostics.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "foundation/io/LogFile.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/block_mat.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

// Relative tolerance for both the exact-fit test and the residual share that Box-Cox needs. Its
// square root, about 1.7e-6, serves where a difference from 1 or a denominator gets close to zero.
constexpr double kNegligible = 3e-12;
constexpr int kLogLevel = 5;

// Leverage above this counts as 1: the run fixes its own fitted value.
double LeverageCeiling() { return 1.0 - std::sqrt(kNegligible); }

// The larger of |min| and |max| of the values; the scale against which a
// residual counts as an exact fit.
double PredictionScale(const OoFloatArray& predicted) {
  // Starting at 0 means an empty or wholly missing array answers 0, which IsExactFit reads as
  // having no scale to compare with.
  double scale = 0.0;
  for (double v : predicted)
    if (!IsMissing(v)) scale = std::max(scale, std::fabs(v));
  return scale;
}

// The test is relative: with a largest prediction of 200, a residual below 6e-10 in size counts as
// zero. A scale of 0 is ruled out first, which also prevents a division by zero.
bool IsExactFit(double residual, double scale) { return scale != 0.0 && std::fabs(residual) / scale < kNegligible; }

// actual, residuals, absolute residuals and predicted from a fit's response
// and residual vectors.
void CopyFitValues(const OoXRegressData& data, OoCaseDiagnostics& out) {
  out.actual = data.response;
  out.residuals = data.residuals;
  const std::size_t n = out.residuals.size();
  // Prefilled with missing so that positions beyond the end of a shorter response array stay
  // missing instead of being read out of bounds.
  out.absoluteResiduals.assign(n, kMissingValue);
  out.predicted.assign(n, kMissingValue);
  for (std::size_t j = 0; j < n && j < out.actual.size(); ++j) {
    out.absoluteResiduals[j] = std::fabs(out.residuals[j]);
    // The prediction is recovered from the residual, so it is on the scale of the fitted response,
    // transformed if the response was.
    out.predicted[j] = out.actual[j] - out.residuals[j];
  }
}

// Three times the square root of p/n, but never below 1: 16 runs and 4 coefficients give 1.5,
// while 100 runs and 4 coefficients give 0.6 and so 1.
double DffitsLimit(std::size_t n, std::size_t p) {
  if (n == 0) return 1.0;
  return std::max(1.0, 3.0 * std::sqrt(static_cast<double>(p) / static_cast<double>(n)));
}

// Infinite without runs: missing then.
double DfbetasLimit(std::size_t n) { return n == 0 ? kMissingValue : 3.0 / std::sqrt(static_cast<double>(n)); }

// Armadillo reads the buffer column by column, so this relies on OoMatrix storing its elements in
// that order. The result owns a copy and may outlive m.
arma::mat ToArma(const OoMatrix& m) {
  return arma::mat(m.data(), static_cast<arma::uword>(m.GetRowCount()), static_cast<arma::uword>(m.GetColumnCount()));
}

// The response's transformed value, missing outside the transformation's domain.
double TransformedValue(const OoTransform& transform, double y) {
  // The domain check takes a range; passing y as both ends tests the single value before it is
  // transformed.
  if (IsMissing(y) || transform.CheckDomain(y, y) != 0) return kMissingValue;
  return transform.Transform(y);
}

// A model function's value at a run; missing when it cannot be evaluated.
template <class Model>
double EvaluateAtRun(const Model* model, const OoDesign& design, int run) {
  if (model == nullptr) return kMissingValue;
  OoFloatArray point;
  design.GetRunPoint(point, run);
  try {
    return model->Evaluate(point);
  } catch (const std::exception&) {
    // One run that cannot be evaluated becomes a missing value, so the loops over verification and
    // ignored runs carry on with the next run.
    return kMissingValue;
  }
}

// Sum of squares of the values about their mean.
double CorrectedTotal(const OoFloatArray& values) {
  // Values 1, 2 and 6 have mean 3 and give 4 + 1 + 9 = 14. The mean needs at least one value,
  // hence the early answer of 0.
  if (values.empty()) return 0.0;
  double mean = 0.0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(values.size());
  double ss = 0.0;
  for (double v : values) ss += (v - mean) * (v - mean);
  return ss;
}

}  // namespace

// With coefficients in the model the limit is the median of the F distribution with p and df
// degrees of freedom. Without them it is a two-sided t quantile whose significance level is
// divided by the number of runs. Either result is held within 0 to 1, and no residual degrees of
// freedom means no limit.
double CookDistanceLimit(int n, int p, int df) {
  if (df <= 0) return kMissingValue;
  double limit = kMissingValue;
  if (p <= 0) {
    const double alpha = OoMathPrefs::GetSignificanceThreshold();
    limit = n > 0 ? TwoSidedTQuantile(alpha / n, df) : kMissingValue;
  } else {
    limit = FQuantile(p, df, 0.5);
  }
  return IsMissing(limit) ? limit : std::clamp(limit, 0.0, 1.0);
}

OoCaseDiagnostics::OoCaseDiagnostics(OoAnalysisData& analysis, bool alternative) {
  if (analysis.IsMixedModel()) {
    DiagnoseMixedModel(analysis);
  } else {
    StartDiagnosticsJob(analysis, alternative);
  }
  // These members are filled only after the statistics, so the methods called above must take the
  // design, response and transformation from analysis and not from this object.
  design = analysis.GetDesign();
  responseId = analysis.GetResponseId();
  mixedModel = analysis.IsMixedModel();
  transform = analysis.GetTransform();
  // The alternative applies to least squares only; a mixed model reads the primary results
  // whatever the caller asked for.
  const std::shared_ptr<AnovaResults> results =
      alternative && !mixedModel ? analysis.GetAlternativeAnovaResults() : analysis.GetAnovaResults();
  curvatureAdjusted = results != nullptr && results->curvatureInModel;
}

// ================================================================ least-squares road

void OoCaseDiagnostics::StartDiagnosticsJob(OoAnalysisData& analysis, bool alternative) {
  // The job holds analysis by reference and this object by pointer, so both must stay alive until
  // it has finished.
  RunWithProgress("Calculating diagnostics", false, false,
                  [this, &analysis, alternative] { RunLeastSquaresDiagnostics(analysis, alternative); });
}

void OoCaseDiagnostics::RunLeastSquaresDiagnostics(OoAnalysisData& analysis, bool alternative) {
  const std::shared_ptr<OoXRegressData> data = analysis.GetLeastSquaresRegressionData(alternative);
  if (!data) return;
  // Leverages kept with the fit are reused only when there is one per response value; otherwise
  // they are rebuilt from the inverse factor and X. This comes first because the next call divides
  // by 1 - leverage.
  leverage = data->leverage.size() == data->response.size()
                 ? data->leverage
                 : BuildLeverageData(data->rInverse, data->X.ToMatrix(), false);
  ComputeLeastSquaresDiagnostics(*data);
  // Box-Cox tries many powers of the response, so it needs the untransformed values and not the
  // response held in the fit.
  std::vector<double> rawValues;
  if (OoDesign* d = analysis.GetDesign()) d->GetUsedResponseValuesRaw(rawValues, analysis.GetResponseId());
  ComputeLeastSquaresBoxCox(*data, rawValues, analysis.GetTransform());
  ComputeIgnoredRunValues(analysis);
  ComputeVerificationRuns(analysis);
  // Comes last because it sorts the index arrays that the preceding steps create.
  FillCaseIndices(analysis);
}

void OoCaseDiagnostics::ComputeLeastSquaresDiagnostics(const OoXRegressData& data) {
  CopyFitValues(data, *this);
  residualDf = data.residual.df;
  // True as soon as one model term takes up more than one column.
  multiDfTerms = std::any_of(data.terms.begin(), data.terms.end(), [](const auto& term) {
    return term != nullptr && term->IsModelTerm(false) && term->GetColumnCount(true) > 1;
  });
  const std::size_t n = residuals.size();
  // Without residual degrees of freedom there is no influence to scale.
  const OoMatrix influence = data.ComputeInfluenceMatrix();
  const std::size_t p = influence.GetColumnCount();

  // Everything starts as missing, so the loop can skip a run with a plain continue and leave valid
  // placeholders behind.
  internallyStudentized.assign(n, kMissingValue);
  dffits.assign(n, kMissingValue);
  externallyStudentized.assign(n, kMissingValue);
  cooksDistance.assign(n, kMissingValue);
  // In dfbetas, as in the influence matrix, the first index is the coefficient and the second the
  // run.
  dfbetas = OoMatrix(p, n);
  std::fill(dfbetas.begin(), dfbetas.end(), kMissingValue);

  dffitsLimit = DffitsLimit(n, p);
  dfbetasLimit = DfbetasLimit(n);
  cooksDistanceLimit = CookDistanceLimit(static_cast<int>(n), static_cast<int>(p), residualDf);
  randomCooksDistanceLimit = kMissingValue;
  leverageLimit = kMissingValue;

  OoFloatArray residualValues(n);
  std::copy(residuals.begin(), residuals.end(), residualValues.begin());
  // Taken from a copy of the residuals before the loop sets exact fits to zero.
  const double s = data.residual.RootMeanSquareChecked(residualValues);
  const double scale = PredictionScale(predicted);
  // One less than n - p: the degrees of freedom left for error once the run under study is
  // deleted.
  const auto W = static_cast<double>(n) - static_cast<double>(p) - 1.0;
  const bool influenceKnown = residualDf != 0;
  for (std::size_t j = 0; j < n; ++j) {
    const bool exact = IsExactFit(residuals[j], scale);
    if (exact) residuals[j] = 0.0;
    const double h = j < leverage.size() ? leverage[j] : kMissingValue;
    // A leverage of practically 1 would make 1 - h vanish, and a zero or missing s leaves nothing
    // to divide by. Such runs keep their missing statistics, though an exact fit has already had
    // its residual set to 0.
    if (IsMissing(h) || h > LeverageCeiling() || IsMissing(s) || s == 0.0) continue;
    if (exact) {
      // A run that is fitted exactly has no influence to report, so its statistics are plain zeros
      // and not rounding noise divided by s.
      internallyStudentized[j] = dffits[j] = cooksDistance[j] = externallyStudentized[j] = 0.0;
      for (std::size_t k = 0; k < p; ++k) dfbetas.Set(k, j, 0.0);
      continue;
    }
    // Worked example: n = 12, p = 4, h = 0.5 and r = 2 give a Cook's distance of 4 x 0.5 / (0.5 x
    // 4) = 1. W is 7 and the denominator 8 - 4 = 4, so t = 2 x sqrt(7/4), about 2.65, and DFFITS
    // is the same because h / (1 - h) is 1.
    const double r = residuals[j] / (s * std::sqrt(1.0 - h));
    internallyStudentized[j] = r;
    cooksDistance[j] = r * r * h / ((1.0 - h) * static_cast<double>(p));
    const double denominator = W + 1.0 - r * r;
    // Obtains the deleted residual from r without refitting the model for each run. With no
    // degrees of freedom left after deletion, or a denominator close to zero or negative, the
    // quotient is not usable and t is set to 0.
    const double t = W <= 0.0 || denominator < std::sqrt(kNegligible) ? 0.0 : r * std::sqrt(W / denominator);
    externallyStudentized[j] = t;
    dffits[j] = std::sqrt(h / (1.0 - h)) * t;
    if (!influenceKnown) continue;
    for (std::size_t k = 0; k < p; ++k) {
      const double m = influence.Get(k, j);
      // Scales the influence of the run on coefficient k by its deleted residual; an unknown
      // influence leaves the entry missing.
      if (!IsMissing(m)) dfbetas.Set(k, j, m * t / std::sqrt(1.0 - h));
    }
  }
  // Begins as the identity and is permuted by later sorting, while the value arrays stay put.
  caseIndex = OoIndex::Identity(n);
}

void OoCaseDiagnostics::ComputeLeastSquaresBoxCox(const OoXRegressData& data, const std::vector<double>& rawValues,
                                                  const OoTransform& responseTransform) {
  // The curve uses logarithms of residual sums of squares, so a saturated or practically exact fit
  // is skipped. With a total of 14 the residual sum of squares must exceed 4.2e-11. Writing the
  // tests as negated comparisons also turns away NaN.
  if (data.residual.df == 0) return;
  const double total = CorrectedTotal(data.response);
  if (!(total > 0.0) || !(data.residual.ss / total > kNegligible)) return;
  try {
    boxCoxOnMixedModel = false;
    boxCox.likelihoodScale = false;
    const OoMatrix X = data.X.ToMatrix();
    BoxCoxScan(boxCox, responseTransform, rawValues);
    boxCox.ComputeResidualCurve(X, data.rInverse);
    boxCox.Compute(responseTransform, X);
  } catch (const std::exception& e) {
    // A failure ends only the Box-Cox part; the case statistics computed before it stand and the
    // caller goes on with the ignored and verification runs.
    WriteLogFormat(boost::format("Calculate Box-Cox failed: %1%") % e.what(), kLogLevel);
  }
}

// ================================================================ mixed-model road

void OoCaseDiagnostics::DiagnoseMixedModel(OoAnalysisData& analysis) {
  const std::shared_ptr<OoREMLData> data = analysis.GetRegressionData();
  if (!data) return;
  std::vector<double> rawValues;
  if (OoDesign* d = analysis.GetDesign()) d->GetUsedResponseValuesRaw(rawValues, analysis.GetResponseId());
  const OoMatrix* adjusted = analysis.GetAdjustedCovariance();
  // An absent or empty adjusted matrix is passed on as a null pointer, which makes
  // ComputeMixedLeverage use the fit's own covariance of the coefficients.
  const arma::mat adjustedCovariance =
      adjusted != nullptr && adjusted->GetColumnCount() > 0 ? ToArma(*adjusted) : arma::mat();
  DiagnoseMixedModel(*data, adjustedCovariance.is_empty() ? nullptr : &adjustedCovariance,
                     analysis.AreVarianceComponentsAtZero(), rawValues, analysis.GetTransform(),
                     OoMathPrefs::GetSignificanceThreshold());
  ComputeIgnoredRunValues(analysis);
  ComputeVerificationRuns(analysis);
  FillCaseIndices(analysis);
}

void OoCaseDiagnostics::DiagnoseMixedModel(OoREMLData& data, const arma::mat* adjustedCovariance, bool componentsAtZero,
                                           const std::vector<double>& rawValues, const OoTransform& responseTransform,
                                           double alpha, const std::function<bool()>& stopRequested) {
  // Cleared first so that a skipped or failed Box-Cox step is not reported as interrupted from an
  // earlier call.
  boxCoxInterrupted = false;
  // Variance components at zero rule out only the Box-Cox plot; the case deletion below still
  // runs.
  if (!componentsAtZero) {
    try {
      boxCoxOnMixedModel = true;
      boxCox.likelihoodScale = true;
      BoxCoxScan(boxCox, responseTransform, rawValues);
      ComputeBoxCoxPlot(boxCox, data, stopRequested);
      boxCoxInterrupted = boxCox.cancelled;
      // An interrupted job leaves an empty curve, so there is no minimum to look for.
      if (!boxCoxInterrupted) boxCox.Compute(responseTransform, data.X.ToMatrix());
    } catch (const std::exception& e) {
      WriteLogFormat(boost::format("Unable to compute Box-Cox plot: %1%") % e.what(), kLogLevel);
    }
  }

  // The case deletion works on a REML context of its own, released after it;
  // a failure leaves the statistics it had not reached missing.
  OoMixedDiagnosticArrays arrays;
  {
    OoREML reml;
    try {
      BuildREMLContext(reml, data);
      CalcMixedModelDiagnostics(reml, arrays, data, stopRequested);
    } catch (const std::runtime_error& e) {
      WriteLogFormat(boost::format("Mixed model diagnostics failed: %1%") % e.what(), kLogLevel);
    }
  }
  // Must precede the next call, because it adds to arrays the residual variances from which the
  // internally studentized residuals are formed.
  ComputeMixedLeverage(data, adjustedCovariance, arrays);
  ComputeMixedModelDiagnostics(data, arrays, alpha);
}

void OoCaseDiagnostics::ComputeMixedLeverage(OoREMLData& data, const arma::mat* adjustedCovariance,
                                             OoMixedDiagnosticArrays& arrays) {
  const arma::mat X = data.X.ToArmaMatrix();
  const arma::mat& covariance = adjustedCovariance != nullptr ? *adjustedCovariance : data.fixedCovariance;
  const std::shared_ptr<block_mat> vInverse = data.GetVInverse();
  // Without the inverse covariance of the observations, each leverage is recorded as missing.
  leverage = vInverse ? BuildLeverageData(covariance, X, *vInverse) : OoFloatArray(X.n_rows, kMissingValue);
  try {
    if (X.n_cols != covariance.n_cols) {
      // Thrown to reach the handler below, which logs the mismatch. The residual variances then
      // stay empty, and the internally studentized residuals are left out.
      throw std::runtime_error(adjustedCovariance != nullptr
                                   ? "Kenward-Roger adjustment to the variance-covariance matrix of the betas failed!"
                                   : "Variance-covariance matrix of the betas does not match the number of columns "
                                     "in X!");
    }
    if (!vInverse || vInverse->Rows() != X.n_rows) return;
    // Row sums of (X C) times X, element by element, give the diagonal of X C X' without building
    // the n x n matrix. For a row (1, 2) and C = diag(0.5, 0.25), the products 0.5 and 1 add up to
    // 1.5.
    const arma::vec fitted = arma::sum((X * covariance) % X, 1);
    // Inverting the stored inverse gives back the covariance of the observations. A run with
    // variance 4 and a fitted part of 1.5 keeps a residual variance of 2.5.
    arrays.residualVariances = vInverse->Inverse().Diagonal() - fitted;
  } catch (const std::runtime_error& e) {
    WriteLog(e.what(), kLogLevel);
  }
}

void OoCaseDiagnostics::ComputeMixedModelDiagnostics(const OoREMLData& data, const OoMixedDiagnosticArrays& arrays,
                                                     double alpha) {
  CopyFitValues(data, *this);
  const std::size_t n = residuals.size();
  const auto p = static_cast<std::size_t>(data.X.GetPositionCount());
  // Counts the random terms outside stratum 0; the count is the degrees of freedom of the
  // chi-square limit below.
  std::size_t g = 0;
  for (const auto& term : data.randomTerms)
    if (term->stratum != 0) ++g;

  dffits = arrays.dffits;
  externallyStudentized = arrays.externallyStudentized;
  cooksDistance = arrays.cooksDistance;
  randomCooksDistance = arrays.randomCooksDistance;
  covarianceTrace = arrays.covarianceTrace;
  covarianceRatio = arrays.covarianceRatio;
  // This road produces no DFBETAS, so any earlier matrix is dropped.
  dfbetas.Clear();

  residualDf = data.residual.df;
  dffitsLimit = DffitsLimit(n, p);
  dfbetasLimit = DfbetasLimit(n);
  cooksDistanceLimit = CookDistanceLimit(static_cast<int>(n), static_cast<int>(p), residualDf);
  // Three times the average share p/n: 4 coefficients and 24 runs give 0.5.
  leverageLimit = n == 0 ? kMissingValue : 3.0 * static_cast<double>(p) / static_cast<double>(n);
  randomCooksDistanceLimit = g > 0 ? ChiSquareQuantile(1.0 - alpha, static_cast<double>(g)) : kMissingValue;

  const arma::vec& variances = arrays.residualVariances;
  // The variances are used only if there is one for each run, since the step that computes them
  // can stop early and leave the vector empty.
  const bool haveVariances = variances.n_elem == n && n > 0;
  internallyStudentized.clear();
  // An empty array means that no run could be studentized; a missing entry in a full array means
  // that this one run could not.
  if (haveVariances) internallyStudentized.assign(n, kMissingValue);
  const double scale = PredictionScale(predicted);
  for (std::size_t j = 0; j < n; ++j) {
    if (IsExactFit(residuals[j], scale)) {
      residuals[j] = 0.0;
      if (haveVariances) internallyStudentized[j] = 0.0;
    } else if (haveVariances && variances(j) > 0.0) {
      // A residual of 3 with variance 2.25 gives 3 / 1.5 = 2. A variance of zero or less leaves
      // the entry missing unless the fit is exact.
      internallyStudentized[j] = residuals[j] / std::sqrt(variances(j));
    }
    // One negative variance is enough to raise the flag for the whole fit, even where the residual
    // itself was an exact zero.
    if (haveVariances && variances(j) < 0.0) negativeResidualVariance = true;
  }
  mixedServiceFlag = arrays.cancelled;
  caseIndex = OoIndex::Identity(n);
}

// ================================================================ shared steps

void OoCaseDiagnostics::ComputeVerificationRuns(const OoAnalysisData& analysis) {
  const OoDesign* d = analysis.GetDesign();
  const OoSortableArray<int>& runs = analysis.GetPreanalysis().verificationRuns;
  // Cleared before the early return, so a design without verification runs ends up with empty
  // arrays.
  verificationActual.clear();
  verificationPredicted.clear();
  verificationResidual.clear();
  verificationStandardizedResidual.clear();
  if (d == nullptr || runs.empty()) return;
  const OoTransform& responseTransform = analysis.GetTransform();
  const std::shared_ptr<OoCompModel> model = analysis.GetModelFunction();
  const std::shared_ptr<OoCompModelStdError> stdError = analysis.GetStdErrorModel();
  OoFloatArray values;
  d->GetResponseValuesForRuns(values, analysis.GetResponseId(), OoIndex(runs.begin(), runs.end()), nullptr);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    // The model predicts on the transformed scale, so the observed value is transformed before the
    // two are compared. A run without a response value becomes missing.
    const double actualValue = TransformedValue(responseTransform, k < values.size() ? values[k] : kMissingValue);
    const double prediction = EvaluateAtRun(model.get(), *d, runs[k]);
    const double error = EvaluateAtRun(stdError.get(), *d, runs[k]);
    const double residual = IsMissing(actualValue) || IsMissing(prediction) ? kMissingValue : actualValue - prediction;
    // Each run adds one entry to each array, missing or not, which keeps the arrays parallel to
    // the list of runs and to verificationIndex.
    verificationActual.push_back(actualValue);
    verificationPredicted.push_back(prediction);
    verificationResidual.push_back(residual);
    const bool scaled = !IsMissing(residual) && !IsMissing(error) && error > 0.0;
    // Actual 12, prediction 10 and standard error 0.5 give 4. Without a positive standard error
    // the unscaled residual, 2, is stored instead.
    verificationStandardizedResidual.push_back(scaled ? residual / error : residual);
  }
  verificationIndex = OoIndex::Identity(runs.size());
}

void OoCaseDiagnostics::ComputeIgnoredRunValues(const OoAnalysisData& analysis) {
  const OoDesign* d = analysis.GetDesign();
  const OoSortableArray<int>& runs = analysis.GetPreanalysis().ignoredRuns;
  ignoredActual.clear();
  ignoredPredicted.clear();
  ignoredRuns.clear();
  if (d == nullptr || runs.empty()) return;
  const OoTransform& responseTransform = analysis.GetTransform();
  const std::shared_ptr<OoCompModel> model = analysis.GetModelFunction();
  OoFloatArray values;
  d->GetResponseValuesForRuns(values, analysis.GetResponseId(), OoIndex(runs.begin(), runs.end()), nullptr);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    // Ignored runs get an observed and a predicted value on the transformed scale but no residual,
    // and they have no index array, so sorting does not affect them.
    ignoredActual.push_back(TransformedValue(responseTransform, k < values.size() ? values[k] : kMissingValue));
    ignoredPredicted.push_back(EvaluateAtRun(model.get(), *d, runs[k]));
    ignoredRuns.push_back(runs[k]);
  }
}

void OoCaseDiagnostics::FillCaseIndices(const OoAnalysisData& analysis) {
  const OoDesign* d = analysis.GetDesign();
  const OoPreanalysis& record = analysis.GetPreanalysis();
  runOrders.clear();
  observationOrder.clear();
  verificationRunOrders.clear();
  verificationRuns.clear();
  if (d == nullptr) return;
  for (int j = 0; j < record.GetUsedRunCount(); ++j) {
    // Used runs are visited in their recorded order, so position j here is meant to line up with
    // position j of the statistics.
    const int run = record.GetUsedRun(j);
    runOrders.push_back(d->GetRunOrder(run));
    observationOrder.push_back(run);
  }
  for (int run : record.verificationRuns) {
    verificationRunOrders.push_back(d->GetRunOrder(run));
    verificationRuns.push_back(run);
  }
  // The first display order is by run order: run orders 3, 1, 2 turn the index into 1, 2, 0. The
  // size check skips the sort when the statistics were not computed for the same number of runs.
  if (runOrders.size() == caseIndex.size()) runOrders.SortIndex(caseIndex, true);
  if (verificationRunOrders.size() == verificationIndex.size())
    verificationRunOrders.SortIndex(verificationIndex, true);
}

// ================================================================ sorting

void OoCaseDiagnostics::SortCases(int key, bool ascending) {
  const auto sortCases = [this, ascending](const auto& column) {
    // A column that was not computed has a different length and leaves the current order
    // unchanged, as with internally studentized residuals when the variances are absent.
    if (column.size() == caseIndex.size()) column.SortIndex(caseIndex, ascending);
  };
  const auto sortVerification = [this, ascending](const auto& column) {
    if (!verificationIndex.empty() && column.size() == verificationIndex.size())
      column.SortIndex(verificationIndex, ascending);
  };
  switch (key) {
    case 0:
      sortCases(runOrders);
      sortVerification(verificationRunOrders);
      break;
    case 1:
      sortCases(actual);
      sortVerification(verificationActual);
      break;
    case 2:
      sortCases(predicted);
      sortVerification(verificationPredicted);
      break;
    case 3:
      // Stable from the current order: equal residuals keep their places.
      if (residuals.size() == caseIndex.size()) {
        std::stable_sort(caseIndex.begin(), caseIndex.end(), [this, ascending](int a, int b) {
          const double x = residuals[static_cast<std::size_t>(a)];
          const double y = residuals[static_cast<std::size_t>(b)];
          // Both directions use a strict comparison, as std::stable_sort requires; reversing the
          // result for descending order would break that for equal residuals.
          return ascending ? x < y : x > y;
        });
      }
      sortVerification(verificationResidual);
      break;
    case 4:
      // Verification runs have no leverage, so their order stays as the last sort left it. The
      // same holds for the other keys that call only sortCases.
      sortCases(leverage);
      break;
    case 5:
      sortCases(internallyStudentized);
      break;
    case 6:
      sortCases(externallyStudentized);
      sortVerification(verificationResidual);
      break;
    case 7:
      sortCases(dffits);
      break;
    case 8:
    case 9:
      sortCases(cooksDistance);
      break;
    case 10:
      sortCases(observationOrder);
      sortVerification(verificationRuns);
      break;
    default:
      break;
  }
}

void OoAnalysisData::SortCaseDiagnostics(int key, bool ascending, bool alternative) {
  // A request for the alternative falls back to the primary diagnostics when no alternative
  // exists, and nothing happens when there are none at all.
  OoCaseDiagnostics* diagnostics =
      alternative && m_alternativeDiagnostics ? m_alternativeDiagnostics.get() : m_diagnostics.get();
  if (diagnostics != nullptr) diagnostics->SortCases(key, ascending);
}
