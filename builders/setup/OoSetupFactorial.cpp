/*
 * Builds two-level factorial designs by passing the entries of the design-build window to one
 * OoTwoLevelPlan and copying the plan's runs and model into the design. Entry changes update the
 * counts first, then the generators, then the block state, since each depends on the one before.
 * Page methods work on an adjusted step, so that skipped pages do not upset the step numbers.
 * Centre runs are kept behind the plan's own runs, and are taken out and added again as the user
 * moves between pages. The centre-point count, the generator switch and the key of the last
 * generator set are held here; the rest of the design's structure is held by the plan.
 */
#include "builders/setup/OoSetupFactorial.h"

#include "builders/driver/BaseFactorOptionsHook.h"
#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoTwoLevelPlan.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/SpacePointTypes.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoLink.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "design/points/PointTypeMaps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace {

constexpr int kMinFactors = 2;
constexpr int kMaxFactors = 21;
// Base factors a requested run count starts from.
constexpr int kLargestRequestedBaseFactors = 9;
constexpr int kYesNoButtons = 2;
constexpr int kAnswerNo = 0;

// Adjusted steps of the pages.
constexpr int kStepEntry = 0;
// These are adjusted steps, as AdjustedStep returns them, not the window's raw step numbers.
// Compare them only with adjusted values.
constexpr int kStepGenerators = 1;
constexpr int kStepFactors = 3;

const char kTooManyRowsAdvice[] = "Reduce the number of replicates and/or center points.";

// Returns the fallback when the dictionary has no entry for the id, so settings without that entry
// still load.
int ReadInt(const OoDesignDictionary& dictionary, int id, int fallback) {
  OoValue value;
  return dictionary.GetValue(id, value, -1) ? value.ToInt() : fallback;
}

}  // namespace

// ====================================================================== construction

std::unique_ptr<DesignBuilderInterface> OoSetupFactorial::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupFactorial>(&context);
}

OoSetupFactorial::OoSetupFactorial(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyFactorial, kDesignTwoLevelFactorial, true) {
  mCatalogName = "Regular Two-Level";
  mNamePrefix = "";
  mMinFactorCount = kMinFactors;
  mMaxFactorCount = kMaxFactors;
  mMaxCategoricFactorCount = 0;
  mSplitPlotKind = kBuilderRandomized;
  // The context's factor count may lie outside the supported range or there may be no context, so
  // it is clamped to 2 to 21. The plan is made here because the other methods use m_plan without a
  // null check.
  const int k = std::clamp(context != nullptr ? context->GetFactorCount() : kMinFactors, kMinFactors, kMaxFactors);
  m_plan = std::make_unique<OoTwoLevelPlan>(k, k, 1, 1);
}

OoSetupFactorial::~OoSetupFactorial() = default;

std::string OoSetupFactorial::GetDisplayName() const { return mNamePrefix + mCatalogName + " Factorial"; }

std::string OoSetupFactorial::GetDesignDescription() const {
  return FormatString(
      "Design for %d to %d factors where each factor is set to 2 levels. Useful for estimating main effects and "
      "interactions. Fractional factorials can be used for screening many factors to find the significant few. The "
      "color coding represents the design resolution: Green (Characterization) = Res V or higher, Yellow "
      "(Screening)= Res IV, and Red (Ruggedness testing) = Res III.",
      kMinFactors, kMaxFactors);
}

// ====================================================================== counts and generators

void OoSetupFactorial::Notify(int key, int value) {
  const int k =
      std::clamp(mContext != nullptr ? mContext->GetFactorCount() : m_plan->GetFactorCount(), kMinFactors, kMaxFactors);
  int n = 0;
  if (key == kKeyRunCount) {
    // The search counts down from the present base factor count, at most 9, to the largest n whose
    // 2^n runs fit the request. From n = 5 a request for 12 runs passes 32 and 16 and stops at n =
    // 3, which is 8 runs. It does not go below 2.
    n = std::min(m_plan->GetBaseFactorCount(), kLargestRequestedBaseFactors);
    if (value > 1 && n > 2)
      while (n > 2 && (1LL << n) > value) --n;
    if (n <= 1) {
      // The halvings that bring the run count down to one run.
      double runs = value;
      // Reached only when the plan has fewer than two base factors. A request for 8 runs is halved
      // to 4, 2 and 1, giving n = 3; a request for 12 gives n = 4, as the last halving goes below
      // one run.
      n = 0;
      while (runs > 1.0 && n < k) {
        runs /= 2.0;
        ++n;
      }
    }
  } else if (key == kKeyBaseFactors) {
    n = value;
  }
  if (mContext != nullptr) mContext->SetFactorCount(k);
  // Any other key arrives here with n = 0 and is raised to the smallest count allowed for k. The
  // same clamp catches a typed base factor count that is out of range.
  n = std::clamp(n, OoTwoLevelPlan::GetMinBaseFactors(k), OoTwoLevelPlan::GetMaxBaseFactors(k));
  m_plan->SetFactorCounts(k, n);
  UpdateBlockState();
}

void OoSetupFactorial::UpdateDerived() {
  const int k =
      std::clamp(mContext != nullptr ? mContext->GetFactorCount() : m_plan->GetFactorCount(), kMinFactors, kMaxFactors);
  // n is kept while the factor count allows it.
  const int n = std::clamp(m_plan->GetBaseFactorCount(), OoTwoLevelPlan::GetMinBaseFactors(k),
                           OoTwoLevelPlan::GetMaxBaseFactors(k));
  // The counts must be set before SyncGenerators, which builds its key from them, and the block
  // choices are read only after the generators are settled.
  m_plan->SetFactorCounts(k, n);
  SyncGenerators();
  UpdateBlockChoices();
  UpdateBlockState();
}

void OoSetupFactorial::SyncGenerators() {
  // Packs both counts into one number; the base factor count is far below 256, so different pairs
  // cannot collide. Six factors with four base factors give 6 * 256 + 4 = 1540. The key starts at
  // 0, which no real pair gives, so the first call clears the generators unless LoadSettings has
  // set the key.
  const int key = m_plan->GetFactorCount() * 256 + m_plan->GetBaseFactorCount();
  if (key != m_generatorKey || m_plan->GetBlocksPerReplicate() != m_blocksPerReplicate) m_plan->ClearGenerators();
  // Runs on each call, even when nothing was cleared. The key and blocks per replicate are stored
  // last, so the next call compares with the state left here.
  m_plan->ResetGenerators();
  m_generatorKey = key;
  m_blocksPerReplicate = m_plan->GetBlocksPerReplicate();
}

void OoSetupFactorial::UpdateBlockChoices() { m_blockChoicesText = JoinInts(m_plan->GetBlockChoices()); }

void OoSetupFactorial::UpdateBlockState() {
  m_plan->UpdateBlockStructure();
  // The switch is enabled only while there is a generator to show. It is refreshed after the block
  // structure, because block generators count too.
  m_showGeneratorsEnabled = HasGenerators() ? 1 : 0;
}

bool OoSetupFactorial::HasGenerators() const {
  return m_plan->GetGeneratorCount() != 0 || m_plan->GetBlockGeneratorCount() != 0;
}

// Needs both the user's switch and at least one generator, so a switch left on has no effect on a
// design without generators.
bool OoSetupFactorial::IsGeneratorPageShown() const { return m_showGenerators != 0 && HasGenerators(); }

// ====================================================================== entry page

void OoSetupFactorial::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlReplicates), OoValue(m_plan->GetReplicateCount()));
  page.SetValue(OoPropertyKey(kControlBlocks, "list"), OoValue(m_blockChoicesText));
  page.SetValue(OoPropertyKey(kControlBlocks, "stng"), OoValue(m_plan->GetBlockCount()));
  page.SetValue(OoPropertyKey(kControlCenterPoints), OoValue(m_centerPointsPerBlock));
  page.SetValue(OoPropertyKey(kControlShowGenerators), OoValue(m_showGenerators));
  page.SetValue(OoPropertyKey(kControlShowGenerators, "enab"), OoValue(m_showGeneratorsEnabled));
}

bool OoSetupFactorial::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  switch (controlId) {
    // Control 0 stands for the page as a whole: the choices and state are worked out again and
    // written back to the controls.
    case 0:
      UpdateBlockChoices();
      UpdateBlockState();
      page.SetValue(OoPropertyKey(kControlBlocks, "list"), OoValue(m_blockChoicesText));
      page.SetValue(OoPropertyKey(kControlBlocks, "stng"), OoValue(m_plan->GetBlockCount()));
      page.SetValue(OoPropertyKey(kControlReplicates), OoValue(m_plan->GetReplicateCount()));
      break;
    case kControlBlocks:
      if (page.GetValue(OoPropertyKey(kControlBlocks, "stng"), value)) m_plan->SetBlockCount(value.ToInt());
      UpdateBlockState();
      break;
    case kControlCenterPoints: {
      if (page.GetValue(OoPropertyKey(kControlCenterPoints), value)) m_centerPointsPerBlock = value.ToInt();
      // The unsigned cast catches negative entries in the same comparison, since -1 becomes a very
      // large number. After the message, 1500 is set to 1000 and -5 to 0; a missing entry becomes
      // 0 before the clamp, and the corrected value goes back to the page.
      if (static_cast<unsigned>(m_centerPointsPerBlock) > static_cast<unsigned>(kMaxCenterPoints)) {
        QueueMessage(kMsgCenterPointsOutOfRange, " [0-1000]");
        ShowQueuedError();
        if (m_centerPointsPerBlock == kMissingInt) m_centerPointsPerBlock = 0;
        m_centerPointsPerBlock = std::clamp(m_centerPointsPerBlock, 0, kMaxCenterPoints);
        page.SetValue(OoPropertyKey(kControlCenterPoints), OoValue(m_centerPointsPerBlock));
      }
      break;
    }
    case kControlReplicates: {
      if (!page.GetValue(OoPropertyKey(kControlReplicates), value)) break;
      const int entered = value.ToInt();
      m_plan->SetReplicates(entered);
      // The plan may keep a different count from the one typed; the page then shows what the plan
      // holds. The block choices are worked out again after the replicates change.
      if (m_plan->GetReplicateCount() != entered)
        page.SetValue(OoPropertyKey(kControlReplicates), OoValue(m_plan->GetReplicateCount()));
      UpdateBlockChoices();
      UpdateBlockState();
      break;
    }
    case kControlShowGenerators:
      if (page.GetValue(OoPropertyKey(kControlShowGenerators), value)) m_showGenerators = value.ToInt() != 0 ? 1 : 0;
      break;
    case kControlDefaultGenerators:
      m_plan->RestoreDefaultGenerators();
      // New generators make an evaluation of the earlier design out of date, so it is cleared here
      // and after a change of base factors.
      if (mContext != nullptr) ClearBuildEvaluation(*mContext);
      break;
    case kControlBaseFactors: {
      std::vector<int> positions = m_plan->GetBasePositions();
      // The dialog needs one position per base factor. If the plan's list has another length, it
      // starts from the first factors in order: 0, 1, 2, 3 for four base factors.
      if (positions.size() != static_cast<std::size_t>(m_plan->GetBaseFactorCount())) {
        positions.resize(static_cast<std::size_t>(m_plan->GetBaseFactorCount()));
        std::iota(positions.begin(), positions.end(), 0);
      }
      // The dialog works on a local copy, so the plan stays as it was unless the choice is
      // accepted.
      if (RunBaseFactorOptions(m_plan->GetFactorCount(), positions)) {
        m_plan->SetBasePositions(positions);
        m_plan->AssignPositions();
        if (mContext != nullptr) ClearBuildEvaluation(*mContext);
      }
      break;
    }
    default:
      break;
  }
  // Bad entries are corrected in place, so no entry is refused here; checks that can hold the user
  // on a page are in HasNextPage.
  return true;
}

// ====================================================================== pages

int OoSetupFactorial::AdjustedStep(int step) const {
  // The entry page is never shifted. With generators but the switch off, only the generator page
  // is skipped and step 1 becomes 2 (evaluation). With no generators the evaluation page is
  // skipped too, and step 1 becomes 3 (factors).
  if (step <= 0) return step;
  if (!IsGeneratorPageShown()) {
    ++step;
    if (!HasGenerators()) ++step;
  }
  return step;
}

DesignBuilderInterface::PageIds OoSetupFactorial::GetPageIds(int step) const {
  const bool blocked = m_plan->GetBlockCount() > 1;
  switch (AdjustedStep(step)) {
    case 0:
      return {kBuildPageFactorial, -1};
    case 1:
      return {kBuildPageGenerators, -1};
    case 2:
      return {kBuildPageEvaluation, -1};
    case 3:
      return {kBuildPageFactorialFactors, 0};
    default:
      // Steps past the factor page are counted from 0 again, so adjusted step 4 is passed as 0.
      return PagesAfterFactors(AdjustedStep(step) - 4, blocked);
  }
}

void OoSetupFactorial::OnPageChange(int step, OoBuildContext& context) {
  if (mDesign == nullptr) mDesign = context.CtxGetDesign();
  // The previous step was stored in adjusted form, so it can be compared with the new one to tell
  // forward from back.
  const int previous = m_pageStep;
  m_pageStep = step;
  if (step > 0) {
    // Leaving the entry page settles the generators first, because IsGeneratorPageShown and
    // AdjustedStep below depend on whether there are any.
    if (step == 1 && previous == 0) SyncGenerators();
    if (!IsGeneratorPageShown()) {
      m_pageStep = AdjustedStep(step);
      // Going straight from entry to the factor page passes neither the generator nor the
      // evaluation page, so the build is started here.
      if (m_pageStep == kStepFactors && previous == 0) BeginBuild(context);
    } else if (m_pageStep == kStepGenerators && previous > kStepGenerators) {
      // Back on the generator page: the design is built again.
      m_plan->FormatGenerators();
      // Build returns early while the design is marked as built; without this reset, edited
      // generators would not reach the runs.
      context.SetDesignBuilt(false);
    }
  }

  const bool blocked = m_plan->GetBlockCount() > 1;
  const bool back = previous > m_pageStep;
  if (m_pageStep == 0) {
    ClearModelCaches(true, true);
    ClearBuildEvaluation(context);
  } else if (m_pageStep == kStepFactors) {
    if (back) {
      // Going back drops the centre runs, whose number depends on the categoric factors that can
      // be changed on this page.
      RemoveCenterPoints();
      ClearBuildEvaluation(context);
    }
  } else if (m_pageStep == (blocked ? 5 : 4)) {
    if (back) RemoveCenterPoints();
  } else if (m_pageStep == (blocked ? 6 : 5)) {
    // The responses page: the centre points join the factorial runs.
    if (mDesign == nullptr) return;
    // The design was made on the factor page before the user finished it:
    // what was typed there (names, units, ranges) goes into the design
    // before the table reads the design back.
    if (OoFactorTable* table = context.GetFactorTable()) {
      table->StoreIntoDesign(*mDesign, context.GetFamilyFactorKinds());
      table->LoadDesignFactors(*mDesign);
    }
    // Counted after the factor table is stored, because the count reads factor kinds from the
    // design. With 4 blocks, 3 centre points per block and one categoric factor, c is 2 and 4 * 3
    // * 2 = 24 runs are added.
    const int c = CenterCombinations(CountCategoricFactors());
    const int centerRuns = m_plan->GetBlockCount() * GetCenterPointsPerBlock() * c;
    NormalizeTwoLevelCodes();
    // Coming back from a later page finds the centre runs still there.
    RemoveCenterPoints();
    if (GetCenterPointsPerBlock() > 0) {
      // Empty rows are inserted behind the factorial runs first, then AddCenterPoints fills them.
      // Old centre runs must be gone by now or they would be doubled.
      InsertRuns(std::min(m_plan->GetRunCount(), GetRunCount()), centerRuns);
      AddCenterPoints(c);
    }
    PrepareAllAnalyses();
  }
}

bool OoSetupFactorial::HasNextPage(int step) {
  const int adjusted = AdjustedStep(step);
  // Before the factor page the factors' kinds are not yet taken into account, so each centre point
  // counts as one run. From that page on it counts once per combination of categoric levels.
  const int categoric = adjusted >= kStepFactors ? CountCategoricFactors() : 0;
  const long long centerRuns =
      static_cast<long long>(m_centerPointsPerBlock) * m_plan->GetBlockCount() * CenterCombinations(categoric);
  if (adjusted == kStepEntry) {
    // Asks about a total of one or two centre runs over all blocks, such as one per block in two
    // blocks. The question about a single replicate of a 2^2 design comes only when this one does
    // not apply; answering no keeps the user on the page.
    if (centerRuns == 1 || centerRuns == 2) {
      QueueMessage(kMsgFewCenterPoints, m_centerPointsPerBlock);
      if (AskQueuedMessage(kYesNoButtons) == kAnswerNo) return false;
    } else if (m_plan->GetBaseFactorCount() == 2 && m_plan->GetReplicateCount() == 1) {
      QueueMessage(kMsgTooFewRunsForInteraction);
      if (AskQueuedMessage(kYesNoButtons) == kAnswerNo) return false;
    }
  }
  if (!CheckRowLimit(centerRuns)) return false;
  if (adjusted == kStepFactors && m_centerPointsPerBlock > 0) return CheckCenterPoints(m_centerPointsPerBlock);
  if (adjusted == kStepGenerators) {
    const auto [valid, changed] = m_plan->CheckGenerators();
    // The check can change the generators even when it reports them invalid, so the evaluation is
    // cleared before the result is returned.
    if (changed && mContext != nullptr) ClearBuildEvaluation(*mContext);
    return valid;
  }
  return true;
}

bool OoSetupFactorial::CheckRowLimit(long long centerRuns) const {
  // Added up as long long so that large centre counts do not overflow the sum. Exactly 100000 rows
  // still pass.
  const long long rows = m_plan->GetRunCount() + centerRuns;
  if (rows <= kMaxRows) return true;
  QueueMessage(kMsgTooManyRows, static_cast<unsigned>(rows), static_cast<int>(kMaxRows), kTooManyRowsAdvice);
  ShowQueuedError();
  return false;
}

// ====================================================================== build

int OoSetupFactorial::CountCategoricFactors() const {
  if (mDesign == nullptr) return 0;
  int count = 0;
  for (int f = 0; f < mDesign->GetFactorCount(); ++f) {
    const OoFactor& factor = *mDesign->GetFactor(f);
    // Both conditions are needed: a categoric factor without the two-level flag is not counted, as
    // the combinations are powers of two.
    if (factor.kind == kFactorCategoric && factor.twoLevel) ++count;
  }
  return count;
}

int OoSetupFactorial::CenterCombinations(int categoric) const {
  // Two categoric factors among five give 1 << 2 = 4 runs per centre point. When all factors are
  // categoric the result is 1, and GetCenterPointsPerBlock returns 0 for such a design.
  return categoric < m_plan->GetFactorCount() ? 1 << categoric : 1;
}

int OoSetupFactorial::GetCenterPointsPerBlock() const {
  // The stored entry is left alone, so it counts again once a factor is no longer categoric. A
  // design without factors does not count as all categoric.
  if (mDesign != nullptr && mDesign->GetFactorCount() > 0 && CountCategoricFactors() == mDesign->GetFactorCount())
    return 0;
  return m_centerPointsPerBlock;
}

void OoSetupFactorial::Build() {
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  // A design already marked as built is kept, so calling Build again does not overwrite its runs.
  if (mContext != nullptr && mContext->CtxIsDesignBuilt()) return;

  const int c = CenterCombinations(CountCategoricFactors());
  const int centerRuns = m_plan->GetBlockCount() * GetCenterPointsPerBlock() * c;
  if (!CheckRowLimit(centerRuns)) {
    // Leaves the design with no runs rather than a partly built one when the limit is exceeded.
    SetRunCount(0);
    return;
  }

  SetDesignType(kDesignTwoLevelFactorial);
  // The run and block counts are set before the plan's matrix is made and copied, so the design
  // has its full size when the values arrive.
  SetRunCount(m_plan->GetRunCount());
  SetBlockCount(m_plan->GetBlockCount());
  m_plan->BuildMatrix();
  m_plan->CopyToDesign(*this);
  NormalizeTwoLevelCodes();

  const std::optional<OoUserModel> model = m_plan->BuildDesignModel(*mDesign, mDesign->GetUserModel().GetTermCount());
  // If the plan returns no model, the design keeps the one it has.
  if (model) SetModel(*model);

  // A script has no responses page: the centre points come here.
  if (IsScriptRunning()) {
    NormalizeTwoLevelCodes();
    if (GetCenterPointsPerBlock() > 0) {
      InsertRuns(m_plan->GetRunCount(), centerRuns);
      AddCenterPoints(c);
    }
  }
}

void OoSetupFactorial::AddCenterPoints(int combinations) {
  OoTaskProgressUI progress(false);
  progress.SetText("Building Two-Level Factorial Design, adding CenterPoints");
  // Filling starts at the row after the plan's runs, so the caller must already have inserted the
  // centre rows there.
  AddCenterRuns(*this, m_plan->GetRunCount(), m_plan->GetBlockCount(), GetCenterPointsPerBlock(), combinations, true,
                &progress);
}

void OoSetupFactorial::RemoveCenterPoints() {
  if (mDesign == nullptr) return;
  std::map<int, int> types;
  // Goes from the last row up, so that deleting a row does not shift the rows still to be looked
  // at.
  for (int row = GetRunCount() - 1; row >= 0; --row) {
    types.clear();
    GetSpacePointTypes(types, row);
    // A run without point types is no centre point.
    if (!types.empty() && IsCenterPointTypes(types)) RemoveRuns(row, 1);
  }
}

// ====================================================================== settings

void OoSetupFactorial::LoadSettings(const OoDesignDictionary& dictionary) {
  m_centerPointsPerBlock = ReadInt(dictionary, DictKey::kCenterPointCount, 0);
  // A stored count outside 0 to 1000 is dropped to 0, not clamped to the nearest limit as a typed
  // entry is.
  if (m_centerPointsPerBlock < 0 || m_centerPointsPerBlock > kMaxCenterPoints) m_centerPointsPerBlock = 0;
  m_plan->LoadSettings(dictionary);
  m_plan->UpdateBlockStructure();
  m_showGeneratorsEnabled = HasGenerators() ? 1 : 0;
  // The switch itself is not among the settings written here; it is turned on when the loaded plan
  // has custom generators, so that the user sees them.
  m_showGenerators = m_plan->HasCustomGenerators() ? 1 : 0;
  // Records the loaded state as current. Otherwise the next SyncGenerators would see a changed key
  // and clear the generators just loaded.
  m_generatorKey = m_plan->GetFactorCount() * 256 + m_plan->GetBaseFactorCount();
  m_blocksPerReplicate = m_plan->GetBlocksPerReplicate();
}

void OoSetupFactorial::SaveSettings(OoDesignDictionary& dictionary) const {
  // Stores the count as entered, not the 0 that GetCenterPointsPerBlock gives for an all-categoric
  // design, so the entry is not lost.
  dictionary.SetValue(DictKey::kCenterPointCount, OoValue(m_centerPointsPerBlock), -1);
  m_plan->SaveSettings(dictionary);
}

// ====================================================================== fraction values

int OoSetupFactorial::GetFractionFactorCount() const { return m_plan->GetBaseFactorCount(); }
int OoSetupFactorial::GetFractionValueB() const { return m_plan->GetReplicateCount(); }
int OoSetupFactorial::GetFractionValueC() const { return m_plan->GetBlockGeneratorCount(); }
int OoSetupFactorial::GetBlockCount() const { return m_plan->GetBlockCount(); }

// The list methods return addresses of lists the plan gives out by reference, without copying.
// Lists 2 and 4 are not const, so a caller can change those generator texts in place.
const DesignBuilderInterface::FractionList* OoSetupFactorial::GetFractionList1() const {
  return &m_plan->GetGeneratorWords();
}
OoStringArray* OoSetupFactorial::GetFractionList2() { return &m_plan->GetGeneratorTexts(); }
const DesignBuilderInterface::FractionList* OoSetupFactorial::GetFractionList3() const {
  return &m_plan->GetBlockGeneratorWords();
}
OoStringArray* OoSetupFactorial::GetFractionList4() { return &m_plan->GetBlockGeneratorTexts(); }
const DesignBuilderInterface::FractionList* OoSetupFactorial::GetFractionList6() const {
  return &m_plan->GetAllPositions();
}
const DesignBuilderInterface::FractionList* OoSetupFactorial::GetFractionList7() const {
  return &m_plan->GetBasePositions();
}
