#include "analysis/mixed/MixedModelEffects.h"

#include "analysis/mixed/KenwardRogerTests.h"
#include "analysis/effects/OoEffectsPartialSS.h"
#include "analysis/regression/OoPartialSSRegression.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/OoModelTerm.h"

#include <algorithm>
#include <map>

namespace {

constexpr double kNegligible = 3e-12;

// A stored stratum answers for the asked one; the overall stratum counts for
// the split plot too.
bool StratumMatches(int stored, int asked) { return stored == asked || (asked == kStratumSplitPlot && stored == 5); }

bool IsEstimableModelTerm(const OoRegressionTerm& term) { return term.IsModelTerm(false) && !term.IsAliased(-1); }

// The error sum of squares behind a term's F test on b denominator degrees
// of freedom: b (a / k / F) for the term's sum of squares a over k columns.
// False for an F that cannot divide.
bool StratumErrorOf(const OoRegressionTerm& f, double a, OoSumSquares& out) {
  if (IsMissing(f.fValue) || f.fValue == 0.0 || IsMissing(a)) return false;
  const int b = RoundHalfAway(f.denominatorDf);
  out = OoSumSquares(b * (a / f.GetColumnCount(true) / f.fValue), b);
  return true;
}

OoUserModel InterceptModel() {
  OoUserModel model;
  model.terms.push_back(OoModelTerm::OfKind(kTermIntercept));
  return model;
}

// Whether the whole-plot sums of the columns of different terms are
// uncorrelated within every class of groups of one size: with groups one
// indicator column per group over the rows of X, sum over the groups of size s of
// S_gi S_gj = 0, S_gi the sum of column i over group g. With X'X block-
// diagonal by term as well, X'V^-1 X is then block-diagonal by term for any
// ratio of the variance components (V^-1 takes a multiple of each group's
// sums by group size), and the generalized least-squares estimates of
// different terms are uncorrelated.
bool AreGroupSumsUncorrelated(const OoXRegressData& data, const arma::Mat<std::int16_t>& groups) {
  const arma::uword n = data.X.GetRowCount();
  if (groups.n_rows != n) return false;
  arma::uword p = 0;
  for (const auto& term : data.terms)
    for (int i = 0; i < term->GetColumnCount(true); ++i)
      if (!term->IsAliased(i)) p = std::max(p, static_cast<arma::uword>(term->GetEstimableColumn(i)) + 1);
  arma::mat x(n, p, arma::fill::zeros);
  for (const auto& term : data.terms)
    for (int i = 0; i < term->GetColumnCount(true); ++i)
      if (!term->IsAliased(i))
        x.col(static_cast<arma::uword>(term->GetEstimableColumn(i))) = data.X.SourceColumn(term->GetFirstColumn(i));
  const std::uint64_t count = groups.n_cols;
  arma::mat sums(count, p, arma::fill::zeros);
  std::vector<double> sizes(count, 0.0);
  for (std::uint64_t g = 0; g < count; ++g)
    for (arma::uword r = 0; r < n; ++r)
      if (groups(r, g) != 0) {
        sums.row(g) += x.row(r);
        sizes[g] += 1.0;
      }
  std::map<double, std::vector<std::uint64_t>> classes;
  for (std::uint64_t g = 0; g < count; ++g) classes[sizes[g]].push_back(g);
  for (const auto& [i, j] : ColumnPairsOfDifferentTerms(data)) {
    if (i >= p || j >= p) continue;
    // By Cauchy-Schwarz no class sum exceeds s |x_i| |x_j|.
    const double scale = arma::norm(x.col(i)) * arma::norm(x.col(j));
    for (const auto& [size, members] : classes) {
      double sum = 0.0;
      for (const std::uint64_t g : members) sum += sums(g, i) * sums(g, j);
      if (std::fabs(sum) > kUncorrelatedEstimates * size * scale) return false;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<OoREMLData> MixedModelEffects::FitMixedModel(const OoFloatArray& values, const OoUserModel& model,
                                                             bool estimate, bool test, bool* spansOut) const {
  const int blockColumns = GetBlockColumnCount();
  const OoLevelFlags levels = RestrictionLevelFlags(*design, blockColumns > 0);
  const std::unique_ptr<OoRestrictedNode> tree = design->BuildRestrictedTree(response->index, true, false);
  auto data = std::make_shared<OoREMLData>(&values);
  if (tree) BuildRandomStructure(*data, levels, *tree);
  AddModelColumns(model, *data);
  const bool spans = AssignStrata(*data, blockColumns);
  if (spansOut != nullptr) *spansOut = spans;
  if (estimate || test) {
    OoREML reml;
    BuildREMLContext(reml, *data);
    EstimateVarianceComponents(reml, *data, {}, test);
    reml.ComputeFixedEffects(*data, kMissingValue);
    StoreVInverse(*data, kMissingValue);
    if (test) {
      std::unique_ptr<arma::mat> adjusted;
      CalcMixedModelHypothesisTests(reml, adjusted, data.get());
    }
  }
  return data;
}

void MixedModelEffects::Calculate(const OoFloatArray& responseValues, const OoUserModel& estimateModel,
                                  const OoUserModel& designModel, const OoUserModel& errorModel) {
  const std::shared_ptr<OoEffectsRegressData> data =
      BuildEffectsList(responseValues, estimateModel, designModel, errorModel);
  RunWithProgress("Calculating Mixed Model Effects", true, true, [&]() {
    if (IsMissing(effectScale)) {
      OoPartialSSRegression regression(data, true);
      OoSumSquares residual = data->residual;
      effectScale = ComputeEffectScale(regression, totalSS, residual);
    }
    const OoFloatArray values = ComputeResponseTotals();
    if (effectsDefined) CollectAliasNames(data, estimateModel, designModel, errorModel);
    OoSumSquares residual(kMissingValue, 0);
    OoEffectsPartialSS(data).Compute(totalSS, false, residual);
    // Orthogonal: uncorrelated estimates of different terms by least squares
    // and by generalized least squares at any variance ratio; only a single
    // random level (the whole plots) is judged.
    if (AreTermEstimatesUncorrelated(*data)) {
      const std::unique_ptr<OoRestrictedNode> tree = design->BuildRestrictedTree(response->index, true, false);
      OoREMLData levels(&values);
      if (tree) BuildRandomStructure(levels, RestrictionLevelFlags(*design, GetBlockColumnCount() > 0), *tree);
      // Stratum 0 is the residual term.
      const auto groupLevels = std::count_if(levels.randomTerms.begin(), levels.randomTerms.end(),
                                             [](const auto& term) { return term->stratum != 0; });
      orthogonal = groupLevels == 1 && levels.GetRandomStructure() &&
                   AreGroupSumsUncorrelated(*data, *levels.GetRandomStructure());
    }
    errorSS = data->residual.ss;
    residualDf[kStratumOverall] = data->residual.df;
    if (totalSS.ss > kNegligible && errorSS / totalSS.ss <= kNegligible) errorSS = 0.0;
    if (!effectsDefined)
      data->BuildForEffects(*fullModel, modelSpace, kModelColumnsTerms, GetCurvatureGroupCount(), shapeValue);

    terms = data->terms;
    const OoUserModel estimable = GetEstimableModelTerms();
    if (effectsDefined) {
      OoUserModel q;
      OoUserModel other;
      for (const OoModelTerm& term : estimable.terms) (estimateModel.Contains(term) ? q : other).terms.push_back(term);
      terms = FitEstimatedModel(values, q, other);
      for (const auto& term : terms) termStrata[term->GetTerm()] = term->stratum;
    } else {
      const std::shared_ptr<OoREMLData> fit = FitMixedModel(values, estimable, false, false, &spansStrata);
      for (const auto& term : fit->terms) termStrata[term->GetTerm()] = term->stratum;
      for (const auto& term : terms) {
        const auto found = termStrata.find(term->GetTerm());
        term->stratum = found == termStrata.end() ? 0 : found->second;
      }
    }
    for (const auto& term : terms)
      if (estimateModel.Contains(term->GetTerm())) term->included = true;

    const OoPreanalysis* runs = design->GetPreanalysis(response->index);
    const int runTotal = runs != nullptr ? runs->GetUsedRunCount() : 0;
    const int groups = runs != nullptr && runs->groupCount != 1 ? runs->groupCount : 0;
    residualDf = ComputeStratumResidualDf(terms, runTotal, groups, 0, true);
    ComputeStratumPureError();
  });
  // A cancelled calculation leaves results that must not pass for complete.
  if (SetCancelRequested(false)) throw CancelException("Calculating Mixed Model Effects was cancelled.");
}

OoRegressionTermList MixedModelEffects::FitEstimatedModel(const OoFloatArray& values, OoUserModel q,
                                                          OoUserModel other) {
  effectStdError[kStratumSplitPlot] = effectStdError[kStratumWholePlot] = StratumPair(0.0, 0.0);
  const OoModelTerm intercept = OoModelTerm::OfKind(kTermIntercept);
  if (q.IsEmpty()) q.terms.push_back(intercept);
  other.RemoveTerm(intercept);

  const std::shared_ptr<OoREMLData> data = FitMixedModel(values, q, true, true, nullptr);
  SetTermStdErrors(data->fixedCovariance, data->terms);
  // The estimated terms keep what this fit gives them, standard errors included.
  std::map<OoModelTerm, OoRegressionTerm> estimated;
  for (const auto& term : data->terms) estimated.emplace(term->GetTerm(), *term);
  if (!other.IsEmpty()) {
    // The other terms at the variance components of the estimated model.
    AddModelColumns(other, *data);
    OoREML reml;
    BuildREMLContext(reml, *data);
    reml.ComputeFixedEffectsCovariance(*data);
    reml.ComputeGLSFixedEffects(*data);
    SetTermStdErrors(data->fixedCovariance, data->terms);
  }
  AssignStrata(*data, GetBlockColumnCount());

  for (const auto& h : data->terms) {
    if (!h->IsModelTerm(false)) continue;
    if (!other.Contains(h->GetTerm())) {
      const auto found = estimated.find(h->GetTerm());
      if (found != estimated.end()) *h = found->second;
    }
    StratumPair& scale = effectStdError[h->stratum];
    if (scale.first == 0.0) {
      const double se = h->GetStdError(0);
      scale.first = IsMissing(se) || se < kNegligible ? 1.0 : 2.0 * se;
    }
    OoXRegressData::ComputeEffectValue(*h, scale.first);
    for (const auto& t : terms)
      if (t->GetTerm() == h->GetTerm()) h->ss.ss = t->ss.ss;
  }
  data->BuildForEffects(*fullModel, modelSpace, kModelColumnsTerms, GetCurvatureGroupCount(), shapeValue);
  return data->terms;
}

void MixedModelEffects::ComputeStratumPureError() {
  OoUserModel r = InterceptModel();
  double x = kMissingValue;
  for (const auto& term : terms) {
    if (!IsEstimableModelTerm(*term) || IsMissing(term->ss.ss) || !IsTermInStratum(term->GetTerm(), 0)) continue;
    r.terms.push_back(term->GetTerm());
    x = term->ss.ss;
    break;
  }
  const OoFloatArray values = ComputeResponseTotals();
  const std::shared_ptr<OoREMLData> fit = FitMixedModel(values, r, true, true, nullptr);

  OoSumSquares s(0.0, 0);
  for (const auto& f : fit->terms) {
    if (!f->IsModelTerm(false) || IsMissing(f->denominatorDf)) continue;
    StratumErrorOf(*f, x, s);
  }
  for (const auto& t : terms) {
    if (!IsEstimableModelTerm(*t) || IsMissing(t->ss.ss) || r.Contains(t->GetTerm())) continue;
    if (IsTermInStratum(t->GetTerm(), 0)) s.Subtract(OoSumSquares(t->ss.ss, t->GetColumnCount(true)));
  }
  pureError[kStratumSplitPlot] = s;
  OoSumSquares whole = fitPureError;
  whole.Subtract(s);
  pureError[kStratumWholePlot] = whole;
}

OoSumSquares MixedModelEffects::GetStratumError(int stratum, const OoUserModel& model) const {
  const ResponseTotals totals = ReadResponseTotals();
  const std::shared_ptr<OoREMLData> fit = FitMixedModel(totals.values, model, true, true, nullptr);
  const auto ssOf = [this](const OoModelTerm& wanted) {
    double a = kMissingValue;
    for (const auto& t : terms)
      if (t->GetTerm() == wanted) a = t->ss.ss;
    return a;
  };
  const auto testedIn = [stratum](const OoRegressionTerm& f) {
    return IsEstimableModelTerm(f) && !IsMissing(f.denominatorDf) && StratumMatches(f.stratum, stratum);
  };
  OoSumSquares out;
  for (const auto& f : fit->terms)
    if (testedIn(*f) && StratumErrorOf(*f, ssOf(f->GetTerm()), out)) return out;

  // The model tests nothing in the stratum: the stratum's error pooled with
  // its first estimable term.
  OoUserModel r = InterceptModel();
  double a = kMissingValue;
  for (const auto& t : terms) {
    if (!IsEstimableModelTerm(*t) || IsMissing(t->ss.ss) || !StratumMatches(t->stratum, stratum)) continue;
    r.terms.push_back(t->GetTerm());
    a = t->ss.ss;
    break;
  }
  const std::shared_ptr<OoREMLData> refit = FitMixedModel(totals.values, r, true, true, nullptr);
  for (const auto& f : refit->terms) {
    if (!testedIn(*f)) continue;
    if (!StratumErrorOf(*f, a, out)) continue;
    out.Add(OoSumSquares(a, f->GetColumnCount(true)));
    return out;
  }
  return OoSumSquares(0.0, 0);
}

double MixedModelEffects::GetResidualSS() const { return kMissingValue; }

bool MixedModelEffects::CanShowEffects(const OoUserModel& model) const {
  if (effectsDefined || model.IsEmpty()) return true;
  return !spansStrata;
}

bool MixedModelEffects::IsTermInStratum(const OoModelTerm& term, int stratum) const {
  const auto found = termStrata.find(term);
  return found != termStrata.end() && StratumMatches(found->second, stratum);
}
