/*
 * Selects model terms by refitting the whole model for each candidate and comparing one number per
 * fit, either an information criterion or a p-value. TermSelector::Select runs the search: it
 * collects the present model from the term flags, lets EvaluateCurrent set the value to beat, has
 * FitCandidate score each eligible term, and makes the winning change in both the flags and the
 * decomposition. The derived selectors supply the data and the fit, by least squares or through
 * OoREML. Trial fits work on copies of the data, and a failed fit reaches Select as a
 * std::runtime_error that rules out a score for that term but not the search. Initialize must come
 * before the first Select so that flags and columns agree.
 */
#include "analysis/selection/TermSelector.h"

#include "analysis/mixed/KenwardRogerTests.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "factors/response/OoStepwiseChoices.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "numerics/FitStatistics.h"
#include "numerics/OoMatrix.h"

#include <boost/format.hpp>

#include <stdexcept>

namespace {

bool IsInModel(const OoRegressionTerm& term) { return term.included || term.forced; }

std::string FormatValue(double value) { return (boost::format("%1%") % value).str(); }

}  // namespace

// ---------------------------------------------------------------- TermSelector

TermSelector::TermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition, OoModelSpace* space, bool backward,
                           int criterionCode)
    : StepwiseTermSelector(std::move(decomposition)),
      m_space(space),
      m_backward(backward),
      m_criterionCode(criterionCode) {}

TermSelector::~TermSelector() = default;

// The factories build the decomposition over the whole X. Backward therefore leaves the columns
// alone and raises the flags of the unaliased terms, while forward drops the columns of the terms
// that are out of the model.
void TermSelector::Initialize() {
  for (const std::shared_ptr<OoRegressionTerm>& term : GetRegressionData()->terms) {
    if (m_backward) {
      if (!term->IsAliased(-1)) term->included = true;
    } else if (term->IsModelTerm(false) && !IsInModel(*term)) {
      m_decomposition->DropTermColumns(term, false);
    }
  }
}

bool TermSelector::Beats(double candidate, double best) const {
  // The missing value is the largest double, so it loses where the smaller wins.
  if (IsKenwardRoger() && m_backward) return candidate > best;
  // The comparison is strict, so the earlier of two equal candidates stays. With a best of 120.5,
  // a candidate at 118.2 wins and a later one at 118.2 does not.
  return candidate < best;
}

// Makes at most one step per call and ignores removeAll. An empty result means that no candidate
// beat the starting value, or that the degree had no eligible terms.
std::vector<OoSelectionStep> TermSelector::Select(const SelectionLogCallback& log, int degree, bool /*removeAll*/,
                                                  const std::shared_ptr<OoTaskProgress>& progress) {
  // The list is copied but its elements are shared pointers, so flags set through it reach the
  // terms of the data itself.
  const OoRegressionTermList terms = GetRegressionData()->terms;
  if (IsByDegree() && CountEligible(terms, degree, false) == 0) {
    log((boost::format("No terms remaining at degree %1%.") % degree).str(), true, false);
    return {};
  }
  // Forced terms belong to the present model as well as included ones. Each candidate model starts
  // as a copy of this one.
  OoUserModel current;
  for (const std::shared_ptr<OoRegressionTerm>& term : terms)
    if (IsInModel(*term)) current.AddTerm(term->GetTerm(), false);
  const std::string criterion = OoStepwiseChoices::GetCriterionName(m_criterionCode, false);

  OoSelectionStep best;
  best.criterionCode = m_criterionCode;
  // What this stores in best is the mark a candidate must beat; for p-values it is the alpha. If
  // nothing does, winner stays null and the model is left as it was.
  EvaluateCurrent(best, current, progress, log);
  std::string line = (boost::format("Searching for a term with %1% < %2%") % criterion % best.GetValue()).str();
  if (IsByDegree()) line += DegreePhrase(degree);
  log(line, true, false);

  std::shared_ptr<OoRegressionTerm> winner;
  for (const std::shared_ptr<OoRegressionTerm>& term : terms) {
    if (!IsEligible(*term, degree, false)) continue;
    const std::string name = term->GetFullName();
    OoSelectionStep step;
    step.criterionCode = m_criterionCode;
    // Set before the fit because KRTermSelector::FitCandidate uses it to find the tested term
    // among the fitted ones.
    step.term = term->GetTerm();
    m_decomposition->SaveColumnMap();
    // Backward on p-values, the term's test is read from a fit that still contains the term, so
    // neither the columns nor the candidate model change.
    if (!(IsKenwardRoger() && m_backward)) ToggleTermColumns(term, m_backward);
    OoUserModel candidate = current;
    if (!IsKenwardRoger()) {
      candidate.RemoveTerm(term->GetTerm());
    } else if (!m_backward) {
      candidate.AddTerm(term->GetTerm(), false);
    }
    candidate.SortTerms();
    // One term that cannot be fitted must not end the search. A missing value is turned into the
    // same exception, so both kinds of failure are logged and cleared in one place.
    try {
      FitCandidate(step, candidate, progress, log);
      if (IsMissing(step.GetValue())) throw std::runtime_error("Estimate failed.");
      log((boost::format("   %1%: %2% = %3%") % name % criterion % FormatValue(step.GetValue())).str(), true, false);
    } catch (const std::runtime_error&) {
      step.ClearResult();
      log((boost::format("Unable to estimate %1% for term %2%.") % criterion % name).str(), true, false);
    }
    // Reached after a failed fit as well as a good one, so the next candidate starts from the
    // columns of the present model. It has to follow FitCandidate, which reads the decomposition's
    // model.
    m_decomposition->RestoreColumns();
    step.added = !m_backward;
    step.name = name;
    step.term = term->GetTerm();
    step.residual = OoSumSquares(1.0, 0);
    if (Beats(step.GetValue(), best.GetValue())) {
      best = step;
      winner = term;
    }
  }
  if (winner == nullptr) return {};

  log((boost::format("*** Selecting %2% to be %1% the final model (%3% = %4%).") %
       (m_backward ? "excluded from" : "included in") % best.name % criterion % FormatValue(best.GetValue()))
          .str(),
      false, false);
  log("", true, false);
  // The trials left no trace in the decomposition, so the winner's columns are moved again here
  // together with its flag. Changing just one of the two would make the next call search from a
  // model that its columns do not match.
  for (const std::shared_ptr<OoRegressionTerm>& term : terms) {
    if (term->GetTerm() != best.term) continue;
    term->included = !m_backward;
    ToggleTermColumns(term, m_backward);
  }
  return {best};
}

// ---------------------------------------------------------------- InfoCriteriaTermSelectorOLS

InfoCriteriaTermSelectorOLS::InfoCriteriaTermSelectorOLS(std::shared_ptr<OoHouseTermDecomposition> decomposition,
                                                         std::shared_ptr<OoXRegressData> data, OoModelSpace* space,
                                                         int method, int criterion)
    : TermSelector(std::move(decomposition), space, method == OoStepwiseChoices::kBackward,
                   criterion == OoStepwiseChoices::kBIC ? OoStepwiseChoices::kBIC : OoStepwiseChoices::kAICc),
      m_data(std::move(data)) {}

InfoCriteriaTermSelectorOLS::~InfoCriteriaTermSelectorOLS() = default;

// The candidate is built and fitted in a copy of m_data, so the terms whose flags hold the
// selection are not replaced. The new decomposition is also separate from m_decomposition, which
// only supplies the model matrix.
void InfoCriteriaTermSelectorOLS::FitCandidate(OoSelectionStep& step, const OoUserModel& model,
                                               const std::shared_ptr<OoTaskProgress>& /*progress*/,
                                               const SelectionLogCallback& /*log*/) {
  auto fit = std::make_shared<OoXRegressData>(*m_data);
  fit->ClearModel();
  // BuildTerms needs the cleared model from the line above, and m_space must not be null as it is
  // dereferenced here.
  fit->BuildTerms(model, m_decomposition->GetModel().ToMatrix(), *m_space, 0, 0, 0);
  std::unique_ptr<OoHouseDecomposition> decomposition = CreateHouseDecomposition(fit, false);
  ApplyHouseDecomposition(*decomposition, fit);
  const double logLikelihood = fit->GetLogLikelihood();
  // Both counts come from the refitted X, so the criterion is charged for the size of the
  // candidate model and not for that of the full one.
  const auto n = static_cast<int>(fit->X.GetRowCount());
  const auto k = static_cast<int>(fit->X.GetPositionCount());
  if (IsMissing(logLikelihood)) {
    // Select takes a missing value as a failed estimate and clears the step.
    step.criterionValue = kMissingValue;
  } else if (m_criterionCode == OoStepwiseChoices::kBIC) {
    step.criterionValue = Bic(logLikelihood, n, k);
  } else {
    // The constructor maps any criterion other than BIC to AICc, so no further case is needed.
    step.criterionValue = Aicc(Aic(logLikelihood, k), n, k);
  }
}

std::shared_ptr<InfoCriteriaTermSelectorOLS> MakeInfoCriteriaTermSelectorOLS(
    const std::shared_ptr<OoXRegressData>& data, OoModelSpace* space, int method, int criterion) {
  // The decomposition starts with the columns of the whole X, whatever the term flags say;
  // Initialize brings the two together.
  auto decomposition = std::make_shared<OoHouseTermDecomposition>(data->X, data->response);
  return std::make_shared<InfoCriteriaTermSelectorOLS>(std::move(decomposition), data, space, method, criterion);
}

// ---------------------------------------------------------------- mixed-model selectors

MixedModelTermSelector::MixedModelTermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition,
                                               std::shared_ptr<OoREMLData> data, OoModelSpace* space, bool backward,
                                               int criterionCode)
    : TermSelector(std::move(decomposition), space, backward, criterionCode), m_data(std::move(data)) {}

MixedModelTermSelector::~MixedModelTermSelector() = default;

// Hands the base class the same object under its regression type, so the flags Select sets are
// those of the mixed-model data.
std::shared_ptr<OoXRegressData> MixedModelTermSelector::GetRegressionData() const { return m_data; }

// Fits the model in a copy of m_data and leaves the estimation state in the caller's reml, which
// has to live on if more is to be computed from the fit. A std::runtime_error from the estimation
// is logged and thrown again with more text, for Select to catch.
std::shared_ptr<OoREMLData> MixedModelTermSelector::FitMixedModel(const OoUserModel& model, bool reevaluate,
                                                                  const SelectionLogCallback& log, OoREML& reml) const {
  auto fit = std::make_shared<OoREMLData>(*m_data);
  fit->ClearModel();
  fit->BuildTerms(model, m_decomposition->GetModel().ToMatrix(), *m_space, 0, 0, 0);
  // The context is built from the copy once its terms are in place, since the estimation below
  // works on that pair.
  BuildREMLContext(reml, *fit);
  try {
    EstimateVarianceComponents(reml, *fit, {}, reevaluate);
  } catch (const std::runtime_error& error) {
    log("Failed to estimate variance components.", true, false);
    log((boost::format("FixMixedModel Error: %1%") % error.what()).str(), false, true);
    const std::string text = (boost::format("Variance component estimation failed: %1%") % error.what()).str();
    WriteLog(text, 5);
    throw std::runtime_error(text);
  }
  // Failing to converge is not treated as an error: the fit is returned and its values still
  // compete.
  if (!fit->converged) log("Variance component estimation failed to converge!", false, true);
  return fit;
}

InfoCriteriaTermSelectorML::InfoCriteriaTermSelectorML(std::shared_ptr<OoHouseTermDecomposition> decomposition,
                                                       std::shared_ptr<OoREMLData> data, OoModelSpace* space,
                                                       int method, int criterion)
    : MixedModelTermSelector(
          std::move(decomposition), std::move(data), space, method == OoStepwiseChoices::kBackward,
          criterion == OoStepwiseChoices::kBIC ? OoStepwiseChoices::kBIC : OoStepwiseChoices::kAICc) {}

InfoCriteriaTermSelectorML::~InfoCriteriaTermSelectorML() = default;

// The criterion is read from the fit alone, so reml can end with this call.
void InfoCriteriaTermSelectorML::FitCandidate(OoSelectionStep& step, const OoUserModel& model,
                                              const std::shared_ptr<OoTaskProgress>& /*progress*/,
                                              const SelectionLogCallback& log) {
  OoREML reml;
  const std::shared_ptr<OoREMLData> fit = FitMixedModel(model, false, log, reml);
  step.criterionValue = m_criterionCode == OoStepwiseChoices::kBIC ? fit->GetBIC() : fit->GetAICc();
}

// The direction depends on alphaOut alone: set means backward and missing means forward. With both
// alphas set this selector runs backward, whereas OLSPValueSelector would alternate.
KRTermSelector::KRTermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition,
                               std::shared_ptr<OoREMLData> data, OoModelSpace* space, double alphaIn, double alphaOut)
    : MixedModelTermSelector(std::move(decomposition), std::move(data), space, !IsMissing(alphaOut),
                             OoStepwiseChoices::kPValue),
      m_alphaIn(alphaIn),
      m_alphaOut(alphaOut) {}

KRTermSelector::~KRTermSelector() = default;

void KRTermSelector::EvaluateCurrent(OoSelectionStep& step, const OoUserModel& /*model*/,
                                     const std::shared_ptr<OoTaskProgress>& /*progress*/,
                                     const SelectionLogCallback& /*log*/) {
  step.test.p = m_backward ? m_alphaOut : m_alphaIn;
}

// The model holds the tested term in both directions: forward Select has just added it, and
// backward it was never taken out. One fit yields tests for its terms, and the one that belongs to
// step.term is kept.
void KRTermSelector::FitCandidate(OoSelectionStep& step, const OoUserModel& model,
                                  const std::shared_ptr<OoTaskProgress>& /*progress*/,
                                  const SelectionLogCallback& log) {
  OoREML reml;
  const std::shared_ptr<OoREMLData> fit = FitMixedModel(model, true, log, reml);
  // Whatever standard exception these steps raise is turned into a std::runtime_error, the type
  // that Select catches; another type would end the whole search.
  try {
    reml.ComputeFixedEffects(*fit, kMissingValue);
    StoreVInverse(*fit, kMissingValue);
    std::unique_ptr<arma::mat> adjusted;
    CalcMixedModelHypothesisTests(reml, adjusted, fit.get());
  } catch (const std::exception& error) {
    const std::string text = (boost::format("KR failed: %1%") % error.what()).str();
    WriteLog(text, 5);
    throw std::runtime_error(text);
  }
  for (const std::shared_ptr<OoRegressionTerm>& term : fit->terms) {
    // The fitted terms were built anew by BuildTerms, so they are matched by term value and not by
    // pointer. If none matches, step.test keeps the value it came with.
    if (term->GetTerm() != step.term) continue;
    step.test = OoFTest(term->fValue, term->GetColumnCount(true), term->denominatorDf);
    return;
  }
}

std::shared_ptr<InfoCriteriaTermSelectorML> MakeInfoCriteriaTermSelectorML(const std::shared_ptr<OoREMLData>& data,
                                                                           OoModelSpace* space, int method,
                                                                           int criterion) {
  auto decomposition = std::make_shared<OoHouseTermDecomposition>(data->X, data->response);
  return std::make_shared<InfoCriteriaTermSelectorML>(std::move(decomposition), data, space, method, criterion);
}

std::shared_ptr<KRTermSelector> MakeKRTermSelector(const std::shared_ptr<OoREMLData>& data, OoModelSpace* space,
                                                   double alphaIn, double alphaOut) {
  // The selector shares data with the caller, who can read the selected model from the included
  // flags afterwards.
  auto decomposition = std::make_shared<OoHouseTermDecomposition>(data->X, data->response);
  return std::make_shared<KRTermSelector>(std::move(decomposition), data, space, alphaIn, alphaOut);
}
