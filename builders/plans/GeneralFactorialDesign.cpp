/*
 * Plans a full factorial on the entry page, then writes its runs, levels and blocks into the
 * design. The replicate and block entries, the level product and the split-plot group counts are
 * shared state: UpdateDerived and ValidateEntries bring them into agreement, CommonTail works out
 * the whole-plot warning, and Publish sends the result to the page. HasNextPage holds back a plan
 * above the row limit, and OnPageChange marks the design as not built when the replicate or block
 * settings have changed. Build does nothing on a design still marked as built. Otherwise it lays
 * out the combinations replicate by replicate in consecutive blocks, and ExchangeBlocks may then
 * reassign the blocks using the model that Build has trimmed.
 */
#include "builders/plans/GeneralFactorialDesign.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoLink.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "optimal/search/OoBlockExchanger.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/search/OoWorkRows.h"
#include "optimal/search/OptimalBlocks.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr int kDefaultButtons = -1;
constexpr int kModelColumnLimit = 32766;
constexpr std::int64_t kModelByteLimit = 1024000000;
constexpr double kMissing = 1.797693e308;

constexpr char kReplicatesAdvice[] =
    "Reduce the number of replicates, factors and/or \nfactor levels, or build a factorial optimal design.";
constexpr char kBackAdvice[] =
    "Reduce the number of factors and/or factor levels, \nor build a factorial optimal design.\n \nYou may need to go "
    "back \"<< Back\" once.";
constexpr char kFactorsAdvice[] =
    "Reduce the number of factors and/or factor levels, \nor build a factorial optimal design.";

// a x b, saturating at the largest long long.
long long SaturatingProduct(long long a, long long b) {
  // Besides giving 0 for an empty product, this keeps the division below from dividing by zero.
  if (a <= 0 || b <= 0) return 0;
  // The test divides instead of multiplying because signed overflow is undefined behaviour. A
  // saturated product stays far above kMaxRows, so later limit checks still catch it.
  if (a > std::numeric_limits<long long>::max() / b) return std::numeric_limits<long long>::max();
  return a * b;
}

void ShowTooManyRows(long long rows, const char* advice) {
  // The message takes an unsigned count, so a saturated product is capped first; a plain cast
  // would wrap it to an unrelated number.
  QueueMessage(kMsgTooManyRows, static_cast<unsigned>(std::min<long long>(rows, std::numeric_limits<unsigned>::max())),
               static_cast<int>(GeneralFactorialDesign::kMaxRows), advice);
  ShowQueuedError();
}

}  // namespace

std::unique_ptr<DesignBuilderInterface> GeneralFactorialDesign::Create(OoBuildContext& context,
                                                                       const BuilderCatalogRow& row) {
  return std::make_unique<GeneralFactorialDesign>(&context, row.splitPlotFlag > 0);
}

GeneralFactorialDesign::GeneralFactorialDesign(OoBuildContext* context, bool splitPlot)
    : DesignBuilderInterface(context, kStudyFactorial, kDesignFullFactorial, true) {
  // The split-plot entry needs at least two factors and hides the block entry. There, blocking
  // comes from the one-block-per-replicate choice alone.
  mCatalogName = "Multilevel Categoric";
  mNamePrefix = splitPlot ? "Split-Plot " : "";
  mMinFactorCount = splitPlot ? 2 : 1;
  mMaxFactorCount = 12;
  mMaxCategoricFactorCount = 12;
  mSplitPlotKind = splitPlot ? kBuilderSplitPlot : kBuilderRandomized;
  m_blocksShown = splitPlot ? 0 : 1;
}

GeneralFactorialDesign::~GeneralFactorialDesign() = default;

std::string GeneralFactorialDesign::GetDesignDescription() const {
  return "Also known as \"General Factorial\", this is a design for " + std::to_string(mMinFactorCount) + " to " +
         std::to_string(mMaxFactorCount) +
         " factors where each factor may have a different number of levels. Factors are treated as categoric.";
}

// ====================================================================== derived values

long long GeneralFactorialDesign::LevelProduct() const {
  // Without a context the product is 1, so the run count equals the replicate count.
  return mContext != nullptr ? mContext->CtxGetCategoricCombinations() : 1;
}

// While one block per replicate is set, the m_blocks entry is ignored, so callers should ask here
// instead of reading the field.
int GeneralFactorialDesign::GetBlockCount() const { return m_blockPerReplicate != 0 ? m_replicates : m_blocks; }

// Each replicate repeats the hard-to-change combinations in whole plots of its own: 4 groups with
// 3 replicates give 12. The cap of kMaxRows + 1 fits an int and still reads as over the limit.
int GeneralFactorialDesign::GetWholePlotCount() const {
  if (m_groups <= 1) return 1;
  return static_cast<int>(std::min<long long>(SaturatingProduct(m_groups, m_replicates), kMaxRows + 1));
}

int GeneralFactorialDesign::GetMaxBlockCount() const {
  // For 24 randomized runs the most is 23 blocks; for 12 whole plots it is 6. The result can be 0,
  // for a single run or a single whole plot, which is why ClampBlocks applies its lower bound
  // last.
  const long long most = mSplitPlotKind == kBuilderSplitPlot ? GetWholePlotCount() / 2 : m_runs - 1;
  return static_cast<int>(std::min<long long>(most, kMaxBlocks));
}

bool GeneralFactorialDesign::IsBlocked() const {
  return (m_blockPerReplicate != 0 && m_replicates > 1) || m_blocks > 1;
}

// Recomputes the plan from the factors and entries. The order matters: the groups come first, the
// replicate count is brought into range before the runs are multiplied out, and the block limit
// needs the final run count.
void GeneralFactorialDesign::UpdateDerived() {
  if (mSplitPlotKind == kBuilderSplitPlot && mContext != nullptr) {
    m_groups = 1;
    m_hardLevelSum = 0;
    m_hardCount = 0;
    for (int i = 0; i < mContext->GetFactorCount(); ++i) {
      // Change class 1 marks a hard-to-change factor. Hard factors with 3 and 4 levels give 12
      // groups, a level sum of 2 + 3 = 5 and a hard count of 2.
      if (mContext->CtxGetFactorChangeClass(i) != 1) continue;
      const int levels = mContext->CtxGetFactorLevelCount(i);
      m_groups = static_cast<int>(std::min<long long>(SaturatingProduct(m_groups, levels), kMaxRows + 1));
      m_hardLevelSum += levels - 1;
      ++m_hardCount;
    }
  }
  if (m_replicates < 1 || m_replicates > kMaxReplicates) m_replicates = 1;
  const long long levels = LevelProduct();
  m_runs = SaturatingProduct(m_replicates, levels);
  // Falls back to one replicate: 600 combinations with 200 replicates make 120000 rows, so the
  // plan becomes 600 runs. The combinations alone may still exceed the limit, and HasNextPage and
  // Build check for that.
  if (m_runs > kMaxRows) {
    m_replicates = 1;
    m_runs = levels;
  }
  // With a single replicate, one block per replicate would be no blocking at all, so the flag is
  // dropped before the block entry is settled.
  if (m_replicates == 1) m_blockPerReplicate = 0;
  if (m_blockPerReplicate == 0) {
    if (mSplitPlotKind == kBuilderSplitPlot) {
      // A split-plot plan has no free block count. An entry above 1 with several replicates is
      // turned into one block per replicate, and the entry itself goes back to 1.
      if (m_replicates > 1 && m_blocks > 1) m_blockPerReplicate = 1;
      m_blocks = 1;
    } else {
      // A single run gives 0 here; Build raises that to one block.
      m_blocks = static_cast<int>(std::min<long long>({static_cast<long long>(m_blocks), m_runs - 1, kMaxBlocks}));
    }
  }
}

// ====================================================================== entry page

void GeneralFactorialDesign::Publish(OoInterface& page) const {
  page.SetValue(OoPropertyKey(kControlReplicates), OoValue(m_replicates));
  page.SetValue(OoPropertyKey(kControlBlockPerReplicate), OoValue(m_blockPerReplicate));
  page.SetValue(OoPropertyKey(kControlBlockPerReplicate, "enab"), OoValue(m_blockPerReplicateEnabled));
  // The run count is a long long that may be saturated, while the page value is an int, so it is
  // capped at the largest int.
  page.SetValue(OoPropertyKey(kControlRuns), OoValue(static_cast<int>(std::min<long long>(m_runs, 2147483647))));
  page.SetValue(OoPropertyKey(kControlBlocksLabel, "show"), OoValue(m_blocksShown));
  page.SetValue(OoPropertyKey(kControlBlocks), OoValue(m_blocks));
  page.SetValue(OoPropertyKey(kControlBlocks, "enab"), OoValue(m_blocksEnabled));
  page.SetValue(OoPropertyKey(kControlBlocks, "show"), OoValue(m_blocksShown));
  page.SetValue(OoPropertyKey(kControlGroups, "show"), OoValue(m_groupsShown));
  page.SetValue(OoPropertyKey(kControlGroupsLabel, "show"), OoValue(m_groupsShown));
  page.SetValue(OoPropertyKey(kControlWarning), OoValue(m_warning));
  page.SetValue(OoPropertyKey(kControlWarning, "show"), OoValue(m_warningShown));
  page.SetValue(OoPropertyKey(kControlAdvice), OoValue(m_advice));
  // The advice has no flag of its own; it appears and disappears with the warning.
  page.SetValue(OoPropertyKey(kControlAdvice, "show"), OoValue(m_warningShown));
}

void GeneralFactorialDesign::BindControls(OoInterface& page) { Publish(page); }

void GeneralFactorialDesign::ClampBlocks() {
  const int most = GetMaxBlockCount();
  if (m_blocks > most) m_blocks = most;
  if (m_blocks < 1) m_blocks = 1;
}

// Ends the handling of an entry. Callers settle replicates, runs and blocks first, because the
// warning and the published values are taken from those fields.
void GeneralFactorialDesign::CommonTail(OoInterface& page) {
  if (m_hardLevelSum > 0) {
    // Testing hard-to-change factors needs whole plots left over after their effects. One hard
    // factor with 3 levels and one replicate has 3 whole plots, and 3 - 1 <= 2 warns; two
    // replicates give 6 - 1 = 5 and do not. Two hard factors with 3 and 4 levels pass the first
    // test at 11 > 5, but unreplicated their interaction takes the remaining 6, hence the second
    // condition.
    m_warningShown = (GetWholePlotCount() - 1 <= m_hardLevelSum) || (m_replicates <= 1 && m_hardCount == 2) ? 1 : 0;
    if (m_warningShown != 0) {
      m_warning = std::string(m_hardCount >= 2 ? "Cannot test all hard-to-change factors and interactions."
                                               : "Warning: Cannot test hard-to-change factor.") +
                  " Computational difficulties may also be encountered.";
      m_advice = "Consider increasing the number of groups.";
    }
  }
  m_groupsShown = m_groups > 1 ? 1 : 0;
  if (m_groupsShown != 0) page.SetValue(OoPropertyKey(kControlGroups), OoValue(GetWholePlotCount()));
  Publish(page);
}

// Takes over the entry of one control and adjusts the entries that depend on it. False is returned
// only when even one replicate exceeds the row limit; other bad replicate or block entries are
// replaced and accepted.
bool GeneralFactorialDesign::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  switch (controlId) {
    case 0:
      // Factors may have changed since the entry page was last shown, so the derived values are
      // recomputed there before publishing.
      if (m_page == 1) {
        UpdateDerived();
        page.SetValue(OoPropertyKey(kControlReplicates), OoValue(m_replicates));
        m_blocksEnabled = m_blockPerReplicate != 0 ? 0 : 1;
      }
      CommonTail(page);
      return true;
    case 105:
      CommonTail(page);
      return true;
    case kControlBlocks:
      if (page.GetValue(OoPropertyKey(kControlBlocks), value)) m_blocks = value.ToInt();
      ClampBlocks();
      CommonTail(page);
      return true;
    case kControlReplicates: {
      if (page.GetValue(OoPropertyKey(kControlReplicates), value)) m_replicates = value.ToInt();
      // The range check precedes the multiplication, so a zero or negative replicate count never
      // reaches the run count.
      if (m_replicates < 1 || m_replicates > kMaxReplicates) {
        QueueMessage(kMsgValueNotWithinLimits);
        ShowQueuedError();
        m_replicates = 1;
        m_runs = LevelProduct();
        CommonTail(page);
        return true;
      }
      const long long levels = LevelProduct();
      m_runs = SaturatingProduct(m_replicates, levels);
      if (m_runs > kMaxRows) {
        ShowTooManyRows(m_runs, kReplicatesAdvice);
        // Going back to one replicate helps only if the combinations alone fit; otherwise the
        // entry is refused and the page is not published again.
        if (m_replicates == 1 || levels > kMaxRows) return false;
        m_replicates = 1;
        m_runs = levels;
      }
      // One block per replicate is offered only if that many blocks are allowed. With 2000
      // replicates the limit of 1000 blocks switches the option off and opens the block entry
      // instead.
      if (m_replicates > GetMaxBlockCount()) {
        m_blockPerReplicate = 0;
        m_blocksEnabled = 1;
        m_blockPerReplicateEnabled = 0;
      } else {
        if (m_blockPerReplicate != 0) m_blocks = m_replicates;
        m_blockPerReplicateEnabled = 1;
      }
      ClampBlocks();
      CommonTail(page);
      return true;
    }
    case kControlBlockPerReplicate:
      if (page.GetValue(OoPropertyKey(kControlBlockPerReplicate), value)) m_blockPerReplicate = value.ToInt() != 0;
      m_blocksEnabled = m_blockPerReplicate != 0 ? 0 : 1;
      // The block entry follows the replicates while the option is on. Switching it off leaves
      // that number as a starting value in a randomized plan, but a split-plot plan returns to 1
      // because its block entry is hidden.
      if (m_blockPerReplicate != 0)
        m_blocks = m_replicates;
      else if (mSplitPlotKind == kBuilderSplitPlot)
        m_blocks = 1;
      CommonTail(page);
      return true;
    default:
      return true;
  }
}

bool GeneralFactorialDesign::HasNextPage(int page) {
  if (page == 1) {
    const long long levels = LevelProduct();
    m_runs = SaturatingProduct(m_replicates, levels);
    if (m_runs > kMaxRows) {
      ShowTooManyRows(m_runs, kBackAdvice);
      // The step is still refused, but with one replicate the recount on the next attempt can
      // pass.
      if (m_replicates > 1 && levels <= kMaxRows) m_replicates = 1;
      return false;
    }
  } else if (page == 2 && m_runs > kMaxRows) {
    ShowTooManyRows(m_runs, kFactorsAdvice);
    return false;
  }
  return true;
}

// ====================================================================== pages

DesignBuilderInterface::PageIds GeneralFactorialDesign::GetPageIds(int page) const {
  const bool blocked = IsBlocked();
  switch (page) {
    case 0:
      return {kBuildPageCategoricFactors, 0};
    case 1:
      return {kBuildPageDialog, kEntryDialog};
    default:
      return PagesAfterFactors(page - 2, blocked);
  }
}

void GeneralFactorialDesign::OnPageChange(int page, OoBuildContext& context) {
  m_page = page;
  // The remembered values start empty, and an empty optional differs from every int, so the first
  // move past page 1 always marks the design as not built.
  if (page > 1 && (m_lastBlockPerReplicate != m_blockPerReplicate || m_lastReplicates != m_replicates ||
                   m_lastBlocks != m_blocks)) {
    m_lastBlockPerReplicate = m_blockPerReplicate;
    m_lastReplicates = m_replicates;
    m_lastBlocks = m_blocks;
    context.SetDesignBuilt(false);
  }
  if (page == 0) {
    // Returning to the factor page can change the factors, so cached models and the evaluation
    // based on them are dropped.
    ClearModelCaches(true, true);
    ClearBuildEvaluation(context);
    OoDesign* design = context.CtxGetDesign();
    if (mSplitPlotKind == kBuilderSplitPlot && design != nullptr && design->dictionary)
      design->dictionary->SetDesignKind(kStudyFactorial, kDesignFullFactorial, 1);
  }
}

// ====================================================================== build

void GeneralFactorialDesign::Build() {
  if (mContext != nullptr && mContext->CtxIsDesignBuilt()) return;
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  const int k = GetFactorCount();
  // A script's description may name any number of factors.
  if (k < mMinFactorCount || k > mMaxFactorCount) {
    QueueMessage(kMsgFactorCountOutOfRange, mMinFactorCount, mMaxFactorCount);
    ShowQueuedError();
    SetRunCount(0);
    return;
  }
  SetDesignType(kDesignFullFactorial);

  // Easy-to-change factors first, so that they change fastest.
  std::vector<int> order(static_cast<std::size_t>(k));
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps factors of the same change class in their original order. Position p of
  // the combination counter then belongs to factor order[p], not to factor p.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return mDesign->GetFactor(a)->changeClass < mDesign->GetFactor(b)->changeClass;
  });
  OoZRArray<int> radices;
  long long combinations = 1;
  for (int f : order) {
    // A factor without levels counts as one level, so it cannot turn the whole product into 0.
    const int levels = std::max(mDesign->GetFactor(f)->GetLevelCount(), 1);
    radices.push_back(levels);
    combinations = SaturatingProduct(combinations, levels);
  }
  // A script build has no entry page: the row limit holds here too.
  const long long rows = SaturatingProduct(combinations, m_replicates);
  if (rows > kMaxRows) {
    ShowTooManyRows(rows, kReplicatesAdvice);
    SetRunCount(0);
    return;
  }

  OoUserModel model = BuildStandardModel(kFactorCategoric, 2, k);
  const OoModelSpace space(mDesign);
  // Trimming changes the model in place and comes before SetModel, so the stored model and the
  // block exchange use the same terms. The build goes on whatever is answered to the message.
  if (space.TrimModelToFit(model, kModelColumnLimit, 0, kModelByteLimit, rows)) {
    const OoAnalysisTraits* traits = mDesign->GetAnalysisTraits();
    QueueMessage(kMsgTermsBeyondLimits, "Design Model", traits ? model.GetDescription(*traits) : std::string());
    AskQueuedMessage(kDefaultButtons);
  }
  SetModel(model);

  const int n = static_cast<int>(rows);
  const int blocks = std::max(GetBlockCount(), 1);
  SetRunCount(n);
  SetBlockCount(blocks);
  OoTaskProgressUI progress(0.0, n, false);
  if (n > 500) progress.SetText("Building General Factorial Design");

  // The first extra blocks take one run more: 14 runs in 4 blocks give sizes 4, 4, 3 and 3. With
  // one block per replicate the division is exact, and each block holds one full set of
  // combinations.
  const int per = n / blocks;
  const int extra = n % blocks;
  int block = 0;
  int inBlock = 0;
  int run = 0;
  for (int replicate = 0; replicate < m_replicates; ++replicate) {
    // A new counter per replicate starts again at the first combination, so the replicates have
    // the same run order.
    OoCombinationIterator counter(radices);
    for (long long c = 0; c < combinations; ++c, ++run) {
      for (std::size_t p = 0; p < order.size(); ++p) SetFactorValue(order[p], run, counter[static_cast<int>(p)]);
      SetRunBlock(run, block);
      if (++inBlock == per + (block < extra ? 1 : 0)) {
        ++block;
        inBlock = 0;
      }
      counter.Next();
      progress.Step(1.0);
    }
  }

  // When the block count equals the replicate count, the consecutive layout already puts one
  // complete replicate in each block, so no exchange is needed.
  if (m_blockPerReplicate == 0 && m_blocks > 1 && m_blocks != m_replicates) ExchangeBlocks(model, n, blocks);
}

// Works on a copy of the built runs and brings back only their block numbers; the factor levels in
// the design are not touched.
void GeneralFactorialDesign::ExchangeBlocks(const OoUserModel& model, int runs, int blocks) {
  const OoModelSpace space(mDesign);
  const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, blocks);
  const int wholePlots = GetWholePlotCount();
  if (wholePlots > 1) work->SetGroups(wholePlots, runs);
  const int k = GetFactorCount();
  OoFloatArray point;
  for (int run = 0; run < runs; ++run) {
    point.assign(static_cast<std::size_t>(k), kMissing);
    for (int f = 0; f < k; ++f) point[static_cast<std::size_t>(f)] = GetFactorValue(f, run);
    work->AddRow(point, -1, -1);
  }
  // Fixing follows the last AddRow so that it covers the complete set of runs: the treatments are
  // given and only their blocks are open.
  work->FixAllRows();
  OoBlockBootstrap bootstrap(BlockCoding(*mDesign, blocks), {}, {});
  if (!SelectInitialPoints(bootstrap, *work, true)) return;
  MakeBlockExchanger({})->Run(work, nullptr);
  // Rows were added in run order, so row i is read back as run i. An earlier return skips this
  // loop and keeps the blocks that Build assigned.
  for (int run = 0; run < runs && run < work->GetRowCount(); ++run) SetRunBlock(run, work->GetBlockOfRow(run));
}

// ====================================================================== settings

void GeneralFactorialDesign::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  // A key that is absent leaves its setting as it was. Values are stored as read; UpdateDerived
  // later brings the replicates and blocks into range.
  OoValue value;
  if (dictionary.GetValue(kCatFacCount, value, -1) && mContext != nullptr)
    mContext->SetCountByKind(kFactorCategoric, value.ToInt());
  if (dictionary.GetValue(kReplicateCount, value, -1)) m_replicates = value.ToInt();
  if (dictionary.GetValue(kGFDBlockReplicates, value, -1)) m_blockPerReplicate = value.ToInt() != 0 ? 1 : 0;
  if (dictionary.GetValue(kBlockCount, value, -1)) m_blocks = value.ToInt();
}

void GeneralFactorialDesign::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  dictionary.SetValue(kCatFacCount, OoValue(mContext != nullptr ? mContext->GetFactorCount() : 0), -1);
  dictionary.SetValue(kReplicateCount, OoValue(m_replicates), -1);
  dictionary.SetValue(kGFDBlockReplicates, OoValue(m_blockPerReplicate), -1);
  // Saves the count in effect, not the raw entry: 3 replicates with one block each store 3.
  dictionary.SetValue(kBlockCount, OoValue(GetBlockCount()), -1);
}
