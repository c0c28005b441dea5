/*
 * Chooses the terms of a response's model automatically, by least squares or over a mixed-model
 * fit. RunAutomaticSelection trims the settings, has the analysis build regression data from the
 * start and forced models, and lets a selector or the subset search change the included flags of
 * the terms in that data; the chosen model is then read back from those flags. SelectTermsByDegree
 * is the loop that drives the selectors on both roads. The all-hierarchical search swaps in
 * rebuilt data on the way, so the model must be read from the data SelectLeastSquares returns.
 */
#include "analysis/selection/AutomaticSelection.h"

#include "analysis/selection/BestSubsetSearch.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/selection/TermSelector.h"
#include "design/object/OoDesign.h"
#include "foundation/runtime/CPerfTimer.h"
#include "model/space/OoModelSpace.h"

#include "factors/response/OoStepwiseChoices.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <array>
#include <stdexcept>

namespace {

constexpr int kHighestDegree = 6;

bool IsUnset(double alpha) { return IsNearlyEqual(alpha, kMissingValue, 3e-12); }

bool IsInModel(const OoRegressionTerm& term) { return term.included || term.forced; }

// The alphas the method and criterion use; the others become missing.
void NormaliseAlphas(OoStepwiseChoices& settings) {
  // With the p-value criterion forward keeps only alphaIn, backward only alphaOut and stepwise
  // both. The all-hierarchical method keeps alphaOut under every criterion, for its backward pass;
  // the other methods lose both alphas under an information criterion.
  const int method = settings.method;
  if (settings.criterion != OoStepwiseChoices::kPValue || method == OoStepwiseChoices::kBackward ||
      method == OoStepwiseChoices::kAllHierarchical)
    settings.alphaIn = kMissingValue;
  if ((settings.criterion != OoStepwiseChoices::kPValue && method != OoStepwiseChoices::kAllHierarchical) ||
      method == OoStepwiseChoices::kForward)
    settings.alphaOut = kMissingValue;
}

void LogOpening(const OoStepwiseChoices& settings, const OoAnalysisData& analysis, const OoUserModel& forced,
                const SelectionLogCallback& log) {
  if (analysis.IsMixedModel()) {
    log(settings.criterion != OoStepwiseChoices::kPValue
            ? "Variance components are estimated using Maximum Likelihood."
            : "Variance components are estimated using Restricted Maximum Likelihood.",
        false, false);
  }
  log("Selecting...", false, false);
  if (settings.method != OoStepwiseChoices::kForward) return;
  std::string what = analysis.GetDesign()->HasMixtureComponents() ? "linear mixture" : "intercept";
  if (forced.GetTermCount() > 0) what += " and forced terms";
  log((boost::format("*** Adding %1% to the final model. ***") % what).str(), false, false);
  log("", true, false);
}

// The selection of a response whose runs span several groups.
std::vector<OoSelectionStep> SelectMixedModel(const OoStepwiseChoices& settings,
                                              const std::shared_ptr<OoREMLData>& data, OoModelSpace& space,
                                              const std::shared_ptr<OoTaskProgress>& progress,
                                              const SelectionLogCallback& log) {
  // Restricted likelihoods of models with different fixed terms are not comparable, so criteria
  // built on the likelihood need maximum likelihood.
  data->useML = settings.criterion != OoStepwiseChoices::kPValue;
  std::shared_ptr<StepwiseTermSelector> selector;
  if (settings.criterion != OoStepwiseChoices::kPValue) {
    selector = MakeInfoCriteriaTermSelectorML(data, &space, settings.method, settings.criterion);
  } else {
    // No method is passed here; what tells forward from backward is which alpha NormaliseAlphas
    // left missing.
    selector = MakeKRTermSelector(data, &space, settings.alphaIn, settings.alphaOut);
  }
  selector->SetByDegree(settings.byDegree);
  return SelectTermsByDegree(*selector, progress, log);
}

// Terms of the data that are out of the model but proper parents of a model
// term in it come back, each with a shown line.
void CorrectHierarchy(const OoXRegressData& data, const SelectionLogCallback& log) {
  for (const std::shared_ptr<OoRegressionTerm>& parent : data.terms) {
    if (!parent->IsModelTerm(true) || IsInModel(*parent)) continue;
    for (const std::shared_ptr<OoRegressionTerm>& child : data.terms) {
      // With AB in the model and A out, A comes back. The break then leaves the inner loop, so a
      // parent with several children is added and logged once.
      if (!child->IsModelTerm(true) || !IsInModel(*child) || !parent->GetTerm().IsParentOf(child->GetTerm())) continue;
      parent->included = true;
      log("Adding " + parent->GetFullName() + " back into the model to correct the hierarchy.", false, false);
      break;
    }
  }
}

// The all-hierarchical search on the data rebuilt in the order of factor
// importance, then the optional backward pass on p-values. Returns the data
// the final model is read from.
std::shared_ptr<OoXRegressData> SelectAllHierarchical(const OoStepwiseChoices& settings, const OoAnalysisData& analysis,
                                                      std::shared_ptr<OoXRegressData> data,
                                                      const std::vector<OoModelTerm>& forced, const OoSumSquares& total,
                                                      const std::shared_ptr<OoTaskProgress>& progress,
                                                      const SelectionLogCallback& log, OoStepwiseResults& results) {
  BestSubsetContext context{data};
  OoUserModel ordered;
  BestSubsetRun(context, ordered, total);
  data->ClearModel();
  data = analysis.BuildSelectionRegressionData(ordered, forced, settings.includeCurvature).first;
  // The context still points to the old data and would search that without this assignment.
  context.regressionData = data;
  const OoSumSquares blocks = analysis.ComputeBlockSumSquares(data->response);
  results.models = BestSubsetSearch(context, total, blocks, true, progress, log);
  results.largestSizeAssessed = context.modelSize;
  results.searchCutShort = context.modelSize < static_cast<std::int64_t>(data->terms.size());
  // The selected model is the last entry, unless the model that keeps every
  // candidate (which has no entry, as it leaves nothing out) is better.
  if (!results.models.empty() && results.models.rbegin()->first.first >= context.bestAdjustedR2) {
    const OoStepwiseResults::TermSet& left = results.models.rbegin()->second;
    for (const std::shared_ptr<OoRegressionTerm>& term : data->terms)
      if (left.count(term->GetTerm()) != 0) term->included = false;
  }
  // An alpha of 1 or more could remove nothing, as no p-value exceeds 1, so the pass is left out
  // and steps stays empty.
  if (!IsMissing(settings.alphaOut) && settings.alphaOut < 1.0) {
    auto selector =
        MakeOLSPValueSelector(data, settings.alphaIn, settings.alphaOut, total, settings.useTypeIISS, true, false);
    results.steps = SelectTermsByDegree(*selector, progress, log);
    // Parents that the pass removed from under a remaining term are restored once it is over, so
    // the steps may list a removal that the final model does not show.
    CorrectHierarchy(*data, log);
  }
  return data;
}

// The selection of a response fitted by least squares; returns the data the
// final model is read from.
std::shared_ptr<OoXRegressData> SelectLeastSquares(const OoStepwiseChoices& settings, const OoAnalysisData& analysis,
                                                   const OoUserModel& start, const std::vector<OoModelTerm>& forced,
                                                   OoModelSpace& space, const std::shared_ptr<OoTaskProgress>& progress,
                                                   const SelectionLogCallback& log, OoStepwiseResults& results) {
  std::shared_ptr<OoXRegressData> data =
      analysis.BuildSelectionRegressionData(start, forced, settings.includeCurvature).first;
  // No mean is subtracted here although the degrees of freedom are runs less one: the response
  // must already be centred for this to be a corrected total. Values -1, 0 and 1 give 2 on 2
  // degrees of freedom.
  double squaredLength = 0.0;
  for (const double v : data->response) squaredLength += v * v;
  const OoSumSquares total(squaredLength, static_cast<int>(data->response.size()) - 1);

  if (settings.method == OoStepwiseChoices::kBackward) {
    std::unique_ptr<OoHouseDecomposition> decomposition = CreateHouseDecomposition(data, false);
    ApplyHouseDecomposition(*decomposition, data);
    for (const std::shared_ptr<OoRegressionTerm>& term : data->terms)
      if (term->IsModelTerm(false) && term->IsAliased(-1)) results.aliasedTerms.insert(term->GetTerm());
  }
  // The local pointer goes stale here, since the search replaces its own copy of it; hence the
  // result is returned directly.
  if (settings.method == OoStepwiseChoices::kAllHierarchical)
    return SelectAllHierarchical(settings, analysis, data, forced, total, progress, log, results);

  std::shared_ptr<StepwiseTermSelector> selector;
  if (settings.criterion != OoStepwiseChoices::kPValue) {
    selector = MakeInfoCriteriaTermSelectorOLS(data, &space, settings.method, settings.criterion);
  } else {
    selector =
        MakeOLSPValueSelector(data, settings.alphaIn, settings.alphaOut, total, settings.useTypeIISS, false, false);
  }
  selector->SetByDegree(settings.byDegree);
  results.steps = SelectTermsByDegree(*selector, progress, log);
  return data;
}

}  // namespace

// An alpha given by the caller comes back unchanged even if the method has no use for it;
// NormaliseAlphas drops it when the selection runs. Backward with both unset gives a missing
// alphaIn and the preferred alphaOut.
std::pair<double, double> ResolveSelectionAlphas(int method, double alphaIn, double alphaOut) {
  const double preferred = OoMathPrefs::GetAlphaStepwise();
  if (IsUnset(alphaIn))
    alphaIn =
        method == OoStepwiseChoices::kForward || method == OoStepwiseChoices::kStepwise ? preferred : kMissingValue;
  if (IsUnset(alphaOut))
    alphaOut = method == OoStepwiseChoices::kBackward || method == OoStepwiseChoices::kStepwise ||
                       method == OoStepwiseChoices::kAllHierarchical
                   ? preferred
                   : kMissingValue;
  return {alphaIn, alphaOut};
}

// Each pass asks the selector for steps at one degree. A pass that makes steps is repeated; an
// empty one moves on by a degree when selecting by degree, and otherwise ContinueStepwise decides
// whether to go on. A cancel, a runtime error and a refused progress step all end the loop with
// the steps made so far.
std::vector<OoSelectionStep> SelectTermsByDegree(StepwiseTermSelector& selector,
                                                 const std::shared_ptr<OoTaskProgress>& progress,
                                                 const SelectionLogCallback& log) {
  selector.Initialize();
  if (progress != nullptr) {
    progress->SetText("Selecting Terms");
    progress->EnableCancel(true);
    progress->SetRange(1.0, static_cast<double>(selector.GetTermCount()));
  }
  std::array<int, kHighestDegree + 1> counts{};
  int lowest = 0;
  int highest = 0;
  bool any = false;
  for (int d = 0; d <= kHighestDegree; ++d) {
    counts[static_cast<std::size_t>(d)] = selector.CountEligibleTerms(d, true);
    if (counts[static_cast<std::size_t>(d)] == 0) continue;
    if (!any) lowest = d;
    highest = d;
    any = true;
  }

  std::vector<OoSelectionStep> steps;
  // Backward starts at the highest degree, so that higher-order terms are tried before the lower
  // ones they build on; the other direction starts at 1. Degree 0 is counted but never visited.
  int degree = selector.IsBackward() ? kHighestDegree : 1;
  for (;;) {
    const bool backward = selector.IsBackward();
    const bool byDegree = selector.IsByDegree();
    bool found = false;
    // With forward terms only in degrees 1 and 3, degree 2 is skipped without a call to Select. At
    // the last degree the skipping stops and ContinueStepwise decides.
    if (byDegree && counts[static_cast<std::size_t>(degree)] == 0 &&
        (backward ? degree > 1 : degree < kHighestDegree)) {
      degree += backward ? -1 : 1;
      continue;
    }
    if (!byDegree || counts[static_cast<std::size_t>(degree)] != 0) {
      try {
        const std::vector<OoSelectionStep> made = selector.Select(log, degree, false, progress);
        found = !made.empty();
        steps.insert(steps.end(), made.begin(), made.end());
      } catch (const CancelException&) {
        // A cancel ends the loop silently, a runtime error with a log line; neither undoes the
        // steps of earlier passes.
        break;
      } catch (const std::runtime_error& error) {
        log((boost::format("Selection stopped: %1%") % error.what()).str(), false, false);
        break;
      }
      if (progress != nullptr && !progress->Step()) break;
      if (byDegree) {
        // From here found means that another pass is due. With forward terms in degrees 1 and 2,
        // an empty pass at 1 moves to 2 and goes round again; an empty pass at 2 moves to 3,
        // beyond highest, so found stays false and ContinueStepwise is asked.
        if (!found && !backward && degree < kHighestDegree) {
          ++degree;
          if (degree <= highest) {
            log("Moving to next degree.", true, false);
            found = true;
          }
        } else if (!found && backward && degree > 1) {
          --degree;
          if (degree >= lowest) {
            log("Moving to next degree.", true, false);
            found = true;
          }
        }
        log("", true, false);
      }
      if (found) continue;
    }
    if (!selector.ContinueStepwise()) break;
  }
  // The progress is set to its end after a cancel or failure too.
  if (progress != nullptr) progress->SetValue(progress->GetMaximum());
  return steps;
}

std::pair<OoUserModel, OoStepwiseResults> RunAutomaticSelection(const std::pair<OoUserModel, OoUserModel>& models,
                                                                OoStepwiseChoices settings,
                                                                const std::shared_ptr<OoAnalysisData>& analysis,
                                                                const SelectionLogCallback& log,
                                                                std::shared_ptr<OoTaskProgress> progress) {
  log("NOTE: Verbose lines marked with '>' will be removed in the release version.", false, true);
  const CPerfTimer timer;
  // settings is a copy, so the caller keeps its own alphas.
  NormaliseAlphas(settings);
  const OoUserModel& start = models.first;
  std::vector<OoModelTerm> forced;
  for (int i = 0; i < models.second.GetTermCount(); ++i) forced.push_back(models.second.GetTerm(i));
  LogOpening(settings, *analysis, models.second, log);
  if (progress == nullptr) progress = std::make_shared<OoTaskProgressUI>(false);
  OoStepwiseResults results;
  const OoPreanalysis* rows = analysis->GetResponseData();
  if (rows == nullptr || rows->GetUsedRunCount() <= 0) {
    log("*** There are no rows in the design! Aborting... ***", false, false);
    return {OoUserModel(), results};
  }
  // The selectors receive the address of this object, so it has to outlive the selection calls
  // below.
  OoModelSpace space(analysis->GetDesign());

  std::shared_ptr<OoXRegressData> data;
  if (analysis->IsMixedModel()) {
    // The mixed-model road takes only forward and backward; other methods give an empty model and
    // empty results without a further log line.
    if (settings.method != OoStepwiseChoices::kForward && settings.method != OoStepwiseChoices::kBackward)
      return {OoUserModel(), OoStepwiseResults()};
    std::shared_ptr<OoREMLData> mixed = analysis->BuildSelectionMixedModelData(start, forced);
    results.steps = SelectMixedModel(settings, mixed, space, progress, log);
    // Both pointers share one object, so the flags set during the selection are seen below.
    data = mixed;
  } else {
    data = SelectLeastSquares(settings, *analysis, start, forced, space, progress, log, results);
  }

  OoUserModel chosen;
  for (const std::shared_ptr<OoRegressionTerm>& term : data->terms) {
    // A forced term belongs to the model even when its included flag is off.
    if (term->IsModelTerm(true) && IsInModel(*term)) chosen.AddTerm(term->GetTerm(), false);
    if (term->forced && term->IsModelTerm(false)) results.forcedTerms.insert(term->GetTerm());
  }
  // The terms were added in data order, which after the all-hierarchical search is the order of
  // factor importance.
  chosen.SortTerms();
  log((boost::format("Finished! Elapsed Time: %1% s") % (timer.ElapsedMilliseconds() / 1000.0)).str(), false, false);
  return {chosen, results};
}
