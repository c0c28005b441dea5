/*
 * Sets up designs that combine up to two mixture groups with numeric and categoric process
 * factors. The base class drives the pages: OnPageChange turns the window's page number into the
 * logical page mPage, passing over parts without factors, and moves model orders, groups and
 * constraints between the build context, the candidate data and mSettings. UpdateDerived refreshes
 * the design and makes candidate data when there is none; without that data the builds stop early.
 * The three derived builders share BeginCombinedBuild and then differ in their source of runs: an
 * optimal search, the candidate points themselves, or blank rows for existing data. Entering page
 * 0 drops the candidate data, so the state behind the later pages has to be made again.
 */
#include "builders/setup/OoSetupMixtureProcess.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/EmptyRowChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "foundation/runtime/CancelException.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/search/OptimalBlocks.h"

#include <algorithm>
#include <exception>

namespace {

// Dialogs of the design-build window.
constexpr int kNoDialog = -1;
constexpr int kProcessDialog = 5203;
constexpr int kComponentDialog = 5203;

// The builder's pages.
constexpr int kCountsPage = 0;
constexpr int kProcessPage = 3;
constexpr int kAlgorithmPage = 4;
constexpr int kCandidatePage = 5;
// These are logical pages held in mPage, not the numbers the window passes in; OnPageChange maps
// one to the other.
constexpr int kFirstLaterPage = 6;

// The context's current part and the factor table's part.
constexpr int kPartMixture = 2;
constexpr int kPartProcess = 3;
constexpr int kPartCombined = 5;

// The limits depend on the part being edited: 2 to 20 components in the first mixture group, and
// at most 10 factors in another part. They do not bound the sum over the parts, which
// CheckTotalFactorCount tests.
constexpr int kMaxFirstPartComponents = 20;
constexpr int kMaxOtherPartFactors = 10;
constexpr int kMinFirstPartComponents = 2;

// Orders kept as they are in a mixture group: below 4 in absolute value,
// and Modified.
constexpr int kGroupOrderFallback = 2;

constexpr int kOkOnly = -1;

bool KeptGroupOrder(int order) { return std::abs(order) < 4 || order == kOrderModified; }

// Returns a reference into the settings, so a caller that corrects an order also changes what is
// saved and used later.
int& PartOrder(OoCandidateCounts& settings, int part) {
  return part == 0 ? settings.mixtureOrder1 : settings.mixtureOrder2;
}

// Leaves out untouched when the key is absent, so a setting missing from the dictionary keeps its
// default. An index of 0 or more picks an entry of a key that holds several values, such as one
// model order per mixture group.
bool ReadInt(const OoDesignDictionary& dictionary, int key, int& out, int index = -1) {
  OoValue value;
  if (!dictionary.GetValue(key, value, index)) return false;
  out = value.ToInt();
  return true;
}

}  // namespace

// ============================================================ OoSetupMixtureProcess

OoSetupMixtureProcess::OoSetupMixtureProcess(OoBuildContext* context, std::int32_t designType, bool splitPlot,
                                             bool historical)
    : OoSetupCandidateBased(context, kStudyCombined, designType, splitPlot, kCountsDialog), mHistorical(historical) {
  mMinFactorCount = 2;
  mMaxFactorCount = kMaxTotalFactors;
  mMaxCategoricFactorCount = kMaxCategoric;
  // An empty order is replaced by 1, so a build without saved settings starts from first-order
  // models here.
  if (mSettings.mixtureOrder1 == kOrderEmpty) mSettings.mixtureOrder1 = 1;
  if (mSettings.processOrder == kOrderEmpty) mSettings.processOrder = 1;
  mSettings.analysisKind = -1;
  mSettings.coordinateExchangeRuns = 1;
  mSettings.modelPoints = 0;
  // The search flag follows the design type: 0 for the user-defined type, whose runs are the
  // candidate points, and 1 for the others. OnPageChange sets it again by the same rule.
  mSettings.optimalSearch = designType != kDesignUserDefined ? 1 : 0;
}

OoSetupMixtureProcess::~OoSetupMixtureProcess() = default;

void OoSetupMixtureProcess::BindControls(OoInterface& page) {
  // The row entry and its label are shown for historical data and hidden otherwise, because the
  // other builders get their run count from the candidates or the search.
  const OoValue shown(mHistorical ? 1 : 0);
  page.SetValue(OoPropertyKey(kControlRows, "show"), shown);
  page.SetValue(OoPropertyKey(kControlRowsLabel, "show"), shown);
}

// Counts the mixture groups that have components, giving 0, 1 or 2. BuildMixtureGroups makes group
// records for 2 alone.
int OoSetupMixtureProcess::MixturePartCount() const {
  if (mContext == nullptr) return 0;
  int parts = 0;
  for (int part = 0; part < 2; ++part)
    if (mContext->GetCountByKind(kFactorMixture + part) > 0) ++parts;
  return parts;
}

bool OoSetupMixtureProcess::HasProcessPart() const {
  return mContext != nullptr &&
         (mContext->GetCountByKind(kFactorNumeric) > 0 || mContext->GetCountByKind(kFactorCategoric) > 0);
}

// Joins the context's constraint lists end to end in their stored order. Historical builds use
// this in place of the candidate data's constraints; without a context the result is empty.
OoConstraintList OoSetupMixtureProcess::CombinedConstraints() const {
  OoConstraintList all;
  if (mContext == nullptr) return all;
  for (const OoConstraintList& list : mContext->CopyConstraintLists()) all.insert(all.end(), list.begin(), list.end());
  return all;
}

// ------------------------------------------------------------ pages

void OoSetupMixtureProcess::OnPageChange(int page, OoBuildContext& context) {
  // The page being left is kept before mPage changes, since the skips below and the forward test
  // depend on the direction of travel.
  const int previous = mPage;
  const bool process = HasProcessPart();
  // Takes the window past the candidate page. With two mixture groups and no process factors,
  // window page 3 has already landed on logical page 5; page 4 left as it is would look like a
  // step back from 5 and be sent to page 3 by the historical rule below.
  if (mHistorical && !process && page == kAlgorithmPage) page = kFirstLaterPage;
  mPage = page;
  AlgCandidateData* data = context.CtxGetCandidateData();
  if (page > 0) {
    // An empty mixture group moves the later pages up by one. With a first group alone, window
    // page 1 stays 1, while window page 2 becomes 3, the process page.
    for (int part = 0; part < 2; ++part)
      if (context.GetCountByKind(kFactorMixture + part) == 0 && page > part) ++mPage;
    // Before the algorithm page the block count is 1 on the way forward; from that page on, or on
    // the way back, it comes from the candidate data if there is any.
    mBlockCount = (mPage >= kAlgorithmPage || mPage < previous) && data != nullptr ? data->blockCount : 1;
    if (mPage == kProcessPage) {
      // The groups are rebuilt on the way forward even if the process page itself is then skipped,
      // because this comes before the skip. Coming back from a later page leaves them as they are.
      if (previous < kProcessPage) BuildMixtureGroups(context);
      if (!process) ++mPage;
    } else if (mPage > kProcessPage && mPage == previous) {
      // Once the process page has been skipped, the window's number trails the logical page. With
      // one mixture group and no process factors, window page 2 gives 3 and then 4; window page 3
      // gives 4 again, equal to the page being left, and so moves on to 5.
      ++mPage;
    }
    // Historical data has no algorithm page: a step forward goes on to the candidate page, and a
    // step back goes to the process page.
    if (mHistorical && mPage == kAlgorithmPage) mPage = previous < kCandidatePage ? kCandidatePage : kProcessPage;
  }
  // Compared after all the skips, so it tells the direction between logical pages.
  const bool forward = previous < mPage;

  switch (mPage) {
    case kCountsPage:
      ClearModelCaches(false, false);
      context.CtxDeleteCandidateData();
      // The builder's pointer is cleared together with the context's candidate data, because the
      // build methods take a non-null pointer as usable. The missing data also makes UpdateDerived
      // create it anew for the changed factor counts.
      mCandidateData = nullptr;
      context.studyType = kStudyCombined;
      context.SetCurrentCombinedPage(kPartCombined);
      context.SetCurrentFactorKind(kFactorMixture);
      mPartKind = kPartCombined;
      // The groups are cleared when the user returns from a later page, since their component
      // indices were worked out from the old factor counts.
      if (previous > kCountsPage) context.CtxGetMixtureGroups().clear();
      break;
    case 1:
    case 2:
      mPartKind = kPartMixture;
      context.SetCurrentCombinedPage(kPartMixture);
      context.currentComponentGroup = mPage - 1;
      // Page 1 selects group 0 and factor kind 2, page 2 selects group 1 and kind 3. The sums work
      // only while the codes of the mixture kinds keep this order.
      context.SetCurrentFactorKind(mPage + 1);
      break;
    case kProcessPage:
      mPartKind = kPartProcess;
      ClearModelCaches(false, false);
      context.SetCurrentCombinedPage(kPartProcess);
      context.SetCurrentFactorKind(kFactorNumeric);
      break;
    case kAlgorithmPage:
      mPartKind = kPartMixture;
      context.SetCurrentFactorKind(kFactorNumeric);
      // Point counts are filled in on the way forward only. A split-plot design gets 0 lack-of-fit
      // points and replicates whatever was entered; otherwise a negative count stands for unset
      // and takes the default, so an entered 0 is kept.
      if (forward) {
        if (IsSplitPlot()) {
          mSettings.lackOfFitPoints = 0;
          mSettings.replicates = 0;
        } else {
          if (mSettings.lackOfFitPoints < 0) mSettings.lackOfFitPoints = kDefaultPointCount;
          if (mSettings.replicates < 0) mSettings.replicates = kDefaultPointCount;
        }
        if (mSettings.centerPoints < 0) mSettings.centerPoints = 0;
      }
      context.SetCurrentCombinedPage(kPartMixture);
      mSettings.optimalSearch = mDesignType != kDesignUserDefined ? 1 : 0;
      context.CtxSetGenerator(&mSettings);
      break;
    case kCandidatePage:
      mPartKind = kPartCombined;
      context.SetCurrentFactorKind(kFactorCategoric);
      if (!forward) break;
      for (OoMixtureGroup& group : context.CtxGetMixtureGroups()) {
        // The first group with order 0 ends the page change: its order is raised to 1 and the
        // return comes before the candidate points or constraints are worked out.
        if (group.modelOrder != 0) continue;
        // A mean model of a group cannot be combined: the user picks again.
        QueueMessage(kMsgCombinedMeanOrder);
        ShowQueuedMessageOver(nullptr, kOkOnly, "", {});
        group.modelOrder = 1;
        context.CtxSetGenerator(&mSettings);
        return;
      }
      if (mHistorical) {
        // Historical data needs no candidate points here, so the derived state is refreshed and
        // the constraints come straight from the context.
        UpdateDerived();
        mConstraints = CombinedConstraints();
      } else if (data != nullptr) {
        // The candidate data's groups replace the context's before the points are computed; if it
        // holds none, the context's groups stay.
        if (!data->mixtureGroups.empty()) context.CtxGetMixtureGroups() = data->mixtureGroups;
        try {
          ComputeCandidatePoints(*data, true, false);
        } catch (...) {
          // Puts the search flag back to the value for the design type before the exception goes
          // on to the caller. mConstraints keeps its earlier contents, because it is assigned
          // after the try block.
          mSettings.optimalSearch = mDesignType != kDesignUserDefined ? 1 : 0;
          throw;
        }
        mConstraints = data->GetConstraints();
      }
      break;
    default:
      break;
  }
}

// Makes one group record per mixture part from the factor counts, the part totals and the model
// orders, and sets the design's mixture total. With fewer than two parts the list is left empty,
// which other methods read as no separate groups.
void OoSetupMixtureProcess::BuildMixtureGroups(OoBuildContext& context) {
  const int parts = MixturePartCount();
  std::vector<OoMixtureGroup>& groups = context.CtxGetMixtureGroups();
  groups.clear();
  if (parts != 2) return;
  int next = 0;
  double total = 0.0;
  for (int part = 0; part < 2; ++part) {
    const int count = context.GetCountByKind(kFactorMixture + part);
    OoMixtureGroup group;
    for (int i = 0; i < count; ++i) {
      // Component indices run on across the groups: with 3 and 2 components the first group holds
      // 0, 1, 2 and the second 3, 4.
      group.components.push_back(next + i);
      group.coefficients.push_back(1.0);
    }
    group.majorComponent = -1;
    group.total = context.CtxGetFactorTableValue(part);
    int& order = PartOrder(mSettings, part);
    // A mean model cannot be combined, so order 0 becomes 1 before the group takes it.
    if (order == 0) order = 1;
    // Orders from -3 to 3 stay. Modified stays only if the context's order for this part is
    // Modified too. Any other order falls back to 2, in the settings as well as in the group, so
    // that the two agree.
    if (std::abs(order) < 4 || (order == kOrderModified && context.CtxGetMixtureOrder(part) == kOrderModified)) {
      group.modelOrder = order;
    } else {
      order = kGroupOrderFallback;
      group.modelOrder = kGroupOrderFallback;
    }
    total += group.total;
    groups.push_back(group);
    next += count;
  }
  // The design's mixture total is the sum over both groups: two groups that each total 100 give
  // 200.
  if (OoDesign* design = context.CtxGetDesign()) design->mixtureTotal = total;
}

// The page argument is ignored, because mPage already holds the logical page that OnPageChange
// worked out.
DesignBuilderInterface::PageIds OoSetupMixtureProcess::GetPageIds(int) const {
  const bool blocks = mBlockCount > 1;
  switch (mPage) {
    case kCountsPage:
      return {kBuildPageCombinedCounts, kCountsDialog};
    case 1:
    case 2:
      return {kBuildPageMixtureComponents, kComponentDialog};
    case kProcessPage:
      return {kBuildPageProcessFactors,
              mContext != nullptr && mContext->GetCountByKind(kFactorNumeric) > 1 ? kProcessDialog : 0};
    case kAlgorithmPage:
      return {kBuildPageAlgorithm, kNoDialog};
    case kCandidatePage:
      // Block names take an extra page. With several blocks, page 5 shows the names and page 6 the
      // responses; with one block, page 5 shows the responses and page 6 shows nothing.
      return {blocks ? kBuildPageBlockNames : kBuildPageResponses, kNoDialog};
    case kFirstLaterPage:
      return {blocks ? kBuildPageResponses : kBuildPageNone, kNoDialog};
    default:
      return {kBuildPageNone, kNoDialog};
  }
}

// ------------------------------------------------------------ factor counts

std::int32_t OoSetupMixtureProcess::GetMinFactorCount() const {
  const bool firstPart = mContext != nullptr && mContext->GetCurrentFactorKind() == kFactorMixture;
  return firstPart ? kMinFirstPartComponents : 0;
}

std::int32_t OoSetupMixtureProcess::GetMaxFactorCount() const {
  const bool firstPart = mContext != nullptr && mContext->GetCurrentFactorKind() == kFactorMixture;
  return firstPart ? kMaxFirstPartComponents : kMaxOtherPartFactors;
}

void OoSetupMixtureProcess::GetFactorCountChoices(std::vector<int>& out) const {
  const bool secondPart = mContext != nullptr && mContext->GetCurrentFactorKind() == kFactorMixture2;
  if (!secondPart) {
    DesignBuilderInterface::GetFactorCountChoices(out);
    return;
  }
  // The second group may be absent or have at least two components, so the choices are 0 and then
  // 2 to 10. One component alone could not vary, as it would have to equal its group's total.
  out.assign(1, 0);
  for (int n = 2; n <= GetMaxFactorCount(); ++n) out.push_back(n);
}

std::string OoSetupMixtureProcess::GetFactorRangeText() const {
  const bool secondPart = mContext != nullptr && mContext->GetCurrentFactorKind() == kFactorMixture2;
  if (secondPart) return FormatString("(0, 2 to %d)", GetMaxFactorCount());
  return DesignBuilderInterface::GetFactorRangeText();
}

// Adds up the factors of every kind and shows an error when the sum exceeds kMaxTotalFactors; a
// sum equal to the limit passes, and so does a missing context. It runs on leaving page 0 and
// again in BeginCombinedBuild, which a script reaches without pages.
bool OoSetupMixtureProcess::CheckTotalFactorCount() const {
  if (mContext == nullptr) return true;
  int total = 0;
  for (int count : mContext->GetFactorCounts()) total += count;
  if (total <= kMaxTotalFactors) return true;
  QueueMessage(kMsgTooManyCombinedFactors, kMaxTotalFactors, total);
  ShowQueuedError();
  return false;
}

bool OoSetupMixtureProcess::HasNextPage(int page) {
  if (page == 0) return CheckTotalFactorCount();
  // Tests the logical page and not the argument, because the algorithm page has a different window
  // number when a part was skipped.
  if (mPage == kAlgorithmPage) return CheckCandidateCenterPoints();
  return true;
}

// ------------------------------------------------------------ derived state

void OoSetupMixtureProcess::UpdateDerived() {
  if (mContext == nullptr) return;
  OoBuildContext& context = *mContext;
  std::vector<OoMixtureGroup>& groups = context.CtxGetMixtureGroups();
  int components = 0;
  for (int part = 0; part < 2; ++part) {
    const int count = context.GetCountByKind(kFactorMixture + part);
    components += count;
    // A part without components, or without a group record because there is a single mixture, has
    // no group order to update.
    if (count == 0 || part >= static_cast<int>(groups.size())) continue;
    int& order = PartOrder(mSettings, part);
    // Unlike BuildMixtureGroups, this keeps Modified without asking the context and leaves order 0
    // alone, which is why the candidate page tests for 0.
    if (!KeptGroupOrder(order)) order = kGroupOrderFallback;
    groups[static_cast<std::size_t>(part)].modelOrder = order;
  }
  context.mixtureComponentTotal = components;
  RefreshDesign(context);
  OoDesign* design = context.CtxGetDesign();
  if (design == nullptr) return;
  if (!groups.empty()) design->SetMixtureGroups(groups);
  std::vector<OoFactorInfo> factors;
  design->GetFactorInfos(factors, false);
  // A default model is made only if the context's model has no terms, so a model the user has
  // chosen survives a refresh.
  if (context.CtxGetModel().GetTermCount() == 0) MakeDefaultDesignModel(*design, factors);
  // Existing candidate data is kept and not remade; a change of factor counts takes effect through
  // page 0, which deletes it.
  if (context.CtxGetCandidateData() != nullptr) return;
  MakeCandidateData(*design, factors, false);
}

// ------------------------------------------------------------ settings

void OoSetupMixtureProcess::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  // Index 0 holds the first group's order and index 1 the second's, matching SaveSettings.
  ReadInt(dictionary, kMixModelOrder, mSettings.mixtureOrder1, 0);
  ReadInt(dictionary, kMixModelOrder, mSettings.mixtureOrder2, 1);
  ReadInt(dictionary, kProcessModelOrder, mSettings.processOrder);
  OoSetupCandidateBased::LoadSettings(dictionary);
}

void OoSetupMixtureProcess::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  const AlgCandidateData* data = mContext != nullptr ? mContext->CtxGetCandidateData() : nullptr;
  // The mixture orders are written only when candidate data exists, and only for a group with
  // components. For an absent group no value is written here, so loading does not depend on one.
  if (data != nullptr && mContext != nullptr)
    for (int part = 0; part < 2; ++part)
      if (mContext->GetCountByKind(kFactorMixture + part) > 0)
        dictionary.SetValue(kMixModelOrder, OoValue(part == 0 ? mSettings.mixtureOrder1 : mSettings.mixtureOrder2),
                            part);
  dictionary.SetValue(kProcessModelOrder, OoValue(mSettings.processOrder), -1);
  if (mContext != nullptr) {
    dictionary.SetValue(kNumFacCount, OoValue(mContext->GetCountByKind(kFactorNumeric)), -1);
    dictionary.SetValue(kCatFacCount, OoValue(mContext->CtxGetCategoricCount()), -1);
    dictionary.SetValue(kMixFacCount, OoValue(mContext->GetCountByKind(kFactorMixture)), 0);
    dictionary.SetValue(kMixFacCount, OoValue(mContext->GetCountByKind(kFactorMixture2)), 1);
  }
  dictionary.SetValue(kBlockCount, OoValue(mBlockCount), -1);
  OoSetupCandidateBased::SaveSettings(dictionary);
}

// ------------------------------------------------------------ building

bool OoSetupMixtureProcess::BeginCombinedBuild() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return false;
  SetDesign(design);
  if (!CheckTotalFactorCount()) {
    if (design->GetRunCount() > 0) OoDesignBuilder::SetRunCount(0);
    return false;
  }
  if (mCandidateData == nullptr) return false;
  SetSlackComponent(mCandidateData->analysisKind);
  // A script build reaches here without the candidate page.
  if (mPage < kCandidatePage) mConstraints = mHistorical ? CombinedConstraints() : mCandidateData->GetConstraints();
  // With groups, the mixture total is the sum over those that have components, and the groups go
  // to the design. Without groups the design's total is left alone.
  if (!mCandidateData->mixtureGroups.empty()) {
    double total = 0.0;
    for (const OoMixtureGroup& group : mCandidateData->mixtureGroups)
      if (!group.components.empty()) total += group.total;
    SetMixtureTotal(total);
    OoDesignBuilder::SetMixtureGroups(mCandidateData->mixtureGroups);
  }
  return true;
}

// Adds the component bounds and, when there are groups, the constraints that come from them.
// Callers must pass a list without earlier copies of these rows, since nothing here looks for
// duplicates.
void OoSetupMixtureProcess::AppendDerivedConstraints(std::vector<OoConstraint>& list) const {
  if (mDesign == nullptr) return;
  mDesign->AddComponentBoundConstraints(list);
  if (mCandidateData != nullptr && !mCandidateData->mixtureGroups.empty())
    AddMixtureGroupConstraints(list, mCandidateData->mixtureGroups);
}

// ============================================================ MP_OptBuilder

std::unique_ptr<DesignBuilderInterface> MP_OptBuilder::Create(OoBuildContext& context, const BuilderCatalogRow& row) {
  return std::make_unique<MP_OptBuilder>(&context, row.splitPlotFlag > 0);
}

// The search settings come from the base constructor; a split-plot variant differs here only by
// the flag from its catalogue row.
MP_OptBuilder::MP_OptBuilder(OoBuildContext* context, bool splitPlot)
    : OoSetupMixtureProcess(context, kDesignOptimal, splitPlot, false) {
  mCatalogName = "Optimal (custom)";
  mSettings.coordinateExchangeRuns = 1;
}

void MP_OptBuilder::Build() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return;
  SetDesign(design);
  SetDesignType(kDesignOptimal);
  if (!BeginCombinedBuild()) return;
  BuildFromCandidates(*design);
}

// Stores the model, the constraints and the block count before the search starts. The user's
// constraints are merged with the derived ones first, and then recoded.
void MP_OptBuilder::BuildFromCandidates(OoDesign& design) {
  if (mCandidateData == nullptr) return;
  AlgCandidateData& data = *mCandidateData;
  if (data.GetModel() != nullptr) SetModel(*data.GetModel());

  // The derived constraints (component bounds, group sums) are appended
  // afresh below; the user's own are kept.
  std::vector<OoConstraint> list(mConstraints.begin(), mConstraints.end());
  // With groups, the list is turned into two-sided rows so that rows fixing a sum can be
  // recognised and dropped, and is then split into one-sided rows again. Without this step the
  // group sums would be in the list twice. Without groups the list is used unchanged.
  if (!data.mixtureGroups.empty()) {
    DoubleConstraintList kept;
    for (const DoubleConstraint& row : ToDoubleConstraints(list))
      if (!row.fixesSum && !row.zeroSum) kept.push_back(row);
    OoConstraintList oneSided;
    kept.ToOneSided(oneSided);
    list.assign(oneSided.begin(), oneSided.end());
  }
  AppendDerivedConstraints(list);
  SetDesignConstraints(list);
  design.RecodeConstraints();

  // A block count of 0 in the candidate data is stored as 1.
  SetBlockCount(std::max(data.blockCount, 1));
  try {
    // The search gets a builder object of its own, separate from this class's base. A cancel drops
    // the build, while other standard exceptions are reported with their own text under the design
    // type's name.
    OoDesignBuilder search;
    RunOptimalBuild(search, design, data, design.studyType);
  } catch (const CancelException&) {
    DropCancelledBuild(design);
  } catch (const std::exception& e) {
    ReportBuildFailure(design, DesignTypeName(kDesignOptimal), e.what());
  }
}

std::string MP_OptBuilder::GetDesignDescription() const {
  return "A flexible design structure to accommodate custom models, categoric factors, and irregular (constrained) "
         "regions. Runs are determined by a selection criterion chosen during the build.";
}

void MP_OptBuilder::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int value = 0;
  // A stored model point count is used only if it is above 0; 0 or a missing key leaves the
  // current setting.
  if (ReadInt(dictionary, kOptModelCount, value) && value > 0) mSettings.SetModelPoints(value, true);
  ReadInt(dictionary, kReplicateCount, mSettings.replicates);
  ReadInt(dictionary, kOptLOFCount, mSettings.lackOfFitPoints);
  ReadInt(dictionary, kOptimalType, mSettings.optimalityCriterion);
  OoSetupMixtureProcess::LoadSettings(dictionary);
}

void MP_OptBuilder::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  dictionary.SetValue(kOptModelCount, OoValue(static_cast<int>(mSettings.modelPoints)), -1);
  dictionary.SetValue(kReplicateCount, OoValue(mSettings.replicates), -1);
  dictionary.SetValue(kOptLOFCount, OoValue(mSettings.lackOfFitPoints), -1);
  dictionary.SetValue(kOptimalType, OoValue(mSettings.optimalityCriterion), -1);
  OoSetupMixtureProcess::SaveSettings(dictionary);
}

// ============================================================ MP_UserDefinedBuilder

std::unique_ptr<DesignBuilderInterface> MP_UserDefinedBuilder::Create(OoBuildContext& context,
                                                                      const BuilderCatalogRow&) {
  return std::make_unique<MP_UserDefinedBuilder>(&context);
}

MP_UserDefinedBuilder::MP_UserDefinedBuilder(OoBuildContext* context)
    : OoSetupMixtureProcess(context, kDesignUserDefined, false, false) {
  mCatalogName = "User-Defined";
}

void MP_UserDefinedBuilder::Build() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return;
  SetDesign(design);
  if (!BeginCombinedBuild()) return;
  BuildFromCandidates(*design);
}

// Turns every candidate point into one run, in candidate order, and then assigns blocks and point
// types. If the points cannot be had, the failure is reported before the run count, model or
// constraints are changed.
void MP_UserDefinedBuilder::BuildFromCandidates(OoDesign& design) {
  if (mCandidateData == nullptr) return;
  AlgCandidateData& data = *mCandidateData;
  const std::string typeName = "User-Defined Mixture-Process";
  OoPointSet points;
  try {
    points = data.GetPoints();
  } catch (const std::exception& e) {
    ReportBuildFailure(design, typeName, e.what());
    return;
  }
  SetReferencePoint(data.GetCentroid());
  std::vector<OoConstraint> list(mConstraints.begin(), mConstraints.end());
  OoUserModel model;
  if (data.GetModel() != nullptr) model = *data.GetModel();
  SetDesignType(kDesignUserDefined);
  const int runs = static_cast<int>(points.Size());
  SetRunCount(runs);
  SetModel(model);
  AppendDerivedConstraints(list);
  SetDesignConstraints(list);
  design.RecodeConstraints();
  // With no points the design keeps its model and constraints but gets no runs; the return also
  // guards the read of point 0 below.
  if (runs == 0) return;

  const std::size_t coordinates = points.GetPoint(0).size();
  for (int run = 0; run < runs; ++run) {
    const OoFloatArray& point = points.GetPoint(static_cast<std::size_t>(run));
    // The first point sets the number of coordinates, and the second test stops early on a shorter
    // point, so nothing is read past its end.
    for (std::size_t i = 0; i < coordinates && i < point.size(); ++i)
      SetFactorValue(static_cast<int>(i), run, point[i]);
  }
  if (data.blockCount > 1) {
    SetBlockCount(data.blockCount);
    try {
      // Blocking works on the design itself, so the factor values of all runs are written before
      // this call. A failure is reported and the point types are not assigned.
      const OoZRArray<int> blocks = AddBlocksToDesign(design, model, {}, {}, data.blockCount);
      for (int run = 0; run < runs && static_cast<std::size_t>(run) < blocks.size(); ++run)
        SetRunBlock(run, blocks[static_cast<std::size_t>(run)]);
    } catch (const std::exception& e) {
      ReportBuildFailure(design, typeName, e.what());
      return;
    }
  } else {
    SetBlockCount(1);
    // A design without blocking still gives each run a block, with index 0.
    for (int run = 0; run < runs; ++run) SetRunBlock(run, 0);
  }
  // An answer of false from the point typing is treated as a cancel, and the build is dropped.
  if (!AssignPointTypes(*this, points, 0)) DropCancelledBuild(design);
}

std::string MP_UserDefinedBuilder::GetDesignDescription() const {
  return "User-defined design with both Mixture and Process factors. User can specify which mixture blends to run "
         "and which process points to run.";
}

// ============================================================ MP_DummyBuilder

std::unique_ptr<DesignBuilderInterface> MP_DummyBuilder::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<MP_DummyBuilder>(&context);
}

// The row count starts as missing, so the user has to enter one before leaving page 0.
MP_DummyBuilder::MP_DummyBuilder(OoBuildContext* context)
    : OoSetupMixtureProcess(context, kDesignHistoricalData, false, true),
      mRunCount(kMissingInt),
      mRowsLabel(FormatString("Rows (2-%d):", kMaxEntryRows)) {
  mCatalogName = "Historical Data";
}

void MP_DummyBuilder::BindControls(OoInterface& page) {
  OoSetupMixtureProcess::BindControls(page);
  page.SetValue(OoPropertyKey(kControlRows), OoValue(mRunCount));
  page.SetValue(OoPropertyKey(kControlRowsLabel), OoValue(mRowsLabel));
}

bool MP_DummyBuilder::ValidateEntries(OoInterface& page, int controlId) {
  if (controlId != kControlRows) return OoSetupMixtureProcess::ValidateEntries(page, controlId);
  OoValue value;
  if (page.GetValue(OoPropertyKey(kControlRows), value)) mRunCount = value.ToInt();
  // When the check answers false, the control is filled again from mRunCount, so the page and the
  // builder show the same number. The entry counts as handled either way.
  if (!CheckRowCountEntry(mRunCount)) page.SetValue(OoPropertyKey(kControlRows), OoValue(mRunCount));
  return true;
}

bool MP_DummyBuilder::HasNextPage(int page) {
  // The row count is checked before the base class tests the factor total, so a missing count is
  // the first thing the user hears about.
  if (page == 0 && !CheckRowCountEntered(mRunCount)) return false;
  return OoSetupMixtureProcess::HasNextPage(page);
}

void MP_DummyBuilder::Build() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return;
  SetDesign(design);
  SetDesignType(kDesignHistoricalData);
  // A script's rows are checked as the page checks them.
  if (!CheckRowCountForBuild(mRunCount)) {
    // A refused row count leaves the design with no runs, and the common build start is not
    // reached.
    OoDesignBuilder::SetRunCount(0);
    return;
  }
  if (!BeginCombinedBuild()) return;
  BuildFromCandidates(*design);
}

void MP_DummyBuilder::BuildFromCandidates(OoDesign& design) {
  if (mCandidateData == nullptr) return;
  // The run count is set before the cells and blocks, which are addressed by row.
  OoDesignBuilder::SetRunCount(mRunCount);
  if (mCandidateData->GetModel() != nullptr) SetModel(*mCandidateData->GetModel());
  const int factors = design.GetFactorCount(true);
  // Every factor cell is set to the missing value, so the sheet is blank and ready for pasted
  // data. All rows go into the single block 0.
  for (int f = 0; f < factors; ++f)
    for (int row = 0; row < mRunCount; ++row) SetFactorValue(f, row, kMissingValue);
  SetBlockCount(1);
  for (int row = 0; row < mRunCount; ++row) SetRunBlock(row, 0);

  std::vector<OoConstraint> list(mConstraints.begin(), mConstraints.end());
  // Only the component bounds are added here; unlike the other two builders, this one adds no
  // constraints from the mixture groups.
  design.AddComponentBoundConstraints(list);
  SetDesignConstraints(list);
  SetComponentTotals();
  AssignPointTypesSimple();
  SetReferencePoint(mCandidateData->GetCentroid());
}

std::string MP_DummyBuilder::GetDesignDescription() const {
  return "Design for importing data that already exists. Specify how many Mixture and Process factors your data was "
         "built with. Set Rows to equal the number of historical data points you have. Use Copy and Paste to import "
         "data into the blank design layout.";
}

void MP_DummyBuilder::LoadSettings(const OoDesignDictionary& dictionary) {
  OoSetupMixtureProcess::LoadSettings(dictionary);
  // If no row count was saved, the missing value from the constructor stays and page 0 asks for
  // one.
  ReadInt(dictionary, DictKey::kDummyRows, mRunCount);
}

void MP_DummyBuilder::SaveSettings(OoDesignDictionary& dictionary) const {
  OoSetupMixtureProcess::SaveSettings(dictionary);
  dictionary.SetValue(DictKey::kDummyRows, OoValue(mRunCount), -1);
}
