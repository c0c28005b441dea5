/*
 * Turns one stratum's effects analysis into the arrays that the effects graphs plot, and keeps the
 * axis records that go with them. Refresh takes in the effects, the selection and the error first.
 * Compute then fills the term values from tests or estimates, keeps a signed copy, and derives
 * error points and ranks from the finished values. The guide line, range and Shapiro-Wilk queries
 * read these arrays, so they reflect the last Compute. What ties the arrays to the selector is the
 * index: entry i is looked up in the selection as master term i.
 */
#include "graphs/effects/OoEffectsGraphData.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "design/object/OoDesign.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelSelector.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "reports/analysis/OoModelTable.h"
#include "xml/OoXmlVocabulary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Room for rounding: GetShapiroWilk accepts a p this little below zero and raises it to 0.
constexpr double kTolerance = 3e-12;
constexpr int kParetoChart = 2;

// Vocabulary ids of the "axis" element and its type attribute.
constexpr int kXmlAxis = 565;
constexpr int kXmlAxisType = 566;

const char* const kEffectsAxisType = "effects";
const char* const kAbsEffectsAxisType = "absEffects";
const char* const kTValueAxisType = "tValue";

OoAxisSettings MakeEffectAxis(const char* title) {
  OoAxisSettings record;
  record.title = title;
  OoFormat format;
  format.Parse("0.00");
  record.SetFilter(MakeFormatFilter(format), false);
  return record;
}

// Reading past the end gives the missing value, so arrays of different lengths can be read with
// one index.
double At(const OoFloatArray& values, std::size_t i) { return i < values.size() ? values[i] : kMissingValue; }

// The values of both arrays ranked together: plotting positions of the
// non-missing entries, the first array's first.
void RankTogether(const OoFloatArray& first, const OoFloatArray& second, OoFloatArray& firstRanks,
                  OoFloatArray& secondRanks) {
  // Ranking the joined array gives both parts one common scale. The split at first.size() relies
  // on RankValues returning one rank per entry in the order of its input.
  OoFloatArray joint = first;
  joint.insert(joint.end(), second.begin(), second.end());
  OoFloatArray ranks;
  RankValues(joint, ranks);
  firstRanks.assign(ranks.begin(), ranks.begin() + static_cast<std::ptrdiff_t>(first.size()));
  secondRanks.assign(ranks.begin() + static_cast<std::ptrdiff_t>(first.size()), ranks.end());
}

// The scores the values leave over: from the top down a score the current
// largest value reaches is taken by it, any other is set aside, until
// scores.size() - values.size() are set aside. Ascending; empty when there
// are fewer scores than values.
OoFloatArray ShareOutScores(OoFloatArray values, OoFloatArray scores) {
  // Example: values {0.5, 5} and scores {-1, 0, 1, 2} leave two to set aside. 5 takes score 2; 0.5
  // does not reach 1, so 1 is set aside; 0.5 takes 0; with no value left, -1 is set aside. The
  // result is {-1, 1}. Missing values have to be removed by the caller, since they would count in
  // the sizes and disturb the sorting.
  OoFloatArray setAside;
  if (scores.size() < values.size()) return setAside;
  std::sort(values.begin(), values.end());
  std::sort(scores.begin(), scores.end());
  const std::size_t need = scores.size() - values.size();
  std::ptrdiff_t v = static_cast<std::ptrdiff_t>(values.size()) - 1;
  std::ptrdiff_t s = static_cast<std::ptrdiff_t>(scores.size()) - 1;
  while (setAside.size() < need && s >= 0) {
    const double score = scores[static_cast<std::size_t>(s)];
    if (v >= 0 && values[static_cast<std::size_t>(v)] >= score)
      --v;
    else
      setAside.push_back(score);
    --s;
  }
  // The walk ran from the top down, so the collected scores are in descending order until here.
  std::sort(setAside.begin(), setAside.end());
  return setAside;
}

}  // namespace

OoEffectsGraphData::OoEffectsGraphData(int stratumKey)
    : effectsAxis(MakeEffectAxis("X Axis")),
      absEffectsAxis(MakeEffectAxis("X Axis")),
      tValueAxis(MakeEffectAxis("Y Axis")),
      stratum(stratumKey) {
  for (std::size_t k = 0; k < 3; ++k) {
    kindLabels[k].assign(3, " ");
    kindChoices[k].assign(3, " ");
    kindFlags[k].assign(3, false);
  }
  switch (stratumKey) {
    case kStratumWholePlot:
      SetViewKind(kGraphViewEffectsHTC);
      break;
    case kStratumSplitPlot:
      SetViewKind(kGraphViewEffectsETC);
      break;
    case kStratumOverall:
      SetViewKind(kGraphViewEffectsNoRestriction);
      break;
    default:
      break;
  }
}

int OoEffectsGraphData::GetResponse() const {
  if (effects == nullptr || effects->GetResponse() == nullptr || effects->GetDesign() == nullptr)
    return analysisResponse;
  return effects->GetDesign()->GetResponseIndex(effects->GetResponse()->index);
}

void OoEffectsGraphData::SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const {
  if (!xml) return;
  // A record without changes writes no element, so LoadSettings later leaves that record as it
  // stands.
  if (effectsAxis.IsChanged(true)) effectsAxis.SaveXml(*xml, kEffectsAxisType, -1, false);
  if (absEffectsAxis.IsChanged(true)) absEffectsAxis.SaveXml(*xml, kAbsEffectsAxisType, -1, false);
  if (tValueAxis.IsChanged(true)) tValueAxis.SaveXml(*xml, kTValueAxisType, -1, false);
}

void OoEffectsGraphData::LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) {
  if (!xml) return;
  // The loop relies on FindElem moving on to a further axis element at each call. Elements may
  // come in any order, and one of another type is passed over.
  while (xml->FindElem(GetXmlName(kXmlAxis))) {
    const std::string type = xml->GetAttrib(GetXmlName(kXmlAxisType));
    if (type == kEffectsAxisType)
      effectsAxis.LoadXml(*xml);
    else if (type == kAbsEffectsAxisType)
      absEffectsAxis.LoadXml(*xml);
    else if (type == kTValueAxisType)
      tValueAxis.LoadXml(*xml);
  }
}

void OoEffectsGraphData::Refresh(const std::shared_ptr<OoEffects>& newEffects,
                                 const std::shared_ptr<ModelSelector>& newSelector, bool useTests, bool separate) {
  // The aliases' names follow new effects; ChooseAlias edits them between.
  if (newEffects != effects) {
    // The comparison with the old effects must come before they are replaced below. With the same
    // effects the lists stay, since clearing them would undo what ChooseAlias has changed.
    aliasNames.clear();
    if (newEffects) {
      for (const auto& [term, names] : newEffects->GetAliasNames()) {
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        aliasNames[term] = std::move(sorted);
      }
    }
  }
  effects = newEffects;
  selector = newSelector;
  separatePureError = separate;
  // Without defined estimates the tests are the only source of values, so they are used whatever
  // useTests says.
  tests = effects == nullptr || !effects->AreEffectsDefined() || useTests;
  // SetHalfNormal overwrites this key and reads tests to do so, so it has to be called after
  // Refresh for its key to match the new state.
  effectKey = tests ? 2 : 0;
  if (effects == nullptr) {
    // Without effects only these fields are reset; the response label, the factor names and the
    // plotted arrays keep their former contents.
    stratumValue = 1.0;
    noEffects = false;
    errorSS = OoSumSquares();
    return;
  }

  const bool perStratum = !effects->GetTermStrata().empty();
  const OoRegressionTermList& terms = effects->GetTable();
  // True when not a single unaliased model term has a sum of squares, which includes an empty
  // table. When terms are restricted per stratum the flag stays false.
  noEffects = !perStratum && std::none_of(terms.begin(), terms.end(), [](const std::shared_ptr<OoRegressionTerm>& t) {
    return !t->IsAliased(-1) && t->IsModelTerm(false) && !IsMissing(t->ss.ss);
  });
  stratumValue = effects->GetStratumPair(stratum).first;
  // Without a restriction the whole residual serves as the error; for the other strata it is the
  // stratum's pure error.
  if (stratum == kStratumOverall) {
    errorSS = OoSumSquares(effects->GetResidualSS(), effects->GetResidualDf(kStratumOverall));
  } else {
    errorSS = effects->GetPureError(stratum);
  }
  if (const auto& response = effects->GetResponse()) responseLabel = response->transform.FormatName(response->name, 0);
  factorNames.clear();
  if (OoDesign* design = effects->GetDesign()) {
    for (int i = 0; i < design->GetFactorCount(true); ++i) factorNames.push_back(design->GetFactor(i)->name);
  }
}

void OoEffectsGraphData::SetHalfNormal(bool on) {
  halfNormal = on;
  effectKey = !on ? 0 : (tests ? 2 : 1);
}

// Example: a sum of squares of 20 on 5 degrees of freedom has the root mean square 2; with an
// errorScale of 0.5 the result is 1. A result of 0 puts every score of NormalScores at 0 when
// tests is off.
double OoEffectsGraphData::ErrorScale() const {
  if (IsMissing(errorSS.ss) || errorSS.df <= 0) return 0.0;
  const double root = errorSS.RootMeanSquare();
  if (IsMissing(root)) return 0.0;
  return IsMissing(errorScale) ? root : root * errorScale;
}

OoFloatArray OoEffectsGraphData::NormalScores(int n) const {
  OoFloatArray scores;
  if (n <= 0) return scores;
  const double h = halfNormal ? 1.0 : 0.0;
  const double scale = tests ? 1.0 : ErrorScale();
  for (int i = 1; i <= n; ++i) {
    // The probabilities are the midpoints of n equal steps. For n = 5 they are 0.1, 0.3, 0.5, 0.7
    // and 0.9; half-normal maps them into the upper half, 0.55, 0.65, 0.75, 0.85 and 0.95, so that
    // no score is negative.
    const double p = ((i - 0.5) / n + h) / (1.0 + h);
    scores.push_back(InverseNormal(p) * scale);
  }
  return scores;
}

OoGraphTextKey OoEffectsGraphData::GetTextKey(int element, int, int) const {
  const OoGraphTextKey effectAxis(11, effectKey);
  OoGraphTextKey normalAxis(31, 0);
  if (graphKind == 0) normalAxis = {10, 0};
  if (graphKind == 1) normalAxis = {10, 1};
  // Kind 3 counts as known: its effect axis gets the effect key, while its other axis keeps {31,
  // 0}. The Pareto chart has fixed keys on both axes and ignores effectOnX.
  const bool known = graphKind == 0 || graphKind == 1 || graphKind == 3;
  switch (element) {
    case 3:  // x axis
      if (graphKind == 2) return {12, 0};
      if (!known) return {31, 0};
      return effectOnX ? effectAxis : normalAxis;
    case 5:  // y axis
      if (graphKind == 2) return {11, 3};
      if (!known) return {31, 0};
      return effectOnX ? normalAxis : effectAxis;
    case 0:
      return {5, graphKind};
    case 15:
      return {26, graphKind};
    default:
      return {31, 0};
  }
}

// ---------------------------------------------------------------- the plotted arrays

bool OoEffectsGraphData::IsSelectedAt(std::size_t i) const {
  return selector != nullptr && selector->IsMasterTermSelected(static_cast<int>(i));
}

bool OoEffectsGraphData::AreEstimatesAvailable() const { return effects != nullptr && effects->AreEffectsDefined(); }

bool OoEffectsGraphData::AreTermsRestricted() const { return effects != nullptr && !effects->GetTermStrata().empty(); }

// The order matters. The values come first because the estimates also set errorScale, which the
// normal scores use; the error points come last because they are matched against the final,
// possibly absolute, values. Without effects nothing is touched and the earlier arrays stay.
void OoEffectsGraphData::Compute() {
  if (!effects) return;
  const int residualDf = effects->GetResidualDf(stratum);
  values.clear();
  // The Pareto chart shows t values, so it takes the estimates' path even when tests is set.
  if (tests && graphKind != kParetoChart)
    ComputeFromTests();
  else
    ComputeFromEstimates();
  // Copied before the signs are dropped: GetSigns, IsPositive and GetShapiroWilk still need them
  // on the half-normal plot and the Pareto chart.
  signedValues = values;
  if (halfNormal || graphKind == kParetoChart) {
    for (double& v : values)
      if (!IsMissing(v)) v = std::fabs(v);
  }
  ComputeErrorPoints(residualDf);
}

void OoEffectsGraphData::ComputeFromTests() {
  pValues.clear();
  const bool perStratum = AreTermsRestricted();
  const OoUserModel selection = selector ? selector->selected : OoUserModel();
  const OoSumSquares error = effects->GetStratumError(stratum, selection);
  const OoRegressionTermList& terms = effects->GetTable();
  // Without error degrees of freedom there is nothing to divide by, so no term is tested: the
  // terms get 0 or the missing value as placeholders and pValues stays empty.
  if (error.df <= 0) {
    for (const auto& t : terms) {
      const bool rejected = perStratum && !effects->IsTermInStratum(t->GetTerm(), stratum);
      if (t->GetTerm().IsIntercept() || rejected) {
        if (t->IsModelTerm(true)) values.push_back(kMissingValue);
      } else if (t->IsModelTerm(false) && !t->IsAliased(-1) && (!IsMissing(t->ss.ss) || perStratum)) {
        values.push_back(0.0);
      }
    }
    return;
  }
  const double errorMeanSquare = error.MeanSquare();
  for (std::size_t i = 0, k = 0; i < terms.size(); ++i) {
    const OoRegressionTerm& t = *terms[i];
    if (!t.IsModelTerm(true)) continue;
    // i counts table rows, entry counts model terms only, and entry is what the selection is asked
    // about. It is taken before the checks below because skipped terms also occupy a place.
    const std::size_t entry = k++;
    const bool rejected = perStratum && !effects->IsTermInStratum(t.GetTerm(), stratum);
    if (t.IsAliased(-1) || t.GetColumnCount(false) == 0 || t.GetColumnCount(true) == 0 || IsMissing(t.ss.ss) ||
        rejected) {
      // Each way through the rest of the loop must add exactly one entry to both arrays to keep
      // them in step. The 0.0 in pValues here and in the next two early exits is a filler, not a
      // test result.
      values.push_back(kMissingValue);
      pValues.push_back(0.0);
      continue;
    }
    if (t.ss.ss <= 0.0) {
      values.push_back(0.0);
      pValues.push_back(0.0);
      continue;
    }
    // Example: an error of 30 on 6 degrees of freedom gives a divisor of 5. For an unselected term
    // with 12 on 1 it becomes (30 - 12) / (6 - 1) = 3.6, so the statistic is 3.33 instead of 2.4.
    // The two comparisons keep the remaining sum of squares and degrees of freedom above zero.
    double divisor = errorMeanSquare;
    // An unselected term is judged against the error without its own share.
    if (!IsSelectedAt(entry) && t.ss.ss < error.ss && t.ss.df < error.df)
      divisor = OoSumSquares(error.ss - t.ss.ss, error.df - t.ss.df).MeanSquare();
    // The term's whole sum of squares is divided, not its mean square, because the chi-square
    // distribution takes the term's degrees of freedom as its own parameter.
    const double statistic = t.ss.ss / divisor;
    const double p = ChiSquareDistribution(t.ss.df, statistic);
    if (IsMissing(p) || p < 0.0) {
      values.push_back(0.0);
      pValues.push_back(0.0);
      continue;
    }
    pValues.push_back(p);
    if (p > 0.0) {
      // Turns the probability into a two-sided normal quantile, so terms with different degrees of
      // freedom share one scale: p = 0.05 gives |InverseNormal(0.025)|, about 1.96.
      values.push_back(std::fabs(InverseNormal(p / 2.0)));
      continue;
    }
    // A probability below the smallest double: its logarithm, halved as p is.
    const double logP = ChiSquareDistribution(t.ss.df, statistic, true);
    // The negated comparison also catches a logarithm that is not a number.
    if (IsMissing(logP) || !(logP < 0.0))
      values.push_back(0.0);
    else
      values.push_back(std::fabs(InverseNormal(logP + std::log(0.5), true)));
  }
}

void OoEffectsGraphData::ComputeFromEstimates() {
  const bool perStratum = AreTermsRestricted();
  int valid = 0;
  for (const auto& t : effects->GetTable()) {
    if (!t->IsModelTerm(true)) continue;
    const bool rejected = perStratum && !effects->IsTermInStratum(t->GetTerm(), stratum);
    // Terms without an estimate still add a missing entry, which keeps the later terms at their
    // own index.
    if (t->IsAliased(-1) || IsMissing(t->ss.ss) || rejected || t->GetTerm().IsIntercept()) {
      values.push_back(kMissingValue);
      continue;
    }
    values.push_back(graphKind == kParetoChart ? t->tValue : t->effect);
    ++valid;
  }
  const double factor = effects->GetEffectScale();
  // With no valid term or no factor, errorScale goes back to missing and ErrorScale uses the plain
  // root mean square; otherwise the factor brings the error to the scale of the effects.
  errorScale = valid < 1 || IsMissing(factor) ? kMissingValue : factor;
}

void OoEffectsGraphData::ComputeErrorPoints(int residualDf) {
  errorPoints.clear();
  valueRanks.clear();
  errorRanks.clear();
  if (separatePureError) {
    // Plotted apart, the error gets a full set of scores of its own, and the two groups are ranked
    // independently, so their ranks are not comparable with each other.
    errorPoints = NormalScores(residualDf);
    RankValues(values, valueRanks);
    RankValues(errorPoints, errorRanks);
    return;
  }
  // Example: 7 shown terms and 4 residual degrees of freedom make 11 scores; 7 present values take
  // one each and 4 remain as error points. If there are more present values than scores,
  // ShareOutScores returns nothing and no error points appear.
  const int m = CountShownTerms(*effects) + residualDf;
  OoFloatArray present;
  for (double v : values)
    if (!IsMissing(v)) present.push_back(v);
  errorPoints = ShareOutScores(present, NormalScores(m));
  // The full array is ranked here, not present, so that valueRanks keeps the same indices as
  // values.
  RankTogether(values, errorPoints, valueRanks, errorRanks);
}

int OoEffectsGraphData::CountShownTerms(const OoEffects& shown) const {
  const bool perStratum = !shown.GetTermStrata().empty();
  int count = 0;
  for (const auto& t : shown.GetTable()) {
    if (t->IsAliased(-1) || !t->IsModelTerm(false) || IsMissing(t->ss.ss)) continue;
    if (perStratum && !shown.IsTermInStratum(t->GetTerm(), stratum)) continue;
    ++count;
  }
  return count;
}

OoSortableArray<bool> OoEffectsGraphData::GetSigns() const {
  OoSortableArray<bool> signs(signedValues.size(), true);
  if (!AreEstimatesAvailable()) return signs;
  for (std::size_t i = 0; i < signedValues.size(); ++i) signs[i] = !(signedValues[i] < 0.0);
  return signs;
}

bool OoEffectsGraphData::IsPositive(int i) const {
  if (!AreEstimatesAvailable()) return true;
  // A negative i converts to a huge index, which At answers with the missing value instead of
  // reading outside the array.
  return !(At(signedValues, static_cast<std::size_t>(i)) < 0.0);
}

int OoEffectsGraphData::GetLargestEffect() const {
  int largest = -1;
  // Starting below zero lets an effect of exactly 0 be found. The strict comparison below keeps
  // the first of equals: for -3 and 3 the entry of -3 wins.
  double size = -1.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (IsMissing(values[i])) continue;
    if (std::fabs(values[i]) > size) {
      size = std::fabs(values[i]);
      largest = static_cast<int>(i);
    }
  }
  return largest;
}

// With the pure error apart and at least two error points, the line rests on those alone, since
// they already determine it. Otherwise the smallest effects join in, as those most likely to be
// noise. Points are appended, so the caller passes empty arrays for a fresh fit.
void OoEffectsGraphData::GetGuideLinePoints(OoFloatArray& xs, OoFloatArray& ys) const {
  std::vector<std::size_t> collected;
  if (!(separatePureError && errorPoints.size() >= 2)) {
    for (std::size_t i = 0; i < values.size(); ++i)
      if (!IsMissing(values[i]) && !IsMissing(At(valueRanks, i))) collected.push_back(i);
    // Ordered by size without sign, because on the normal plot large negative effects are as
    // unlike noise as large positive ones.
    std::stable_sort(collected.begin(), collected.end(),
                     [&](std::size_t a, std::size_t b) { return std::fabs(values[a]) < std::fabs(values[b]); });
  }
  for (std::size_t k = 0; k < errorPoints.size(); ++k) {
    xs.push_back(errorPoints[k]);
    ys.push_back(At(errorRanks, k));
  }
  // Rounded to the nearest whole number. Example: 10 effects, 2 error points and a lineFraction of
  // 0.5 give floor(6.5) = 6; the error points fill 2 places, so the 4 smallest effects are walked.
  // If one of them is selected, 3 effects give points. The error points are all used, even when
  // they outnumber n.
  const auto n = static_cast<std::size_t>(
      std::floor(static_cast<double>(collected.size() + errorPoints.size()) * lineFraction + 0.5));
  std::size_t walked = 0;
  for (std::size_t i : collected) {
    if (errorPoints.size() + walked >= n) break;
    // A selected term takes its place in the count but gives no point.
    if (!IsSelectedAt(i)) {
      xs.push_back(values[i]);
      ys.push_back(valueRanks[i]);
    }
    ++walked;
  }
}

OoFloatRange OoEffectsGraphData::GetValueRange() const {
  OoFloatRange range(values);
  range.Extend(OoFloatRange(errorPoints));
  return range;
}

OoFloatRange OoEffectsGraphData::GetRankRange() const {
  OoFloatRange range(valueRanks);
  range.Extend(OoFloatRange(errorRanks));
  return range;
}

std::pair<double, double> OoEffectsGraphData::GetShapiroWilk() const {
  const std::pair<double, double> none(kMissingValue, kMissingValue);
  OoFloatArray sample;
  // The signed values are tested, because absolute values would not look normal even for pure
  // noise. Selected terms are left out, as the question is whether the rest behaves like noise.
  for (std::size_t i = 0; i < signedValues.size(); ++i)
    if (!IsMissing(signedValues[i]) && !IsSelectedAt(i)) sample.push_back(signedValues[i]);
  if (sample.size() < 4) return none;
  std::sort(sample.begin(), sample.end());
  OoFloatArray coefficients;
  double w = 0.0;
  double p = 0.0;
  // A nonzero return code means failure. Written as a negation, the check on p also rejects a
  // value that is not a number.
  if (ShapiroWilkW(false, sample, coefficients, w, p) != 0 || !(p > -kTolerance)) return none;
  return {w, std::max(p, 0.0)};
}

// ---------------------------------------------------------------- aliases

std::vector<std::string> OoEffectsGraphData::GetAliasNames(int i) const {
  if (!selector || i < 0 || i >= selector->master.GetTermCount()) return {};
  // Looked up by the term itself, not by its index, so the names stay with a term when master
  // terms change places.
  const auto found = aliasNames.find(selector->master.GetTerm(i));
  return found == aliasNames.end() ? std::vector<std::string>() : found->second;
}

void OoEffectsGraphData::ChooseAlias(int position, const std::string& name) {
  if (!selector || position < 0 || position >= selector->master.GetTermCount()) return;
  int chosen = -1;
  // The name may match either form that GetTermName offers, and the first matching term other than
  // position is taken. Without a match nothing is changed.
  for (int j = 0; j < selector->master.GetTermCount() && chosen < 0; ++j)
    if (j != position && (OoModelTable::GetTermName(*selector, j, false) == name ||
                          OoModelTable::GetTermName(*selector, j, true) == name))
      chosen = j;
  if (chosen < 0) return;
  // The terms and the displaced name are taken now, while the indices still refer to the old
  // order; SwapMasterTerms at the end changes what they point to.
  const OoModelTerm displaced = selector->master.GetTerm(position);
  const OoModelTerm taken = selector->master.GetTerm(chosen);
  const std::string displacedName = OoModelTable::GetTermName(*selector, position, false);

  // The selection is handed over before the swap, since toggling works by index. A chosen term
  // that is already selected is not toggled, as that would deselect it.
  if (selector->IsMasterTermSelected(position)) {
    selector->ToggleMasterTerm(position);
    if (!selector->IsMasterTermSelected(chosen)) selector->ToggleMasterTerm(chosen);
  }
  const auto swapEntries = [&](OoFloatArray& a) {
    const auto p = static_cast<std::size_t>(position);
    const auto c = static_cast<std::size_t>(chosen);
    // An array too short for both indices, such as one not yet computed, is left alone.
    if (p < a.size() && c < a.size()) std::swap(a[p], a[c]);
  };
  swapEntries(values);
  swapEntries(signedValues);
  swapEntries(valueRanks);

  // Example: A has the aliases BCD and CE, and BCD is chosen. In the list BCD is replaced by A,
  // giving A and CE, which is stored under BCD; A's own list becomes empty.
  std::vector<std::string> list = aliasNames[displaced];
  std::replace(list.begin(), list.end(), name, displacedName);
  std::sort(list.begin(), list.end());
  aliasNames[taken] = std::move(list);
  aliasNames[displaced].clear();
  selector->SwapMasterTerms(position, chosen);
}

// ---------------------------------------------------------------- axes and limits

double OoEffectsGraphData::GetParetoLimit() const {
  if (!effects) return 0.0;
  const OoUserModel selection = selector ? selector->selected : OoUserModel();
  const int df = effects->GetStratumError(stratum, selection).df;
  if (df <= 0) return 0.0;
  // Example: a threshold of 0.05 with 10 error degrees of freedom gives about 2.23. The preference
  // is read at each call, so a changed threshold takes effect the next time the limit is asked
  // for.
  const double limit = TwoSidedTQuantile(GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold), df);
  return IsMissing(limit) ? 0.0 : limit;
}

int OoEffectsGraphData::GetErrorDf() const {
  if (!effects) return errorSS.df;
  const OoUserModel selection = selector ? selector->selected : OoUserModel();
  return effects->GetStratumError(stratum, selection).df;
}

// The Pareto chart is checked first, so halfNormal has no say there. Separate records keep a range
// edited for one kind from reaching the others.
OoAxisSettings& OoEffectsGraphData::CurrentAxis() {
  if (graphKind == kParetoChart) return tValueAxis;
  return halfNormal ? absEffectsAxis : effectsAxis;
}

OoAxisSettings OoEffectsGraphData::GetEffectAxisSettings(OoFloatRange range) {
  // Zero is kept within the upper end: effects from -5 to -2 give an axis up to 0. Plots of
  // absolute values also start at 0.
  if (range.high < 0.0) range.high = 0.0;
  if (halfNormal || graphKind == kParetoChart) range.low = 0.0;
  OoAxisSettings& record = CurrentAxis();
  // Must be read before SetDefaultRange replaces the old default: an upper end equal to that
  // default means the axis was following the data and should go on doing so.
  const bool followsData = IsNearlyEqual(record.range.high, record.defaultRange.high);
  record.SetDefaultRange(range);
  if (record.HasMissingRange() || !record.IsChanged(false) || followsData) record.ResetToDefaults();
  // A range set by the user is kept but widened where the data need it: 0 to 8 with a new default
  // of 0 to 12 becomes 0 to 12. The stored record changes too; the caller gets a copy.
  record.range.Extend(record.defaultRange);
  return record;
}

// graphKind and halfNormal must be the same as when the record was fetched, or it lands in another
// kind's place.
void OoEffectsGraphData::SetAxisSettings(const OoAxisSettings& record) { CurrentAxis() = record; }
