/*
 * Turns a response and a split of the model terms into estimated effects, aliases and significance
 * limits. Run prepares the run settings and column flags, computes the totals and passes three
 * groups of terms to Calculate, which derived classes supply. BuildEffectsList, called from there,
 * works through the groups order by order, with a growing decomposition or, for suitable two-level
 * designs, with contrast totals. The read methods use the members this leaves behind, such as
 * terms, residualDf and errorSS, so they need a finished Run.
 */
#include "analysis/effects/OoEffects.h"

#include "analysis/selection/AutomaticSelection.h"
#include "analysis/mixed/MixedModelEffects.h"
#include "analysis/effects/OLSEffects.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/regression/OoPartialSSRegression.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/selection/StepwiseTermSelector.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/OoFTest.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

constexpr double kNegligible = 3e-12;
// Selection alpha that every p-value passes: terms enter degree by degree
// while degrees of freedom remain.
constexpr double kAdmitEveryTerm = 1.0001;

// The order groups of a model: the entry of order n holds its terms of
// degree n (order 1 adds the intercept); pure squares form their own group.
void AddOrderEntry(OoModelOrderRows& rows, int code, const OoUserModel& part, const std::string& name) {
  if (part.IsEmpty()) return;
  // Entries go in at the front because NameModelOrderRows walks from the highest order down, which
  // leaves the lowest order first.
  rows.entries.insert(rows.entries.begin(), {code, part});
  rows.names.insert(rows.names.begin(), name);
}

// Factor counts from this on are not measured by contrast totals.
constexpr int kMaxContrastFactors = 25;

// The factor bit mask of a product of distinct factors among the first k
// (coefficient 1, every exponent 0 or 1, at least one factor); -1 for any
// other term.
std::int64_t ContrastMask(const OoModelTerm& term, int k) {
  if (term.GetKind() != kTermPolynomial || term.GetMonomialCount() != 1 || term.GetCoefficient() != 1.0) return -1;
  if (term.GetMonomialCoefficient(0, false) != 1.0 || term.GetLastFactor() >= k) return -1;
  // The product of factors 0 and 2 has the mask binary 101, or 5, which is also its index in the
  // contrast totals.
  std::int64_t mask = 0;
  for (int f = 0; f < k; ++f) {
    const short exponent = term.GetMonomialExponent(0, f);
    if (exponent < 0 || exponent > 1) return -1;
    if (exponent == 1) mask |= std::int64_t{1} << f;
  }
  return mask == 0 ? -1 : mask;
}

// Every contrast total at once: the response placed at the index whose bit f
// says factor f is low in the run, then the fast Walsh-Hadamard transform
// leaves at each mask the sum of the response times the product of the
// factors of the mask. Empty when a setting is not -1 or +1 or a corner of
// the cube comes twice. columns: the coded main-effect columns of the
// factors of mainEffects, one per factor.
std::vector<double> WalshHadamardTotals(const OoMatrix& columns, const OoUserModel& mainEffects,
                                        const OoFloatArray& values) {
  // The caller ensures that n is 2 to the power of the factor count; n distinct corners then fill
  // the n places exactly once.
  const std::size_t n = values.size();
  std::vector<double> totals(n, 0.0);
  std::vector<bool> seen(n, false);
  for (std::size_t r = 0; r < n; ++r) {
    std::size_t index = 0;
    for (std::uint64_t c = 0; c < columns.GetColumnCount(); ++c) {
      const double x = columns.Get(c, r);
      if (x != 1.0 && x != -1.0) return {};
      if (x < 0.0) index |= std::size_t{1} << mainEffects.GetTerm(static_cast<int>(c)).GetLastFactor();
    }
    if (seen[index]) return {};
    seen[index] = true;
    totals[index] = values[r];
  }
  // One pass handles one factor's bit: the entry without the bit gets the sum of the pair, the
  // entry with it gets high minus low. For one factor with response 7 at high and 3 at low, the
  // totals become 10 and 4.
  for (std::size_t half = 1; half < n; half <<= 1)
    for (std::size_t block = 0; block < n; block += 2 * half)
      for (std::size_t i = block; i < block + half; ++i) {
        const double low = totals[i];
        const double high = totals[i + half];
        totals[i] = low + high;
        totals[i + half] = low - high;
      }
  return totals;
}

// The decomposition of the data's X with its response: made at the first
// fit, then grown by the columns each order added and cut by the columns the
// data dropped since.
void GrowDecomposition(std::unique_ptr<OoHouseTermDecomposition>& grown, const OoXRegressData& data) {
  if (grown != nullptr) {
    grown->FollowGrownMatrix(data.X);
  } else if (data.response.empty()) {
    grown = std::make_unique<OoHouseTermDecomposition>(data.X);
  } else {
    grown = std::make_unique<OoHouseTermDecomposition>(data.X, data.response);
  }
}

}  // namespace

OoEffectsRegressData::~OoEffectsRegressData() = default;

OoModelOrderRows NameModelOrderRows(const OoUserModel& model, const std::string& prefix, bool squaredOrderRows) {
  OoModelOrderRows rows;
  if (model.IsEmpty()) return rows;
  const int d = model.GetMaxDegree(true);
  // A model of the intercept alone has no order from 1 up, so the loop below would give it no row.
  if (d == 0 && model.GetTermCount() == 1) {
    AddOrderEntry(rows, 0, model, prefix + " Model Intercept");
    return rows;
  }
  OoUserModel squared;
  if (squaredOrderRows) {
    squared = model;
    squared.TruncateToOrder(kOrderLinearSquared, false);
    // The truncated copy still holds the linear terms; what remains after this are the terms with
    // an exponent above 1.
    std::erase_if(squared.terms, [](const OoModelTerm& term) { return term.GetMaxExponent() <= 1; });
  }
  for (int n = d; n >= 1; --n) {
    OoUserModel part = model;
    part.TruncateToOrder(n, false);
    if (n > 1) {
      part.RemoveTermsOfOrder(n);
      if (squaredOrderRows && n == 2) part.RemoveTerms(squared);
    }
    // Added just before order 1, so the squares end up between orders 1 and 2: a cubic model
    // yields 1, squared, 2, 3.
    if (n == 1 && squaredOrderRows) AddOrderEntry(rows, -1, squared, prefix + " Model Order Squared");
    AddOrderEntry(rows, n, part, prefix + " Model Order " + std::to_string(n));
  }
  return rows;
}

OoEffects::OoEffects(OoDesign* designGiven, std::shared_ptr<OoResponseInfo> responseGiven, OoUserModel* fullModelGiven,
                     OoAnalysisData* analysisGiven, bool squaredOrderRowsGiven)
    : design(designGiven),
      analysis(analysisGiven),
      response(std::move(responseGiven)),
      runSettings(std::make_unique<OoMatrix>()),
      fullModel(fullModelGiven),
      squaredOrderRows(squaredOrderRowsGiven) {
  // The strata start with known entries; a zero standard error stands for one not yet computed,
  // which ComputeEffectStdErrors tests for.
  for (const int stratum : {kStratumSplitPlot, kStratumWholePlot, kStratumOverall}) {
    effectStdError[stratum] = StratumPair(0.0, 0.0);
    pureError[stratum] = OoSumSquares(kMissingValue, kMissingInt);
  }
  if (design != nullptr && response != nullptr) {
    if (const OoPreanalysis* runs = design->GetPreanalysis(response->index)) {
      const OoPreanalysis copy(*runs);
      centrePointCount = copy.centerPointCount;
    }
    groupVaried = design->IsGroupVaried(response->index);
  }
  if (response != nullptr) {
    // Assigns the OoDataInfo part alone; the run values are copied separately, when the response
    // object is also a float array.
    static_cast<OoDataInfo&>(dataDescription) = *response;
    if (const auto* values = dynamic_cast<const OoFloatArray*>(response.get())) dataDescription.RunValues() = *values;
  }
}

OoEffects::~OoEffects() = default;

// ---------------------------------------------------------------- the calculation

void OoEffects::Run(const OoUserModel& model) {
  // Cleared first, so that an early return below does not leave the limits of an earlier run.
  lenthMargins = {kMissingValue, kMissingValue};
  if (design == nullptr || response == nullptr || fullModel == nullptr) return;
  const int id = response->index;
  modelSpace = OoModelSpace(design);
  modelColumnCount = modelSpace.CountModelColumns(*fullModel, 4);
  matrixOption = 0;
  design->PrepareAnalysis(id);
  const OoPreanalysis* runs = design->GetPreanalysis(id);
  if (runs == nullptr) return;
  design->GetFactorMatrix(*runSettings, *runs, false);
  runSettings->TransposeInPlace();
  columnFlags = kModelColumnsTerms;
  runCount = runs->GetUsedRunCount();
  // With hard-to-change factors neither centre-point nor block columns are requested, and the
  // matrix is built from the terms alone.
  if (!design->HasHardToChangeFactors(0)) {
    if (!model.IsEmpty()) centrePointCount = runs->centerPointCount;
    if (centrePointCount > 0 && !squaredOrderRows) columnFlags |= kModelColumnsGroupsBefore;
    if (GetBlockColumnCount() > 0) columnFlags |= kModelColumnsBlocks;
  }
  OoModelMatrixShape shape;
  modelSpace.GetModelMatrixShape(shape, *fullModel, columnFlags, GetBlockColumnCount(), GetCurvatureGroupCount(), -1);
  shapeValue = shape.blockColumnCount;
  // A term over several columns has no single effect, so standardizing is then skipped in
  // BuildEffectsList.
  for (const OoModelTerm& term : fullModel->terms)
    if (modelSpace.GetTermColumnCount(term) > 1) effectsDefined = false;

  if (response->IsSimulated()) return;
  const OoFloatArray values = ComputeResponseTotals();

  // Three groups without overlap go into the calculation. With the model A, B, the design model A,
  // B, AB and the full model A, B, C, AB, the design rest is AB and the error rest is C.
  const OoUserModel& designModel = design->GetUserModel();
  const OoUserModel designRest = model.TermsNotIn(designModel);
  OoUserModel both = model;
  both.AddMissingTerms(designModel.terms);
  const OoUserModel errorRest = both.TermsNotIn(*fullModel);
  Calculate(values, model, designRest, errorRest);
  lenthMargins = ComputeLenthLimits();
}

OoEffects::ResponseTotals OoEffects::ReadResponseTotals() const {
  ResponseTotals out;
  const OoPreanalysis* runs = design->GetPreanalysis(response->index);
  if (runs == nullptr) return out;
  design->GetResponseValues(out.values, response->index, *runs);
  const std::size_t n = out.values.size();
  double mean = 0.0;
  for (const double y : out.values) mean += y;
  if (n > 0) mean /= static_cast<double>(n);
  double corrected = 0.0;
  for (const double y : out.values) corrected += (y - mean) * (y - mean);
  // Taking out the mean costs one degree of freedom: values 1, 2, 3 give a total of 2 with 2
  // degrees of freedom.
  out.total = OoSumSquares(corrected, static_cast<std::int32_t>(n) - 1);
  OoDesign::PureError pure;
  design->ComputePureError(pure, *runs, out.values);
  out.pureError = OoSumSquares(pure.sumOfSquares, pure.degreesOfFreedom);
  if (out.pureError.ss <= kNegligible * out.total.ss) out.pureError.ss = 0.0;
  out.blockColumns = GetBlockColumnCount();
  return out;
}

// Stores the totals in the members that the later steps read, so it has to run before Calculate.
OoFloatArray OoEffects::ComputeResponseTotals() {
  ResponseTotals totals = ReadResponseTotals();
  totalSS = totals.total;
  fitPureError = totals.pureError;
  return std::move(totals.values);
}

std::shared_ptr<OoEffectsRegressData> OoEffects::BuildEffectsList(const OoFloatArray& values,
                                                                  const OoUserModel& estimate,
                                                                  const OoUserModel& designRest,
                                                                  const OoUserModel& errorRest) {
  const OoModelOrderRows groups[] = {NameModelOrderRows(estimate, "Estimate", squaredOrderRows),
                                     NameModelOrderRows(designRest, "Design", squaredOrderRows),
                                     NameModelOrderRows(errorRest, "Error", squaredOrderRows)};
  effectStdError[kStratumOverall] = StratumPair(0.0, 0.0);
  OoTaskProgressUI progress(true);
  progress.SetText("Calculating Factorial Effects");
  // Missing here makes ComputeEffectStdErrors look for the scale again; once found, it holds for
  // the later groups too.
  effectScale = kMissingValue;
  auto data = std::make_shared<OoEffectsRegressData>(&values);

  const bool standardize = effectsDefined && !groupVaried;
  // An orthogonal two-level design measures the terms outside the estimated
  // model from the contrast totals alone.
  std::vector<double> contrasts;
  // An empty result means the shortcut does not apply, and the groups are then fitted one after
  // the other.
  if (standardize && AreContrastTerms({&groups[1], &groups[2]})) contrasts = ComputeContrastTotals(values);
  std::unique_ptr<OoHouseTermDecomposition> grown;
  for (std::size_t g = 0; g < std::size(groups); ++g) {
    if (g > 0 && !contrasts.empty()) {
      AddContrastEffects(data, groups[g], contrasts);
    } else {
      ComputeFactorialEffects(data, groups[g], progress, grown);
    }
    // Design and error terms are standardized with the estimated model's error.
    if (g == 0) {
      // The error is taken after the first group because the next ones use up the residual.
      // Without residual degrees of freedom, or with a residual near zero, 1 stands in for it. A
      // residual of 12 on 3 degrees of freedom gives 2.
      rootMSE = 1.0;
      const OoSumSquares& residual = data->residual;
      if (standardize && residual.df > 0 && !IsMissing(residual.ss) && residual.ss > kNegligible)
        rootMSE = std::sqrt(residual.ss / residual.df);
    }
    if (standardize) ComputeEffectStdErrors(data);
  }
  data->UpdateIncluded(&estimate);
  return data;
}

void OoEffects::ComputeFactorialEffects(const std::shared_ptr<OoEffectsRegressData>& data, const OoModelOrderRows& rows,
                                        OoTaskProgress& progress, std::unique_ptr<OoHouseTermDecomposition>& grown) {
  const int pureDf = fitPureError.df == kMissingInt ? 0 : fitPureError.df;
  // Repeated runs add no new settings, so the matrix cannot carry more independent columns than
  // this: 20 runs with 4 pure-error degrees of freedom leave 16.
  const auto distinct = static_cast<std::int64_t>(data->response.size()) - pureDf;
  const std::size_t count = rows.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (static_cast<std::int64_t>(data->X.GetPositionCount()) >= distinct) break;
    AddModelColumns(rows.entries[i].second, *data);
    data->NormalizeColumns();
    progress.SetText("Calculating Factorial Effects\n" + rows.names[i]);
    if (!progress.SetValue(static_cast<double>(i) / static_cast<double>(count)))
      throw CancelException(kEffectsCancelledText);

    // Too many columns for a direct fit: the selector admits terms while there is room, and what
    // it leaves out is dropped before the decomposition grows.
    if (static_cast<std::int64_t>(data->X.GetPositionCount()) > distinct) {
      const auto selector = MakeOLSPValueSelector(data, kAdmitEveryTerm, kMissingValue, totalSS, false, false, true);
      // The selection tests every term of the order: it looks for a cancel
      // between the tests, through a display of its own inside this one.
      const auto selecting = std::make_shared<OoTaskProgressUI>(true);
      const std::vector<OoSelectionStep> steps =
          SelectTermsByDegree(*selector, selecting, [](const std::string&, bool, bool) {});
      if (progress.IsCancelled()) throw CancelException(kEffectsCancelledText);
      data->DropExcludedColumns();
      if (steps.empty()) continue;
    }
    GrowDecomposition(grown, *data);
    ApplyHouseDecomposition(*grown, data);
    data->UpdateIncluded(nullptr);
    data->DropExcludedColumns();
  }
}

std::vector<double> OoEffects::ComputeContrastTotals(const OoFloatArray& values) const {
  const int k = modelSpace.GetFactorCount(true);
  const std::size_t n = values.size();
  // The totals give the effects for an unblocked, complete two-level design without centre points
  // or replicates. When one of these tests fails, the result is empty and the caller fits the
  // terms instead.
  const bool plain = !(columnFlags & (kModelColumnsBlocks | kModelColumnsGroupsBefore)) && centrePointCount == 0 &&
                     GetBlockColumnCount() == 0 && !design->HasHardToChangeFactors(0);
  // Three factors need exactly 8 runs. The bound on k also keeps the shifts in range.
  if (!plain || k < 1 || k >= kMaxContrastFactors || n != (std::size_t{1} << k)) return {};
  if (fitPureError.df != kMissingInt && fitPureError.df != 0) return {};
  OoUserModel mainEffects;
  for (int f = 0; f < k; ++f) {
    if (modelSpace.GetFactorKind(f, false) != kFactorNumeric) return {};
    OoTerm monomial;
    monomial.SetExponentsFromBits(1U << f, k);
    mainEffects.terms.emplace_back(monomial);
  }
  OoMatrix columns;
  BuildEffectsMatrix(mainEffects, kModelColumnsTerms, columns);
  if (columns.GetColumnCount() != static_cast<std::uint64_t>(k) || columns.GetRowCount() != n) return {};
  return WalshHadamardTotals(columns, mainEffects, values);
}

// One term that is not a plain product of factors rules out the shortcut for both groups; empty
// groups pass.
bool OoEffects::AreContrastTerms(const std::vector<const OoModelOrderRows*>& groups) const {
  const int k = modelSpace.GetFactorCount(true);
  for (const OoModelOrderRows* rows : groups)
    for (const auto& entry : rows->entries)
      for (const OoModelTerm& term : entry.second.terms)
        if (ContrastMask(term, k) < 0) return false;
  return true;
}

// Fills in the results a fit would give without adding columns to X, which works because
// orthogonal contrasts do not affect one another; the occupied columns are therefore counted in
// positions. The terms must have passed AreContrastTerms, as a mask of -1 would become an invalid
// index.
void OoEffects::AddContrastEffects(const std::shared_ptr<OoEffectsRegressData>& data, const OoModelOrderRows& rows,
                                   const std::vector<double>& totals) {
  const int k = modelSpace.GetFactorCount(true);
  const double n = static_cast<double>(data->response.size());
  const double scale = std::sqrt(n);
  const double sigma = rootMSE > kNegligible ? rootMSE : 1.0;
  const int pureDf = fitPureError.df == kMissingInt ? 0 : fitPureError.df;
  const auto distinct = static_cast<std::int64_t>(data->response.size()) - pureDf;
  std::int64_t positions = static_cast<std::int64_t>(data->X.GetPositionCount());
  const std::size_t first = data->terms.size();
  for (const auto& entry : rows.entries) {
    if (positions >= distinct) break;
    const std::size_t from = data->terms.size();
    OoModelSpace space(modelSpace);
    data->BuildTerms(entry.second, OoMatrix(), space, kModelColumnsTerms, 0, GetBlockColumnCount());
    for (std::size_t t = from; t < data->terms.size(); ++t) {
      OoRegressionTerm& term = *data->terms[t];
      // A column of n entries of -1 or +1 has the length sqrt(n), so this is the coefficient for
      // the normalized column. For n = 8 and a total of 16 it is about 5.657, and its square, 32,
      // is the sum of squares.
      const double coefficient = totals[static_cast<std::size_t>(ContrastMask(term.GetTerm(), k))] / scale;
      term.scales[0] = scale;
      term.coefficients[0] = coefficient;
      term.stdErrors[0] = sigma / scale;
      term.ss.ss = coefficient * coefficient;
      term.vif = 1.0;
      // An orthogonal term takes its sum of squares and one degree of freedom straight from the
      // residual.
      data->residual.ss -= term.ss.ss;
      --data->residual.df;
      ++positions;
    }
  }
  // Rounding can leave a small remainder or a negative value where nothing is left.
  if (data->residual.df <= 0 || data->residual.ss < 0.0) data->residual.ss = 0.0;
  // The effect scale as ComputeEffectScale finds it when the estimated model
  // gave none: the first of these terms whose sum of squares counts.
  if (!IsMissing(effectScale) || totalSS.ss <= kNegligible) return;
  for (std::size_t t = first; t < data->terms.size(); ++t) {
    const double c = data->terms[t]->GetCoefficient(0, false);
    const double lost = c * c;
    if (lost / totalSS.ss > kNegligible) {
      // Since lost is c squared, the scale comes out as 2 up to rounding.
      effectScale = 2.0 * std::fabs(c) / std::sqrt(lost);
      return;
    }
  }
}

int OoEffects::BuildEffectsMatrix(const OoUserModel& model, int flags, OoMatrix& out) const {
  const OoPreanalysis* runs = design->GetPreanalysis(response->index);
  const OoFactor* blockFactor = analysis != nullptr ? &analysis->GetBlockFactor() : nullptr;
  OoModelMatrixShape shape;
  // The centre-point flag is withheld here, because those columns are inserted by hand below.
  modelSpace.BuildModelMatrix(shape, *runSettings, model, flags & ~kModelColumnsGroupsBefore, out, runs, blockFactor,
                              matrixOption);
  if (!(flags & kModelColumnsGroupsBefore) || runs == nullptr) return 0;
  // The centre-point columns go between the intercept and blocks and the
  // model columns.
  const OoMatrix curvature = CurvatureColumns(*runs);
  // With one intercept and two block columns the model columns start at 3, so the first
  // centre-point column goes to 3 and pushes them right. Without a first model column the
  // centre-point columns go to the end.
  const auto split =
      static_cast<std::uint64_t>(shape.firstModelColumn >= 0 ? shape.firstModelColumn : out.GetColumnCount());
  OoFloatArray column(curvature.GetRowCount(), 0.0);
  for (std::uint64_t c = 0; c < curvature.GetColumnCount(); ++c) {
    curvature.CopyColumnTo(c, column);
    out.InsertColumn(column, split + c);
  }
  return static_cast<int>(curvature.GetColumnCount());
}

void OoEffects::AddModelColumns(const OoUserModel& model, OoXRegressData& data) const {
  // Block and centre-point columns should enter X once, so the full flags apply while X is still
  // empty.
  const bool first = data.X.GetSourceColumnCount() == 0;
  const int flags = first ? columnFlags : kModelColumnsTerms;
  OoMatrix columns;
  const int curvatureCount = BuildEffectsMatrix(model, flags, columns);
  // The terms of a later order start after the centre-point columns the
  // first order put in X.
  const int startFlags = first ? flags : flags | (columnFlags & kModelColumnsGroupsBefore);
  const int startCurvature = first ? curvatureCount : GetCurvatureGroupCount();
  OoModelSpace space(modelSpace);
  data.BuildTerms(model, columns, space, startFlags, startCurvature, GetBlockColumnCount());
}

void OoEffects::ComputeEffectStdErrors(const std::shared_ptr<OoEffectsRegressData>& data) {
  data->ComputeStandardErrors(rootMSE > kNegligible ? rootMSE : 1.0);
  // A value near zero means not yet set. The first group to get here fixes it, and later groups
  // keep the same standard error.
  if (std::fabs(effectStdError[kStratumOverall].first) < kNegligible) {
    const double v = data->EffectStdError();
    effectStdError[kStratumSplitPlot] = effectStdError[kStratumOverall] = StratumPair(v, 0.0);
  }
  if (IsMissing(effectScale)) effectScale = EffectScaleFromFactor(*data, totalSS).value_or(kMissingValue);
  // The partial regression is built when the factor gives no scale; it works on a copy of the
  // residual, so data keeps its own.
  if (IsMissing(effectScale)) {
    OoPartialSSRegression regression(data, true);
    OoSumSquares residual = data->residual;
    effectScale = ComputeEffectScale(regression, totalSS, residual);
  }
  const double scale = effectStdError[kStratumOverall].first;
  if (std::fabs(scale) > kNegligible) data->ComputeEffectValues(scale);
}

void OoEffects::CollectAliasNames(const std::shared_ptr<OoEffectsRegressData>& data, const OoUserModel& estimate,
                                  const OoUserModel& designRest, const OoUserModel& errorRest) {
  OoUserModel candidates = estimate;
  candidates.AddMissingTerms(designRest.terms);
  candidates.AddMissingTerms(errorRest.terms);
  candidates.RemoveAboveDegree(3);
  // What remains are terms up to degree 3 that did not make it into the fit. Their columns are
  // built as a second data set, so that aliases can be sought between them and the fitted terms.
  std::erase_if(candidates.terms, [&](const OoModelTerm& term) { return data->model.Contains(term); });
  if (candidates.IsEmpty()) {
    OoTermAliasLinks(data).LinkAliases();
  } else {
    auto others = std::make_shared<OoXRegressData>();
    OoModelMatrixShape shape;
    OoMatrix columns;
    modelSpace.BuildModelMatrix(shape, *runSettings, candidates, kModelColumnsTerms, columns,
                                design->GetPreanalysis(response->index), nullptr, matrixOption);
    OoModelSpace space(modelSpace);
    others->BuildTerms(candidates, columns, space, kModelColumnsTerms, 0, GetBlockColumnCount());
    OoTermAliasLinks(data, others).LinkAliases();
  }
  RecordAliasNames(*data);
}

void OoEffects::RecordAliasNames(const OoXRegressData& data) {
  // A term is the alias of many: its name is made once.
  std::unordered_map<const OoRegressionTerm*, std::string> names;
  for (const auto& term : data.terms) {
    if (term->GetColumnCount(true) == 0 || IsMissing(term->GetCoefficient(0, true))) continue;
    for (const OoAliasLink& link : term->GetAliasLinks(0)) {
      const std::shared_ptr<OoRegressionTerm> other = link.other.lock();
      if (!other) continue;
      auto [name, made] = names.try_emplace(other.get());
      if (made) name->second = other->GetName(false, -1);
      aliasNames[term->GetTerm()].push_back(name->second);
    }
  }
}

int OoEffects::GetBlockColumnCount() const {
  return analysis != nullptr ? analysis->GetBlockFactor().GetDegreesOfFreedom(false) : 0;
}

int OoEffects::GetCurvatureGroupCount() const {
  if (!(columnFlags & kModelColumnsGroupsBefore)) return 0;
  const OoPreanalysis* runs = design->GetPreanalysis(response->index);
  return runs == nullptr ? 0 : static_cast<int>(CurvatureColumns(*runs).GetColumnCount());
}

// ---------------------------------------------------------------- read side

OoUserModel OoEffects::GetEstimableModelTerms() const {
  OoUserModel out;
  for (const auto& term : terms) {
    if (!term->IsModelTerm(true) || term->IsAliased(-1) || term->GetColumnCount(true) == 0) continue;
    if (IsMissing(term->GetCoefficient(0, true))) continue;
    out.terms.push_back(term->GetTerm());
  }
  out.SortTerms();
  return out;
}

// Returns the margin for a single effect first and the wider one for the m effects together
// second; both are missing for group-varied designs and for fewer than three effects.
std::pair<double, double> OoEffects::ComputeLenthLimits() const {
  const std::pair<double, double> none(kMissingValue, kMissingValue);
  if (groupVaried) return none;
  OoFloatArray sizes;
  int m = 0;
  for (const auto& term : terms) {
    if (!term->IsModelTerm(false)) continue;
    const double e = term->effect;
    sizes.push_back(IsMissing(e) ? kMissingValue : std::fabs(e));
    if (!IsMissing(e)) ++m;
  }
  if (m < 3) return none;

  // Lenth's pseudo standard error: the median of the effects left after
  // those above 2.5 s0 are set aside.
  const double s0 = 1.5 * sizes.MedianOfNonMissing();
  for (double& v : sizes)
    if (!IsMissing(v) && v > 2.5 * s0) v = kMissingValue;
  double pse = 1.5 * sizes.MedianOfNonMissing();
  double d = m / 3.0;
  const auto h = residualDf.find(kStratumOverall);
  if (h != residualDf.end() && h->second > 0) {
    const double n = runCount - centrePointCount;
    // An effect is a difference between the means of two half designs, with variance 4 sigma^2 /
    // n. Multiplying by n / 4 turns the squared error into a run variance on d degrees of freedom,
    // which is pooled with the residual sum of squares and turned back by 4 / n.
    pse = std::sqrt((d * pse * pse * n / 4.0 + errorSS) / (d + h->second) * 4.0 / n);
    d += h->second;
  }
  if (pse == 0.0) return {0.0, 0.0};
  const double alpha = OoMathPrefs::GetSignificanceThreshold();
  // Tightens alpha so that the chance of a false signal among m independent effects stays at
  // alpha: 0.05 with 7 effects gives about 0.0073 for one effect.
  const double simultaneous = 1.0 - std::pow(1.0 - alpha, 1.0 / m);
  return {TwoSidedTQuantile(alpha, d) * pse, TwoSidedTQuantile(simultaneous, d) * pse};
}

OoUserModel OoEffects::SignificantTermsModel(double alpha) const {
  OoUserModel out;
  out.terms.push_back(OoModelTerm::OfKind(kTermIntercept));
  if (groupVaried) return out;
  const int df = GetResidualDf(kStratumOverall);
  const double errorMeanSquare = OoSumSquares(errorSS, df).MeanSquare();
  for (const auto& term : terms) {
    if (!term->IsModelTerm(false) || term->IsAliased(-1)) continue;
    const int k = term->GetColumnCount(true);
    if (k == 0 || IsMissing(term->ss.ss)) continue;
    // The term's k columns are tested together, by their mean square against that of the error. A
    // missing p keeps the term out, whatever alpha is.
    const OoFTest test = MakeFTest(term->ss.ss / k, errorMeanSquare, k, df);
    if (!IsMissing(test.p) && test.p < alpha) out.terms.push_back(term->GetTerm());
  }
  return out;
}

int OoEffects::GetModelResidualDf(int stratum, const OoUserModel& model) const {
  const int c = modelSpace.CountModelColumns(model, stratum);
  const OoPreanalysis* runs = design->GetPreanalysis(response->index);
  if (runs == nullptr) return 0;
  // A single group means no grouping, so it is passed on as 0.
  const int groups = runs->groupCount == 1 ? 0 : runs->groupCount;
  return StratumResidualDf(stratum, c, runs->GetUsedRunCount(), groups, 0);
}

// An unknown stratum gives a default value; operator[] would add an entry and is not available in
// a const method.
OoSumSquares OoEffects::GetPureError(int stratum) const {
  const auto found = pureError.find(stratum);
  return found == pureError.end() ? OoSumSquares() : found->second;
}

int OoEffects::GetResidualDf(int stratum) const {
  const auto found = residualDf.find(stratum);
  return found == residualDf.end() ? 0 : found->second;
}

OoEffects::StratumPair OoEffects::GetStratumPair(int stratum) const {
  const auto found = effectStdError.find(stratum);
  return found == effectStdError.end() ? StratumPair(0.0, 0.0) : found->second;
}

// Lists pairs of columns of R's inverse that belong to different terms, since columns within one
// term may be correlated. A term on column 1 and another on columns 2 and 3 give (1, 2) and (1,
// 3), but not (2, 3).
std::vector<std::pair<arma::uword, arma::uword>> ColumnPairsOfDifferentTerms(const OoXRegressData& data) {
  std::vector<std::pair<std::size_t, arma::uword>> columns;
  for (std::size_t t = 0; t < data.terms.size(); ++t) {
    const OoRegressionTerm& term = *data.terms[t];
    if (term.term.GetKind() == kTermIntercept) continue;
    for (int i = 0; i < term.GetColumnCount(true); ++i) {
      if (term.IsAliased(i)) continue;
      const std::int64_t k = term.GetEstimableColumn(i);
      if (k >= 0) columns.emplace_back(t, static_cast<arma::uword>(k));
    }
  }
  std::vector<std::pair<arma::uword, arma::uword>> pairs;
  for (std::size_t a = 0; a < columns.size(); ++a)
    for (std::size_t b = a + 1; b < columns.size(); ++b)
      if (columns[a].first != columns[b].first) pairs.emplace_back(columns[a].second, columns[b].second);
  return pairs;
}

bool AreTermEstimatesUncorrelated(const OoXRegressData& data) {
  if (data.rInverse.n_cols == 0) return true;
  // R's inverse times its transpose is the inverse of X'X, which is proportional to the covariance
  // of the estimates. Comparing with the diagonal entries makes the test one of correlation,
  // independent of column scale.
  const arma::mat C = data.rInverse * data.rInverse.t();
  for (const auto& [i, j] : ColumnPairsOfDifferentTerms(data)) {
    if (i >= C.n_cols || j >= C.n_cols) continue;
    if (std::fabs(C(i, j)) > kUncorrelatedEstimates * std::sqrt(C(i, i) * C(j, j))) return false;
  }
  return true;
}

std::shared_ptr<OoEffects> CreateEffects(OoDesign* design, std::shared_ptr<OoResponseInfo> response,
                                         OoUserModel* fullModel, OoAnalysisData* analysis, bool squaredOrderRows) {
  // A null design or response falls through to the least-squares effects, whose Run then returns
  // early.
  if (design != nullptr && response != nullptr && design->IsGroupVaried(response->index))
    return std::make_shared<MixedModelEffects>(design, std::move(response), fullModel, analysis);
  return std::make_shared<OLSEffects>(design, std::move(response), fullModel, analysis, squaredOrderRows);
}
