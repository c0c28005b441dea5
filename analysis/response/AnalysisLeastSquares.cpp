// The least-squares analysis of variance of a response: the current model
// fitted to the runs the analysis uses, its ANOVA rows, fit statistics,
// treatment means, mixture results, equations and prediction evaluator.
#include "analysis/response/AnovaResults.h"
#include "analysis/regression/ExtendedLeastSquares.h"
#include "analysis/regression/Leverage.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/equations/OoEquationBuilder.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "analysis/regression/OoFitTotals.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoPartialSSRegression.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Used as it stands for ratios of mean squares and for the span of the fitted values. Where a
// standard deviation or a leverage is tested, its square root, about 1.7e-6, is the bound.
constexpr double kZeroTolerance = 3e-12;
// Above this many alias links in all the report lists no alias list.
constexpr unsigned kMaxAliasLinks = 32767;

bool HasInterceptTerm(const OoUserModel& model) {
  return std::any_of(model.terms.begin(), model.terms.end(), [](const OoModelTerm& t) { return t.IsIntercept(); });
}

bool IsInvalidNumber(double x) { return IsMissing(x) || !std::isfinite(x); }

// A row whose mean square is negligible beside the scale m (the mean's mean
// square) becomes 0.
void ZeroIfTiny(OoSumSquares& row, double m) {
  // A row without degrees of freedom has no mean square, so it is left as it is and the division
  // is avoided. Example: ss 2e-6 on 2 df beside m = 1e6 gives the ratio 1e-12, below the
  // tolerance, so ss becomes 0. A negative ss is zeroed too when m is positive. The caller must
  // rule out a missing or zero m.
  if (row.df == 0) return;
  if (row.ss / row.df / m < kZeroTolerance) row.ss = 0.0;
}

// The things every step after the fit reads.
struct FitStatistics {
  OoFloatArray leverage;
  bool singularHat = false;
  // Both statistics stay missing unless the conditions for computing them hold, so a reader has to
  // test for a missing value before using them.
  double adequatePrecision = kMissingValue;
  double press = kMissingValue;
};

// Leverage, PRESS, s and the adequate precision of the fit.
FitStatistics ComputeFitStatistics(OoXRegressData& data, const OoFloatArray& values) {
  FitStatistics out;
  out.leverage = BuildLeverageData(data.rInverse, data.X.ToMatrix(), true);
  out.singularHat = std::any_of(out.leverage.begin(), out.leverage.end(), [](double h) { return IsInvalidNumber(h); });

  OoFloatArray residuals;
  residuals.assign(data.residuals.begin(), data.residuals.end());
  const double s = data.residual.RootMeanSquareChecked(residuals);
  const std::size_t n = residuals.size();
  if (n > 0 && n <= values.size()) {
    // Fitted values are recovered as response minus residual, so the model need not be evaluated
    // again. This relies on values and residuals being in the same run order and the same units,
    // with any centring already undone.
    double low = values[0] - residuals[0];
    double high = low;
    for (std::size_t i = 1; i < n; ++i) {
      const double fitted = values[i] - residuals[i];
      low = std::min(low, fitted);
      high = std::max(high, fitted);
    }
    const double r = high - low;
    int p = 0;
    for (const auto& term : data.terms) p += term->GetColumnCount(false);
    // Adequate precision is the range of the fitted values over their average standard error, s *
    // sqrt(p / n). With r = 10, n = 16, p = 4 and s = 1 it is 10 * 2 / 1 = 20. A nearly perfect
    // fit would give a huge, meaningless ratio and a constant fit has no range, so both leave it
    // missing. The test of high against 0 must come before the division by it.
    if (!IsMissing(s) && p > 0 && s > r * std::sqrt(kZeroTolerance) && high != 0.0 &&
        std::fabs(r / high) > kZeroTolerance)
      out.adequatePrecision = r * std::sqrt(static_cast<double>(n) / p) / s;
  }

  if (out.leverage.size() >= n) {
    double press = 0.0;
    for (std::size_t i = 0; i < n && !IsMissing(press); ++i) {
      const double h = out.leverage[i];
      // A leverage within about 1.7e-6 of 1 means the run is fitted by itself alone, and 1 - h
      // would divide by almost nothing. One such run makes the whole sum missing and ends the
      // loop, so no partial PRESS is reported.
      if (IsInvalidNumber(h) || h > 1.0 - std::sqrt(kZeroTolerance)) {
        press = kMissingValue;
      } else {
        // This is the residual the run would have if it were left out of the fit, found without
        // refitting. A residual of 2 with leverage 0.5 becomes 4 and adds 16.
        const double e = residuals[i] / (1.0 - h);
        press += e * e;
      }
    }
    out.press = press;
  }
  return out;
}

// The units of the model function and of the standard-error model for a
// calculation coding.
void SetModelUnits(OoCompModel& function, OoCompModelStdError& stdError, int coding, int pseudo) {
  // The function and the standard-error model share their units except in the real coding, where
  // the first argument is actual for the function and coded for the standard errors. Any coding
  // other than actual or real takes the last branch, the only one that reads pseudo.
  if (coding == kCalcActual) {
    function.SetModelUnits(OoUnitsSpec(kCodingActual, kCodingActual, 1, false));
    stdError.SetModelUnits(OoUnitsSpec(kCodingActual, kCodingActual, 1, false));
  } else if (coding == kCalcReal) {
    function.SetModelUnits(OoUnitsSpec(kCodingActual, kCodingReal, 1, false));
    stdError.SetModelUnits(OoUnitsSpec(kCodingCoded, kCodingReal, 1, false));
  } else {
    function.SetModelUnits(OoUnitsSpec(kCodingCoded, pseudo, 1, false));
    stdError.SetModelUnits(OoUnitsSpec(kCodingCoded, pseudo, 1, false));
  }
}

// The response less offset, for a model whose intercept spans the constant:
// the fit's sums of squares then keep the digits that a large common offset
// of the data would take from them, and only the intercept moves.
void CentreResponse(OoXRegressData& fit, double offset) {
  // Responses 1000001 and 1000003 with offset 1000002 become -1 and 1. RestoreResponse has to be
  // called later with the same offset, or residuals and intercept stay shifted.
  for (double& y : fit.response) y -= offset;
}

// The response back in its own units, and the intercept's coefficient (held
// for the column scaled by its scale) moved by offset with it.
void RestoreResponse(OoXRegressData& fit, const OoFloatArray& values, double offset) {
  // An offset of 0 means that nothing was shifted, so neither the response nor the intercept needs
  // touching.
  if (offset == 0.0) return;
  fit.response = values;
  for (const auto& term : fit.terms) {
    if (!term->GetTerm().IsIntercept() || term->IsAliased(0)) continue;
    const double b = term->GetCoefficient(0, false);
    // The stored coefficient is the real one times the column scale, so the offset is scaled
    // before it is added. With scale 4, offset 50 and stored value 0.8, the result is 200.8, which
    // is 50.2 once unscaled.
    if (!IsMissing(b)) term->SetCoefficient(0, b + offset * term->GetColumnScale(0));
  }
}

// A fit in actual units too ill-conditioned for double precision has its
// coefficients and residual solved again in long double; its sums of squares
// of terms, aliasing and R inverse stay those of the double fit. Returns the
// diagonal of (X'X)^-1 of the refit, for the coefficients' standard errors
// (empty when there was no refit).
std::vector<double> RefineInExtendedPrecision(OoXRegressData& fit, const OoMatrix& X, const OoMatrix& points,
                                              const OoModelSpace& space) {
  double residualSS = 0.0;
  std::vector<double> covarianceDiagonal;
  const std::vector<double> b = SolveFitInExtendedPrecision(fit, X, points, space, &residualSS, &covarianceDiagonal);
  // An empty solution means no refit took place; coefficients and residual then keep their values
  // from the double fit.
  if (b.empty()) return {};
  // The slot counts the columns of all terms in order and advances past missing entries too, so
  // that b stays aligned with the terms.
  std::size_t slot = 0;
  for (const auto& term : fit.terms)
    for (int i = 0; i < term->GetColumnCount(true); ++i, ++slot)
      if (slot < b.size() && !IsMissing(b[slot])) term->SetCoefficient(i, b[slot] * term->GetColumnScale(i));
  // Only the sum of squares is replaced; the residual's degrees of freedom remain those of the
  // double fit.
  fit.residual.ss = residualSS;
  return covarianceDiagonal;
}

}  // namespace

// Runs the whole analysis in a fixed order: choose runs and units, fit, derive the statistics,
// split the sums of squares into rows, load the model function and the evaluator, then build
// equations, mixture results and the propagation-of-error model. Later steps read what earlier
// ones left in the results, the response and the members, so moving a step can make it read values
// from a previous analysis. Throws when the response has no analysis traits.
void OoAnalysisData::AnalyzeLeastSquares(bool quiet) {
  OoResponse& response = *Response();
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  if (traits == nullptr) throw std::runtime_error("No model specified.");
  const OoUserModel model = response.GetModel();
  const bool mixture = m_design->HasMixtureComponents();
  const int slack = traits->GetSlackComponent();
  const bool factorial = traits->IsFactorial();

  // Which factors the model uses, and the runs it is fitted to.
  const bool oneCategoric = factorial && m_design->GetFactorCount(false) == 1 &&
                            m_design->CountFactorsOfType(kFactorCategoric, true, false) == 1;
  std::vector<OoFactorInfo> factors;
  m_design->GetFactorInfos(factors, false);
  OoSortableArray<bool> used(factors.size(), false);
  for (std::size_t i = 0; i < factors.size(); ++i) used[i] = model.UsesFactor(static_cast<int>(i));
  // The runs are selected from the factors the model uses, and every later step that needs the run
  // set reads m_preanalysis, so this has to come first.
  m_design->FillPreanalysis(m_preanalysis, m_responseId, &used);
  CreateAnovaResults(used);
  const std::shared_ptr<AnovaResults> results = m_anovaResults;

  // Mixture groups, and the groups without a flag or a slack component.
  bool groupsFlag = !m_design->GetMixtureGroups().empty();
  // Counts the groups that have neither totalIsFactor nor a major component, for the hierarchy
  // check below. When all component groups have totalIsFactor, or there are no component groups,
  // the groups flag is cleared.
  int freeGroups = 0;
  if (groupsFlag) {
    int flagged = 0;
    for (const OoMixtureGroup& g : traits->GetComponentGroups()) {
      if (g.totalIsFactor)
        ++flagged;
      else if (g.majorComponent == -1)
        ++freeGroups;
    }
    if (flagged == static_cast<int>(traits->GetComponentGroups().size())) groupsFlag = false;
  }
  results->mixtureGroupsFlag = groupsFlag ? 1 : 0;

  OoUserModel missing;
  const bool hierarchical = model.EnforceHierarchy(missing, factors, slack >= 0, factorial, freeGroups);
  results->hierarchical = hierarchical ? 1 : 0;
  if (!hierarchical) {
    // For a model that is not hierarchical, only factors with a term of degree 1 or less of their
    // own stay flagged. With the terms A and AB, B was flagged through AB and is now dropped.
    std::fill(used.begin(), used.end(), false);
    for (const OoModelTerm& term : model.terms) {
      if (term.GetDegree() > 1) continue;
      for (std::size_t i = 0; i < used.size(); ++i)
        if (term.UsesFactor(static_cast<int>(i))) used[i] = true;
    }
    results->factorSet = used;
  }
  results->factorFlags = used;

  OoModelSpace space(m_design);
  OoFloatArray values;
  m_design->GetResponseValues(values, m_responseId, m_preanalysis);
  double blockSum = 0.0;
  int blockDf = 0;
  OoStringArray blockNames;
  OoSortableArray<std::int16_t> runsPerBlock;
  // The block degrees of freedom must be known before the flags below are set, as they decide
  // whether the model matrix gets block columns.
  m_design->ComputeBlockSS(m_preanalysis, blockSum, blockDf, values, blockNames, runsPerBlock);
  OoSumSquares blocks(blockSum, blockDf);

  int flags = kModelColumnsTerms | (blockDf > 0 ? kModelColumnsBlocks : 0);
  // This clears the member, not just a local choice, so the curvature setting copied to the
  // response further down is off as well.
  if (traits->IsDefinitiveScreening()) m_curvatureInModel = false;
  const bool curvature = factorial && m_preanalysis.centerPointCount >= 1 && m_curvatureInModel;

  // The units of the fit.
  const OoUserModel* designModel = traits->GetDesignModel();
  // The stored equation-model terms: the Cox polynomial the fit is re-expressed in.
  const bool storedEquation = !response.GetCoxModel().IsEmpty();
  results->hasCoxEquation = storedEquation ? 1 : 0;
  // The order of these two assignments matters: with both inverse terms and a stored equation, the
  // real coding wins. The coding is read once afterwards and holds for the fit, the units and the
  // equations.
  if (designModel != nullptr && designModel->HasInverseTerms()) response.calcType = kCalcActual;
  if (storedEquation) response.calcType = kCalcReal;
  const int coding = response.calcType;
  results->analysisCoding = coding;
  const bool anyFactor = m_design->GetFactorCount(false) > 0;
  const int pseudo = m_fitSummary && m_fitSummary->mixtureCoding != 0 ? m_fitSummary->mixtureCoding
                                                                      : m_design->GetMixtureDefaultCoding();
  if (anyFactor) results->pseudoCoding = pseudo;

  // Must run before the next line, which reads the chosen type from the results.
  ChooseSSType(quiet);
  const int ssType = results->ssType;

  OoCompModel& function = *response.GetCompModel();
  function.SetModelSpace(space);
  function.SetModel(model);
  OoResponseInfo::SetFnTransform(function, response.GetTransform());
  OoCompModelStdError& stdError = *response.GetStdErrorModel();
  stdError.SetModelSpace(space);
  stdError.SetModel(model);

  OoFitTotals totals;
  OoSumSquares meanSS;
  ComputeTotals(values, meanSS, totals);
  const bool hasIntercept = HasInterceptTerm(model);
  // Without an intercept in a design without mixture components, the mean's sum of squares is the
  // adjustment for the partial tests. In other cases it is 0 on 0 df, which also switches off the
  // zeroing of negligible rows further down.
  const OoSumSquares adjustment = !mixture && !hasIntercept ? meanSS : OoSumSquares(0.0, 0);

  // The fit, of the response centred on its mean when the model has an
  // intercept.
  const double offset = hasIntercept && !IsMissing(totals.mean) ? totals.mean : 0.0;
  OoModelMatrixShape shape;
  // A mixture model with neither intercept nor slack component needs sequential sums of squares
  // whatever the type, because its linear mixture row is later found by subtracting them from the
  // model's.
  const bool sequential = ssType == 1 || (!hasIntercept && mixture && slack == -1);
  std::vector<double> extendedCovarianceDiagonal;
  const std::shared_ptr<OoXRegressData> data = RunAnovaTask(values, [&](OoXRegressData& fit) {
    OoMatrix points;
    m_design->GetFactorMatrix(points, m_preanalysis, false);
    points.TransposeInPlace();
    OoMatrix X;
    space.BuildModelMatrix(shape, points, model, flags, X, &m_preanalysis, &m_blockFactor, coding);
    int curvatureCount = 0;
    if (curvature) {
      const OoMatrix columns = CurvatureColumns(m_preanalysis);
      curvatureCount = static_cast<int>(columns.GetColumnCount());
      if (curvatureCount > 0) {
        // The curvature columns go behind the model and block columns, so the flags and the shape
        // have to be updated with them. BuildTerms below relies on both to assign each column to
        // its term.
        X.AppendColumns(columns);
        flags |= kModelColumnsGroupsAfter;
        space.GetModelMatrixShape(shape, model, flags, shape.blockColumnCount, curvatureCount, -1);
      }
    }
    fit.BuildTerms(model, X, space, flags, curvatureCount, shape.blockColumnCount);
    // From here on the coefficients belong to scaled columns, which is why the helpers that set
    // them multiply by the column scale.
    fit.NormalizeColumns();
    // Centring has to happen before the decomposition, which takes its sums of squares from this
    // response.
    CentreResponse(fit, offset);
    // The shared pointer the decomposition needs, not owning the job's data.
    const std::shared_ptr<OoXRegressData> view(std::shared_ptr<OoXRegressData>(), &fit);
    const std::unique_ptr<OoHouseDecomposition> decomposition = CreateHouseDecomposition(view, sequential);
    ApplyHouseDecomposition(*decomposition, view);
    if (sequential) ApplySequentialSS(*decomposition, fit.terms, ssType != 1);
    if (ssType != 1) {
      // A copy is passed, so anything Compute writes to this argument does not reach the residual
      // of the fit.
      OoSumSquares residual = fit.residual;
      OoPartialSSRegression(view, true).Compute(adjustment, ssType == 2, residual);
    }
    // The response must be back in its own units before the refit below, and before residuals and
    // fitted values are taken from it after the task.
    RestoreResponse(fit, values, offset);
    // Solved on the response itself: the intercept takes no offset's rounding.
    if (coding == kCalcActual) extendedCovarianceDiagonal = RefineInExtendedPrecision(fit, X, points, space);
    for (const auto& term : fit.terms)
      for (int i = 0; i < term->GetColumnCount(true); ++i) term->GetCoefficient(i, true);
  });
  m_regressionData = data;
  results->regressionData = data;
  // The list is copied but the terms are shared: names given to a term later show in the rows too,
  // while the linear mixture row inserted below goes into this list only.
  results->anovaRows = data->terms;
  results->leverageFailure = 0;

  // Statistics of the fit.
  OoTermAliasLinks(data).LinkAliases();
  if (!(mixture && (slack >= 0 || storedEquation))) data->ComputeVIFs();
  // The diagonal is empty unless the fit was solved again in long double, in which case the
  // standard errors match the refined coefficients.
  if (!m_mixedModel) data->ComputeStandardErrors(kMissingValue, &extendedCovarianceDiagonal);
  data->ComputeResiduals();
  const FitStatistics statistics = ComputeFitStatistics(*data, values);
  data->leverage = statistics.leverage;
  // Unusable leverage does not stop the analysis; it is flagged and reported, and the remaining
  // steps still run.
  if (statistics.singularHat) {
    results->leverageFailure = 1;
    QueueMessage(kMsgHatMatrixNotFullRank, "Calculating ANOVA for the selected model.");
    ShowQueuedError();
  }
  results->adequatePrecision = statistics.adequatePrecision;
  results->press = statistics.press;
  if (storedEquation || coding == kCalcReal) {
    results->realLeverageWarning = statistics.singularHat ? 1 : 0;
    results->actualLeverageWarning = statistics.singularHat ? 1 : 0;
  }

  // Treatment means of a single categoric factor.
  int categoricFactor = -1;
  if (oneCategoric) {
    for (int i = 0; i < m_design->GetFactorCount(); ++i)
      if (!factors[static_cast<std::size_t>(i)].IsHeldConstant() &&
          factors[static_cast<std::size_t>(i)].kind == kFactorCategoric)
        categoricFactor = i;
  }
  if (categoricFactor >= 0) {
    const OoFactorInfo& factor = factors[static_cast<std::size_t>(categoricFactor)];
    if (data->terms.size() >= 2) {
      m_design->CountRunsPerLevel(m_responseId, results->treatments);
      double intercept = 0.0;
      for (const auto& term : data->terms)
        if (term->GetTerm().IsIntercept()) intercept = term->GetCoefficient(0, true);
      results->treatmentMeans.assign(results->treatments.size(), intercept);
      for (const auto& term : data->terms) {
        if (!term->IsModelTerm(false)) continue;
        for (int c = 0; c < term->GetColumnCount(true); ++c) {
          const double b = term->GetCoefficient(c, true);
          if (IsMissing(b)) continue;
          // Each level's mean is the intercept plus its contrasts times the coefficients. With
          // intercept 50 and coefficients 3 and -1, a level with contrasts (1, 0) gets 53 and one
          // with (-1, -1) gets 48.
          for (std::size_t l = 0; l < results->treatmentMeans.size(); ++l)
            results->treatmentMeans[l] += factor.GetContrast(c, static_cast<int>(l)) * b;
        }
      }
    }
    // Only sized here, since the standard errors come from the prediction evaluator, which is
    // loaded further down.
    results->treatmentStdErrors.assign(static_cast<std::size_t>(factor.GetLevelCount()), 0.0);
  }

  // The model, curvature and block rows.
  ComputeModelSumSquares(*data, totals);
  if (curvature) {
    for (const auto& term : data->terms) {
      if (term->GetTerm().GetKind() != kTermCurvature) continue;
      results->curvature = OoSumSquares(IsMissing(term->ss.ss) ? 0.0 : term->ss.ss, term->GetColumnCount(false));
      break;
    }
    // The model total still contains the curvature and block parts at this point. Both are taken
    // out so that the rows do not count them twice.
    totals.model.Subtract(results->curvature);
  }
  response.curvature = m_curvatureInModel;
  totals.model.Subtract(blocks);
  results->modelText = model.GetDescription(*traits);

  // A Scheffe mixture without intercept: its linear blends make one row.
  if (!hasIntercept && mixture && slack == -1) {
    // What the other model terms leave of the model's sum of squares belongs to the linear blends.
    // With a model sum of 120, three linear terms and one AB term with a sequential sum of 20, the
    // row gets 100 on 2 df. One degree of freedom goes to the mean, which the linear blends span
    // together.
    double remainder = totals.model.ss;
    int count = 0;
    for (const auto& term : data->terms) {
      if (term->IsLinearMixture())
        ++count;
      else if (term->IsModelTerm(true))
        remainder -= term->GetSequentialSS();
    }
    if (count > 0) {
      auto row = std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermLinearMixture), 0, count - 1);
      row->ss = OoSumSquares(remainder, count - 1);
      results->anovaRows.insert(results->anovaRows.begin(), row);
    }
  }

  // Names of the block and curvature terms.
  for (const auto& term : data->terms) {
    const int kind = term->GetTerm().GetKind();
    if (kind == kTermBlock && shape.blockColumnCount > 0) {
      term->names = blockNames;
      blockNames.clear();
    }
    if (kind == kTermCurvature && m_design->HasCategoricFactors()) {
      const std::vector<std::string> names = space.GetCategoricCombinationNames(model);
      if (!names.empty()) term->names.assign(names.begin(), names.end());
    }
  }

  m_residualSS = data->residual;
  results->SetFitStatistics(totals, *data);
  results->modelMatrixShape = shape;
  unsigned links = 0;
  results->analysisFlag = 1;
  for (const auto& term : data->terms) {
    // A total of 32767 links still passes, while 32768 sets the flag to 0. Counting stops there,
    // so links is not the full total in that case.
    links += term->CountAliasLinks();
    if (links > kMaxAliasLinks) {
      results->analysisFlag = 0;
      break;
    }
  }

  // Rows negligible beside the mean's mean square are 0.
  const double m = adjustment.df > 0 ? adjustment.ss / adjustment.df : kMissingValue;
  const bool scaled = !IsMissing(m) && m != 0.0;
  // The test for 0 df comes first and so guards the division behind it.
  if (scaled && (results->model.df == 0 || results->model.ss / results->model.df / m < kZeroTolerance))
    results->model.ss = 0.0;
  // Applies when the rows together have negative degrees of freedom, such as a model df of -1 with
  // no blocks or curvature. It comes before the zeroing below so that the replaced residual is
  // tested too.
  if (results->model.df + results->curvature.df + blocks.df <= -1) results->residual = results->correctedTotal;
  if (scaled) {
    if (factorial && m_preanalysis.centerPointCount >= 1) ZeroIfTiny(results->curvature, m);
    ZeroIfTiny(results->residual, m);
    ZeroIfTiny(blocks, m);
  }
  results->blocks = blocks;
  if (scaled) ZeroIfTiny(m_pureErrorSS, m);
  results->pureError = m_pureErrorSS;

  // The model function's coefficients, aliased columns 0.
  SetModelUnits(function, stdError, coding, pseudo);
  OoFloatArray coefficients;
  for (const auto& term : data->terms) {
    if (!term->IsModelTerm(true)) continue;
    for (int c = 0; c < term->GetColumnCount(true); ++c) {
      // Aliased and missing coefficients are entered as 0 instead of being left out, so that each
      // later coefficient keeps its place in the model's column order.
      const double b = term->IsAliased(c) ? 0.0 : term->GetCoefficient(c, true);
      coefficients.push_back(IsMissing(b) ? 0.0 : b);
    }
  }
  function.SetCoefficients(coefficients);

  // The prediction evaluator.
  std::vector<bool> skip;
  // These flags cover the columns of all terms, blocks and curvature included, whereas the
  // coefficients above cover model terms only. The two lists can therefore differ in length.
  for (const auto& term : data->terms)
    for (int c = 0; c < term->GetColumnCount(true); ++c) skip.push_back(term->IsAliased(c));
  m_predictionEvaluator.Load(data->UnscaledRInverse(), shape, skip, true);
  const OoSumSquares& residual = results->residual;
  // With changeFlag4 set and a standard deviation present, its square takes the place of the
  // residual mean square. Otherwise, a fit without residual degrees of freedom has a missing error
  // variance, not 0.
  if (response.changeFlag4 && !IsMissing(response.stdDev))
    m_predictionEvaluator.errorVariance = response.stdDev * response.stdDev;
  else if (residual.df != 0)
    m_predictionEvaluator.errorVariance = residual.ss / residual.df;
  else
    m_predictionEvaluator.errorVariance = kMissingValue;
  m_predictionEvaluator.residualDf = residual.df;
  // Called once the error variance and its degrees of freedom are set, and before any standard
  // error is asked for.
  m_predictionEvaluator.UpdateVarianceScale();
  if (categoricFactor >= 0 && !IsMissing(m_predictionEvaluator.errorVariance) && !response.changeFlag4) {
    const OoFactorInfo& factor = factors[static_cast<std::size_t>(categoricFactor)];
    if (results->treatmentMeans.empty()) {
      if (!results->treatmentStdErrors.empty())
        results->treatmentStdErrors[0] = m_predictionEvaluator.GetStdError(OoFloatArray(1, 1.0));
    } else {
      for (std::size_t l = 0; l < results->treatmentStdErrors.size(); ++l) {
        // The point is a row of the one-factor model: 1 for the intercept, then the level's
        // contrasts in column order.
        OoFloatArray point(1, 1.0);
        for (int c = 0; c < factor.GetContrastCount(); ++c) point.push_back(factor.GetContrast(c, static_cast<int>(l)));
        results->treatmentStdErrors[l] = m_predictionEvaluator.GetStdError(point);
      }
    }
  }
  response.SetPredictionEvaluator(m_predictionEvaluator);

  // Group orders of a reduced model.
  if (groupsFlag && results->modelText.find("Reduce") != std::string::npos && response.traits != nullptr) {
    // A reduced model is recognised by the text "Reduce" in its description, so rewording that
    // description would change this step. Groups with order 0 keep it. The groups are edited as a
    // copy and have to be set back.
    std::vector<OoMixtureGroup> groups = response.traits->GetComponentGroups();
    for (OoMixtureGroup& g : groups)
      if (g.modelOrder != 0) g.modelOrder = kOrderModified;
    response.traits->SetComponentGroups(groups);
  }

  // Copies for the reports.
  results->modelOrderCode = model.GetOrderCode(*traits);
  results->responseName = response.name;
  results->responseUnits = response.units;
  results->responseId = m_responseId;
  results->transform = response.GetTransform();
  results->studyType = m_design->studyType;
  results->studyTypeText = AnalysisStudyTypeName(*traits);
  results->aliasedTerm = HasAliasedModelTerm() ? 1 : 0;
  // Taken only now because the function has to have its units and coefficients first.
  results->fittedEquation.SetModel(function);
  OoFloatArray designReference;
  m_design->GetReferencePoint(designReference, true);
  results->fittedEquation.SetReferencePoint(designReference);

  // Equations.
  OoEquationBuilder builder(*m_design, static_cast<unsigned>(m_design->GetResponseIndex(m_responseId)), results, false);
  OoCompModel equation;
  builder.Build(equation, values, blockDf > 0 ? &m_blockFactor : nullptr);

  // Mixture results.
  if (mixture) {
    results->mixtureTotal = m_design->GetMixtureTotal();
    const bool linear = results->modelOrderCode == kOrderLinear && !m_design->HasProcessFactors();
    if (slack == -1 && (m_design->GetMixtureGroups().empty() || traits->GetComponentGroups().empty()) && linear) {
      const arma::mat rInverse =
          storedEquation || coding == kCalcReal ? data->UnscaledRInverse() : builder.GetRInverse();
      // Multiplying the inverse of R by its transpose gives the inverse of X'X. When the builder
      // has no inverse to offer, the bounded effects are skipped but the component effects are
      // still computed.
      if (!rInverse.is_empty()) ComputeBoundedComponentEffects(rInverse * rInverse.t(), space);
      ComputeComponentEffects();
      const std::vector<double> ranges(results->componentRanges.begin(), results->componentRanges.end());
      results->adjustedEffectStdErrors = data->ComputeComponentEffectStdErrors(ranges);
    }
    if (traits->GetModelKind() == kModelKindCox && slack == -1 &&
        m_design->GetComponentCount(false) == m_design->GetFactorCount(false)) {
      // The Cox polynomial about the reference blend, from the Scheffe fit.
      OoFloatArray reference;
      space.ConvertPoint(
          reference, GetReferencePoint(),
          OoUnitsSpec(kCodingActual, kCodingReal, 1, designModel != nullptr && designModel->HasInverseTerms()),
          nullptr);
      OoUserModel coxTerms = response.GetCoxModel();
      if (coxTerms.IsEmpty()) {
        // The order code may be negative, so its size is used and held between 1 and 3: 0 gives 1,
        // -2 gives 2 and 5 gives 3. The terms are then stored in the response, and an analysis
        // that finds them there fits in the real coding.
        const int order = std::abs(results->modelOrderCode);
        coxTerms = BuildStandardModel(1, order < 2 ? 1 : std::min(3, order), m_design->GetFactorCount(true));
        response.SetCoxModel(coxTerms);
      }
      const std::vector<double> gamma(coefficients.begin(), coefficients.end());
      std::unique_ptr<OoCoxEquation> cox = BuildMixtureEquations(
          reference, data->UnscaledRInverse(), coxTerms, model, gamma, m_design->GetComponentCount(true),
          m_preanalysis.GetUsedRunCount(), results->residual, results->pureError);
      // The equation counts as present only when it has exactly one coefficient for each term.
      results->hasCoxEquation = cox->terms.GetTermCount() == static_cast<int>(cox->coefficients.size()) ? 1 : 0;
      cox->names.clear();
      for (int i = 0; i < coxTerms.GetTermCount(); ++i) cox->names.push_back(GetTermMarkupText(i, coxTerms));
      results->coxEquation = std::move(cox);
    }
    results->coxEquation->referenceBlend = GetReferencePoint();
  }
  if (!m_design->GetMixtureGroups().empty()) results->mixtureGroups = traits->GetComponentGroups();

  // The response's standard deviation.
  const double fittedStdDev = residual.df != 0 ? std::sqrt(residual.ss / residual.df) : 0.0;
  // With changeFlag4 set the response keeps its standard deviation, while storedStdDev records the
  // fitted one in either case. Without residual degrees of freedom the fitted value is 0, although
  // the evaluator's variance may be missing.
  if (!response.changeFlag4) response.SetStdDev(fittedStdDev);
  response.storedStdDev = fittedStdDev;

  // Propagation of error.
  bool anyNumeric = false;
  for (const OoFactorInfo& f : factors) anyNumeric = anyNumeric || f.kind != kFactorCategoric;
  // Needs at least one factor that is not categoric, no slack component and no aliased model term.
  // A model that is not hierarchical qualifies only when fitted in real or actual units.
  if (anyNumeric && slack == -1 && results->aliasedTerm == 0 &&
      (hierarchical || coding == kCalcReal || coding == kCalcActual)) {
    BuildPoeModel(equation);
  } else {
    // Built from no model function, the propagation-of-error model is left invalid.
    BuildPoeModel(OoCompModel());
    response.SetPoeFlag(false);
  }
  WriteLog("Finished ANOVA calculations", 5);
}
