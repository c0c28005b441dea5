// The analysis steps run on the user's choices: the hierarchy check of a
// chosen model, the record of hand edits after an automatic selection and
// the display texts of terms.
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/effects/OoEffects.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "analysis/regression/OoFitTotals.h"
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/response/TermMarkup.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"
#include "numerics/OoMatrix.h"
#include "numerics/OoCompensatedSum.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Answers of a Yes/No/Cancel box.
constexpr int kAnswerCancel = -1;
// The remaining answer, No, is 0; CheckModelHierarchy compares with that number directly.
constexpr int kAnswerYes = 1;
constexpr int kButtonsYesNo = 2;
constexpr int kButtonsYesNoCancel = 3;
// Below this root of its magnitude a corrected total counts as no variation.
constexpr double kModelSSZeroTolerance = 3e-12;

// Component groups that are not flagged and carry no slack component.
int CountFreeGroups(const OoAnalysisTraits& traits) {
  int count = 0;
  for (const OoMixtureGroup& g : traits.GetComponentGroups()) {
    if (!g.totalIsFactor && g.majorComponent < 0) ++count;
  }
  return count;
}

}  // namespace

// Returns false solely when the user cancels. True means the caller can go on, whether the model
// was hierarchical already, was completed with its missing terms, or stays non-hierarchical at the
// user's wish, so true does not prove hierarchy.
bool OoAnalysisData::CheckModelHierarchy(OoUserModel& model) {
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  const int freeGroups = traits != nullptr ? CountFreeGroups(*traits) : 0;
  const bool slack = traits != nullptr && traits->GetSlackComponent() >= 0;
  const bool factorial = traits != nullptr && traits->IsFactorial();

  std::vector<OoFactorInfo> factors;
  m_design->GetFactorInfos(factors, false);
  OoUserModel missing;
  if (model.EnforceHierarchy(missing, factors, slack, factorial, freeGroups)) return true;

  // A quartic pure mixture does not need the pure cubes of single components.
  if (!slack && !m_design->HasProcessFactors() && m_design->HasMixtureComponents() && freeGroups == 0 &&
      model.GetMaxDegree(true) == 4) {
    // Walks from the back so that erasing entry i does not shift the entries still to be visited.
    // A term such as A^3 (degree 3, one factor) goes, while A^2B (degree 3, two factors) stays and
    // still raises the question below.
    for (int i = missing.GetTermCount() - 1; i >= 0; --i) {
      const OoModelTerm& t = missing.GetTerm(i);
      if (t.GetDegree() == 3 && t.GetFactorCount() == 1) missing.EraseTerm(i);
    }
  }
  if (missing.IsEmpty()) return true;

  QueueMessage(kMsgModelNotHierarchical);
  const int answer = AskQueuedMessage(kButtonsYesNoCancel);
  if (answer == kAnswerCancel) return false;

  OoResponse& response = *Response();
  if (answer == kAnswerYes) {
    if (slack && traits != nullptr) {
      // With a slack component the linear terms go in together: when any of
      // them is missing, all are.
      std::vector<OoModelTerm> linear;
      if (const OoUserModel* designModel = traits->GetDesignModel()) {
        // The limit bounds positions in the design model, not the number of linear terms gathered:
        // with a limit of 3, an intercept in first place leaves room for two linear terms. The
        // loop also relies on the terms being sorted by degree, since it stops at the first one
        // above degree 1.
        const int limit = traits->CountNumericFactors(true);
        for (int i = 0; i < designModel->GetTermCount() && i < limit; ++i) {
          const OoModelTerm& t = designModel->GetTerm(i);
          const int degree = t.GetDegree();
          if (degree == 0) continue;
          if (degree > 1) break;
          linear.push_back(t);
        }
      }
      bool anyMissing = false;
      for (const OoModelTerm& t : linear) anyMissing = anyMissing || missing.Contains(t);
      if (anyMissing) {
        for (const OoModelTerm& t : linear) {
          // From here on missing can also hold linear terms the model already has, so
          // AddMissingTerms and the selection log both receive the whole linear set and not just
          // the gaps.
          if (!missing.Contains(t)) missing.InsertSorted(t);
        }
      }
    }
    model.AddMissingTerms(missing.terms);
    SetSelectionLogTerms(missing.terms);
    return true;
  }

  // The model stays non-hierarchical: its actual-unit equation is shown when
  // the response works in actual units, else when the user asks for it.
  if (GetCalcCoding() == kCalcActual) {
    response.hierarchicalActual = true;
  } else if (!m_mixedModel) {
    QueueMessage(kMsgShowCodedModelOnly);
    // Yes: only the coded model; No: include the non-hierarchical actual model.
    response.hierarchicalActual = AskQueuedMessage(kButtonsYesNo) == 0;
  }
  // Answering No ends here too. In a mixed model that does not work in actual units nothing
  // further is asked, and hierarchicalActual keeps the value it had.
  return true;
}

// Rebuilds the two sets of hand edits by comparing the given model with a set of terms worked out
// from the selection log. Both sets are cleared first, so repeated calls do not pile up entries.
// Without a log, or with one that has neither steps nor models, nothing is touched.
void OoAnalysisData::UpdateTermRecords(const OoUserModel& model) {
  if (!m_selectionLog) return;
  OoStepwiseResults& log = *m_selectionLog;
  if (log.steps.empty() && log.models.empty()) return;

  OoStepwiseResults::TermSet selected;
  // Forward selection starts from nothing and gathers the terms its steps added. Any other method
  // starts from the log's starting terms and takes out what its steps removed: from A, B and AB, a
  // step that removes AB leaves A and B.
  if (m_selectionSettings->method == OoStepwiseChoices::kForward) {
    for (const OoSelectionStep& step : log.steps) {
      if (step.added) selected.insert(step.term);
    }
  } else {
    selected = log.startingTerms;
    for (const OoSelectionStep& step : log.steps) {
      if (!step.added) selected.erase(step.term);
    }
  }
  if (!log.models.empty()) {
    for (const OoModelTerm& t : log.models.rbegin()->second) selected.erase(t);
  }
  // Terms that were added to keep the hierarchy count as part of the selection. Otherwise they
  // would be listed as added by hand; in return, one that the model no longer holds is listed as
  // removed by hand.
  selected.insert(log.hierarchicalTermsAdded.begin(), log.hierarchicalTermsAdded.end());

  log.manuallyAdded.clear();
  for (const OoModelTerm& t : model.terms) {
    // If the selection gave A and B and the model now holds the intercept, A and C, then C is
    // recorded as added and, in the loop below, B as removed. The intercept and the forced terms
    // are in the model without a user's edit, so they are left out.
    if (!selected.count(t) && !log.forcedTerms.count(t) && !t.IsIntercept()) log.manuallyAdded.insert(t);
  }
  log.manuallyRemoved.clear();
  for (const OoModelTerm& t : selected) {
    if (!model.Contains(t)) log.manuallyRemoved.insert(t);
  }
}

std::string OoAnalysisData::GetTermMarkupText(int index, const OoUserModel& model) {
  std::string text = Trim(model.GetTermText(index));
  ConvertPowersToMarkup(text);
  return text;
}

// Besides filling meanSS and totals, this sets the member m_pureErrorSS, so a call changes the
// state of the analysis as well as its output arguments.
void OoAnalysisData::ComputeTotals(const OoFloatArray& values, OoSumSquares& meanSS, OoFitTotals& totals) {
  totals.values = values;
  const std::size_t n = values.size();
  // The mean and the squares about it summed with compensation: data with a
  // large common offset keep the digits of their spread.
  totals.mean = n > 0 ? AccurateMean(values) : kMissingValue;
  OoCompensatedSum raw;
  OoCompensatedSum corrected;
  for (std::size_t i = 0; i < n; ++i) {
    raw.Add(values[i] * values[i]);
    const double d = values[i] - totals.mean;
    corrected.Add(d * d);
  }
  totals.correctedTotal = OoSumSquares(corrected.Value(), static_cast<std::int32_t>(n) - 1);
  // The difference of the two sums equals n times the squared mean and carries one degree of
  // freedom. For 1, 2 and 3 the raw sum is 14 and the corrected sum 2, which leaves 12, or 3 times
  // 2 squared.
  meanSS = OoSumSquares(raw.Value() - corrected.Value(), 1);

  // Pure error: what the effects or the fit summary found over these runs, else from the replicates.
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  // Each stored result serves one kind of design: effects count for factorial designs, a fit
  // summary for the others. A factorial analysis that holds a fit summary but no effects therefore
  // goes on to the replicates.
  if (traits != nullptr && traits->IsFactorial() && m_effects) {
    m_pureErrorSS = m_effectsPureErrorSS;
  } else if ((traits == nullptr || !traits->IsFactorial()) && m_fitSummary) {
    m_pureErrorSS = m_fitSummary->pureError;
  } else {
    OoDesign::PureError pure;
    m_design->ComputePureError(pure, m_preanalysis, values);
    m_pureErrorSS = OoSumSquares(pure.sumOfSquares, pure.degreesOfFreedom);
  }
}

void ComputeModelSumSquares(const OoXRegressData& data, OoFitTotals& totals) {
  totals.model = totals.correctedTotal;
  totals.model.Subtract(data.residual);
  // A response without variation: nothing is left for the model but its degrees of freedom.
  const OoSumSquares& total = totals.correctedTotal;
  if (total.df > 0 && total.ss <= 0.0 && std::sqrt(std::fabs(total.ss)) < kModelSSZeroTolerance) {
    totals.correctedTotal.ss = 0.0;
    // The degrees of freedom are still split as usual: a total of 9 and a residual of 6 leave the
    // model 3, with a sum of squares of 0. The reference total names the member changed just
    // above, so only its df is read after that.
    totals.model = OoSumSquares(0.0, total.df - data.residual.df);
  }
}

OoSumSquares OoAnalysisData::ComputeBlockSumSquares(const OoFloatArray& values) const {
  double ss = 0.0;
  int df = 0;
  OoStringArray names;
  OoSortableArray<std::int16_t> runsPerBlock;
  // When the design reports no block sum of squares, zero with no degrees of freedom is returned,
  // which leaves a total unchanged when subtracted. The block names and run counts are by-products
  // that are dropped here.
  if (!m_design->ComputeBlockSS(m_preanalysis, ss, df, values, names, runsPerBlock)) return OoSumSquares(0.0, 0);
  return OoSumSquares(ss, df);
}

OoSumSquares GetDecompositionResidualSS(OoHouseTermDecomposition& decomposition) {
  // Relies on ComputeTermSS placing the residual first and returning at least one entry.
  return decomposition.ComputeTermSS().front();
}

// Runs the given fit under a progress display and hands back the regression data it filled. The
// cancel request is cleared on both ways out, by exception or normally, so that it cannot stop the
// next calculation.
std::shared_ptr<OoXRegressData> OoAnalysisData::RunAnovaTask(const OoFloatArray& values,
                                                             const std::function<void(OoXRegressData& data)>& fit) {
  auto data = std::make_shared<OoXRegressData>(&values);
  try {
    RunWithProgress("Calculating ANOVA", true, false, [&] { fit(*data); });
  } catch (...) {
    SetCancelRequested(false);
    throw;
  }
  // The same call clears the request and tells whether there was one. A cancelled run ends in an
  // exception even if the fit got to its end, so a caller never receives data from it.
  const bool cancelled = SetCancelRequested(false);
  if (cancelled) throw CancelException("Calculating ANOVA was cancelled.");
  return data;
}

OoUserModel OoAnalysisData::ComputeEffects(const OoUserModel& model) {
  // The effects before, kept when the calculation is cancelled.
  const std::shared_ptr<OoEffects> before = m_effects;
  // From here until the new effects exist the analysis holds none. The early return below, for a
  // response without used runs, therefore also discards the earlier effects and gives an empty
  // model.
  m_effects.reset();
  if (!m_transformApplied && m_preanalysis.GetUsedRunCount() == 0) return OoUserModel();
  OoResponse& response = *Response();
  // An estimation method of 0 is filled in from the compute mode of the design's record for this
  // response; any other value is kept.
  if (response.GetEstimationMethod() == 0) {
    const OoPreanalysis* runs = m_design->GetPreanalysis(m_responseId);
    if (runs != nullptr) response.SetEstimationMethod(runs->GetComputeMode(), false);
  }
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  m_effects = CreateEffects(m_design, m_design->GetResponseInfoShared(m_responseId), GetTraitsModel(), this,
                            traits != nullptr && traits->IsDefinitiveScreening());
  try {
    m_effects->Run(model);
  } catch (const CancelException&) {
    m_effects = before;
    throw;
  } catch (...) {
    // Unlike a cancel, which brings the former effects back, any other failure leaves none, so
    // partly computed effects cannot be taken for results.
    m_effects.reset();
    throw;
  }
  // ComputeTotals later reads this member for factorial designs. When the response is group-varied
  // it is not refreshed here and keeps its earlier value.
  if (!m_design->IsGroupVaried(m_responseId))
    m_effectsPureErrorSS =
        OoSumSquares(m_effects->GetPureErrorSS(kStratumSplitPlot), m_effects->GetPureErrorDf(kStratumSplitPlot));
  return m_effects->GetEstimableModelTerms();
}

bool OoAnalysisData::CanShowEffects(bool computeIfMissing) {
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  if (traits == nullptr || !traits->IsFactorial()) return false;
  if (!m_mixedModel) return true;
  if (m_blockFactor.GetDegreesOfFreedom() >= 1) return false;
  // Without permission to compute, the answer for a mixed model is a provisional yes; a later call
  // that has the effects can still answer no.
  if (m_effects == nullptr && !computeIfMissing) return true;
  const OoUserModel terms =
      m_effects != nullptr ? m_effects->GetEstimableModelTerms() : ComputeEffects(OoUserModel(Response()->GetModel()));
  // ComputeEffects can return without creating effects, when no runs are used, so the pointer is
  // tested again; that case counts as showable. A cancel during the calculation passes through to
  // the caller as an exception.
  return m_effects == nullptr || m_effects->CanShowEffects(terms);
}

void OoAnalysisData::ComputeComponentEffects() {
  if (!m_anovaResults) return;
  AnovaResults& results = *m_anovaResults;
  std::vector<const OoRegressionTerm*> blends;
  for (const auto& term : results.anovaRows) {
    if (term && term->IsLinearMixture()) blends.push_back(term.get());
  }
  const std::size_t n = blends.size();
  // The result arrays run parallel to the linear mixture terms in the order of the ANOVA rows, not
  // to the factor numbers. They start as missing, so each early exit in the loop below leaves a
  // missing value behind.
  results.componentRanges.assign(n, kMissingValue);
  results.adjustedEffects.assign(n, kMissingValue);
  results.adjustedEffectStdErrors.assign(n, kMissingValue);

  // A missing coefficient leaves every effect missing.
  double sum = 0.0;
  for (const OoRegressionTerm* term : blends) {
    const double b = term->GetCoefficient(0, true);
    sum = IsMissing(b) || IsMissing(sum) ? kMissingValue : sum + b;
  }

  // The component ranges in the units of the fit: pseudo values as they are
  // when the fit is coded, else converted to real or actual units.
  int toCoding = -1;
  if (results.hasCoxEquation != 0 || results.analysisCoding == kCalcReal) {
    toCoding = kCodingReal;
  } else if (results.analysisCoding == kCalcActual) {
    toCoding = kCodingActual;
  }
  const int factorCount = m_design->GetFactorCount(true);
  for (std::size_t i = 0; i < n; ++i) {
    const OoModelTerm& t = blends[i]->GetTerm();
    int j = 0;
    while (j < factorCount && !t.UsesFactor(j)) ++j;
    // A term that uses none of the design's factors has no range, and its entries stay missing.
    if (j >= factorCount) continue;
    const OoFactor& factor = *m_design->GetFactor(j);
    double low = factor.GetCodedLow();
    double high = factor.GetCodedHigh();
    if (toCoding >= 0) {
      const int pseudo = factor.lPseudo ? kCodingLPseudo : kCodingUPseudo;
      low = factor.ConvertUnits(low, pseudo, toCoding);
      high = factor.ConvertUnits(high, pseudo, toCoding);
    }
    const double range = high - low;
    results.componentRanges[i] = range;
    // A single blend has no other components to compare with.
    if (n < 2 || IsMissing(sum) || IsMissing(range)) continue;
    const double b = blends[i]->GetCoefficient(0, true);
    // Compares a component's coefficient with the average of the others, scaled by its range. With
    // coefficients 10, 4 and 6 the sum is 20; for the first, the others average 5, and a range of
    // 0.5 gives an effect of 2.5.
    results.adjustedEffects[i] = (b - (sum - b) / static_cast<double>(n - 1)) * range;
  }
}

// Prepares a response whose values come from an equation and not from a fit, so it must have a
// comp model. The transform and the model space are set on that model before the equation is
// applied, and the preanalysis record is copied last, as the design holds it after that step.
void OoAnalysisData::AnalyzeSimulatedResponse() {
  OoResponse& response = *Response();
  OoCompModel& model = *response.GetCompModel();
  OoResponseInfo::SetFnTransform(model, response.GetTransform());
  std::vector<OoFactorInfo> factors;
  m_design->GetFactorInfos(factors, true);
  model.SetModelSpace(OoModelSpace(factors));
  response.ApplySimulationEquation(response.GetSimulationUnits());
  m_residualSS = OoSumSquares(0.0, 0);
  const OoPreanalysis* record = m_design->GetPreanalysis(m_responseId);
  m_preanalysis = record != nullptr ? *record : OoPreanalysis();
}

bool OoAnalysisData::FitsBothCurvatureModels() const {
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  return traits != nullptr && traits->IsFactorial() && m_preanalysis.centerPointCount >= 1 && m_curvatureInModel;
}

// ---------------------------------------------------------------- automatic selection support

namespace {

// The block factor of the selection: the analysis' blocks, reduced to the
// levels of the response's runs when it uses fewer runs than the design has.
OoFactor SelectionBlocks(const OoDesign& design, const OoFactor& blocks, const OoPreanalysis* record) {
  OoFactor copy = blocks;
  // The levels are dropped from the copy, so the block factor of the analysis itself keeps all of
  // its levels.
  if (record != nullptr && record->GetUsedRunCount() < design.GetRunCount())
    copy.DropUnusedLevels(*record, true, false);
  return copy;
}

}  // namespace

std::pair<std::shared_ptr<OoXRegressData>, double> OoAnalysisData::BuildSelectionRegressionData(
    const OoUserModel& model, const std::vector<OoModelTerm>& forced, bool allowCurvature) const {
  OoFloatArray values;
  m_design->GetResponseValues(values, m_responseId, m_preanalysis);
  double sum = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) sum += values[i];
  const double mean = values.empty() ? kMissingValue : sum / static_cast<double>(values.size());
  // Only the first term is examined, so an intercept has to lead the model to count. Centring
  // turns 4, 6 and 8 into -2, 0 and 2. The mean is returned whether or not it was subtracted, and
  // is missing when there are no values.
  if (m_design->HasMixtureComponents() || model.IsEmpty() || model.GetTerm(0).IsIntercept()) {
    for (std::size_t i = 0; i < values.size(); ++i) values[i] -= mean;
  }
  const OoFactor blocks = SelectionBlocks(*m_design, m_blockFactor, m_design->GetPreanalysis(m_responseId));
  auto data = std::make_shared<OoXRegressData>(&values);
  BuildSelectionTerms(*data, blocks, model, forced, allowCurvature);
  return {data, mean};
}

std::shared_ptr<OoREMLData> OoAnalysisData::BuildSelectionMixedModelData(const OoUserModel& model,
                                                                         const std::vector<OoModelTerm>& forced) const {
  OoFloatArray values;
  m_design->GetResponseValues(values, m_responseId, m_preanalysis);
  const OoFactor blocks = SelectionBlocks(*m_design, m_blockFactor, m_design->GetPreanalysis(m_responseId));
  auto data = std::make_shared<OoREMLData>(&values);
  // The response is not centred here as it is for the ordinary regression, and curvature is not
  // allowed.
  BuildSelectionTerms(*data, blocks, model, forced, false);

  // The blocks and the hard-to-change groups enter as random levels.
  const OoLevelFlags levels = RestrictionLevelFlags(*m_design, m_blockFactor.GetDegreesOfFreedom() >= 1);
  const std::unique_ptr<OoRestrictedNode> tree = m_design->BuildRestrictedTree(m_responseId, true, false);
  if (tree) BuildRandomStructure(*data, levels, *tree);
  return data;
}

void OoAnalysisData::BuildSelectionTerms(OoXRegressData& data, const OoFactor& blocks, const OoUserModel& model,
                                         const std::vector<OoModelTerm>& forced, bool allowCurvature) const {
  int flags = kModelColumnsTerms;
  // In a mixed model neither curvature nor block columns are requested; there the blocks enter
  // through the random structure that BuildSelectionMixedModelData sets up.
  if (!m_mixedModel) {
    const OoAnalysisTraits* traits = GetAnalysisTraits();
    if (traits != nullptr && traits->IsFactorial() && m_preanalysis.centerPointCount > 0 &&
        !traits->IsDefinitiveScreening() && allowCurvature) {
      flags |= kModelColumnsGroupsBefore;
    }
    if (blocks.GetDegreesOfFreedom() >= 1) flags |= kModelColumnsBlocks;
  }

  const OoPreanalysis* record = m_design->GetPreanalysis(m_responseId);
  const OoPreanalysis runs = record != nullptr ? *record : OoPreanalysis();
  OoMatrix points;
  m_design->GetFactorMatrix(points, runs, false);
  // The factor matrix arrives with one column per run, while the model columns are built from one
  // column per factor.
  points.TransposeInPlace();
  OoModelSpace space(m_design);
  OoModelMatrixShape shape;
  OoMatrix x;
  space.BuildModelMatrix(shape, points, model, flags, x, &runs, &blocks, GetCalcCoding());
  const int curvatureColumns = runs.centerPointCount > 0 ? static_cast<int>(runs.centerPointMasks.size()) : 0;
  data.BuildTerms(model, x, space, flags, curvatureColumns, blocks.GetDegreesOfFreedom());
  if (!m_mixedModel) data.NormalizeColumns();

  for (const auto& term : data.terms) {
    // Terms that are not model terms, and the linear mixture terms, are marked as forced even when
    // the caller's list does not name them; the loop below adds those it does name.
    if (!term->IsModelTerm(false) || term->IsLinearMixture()) term->forced = true;
    for (const OoModelTerm& f : forced) {
      if (term->GetTerm() == f) term->forced = true;
    }
  }
}
