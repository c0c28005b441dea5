// Edits of the factors' kinds, ranges and codings: conversions between
// categoric and numeric factors, ranges centred on the data, and the pseudo
// coding of mixtures. The runs keep their actual values throughout.
#include "analysis/response/OoAnalysisData.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"

#include <algorithm>

namespace {

// The last argument of the nearly-equal tests in CentreFactorRanges, shared so that they all
// compare in the same way.
constexpr double kRangeFloor = 7.416913333333334e-297;
// The term budget of a rebuilt mixture-process model.
constexpr int kMixtureProcessModelBudget = 1024;

// True for a non-empty range that lies within the factors. With 5 factors, first 2 and count 3
// pass, while count 4 does not; a count of 0 is refused, so the edits below then change nothing.
bool IsRangeIn(int first, int count, int size) { return first >= 0 && count >= 1 && first + count <= size; }

bool UsesAnyFactor(const OoUserModel& model, int first, int count) {
  for (int f = first; f < first + count; ++f)
    if (model.UsesFactor(f)) return true;
  return false;
}

// The user model rebuilt at its former order for the factors' new kinds.
OoUserModel RebuildAtFormerOrder(const OoDesign& design, const OoUserModel& old, const OoAnalysisTraits& traits) {
  // The kinds are read from the design after the conversion, while the order comes from the old
  // model. Factors held constant are marked as such when they are added.
  OoFactorKinds kinds;
  for (int f = 0; f < design.GetFactorCount(true); ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    kinds.AddFactor(factor, factor.IsHeldConstant());
  }
  const int slack = std::max(design.slackComponent, -1);
  // The branch follows the traits passed in, which are the new ones, not those still on the
  // design. The slack component plays no part in the factorial case.
  if (traits.IsFactorial()) return BuildStandardModel(0, old.GetOrderCode(traits), design.GetFactorCount(true));
  if (design.HasMixtureComponents() && design.HasProcessFactors()) {
    // With both mixture components and process factors the two parts have their own orders, each
    // read separately from the old model and passed on to the builder.
    const int mixtureOrder = old.ClassifyOrder(traits, 0);
    const int processOrder = old.ClassifyOrder(traits, 1);
    return BuildMixtureProcessModel(kinds, mixtureOrder, processOrder, slack, false, kMixtureProcessModelBudget);
  }
  return BuildUniformOrderModel(kinds, old.GetOrderCode(traits), slack, false);
}

}  // namespace

void OoDocument::ConvertFactorsToCategoric(int first, int count, bool ordinal) {
  OoDesign& design = *m_design;
  if (!IsRangeIn(first, count, design.GetFactorCount(true))) return;
  for (int f = first; f < first + count; ++f)
    design.GetFactor(f)->ConvertToCategoric(ordinal ? kSubtypeOrdinal : kSubtypeUnset);
  design.ResetDerivedData();

  // A study of categoric factors alone is analysed as a factorial.
  int family = design.GetAnalysisFamily();
  // Set when the conversion itself turns the study into a factorial. InstallDesignTraits is then
  // told to clear the stored design model, which belonged to the other family.
  bool forced = false;
  const OoAnalysisTraits* current = design.GetAnalysisTraits();
  if (!design.HasFactorOfType(kFactorNumeric) && !design.HasMixtureComponents() &&
      (current == nullptr || !current->IsFactorial())) {
    family = kModelKindFactorial;
    forced = true;
  }
  std::unique_ptr<OoAnalysisTraits> traits = MakeDesignTraits(design, family, -1);

  for (int r = 0; r < design.GetResponseCount(); ++r) {
    OoResponse& response = *design.GetResponse(r);
    // Each response loses its models, and its analysis loses its results and traits model, before
    // the new traits are set: terms chosen for the factors' former kinds no longer apply.
    response.ResetModels();
    if (const std::shared_ptr<OoAnalysisData> analysis = FindAnalysisOf(response.index)) {
      analysis->InvalidateResults(false, true, false, true);
      if (OoUserModel* model = analysis->GetTraitsModel()) model->Clear();
    }
    response.SetAnalysisTraits(*traits);
  }
  if (const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization())
    optimization->RebuildCriteria(true);

  const OoUserModel oldModel = design.GetUserModel();
  // The user model is rebuilt only if it uses one of the converted factors; otherwise its terms
  // keep their meaning and it stays. The copy taken above is what the order is read from while the
  // design's model is replaced.
  if (UsesAnyFactor(oldModel, first, count)) design.SetUserModel(RebuildAtFormerOrder(design, oldModel, *traits));
  EnsureEvaluation();
  if (UsesAnyFactor(*m_evaluation->model, first, count)) m_evaluation->ResetModel();
  // The traits are handed over last, since the responses and the rebuilt user model above still
  // read them.
  InstallDesignTraits(std::move(traits), forced, true);
  design.PrepareAllAnalyses();
  SetModifiedFlag(true);
  RefreshView();
}

void OoDocument::ConvertFactorsToNumeric(int first, int count, bool discrete) {
  OoDesign& design = *m_design;
  if (!IsRangeIn(first, count, design.GetFactorCount(true))) return;
  int family = design.GetAnalysisFamily();
  bool changed = false;
  bool numericOnly = true;
  bool manyLevels = false;
  for (int f = first; f < first + count; ++f) {
    OoFactor& factor = *design.GetFactor(f);
    if (factor.GetLevelCount() > 2) manyLevels = true;
    // The level count is read before the conversion. One factor with three or more levels moves a
    // factorial to the polynomial family, as two levels support no curvature; a range of two-level
    // factors leaves the family alone.
    if (family == kModelKindFactorial && factor.GetLevelCount() >= 3) family = kModelKindPolynomial;
    if (factor.kind == kFactorNumeric) {
      // A numeric factor changes only if its discreteness differs from the one asked for, so
      // repeating the same command has no effect on it.
      if (factor.IsDiscrete() != discrete) {
        if (discrete)
          factor.MakeDiscreteFromRuns();
        else
          factor.subtype = kSubtypeUnset;
        changed = true;
      }
    } else if (factor.kind == kFactorCategoric) {
      // A categoric factor whose levels cannot be read as numbers ends the loop with a message.
      // Factors converted before it stay converted, and the update below still runs for them; if
      // none had changed, the method returns there.
      if (!factor.ConvertToNumeric(discrete)) {
        QueueMessage(kMsgCategoricLevelsNotNumeric);
        ShowQueuedError();
        numericOnly = false;
        break;
      }
      if (discrete) factor.subtype = kSubtypeDiscrete;
      changed = true;
      numericOnly = false;
    }
  }
  if (!changed) return;
  design.ResetDerivedData();

  // Switching numeric factors between discrete and continuous leaves the family and models as they
  // were. Only a categoric factor met in the loop makes the traits, responses and optimization
  // start again.
  if (!numericOnly) {
    std::unique_ptr<OoAnalysisTraits> traits = MakeDesignTraits(design, family, -1);
    for (int r = 0; r < design.GetResponseCount(); ++r) {
      OoResponse& response = *design.GetResponse(r);
      response.ResetModels();
      if (const std::shared_ptr<OoAnalysisData> analysis = FindAnalysisOf(response.index)) {
        analysis->InvalidateResults(false, true, false, true);
        const OoAnalysisTraits* own = analysis->GetAnalysisTraits();
        if (family != kModelKindFactorial && own != nullptr && !own->IsFactorial())
          if (OoUserModel* model = analysis->GetTraitsModel()) model->Clear();
      }
      response.SetAnalysisTraits(*traits);
    }
    DiscardOptimizationViews(true);
    if (const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization())
      optimization->RebuildCriteria(true);
    EnsureEvaluation();
    m_evaluation->ResetModel();
    InstallDesignTraits(std::move(traits), false, family != kModelKindFactorial);
    // A factorial study with a factor of more than two levels in the range is reclassified,
    // matching the change of family above.
    if (design.studyType == kStudyFactorial && manyLevels) {
      design.studyType = kStudyResponseSurface;
      design.designType = kDesignOptimal;
    }
  }
  design.PrepareAllAnalyses();
  SetModifiedFlag(true);
  RefreshView();
}

void OoDocument::CentreFactorRanges(int first, int count) {
  OoDesign& design = *m_design;
  if (!IsRangeIn(first, count, design.GetFactorCount(true))) return;
  bool changed = false;
  for (int f = first; f < first + count; ++f) {
    OoFactor& factor = *design.GetFactor(f);
    OoFloatArray values;
    // The values are taken in actual units before the limits move, because the stored coding is
    // interpreted through the limits. They are also what the runs are written back from.
    for (double stored : factor.RunValues()) values.push_back(factor.DefaultToActual(stored));
    const OoFloatRange range(values);
    const double low = range.low;
    const double high = range.high;
    // Factors without a usable spread are left alone, as a range of no width could not be coded.
    if (IsMissing(low) || IsMissing(high) || IsNearlyEqual(low, high, 3e-12, true, kRangeFloor)) continue;
    const double mean = values.Mean(true);
    // The smaller distance is used on both sides, which puts the mean in the middle. Runs at 10,
    // 20 and 60 have mean 30 and distances 20 and 30, so the range becomes 10 to 50 and the run at
    // 60 lies outside it.
    const double half = std::min(mean - low, high - mean);
    const double newLow = mean - half;
    const double newHigh = mean + half;
    if (IsNearlyEqual(newLow, factor.low, 3e-12, true, kRangeFloor) &&
        IsNearlyEqual(newHigh, factor.high, 3e-12, true, kRangeFloor))
      continue;
    factor.low = newLow;
    factor.high = newHigh;
    // With the new limits in place, the saved actual values are converted back to the stored
    // coding. Without this the old coded numbers would stand for other actual values.
    const int coding = factor.GetDefaultCoding();
    for (std::size_t run = 0; run < values.size(); ++run)
      factor.RunValues()[run] = factor.ConvertUnits(values[run], kCodingActual, coding);
    if (factor.IsDiscrete() && !values.empty()) factor.SetLevelValues(values);
    changed = true;
  }
  if (changed) OnConstraintsChanged();
}

void OoDocument::ChangeMixtureCoding(int first, int count) {
  OoDesign& design = *m_design;
  if (!IsRangeIn(first, count, design.GetFactorCount(true))) return;
  // The mixture kinds met in the range, in order; none after the second.
  std::vector<int> kinds;
  for (int f = first; f < first + count; ++f) {
    const int kind = design.GetFactor(f)->kind;
    if (!IsMixtureType(kind)) continue;
    // At most two kinds are collected, and neighbours of the same kind count once: three factors
    // of one kind followed by two of another give two entries.
    if (!kinds.empty() && kinds.back() == kFactorMixture2) break;
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
  }
  if (kinds.empty()) return;

  const int components = design.GetComponentCount(true);
  int position = 0;
  while (position < components && design.GetFactor(position)->kind != kinds.front()) ++position;
  bool changed = false;
  for (int kind : kinds) {
    // The count covers all factors of the kind, so the whole group is recoded even if the range
    // names one of its components. The second group is taken to start where the first ends.
    const int n = design.CountFactorsOfType(kind, false, true);
    if (position >= design.GetFactorCount(true) || n < 1) break;
    const int coding = design.GetFactor(position)->lPseudo ? kCodingUPseudo : kCodingLPseudo;
    for (int f = position; f < position + n && f < design.GetFactorCount(true); ++f) {
      OoFactor& factor = *design.GetFactor(f);
      const int from = factor.GetDefaultCoding();
      // The order matters: values go to actual units under the old flag, the flag is turned, and
      // they are then coded under the new one. Turning it first would have the old numbers read in
      // the wrong coding.
      for (double& value : factor.RunValues()) value = factor.ConvertUnits(value, from, kCodingActual);
      factor.lPseudo = !factor.lPseudo;
      for (double& value : factor.RunValues()) value = factor.ConvertUnits(value, kCodingActual, coding);
    }
    const int display = GetMixtureDisplayCoding();
    // A display in actual or real units is independent of the pseudo coding and stays; a pseudo
    // display follows the group just changed.
    if (display != kCodingActual && display != kCodingReal) SetMixtureDisplayCoding(coding);
    position += n;
    changed = true;
  }
  if (changed) OnConstraintsChanged();
}
