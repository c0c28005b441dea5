/*
 * Drives the entry, algorithm and block pages of a build whose runs are picked from a candidate
 * set. Going to page 0 deletes the candidate data held by the context. UpdateDerived then makes a
 * new set with its constraints, model and points, and leaves an existing one alone. The settings
 * record is shared: the builder edits it while the candidate data works from its address. The
 * block count found with the candidates decides which pages follow. The remaining methods serve
 * the build itself and the storing of settings in the design dictionary.
 */
#include "builders/setup/OoSetupCandidateBased.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/MixtureRegionChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/terms/CombinedModels.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"

#include <algorithm>

namespace {

// Dialogs of the design-build window.
constexpr int kNoDialog = -1;

// A default model of a candidate-based build may hold up to this many
// products of its parts (the limit of an optimal build; none for a
// user-defined one).
constexpr int kModelBudget = 1024;
// The order code of a mixture's partial quadratic (2FI) model.
constexpr int kOrderTwoFactorInteraction = -2;

// Unset (-1) and counts above the page's limit take the default.
int Normalized(int count, int fallback) {
  // Zero is a real choice and is kept, as is a count equal to kMaxPointCount; only values outside
  // that range fall back.
  return count < 0 || count > OoSetupCandidateBased::kMaxPointCount ? fallback : count;
}

}  // namespace

// Sets the starting values for a new build. A null context is accepted and leaves the model orders
// as the settings record initialised them.
OoSetupCandidateBased::OoSetupCandidateBased(OoBuildContext* context, std::int32_t studyType, std::int32_t designType,
                                             bool splitPlot, int entryDialog)
    : DesignBuilderInterface(context, studyType, designType, true), mEntryDialog(entryDialog) {
  if (splitPlot) {
    mNamePrefix = "Split-Plot ";
    mSplitPlotKind = kBuilderSplitPlot;
  }
  const bool factorial = studyType == kStudyFactorial;
  // The -1 marks these counts as not yet chosen. OnPageChange replaces it on page 0, except for
  // the replicates of a factorial study that is not split-plot, which it leaves as they are.
  mSettings.lackOfFitPoints = -1;
  mSettings.replicates = -1;
  mSettings.centerPoints = -1;
  if (context != nullptr) {
    mSettings.mixtureOrder1 = context->CtxGetMixtureOrder(0);
    mSettings.mixtureOrder2 = context->CtxGetMixtureOrder(1);
    mSettings.processOrder = context->CtxGetProcessOrder();
  }
  mSettings.analysisKind = -1;
  mSettings.coordinateExchangeRuns = 1;
  mSettings.pointExchangeRuns = factorial ? 0 : 1;
  mSettings.forceCategoricBalance = 0;
  mSettings.balanceTolerance = 0.3;
  mSettings.optimalSearch = 1;
  mSettings.optimalityCriterion = factorial ? 0 : 4;
  mSettings.requiredModelPoints = 0;
  mSettings.modelPoints = 0;
}

OoSetupCandidateBased::~OoSetupCandidateBased() = default;

void OoSetupCandidateBased::BindControls(OoInterface&) {}

// Each control opens the constraint editor for one part of the factor table. The result is true in
// every case, so an edit does not hold up the page.
bool OoSetupCandidateBased::ValidateEntries(OoInterface&, int controlId) {
  if (mContext == nullptr) return true;
  if (controlId == kControlEditProcessConstraints) EditConstraints(*mContext, 1);
  if (controlId == kControlEditSecondMixtureConstraints) EditConstraints(*mContext, 2);
  if (controlId == kControlEditMixtureConstraints) EditConstraints(*mContext, 3);
  return true;
}

// Safe to call repeatedly: the design is refreshed each time, but candidate data is made only when
// the context has none. Changed factors therefore reach the candidates only after page 0 has
// dropped the old set.
void OoSetupCandidateBased::UpdateDerived() {
  if (mContext == nullptr) return;
  OoBuildContext& context = *mContext;
  RefreshDesign(context);
  OoDesign* design = context.CtxGetDesign();
  if (design == nullptr) return;
  std::vector<OoFactorInfo> factors;
  design->GetFactorInfos(factors, false);
  const bool anyHeld =
      std::any_of(factors.begin(), factors.end(), [](const OoFactorInfo& f) { return f.IsHeldConstant(); });
  // Stands before the early return below, so the group count follows the factor list even when the
  // candidate data is kept.
  if (mStudyType == kStudyMixture) context.CtxSetGroupCount(0, static_cast<int>(factors.size()));
  if (context.CtxGetCandidateData() != nullptr) return;
  MakeCandidateData(*design, factors, anyHeld);
}

// The order of steps matters: constraints and mixture totals go in first, then a model is ensured,
// and only then are points computed. Needs a non-null mContext, which UpdateDerived has checked.
void OoSetupCandidateBased::MakeCandidateData(OoDesign& design, const std::vector<OoFactorInfo>& factors,
                                              bool anyHeld) {
  OoBuildContext& context = *mContext;
  AlgCandidateData* data = nullptr;
  if (mDesignType == kDesignUserDefined)
    data = new UserDefinedCandidateData(factors, &mSettings, mStudyType, &design);
  else if (AllFactorsCategoric())
    data = new CategoricalCandidateData(factors, &mSettings, mStudyType, &design, false);
  else
    data = new AlgCandidateData(factors, &mSettings, mStudyType, &design, false);
  context.CtxSetCandidateData(data);  // the context owns it from here on
  data->SetConstraints(context.GetActiveConstraints());

  // The mixture totals of the factor table's parts.
  if (mStudyType == kStudyMixture || mStudyType == kStudyCombined)
    for (int part = 0; part < 2; ++part)
      if (context.GetCountByKind(kFactorMixture + part) > 0 && part < static_cast<int>(data->mixtureGroups.size()))
        data->mixtureGroups[static_cast<std::size_t>(part)].total = context.CtxGetFactorTableValue(part);
  if (context.CtxHasMixtureGroups()) data->SetMixtureGroups(design.GetMixtureGroups());

  // A held factor forces a new default model even when the context already has one, so an existing
  // model is replaced in that case. This must come before SetModel below, which passes on the
  // context's model.
  if (context.CtxGetModel().GetTermCount() == 0 || anyHeld) MakeDefaultDesignModel(design, factors);

  // The stale flag works once: the model counts are cleared and the flag is reset, so later calls
  // keep the counts.
  if (AreCandidateSettingsStale()) {
    mSettings.ClearModelCounts();
    SetCandidateSettingsStale(false);
  }
  if (design.dictionary) {
    design.dictionary->SetDesignKind(mStudyType, mDesignType, mSplitPlotKind);
    OoValue ratio;
    // A dictionary without this key leaves the ratio already in the settings.
    if (design.dictionary->GetValue(DictKey::kVarianceRatio, ratio, -1)) mSettings.varianceRatio = ratio.ToDouble();
  }
  context.CtxSetGenerator(&mSettings);
  data->SetModel(&context.CtxGetModel());
  if (IsSplitPlot()) {
    // Stored settings hold the groups as a total: the groups the model
    // requires are taken out again, so that they are not counted twice.
    if (mSettings.groupsLoaded) {
      data->ComputeRequiredGroups();
      mSettings.RemoveRequiredGroups();
    }
    data->OnModelChanged();
    data->ComputeModelPoints(!mSettings.modelPointsLoaded);
  }
  // Only cancellation is absorbed here; any other exception leaves the method. After a cancel the
  // lines below still run, so mBlockCount is taken from the data in either case.
  try {
    ComputeCandidatePoints(*data, true, false);
  } catch (const CancelException&) {
    // Stopped by the user: the set stays without points and is made again
    // when the page goes on.
  }
  if (IsSplitPlot()) data->ComputeCounts();
  mBlockCount = data->blockCount;
}

// Counts the factors by kind, held ones flagged, and builds the model from those counts and the
// orders in the settings. Mixture groups lead to the grouped combined model, everything else to
// the mixture-process model.
void OoSetupCandidateBased::MakeDefaultDesignModel(const OoDesign& design, const std::vector<OoFactorInfo>& factors) {
  OoBuildContext& context = *mContext;
  OoFactorKinds kinds;
  for (const OoFactorInfo& f : factors) {
    // A categoric factor marked discrete counts as numeric.
    const int kind = f.IsCategoric() ? kFactorCategoric : (f.IsMixture() ? f.kind : kFactorNumeric);
    kinds.AddKind(kind, f.IsHeldConstant());
  }
  const int budget = mSettings.optimalSearch == 1 ? kModelBudget : 0;
  OoUserModel model;
  if (context.CtxHasMixtureGroups()) {
    model = BuildGroupedCombinedModel(kinds, design.GetMixtureGroups(), mSettings.mixtureOrder1, mSettings.processOrder,
                                      false, budget);
    mSettings.analysisKind = -1;
  } else {
    int mixtureOrder = mSettings.mixtureOrder1;
    // With no analysis kind chosen (-1), an order of -2 is built as order 2. Only the local copy
    // changes, so the settings still hold -2 and that is what gets saved.
    if (mixtureOrder == kOrderTwoFactorInteraction && mSettings.analysisKind == -1) mixtureOrder = 2;
    model =
        BuildMixtureProcessModel(kinds, mixtureOrder, mSettings.processOrder, mSettings.analysisKind, false, budget);
  }
  SetDesignModel(context, model, true);
}

void OoSetupCandidateBased::OnPageChange(int page, OoBuildContext& context) {
  mCurrentPage = page;
  // Fetched before the page 0 branch deletes the candidate data, so this pointer must not be used
  // after that deletion. The block count is read from it first, and only for pages past 1.
  AlgCandidateData* data = context.CtxGetCandidateData();
  mBlockCount = page > 1 && data != nullptr ? data->blockCount : 1;
  const bool factorial = mStudyType == kStudyFactorial;
  if (page == 0) {
    ClearModelCaches(false, factorial);
    context.CtxDeleteCandidateData();
    // This pointer does not own its object, so it is cleared together with the context's deletion.
    mCandidateData = nullptr;
    if (factorial) ClearBuildEvaluation(context);
    const bool split = IsSplitPlot();
    // A split-plot build starts with no lack-of-fit points or replicates, whatever was stored.
    // Otherwise a stored value in range stays and -1 becomes kDefaultPointCount.
    mSettings.lackOfFitPoints = split ? 0 : Normalized(mSettings.lackOfFitPoints, kDefaultPointCount);
    if (split)
      mSettings.replicates = 0;
    else if (!factorial)
      mSettings.replicates = Normalized(mSettings.replicates, kDefaultPointCount);
    mSettings.centerPoints = Normalized(mSettings.centerPoints, 0);
  } else if (page == 1) {
    mSettings.optimalSearch = mDesignType != kDesignUserDefined ? 1 : 0;
    if (factorial) context.SetDesignBuilt(false);
    // When the candidate data works from a different record, its coordinate exchange choice is
    // copied back before this record becomes the generator. Any value other than 1 is stored as 0.
    if (data != nullptr && data->GetCounts() != nullptr && data->GetCounts() != &mSettings)
      mSettings.coordinateExchangeRuns = data->GetCounts()->coordinateExchangeRuns == 1 ? 1 : 0;
    context.CtxSetGenerator(&mSettings);
  } else if (page == 2) {
    if (mBlockCount > 1 && factorial) context.SetDesignBuilt(false);
  }
}

// Block names take a page of their own only with more than one block, which moves the later pages
// by one. A factorial study with 3 blocks runs factors, algorithm, block names, responses, power;
// with 1 block, responses are page 2, power page 3 and page 4 is none. The answer relies on
// mBlockCount being current.
DesignBuilderInterface::PageIds OoSetupCandidateBased::GetPageIds(int page) const {
  const bool blocks = mBlockCount > 1;
  const bool factorial = mStudyType == kStudyFactorial;
  switch (page) {
    case 0:
      if (factorial) return {kBuildPageCategoricFactors, 0};
      // Every study that is neither factorial nor mixture, a combined one included, opens here on
      // the process factors.
      return {mStudyType == kStudyMixture ? kBuildPageMixtureComponents : kBuildPageProcessFactors, mEntryDialog};
    case 1:
      return {kBuildPageAlgorithm, kNoDialog};
    case 2:
      return {blocks ? kBuildPageBlockNames : kBuildPageResponses, kNoDialog};
    case 3:
      if (blocks) return {kBuildPageResponses, kNoDialog};
      return {factorial ? kBuildPageResponsePower : kBuildPageNone, kNoDialog};
    case 4:
      return {blocks && factorial ? kBuildPageResponsePower : kBuildPageNone, kNoDialog};
    default:
      return {kBuildPageNone, kNoDialog};
  }
}

void OoSetupCandidateBased::LoadSettings(const OoDesignDictionary& dictionary) {
  mSettings.LoadFromDictionary(dictionary, mStudyType, mDesignType);
}

void OoSetupCandidateBased::SaveSettings(OoDesignDictionary& dictionary) const {
  SaveCandidateSettings(dictionary, mSettings, mStudyType, mDesignType);
}

// Only leaving the algorithm page can be refused.
bool OoSetupCandidateBased::HasNextPage(int page) {
  if (page != 1) return true;
  return CheckCandidateCenterPoints();
}

// No candidate data, no counts or no centre points means there is nothing to check. A refusal also
// sets the centre points in the settings to 0, so if the candidate data uses this same record the
// next attempt passes.
bool OoSetupCandidateBased::CheckCandidateCenterPoints() {
  const AlgCandidateData* data = mContext != nullptr ? mContext->CtxGetCandidateData() : nullptr;
  const OoCandidateCounts* counts = data != nullptr ? data->GetCounts() : nullptr;
  if (counts == nullptr || counts->centerPoints <= 0) return true;
  if (CheckCenterPoints(counts->centerPoints)) return true;
  mSettings.centerPoints = 0;
  return false;
}

// One numeric or one categoric factor is enough, and a null context passes. The message names the
// optimal design type whatever type this builder has.
bool OoSetupCandidateBased::CheckProcessOrCategoricFactors() const {
  if (mContext == nullptr) return true;
  if (mContext->GetCountByKind(kFactorNumeric) > 0 || mContext->GetCountByKind(kFactorCategoric) > 0) return true;
  QueueMessage(kMsgNoProcessOrCategoricFactor, DesignTypeName(kDesignOptimal));
  ShowQueuedError();
  return false;
}

int OoSetupCandidateBased::GetCountA(bool) const { return 1; }

// The pointer is stored before the checks, so a false result still replaces mCandidateData while
// mModel, mPointExchange and mAnalysisKind keep their earlier values.
bool OoSetupCandidateBased::SetCandidateData(AlgCandidateData* data) {
  mCandidateData = data;
  if (data == nullptr || data->GetModel() == nullptr || data->GetModel()->GetTermCount() == 0) return false;
  mModel = data->GetModel();
  const OoCandidateCounts* counts = data->GetCounts();
  // Point exchange counts as used only when it was asked for and the candidate data reports it in
  // use.
  mPointExchange = counts != nullptr && counts->pointExchangeRuns == 1 && data->pointExchangeInUse;
  mAnalysisKind = data->analysisKind;
  return true;
}

// Joins the candidate constraints with the limits of each mixture component. A component at index
// 2 with low 0.1 and high 0.6 adds two single-term constraints on coefficient 2: at least 0.1 and
// at most 0.6. mCandidateData must be set.
void OoSetupCandidateBased::ApplyConstraints(OoDesign& design) {
  std::vector<OoConstraint> list(mCandidateData->GetConstraints().begin(), mCandidateData->GetConstraints().end());
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor& f = *design.GetFactor(i);
    if (!f.IsMixture()) continue;
    OoConstraint low;
    low.SetCoefficient(static_cast<std::size_t>(i), 1.0);
    low.SetSingleTerm(true);
    // Copied after the coefficient is set but before either limit, so each constraint carries just
    // one bound.
    OoConstraint high = low;
    low.SetAtLeast(f.low);
    high.SetAtMost(f.high);
    list.push_back(low);
    list.push_back(high);
  }
  SetDesignConstraints(list);
  design.RecodeConstraints();
}

// Shows the error, then forgets the candidate data without deleting it, since the context owns it.
void OoSetupCandidateBased::ReportBuildFailure(OoDesign& design, const std::string& typeName, const std::string& text) {
  QueueMessage(kMsgCandidatePointsFailed, typeName, text);
  ShowQueuedError();
  mCandidateData = nullptr;
  // A half-written design must not pass for a built one.
  if (design.GetRunCount() > 0) design.SetRunCount(0);
}

// A cancelled build loses its runs as a failed one does, but without a message and with
// mCandidateData left in place.
void OoSetupCandidateBased::DropCancelledBuild(OoDesign& design) {
  if (design.GetRunCount() > 0) design.SetRunCount(0);
}

// A missing key leaves the current value. A stored block count below 1 is raised to 1, so 0 loads
// as 1.
void OoSetupCandidateBased::LoadProcessKeys(const OoDesignDictionary& dictionary) {
  OoValue value;
  if (dictionary.GetValue(DictKey::kProcessModelOrder, value, -1)) mSettings.processOrder = value.ToInt();
  if (dictionary.GetValue(DictKey::kBlockCount, value, -1) && mContext != nullptr && mContext->CtxGetDesign())
    mContext->CtxGetDesign()->SetBlockCount(std::max(value.ToInt(), 1));
}

void OoSetupCandidateBased::SaveProcessKeys(OoDesignDictionary& dictionary, bool withNumericCount) const {
  dictionary.SetValue(DictKey::kProcessModelOrder, OoValue(mSettings.processOrder), -1);
  // Here the block count comes from the design, whereas SaveMixtureKeys takes it from the
  // candidate data.
  if (mDesign != nullptr) dictionary.SetValue(DictKey::kBlockCount, OoValue(mDesign->GetBlockCount()), -1);
  if (mContext == nullptr) return;
  if (withNumericCount)
    dictionary.SetValue(DictKey::kNumFacCount, OoValue(mContext->GetCountByKind(kFactorNumeric)), -1);
  dictionary.SetValue(DictKey::kCatFacCount, OoValue(mContext->CtxGetCategoricCount()), -1);
}

// The mixture order is stored under index 0, not -1 like the other keys; loading and saving must
// use the same index.
void OoSetupCandidateBased::LoadMixtureKeys(const OoDesignDictionary& dictionary) {
  OoValue value;
  if (dictionary.GetValue(DictKey::kMixModelOrder, value, 0)) mSettings.mixtureOrder1 = value.ToInt();
  if (dictionary.GetValue(DictKey::kBlockCount, value, -1) && mContext != nullptr && mContext->CtxGetDesign())
    mContext->CtxGetDesign()->SetBlockCount(std::max(value.ToInt(), 1));
}

// Without candidate data, as after a return to page 0, no block count is written here.
void OoSetupCandidateBased::SaveMixtureKeys(OoDesignDictionary& dictionary) const {
  if (mContext != nullptr) dictionary.SetValue(DictKey::kMixFacCount, OoValue(mContext->GetFactorCount()), -1);
  dictionary.SetValue(DictKey::kMixModelOrder, OoValue(mSettings.mixtureOrder1), 0);
  const AlgCandidateData* data = mContext != nullptr ? mContext->CtxGetCandidateData() : nullptr;
  if (data != nullptr) dictionary.SetValue(DictKey::kBlockCount, OoValue(data->blockCount), -1);
}
