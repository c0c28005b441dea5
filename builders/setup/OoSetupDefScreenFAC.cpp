/*
 * Builds definitive screening designs from a catalogue entry looked up by the context's numeric
 * and categoric counts. The entry page keeps those counts, the run count and the block choices in
 * step, and Build looks the entry up again, since a build may come without the page. With fewer
 * than two blocks the entry's rows go straight into the design. Otherwise AddPairRows lays the
 * rows out once, TrialBlocks deals them to blocks anew for each trial, and the best-scoring trial
 * is written out. Numeric factors come before the categoric ones throughout, so the numeric count
 * alone separates the two kinds.
 */
#include "builders/setup/OoSetupDefScreenFAC.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "design/catalogues/OoCannedDesign.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "optimal/search/OoBlockExchanger.h"
#include "optimal/search/OoOptimalCoordinateExchanger.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

// Dialogs of the design-build window.
constexpr int kDialogDefinitiveScreening = 5442;

constexpr int kMaxCategoric = 4;
// Limits numeric and categoric factors together, so ValidateEntries takes the numeric count away
// from it to find the room left for categoric ones.
constexpr int kMaxFactors = 30;
// The group index given to a run whose work-matrix row has no group; the matrix's own marker is
// tested before the group is narrowed to int.
constexpr int kNoGroupIndex = 2147483647;

// Model families and orders of the model generator.
constexpr int kCategoricFamily = 0;
constexpr int kPolynomialFamily = 1;
constexpr int kLinearPlusSquares = -1;
constexpr int kMainEffects = 1;

const char kNotAvailableText[] = "That design is not currently available! Please choose a different one.";

// The entry value of factor f in row r, a categoric -1 as level 0.
double EntryValue(const OoCannedDesign& entry, int f, int r, int numeric) {
  // Only factors from index numeric on are recoded, so a numeric -1 stays the low level while a
  // categoric -1 or 1 becomes level 0 or 1.
  const double value = entry.GetValue(f, r);
  return f >= numeric && value < 0.0 ? 0.0 : value;
}

// Leaves out untouched when the key is absent, so callers can pass a field that already holds its
// default.
bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out) {
  OoValue value;
  if (!dictionary.GetValue(id, value, -1)) return false;
  out = value.ToInt();
  return true;
}

// The entry of the key when its matrix holds runs x factors values.
bool LoadEntry(OoCannedDesign& entry, const std::string& key) {
  // The size test lets callers index every run and factor without further checks; both counts are
  // widened before multiplying so that the product cannot overflow an int.
  return entry.Load(key) && entry.runs > 0 && entry.factors > 0 &&
         entry.matrix.size() >= static_cast<std::size_t>(entry.runs) * static_cast<std::size_t>(entry.factors);
}

// What the blocking trials share: the rows of the pairs and centre units,
// their pairs, the block labels of the numeric and the spare pairs.
struct PairLayout {
  // Lists fold-over pairs and centre units alike, as the exchanger is given both; a centre unit of
  // a single row has -1 as its second member.
  std::vector<PairedBlockExchanger::Pair> pairs;
  // The first row of each pair k (its partner follows).
  std::vector<int> pairRows;
  // The rows of each centre unit (second -1 without categoric factors).
  std::vector<std::pair<int, int>> centreUnits;
  // Indexed by the pair number k, while spareLabels is indexed by k minus the numeric count.
  std::vector<int> numericLabels;
  std::vector<int> spareLabels;
};

// The rows of the pairs and centre units in a work matrix of one block.
PairLayout AddPairRows(OoWorkMatrix& work, const OoCannedDesign& entry, int numeric, int blocks) {
  const int factors = entry.factors;
  const int categoric = factors - numeric;
  const int centreRows = categoric > 0 ? 2 : 1;
  // The centre rows stand at the end of the entry and are left out here. An entry of 17 runs
  // without categoric factors gives (17 - 1) / 2 = 8 pairs; with 6 numeric factors, 2 of them are
  // spare.
  const int pairCount = (entry.runs - centreRows) / 2;
  const int spare = pairCount - numeric;
  PairLayout layout;
  OoFloatArray point(static_cast<std::size_t>(factors), 0.0);
  for (int k = 0; k < pairCount; ++k) {
    const int first = work.GetRowCount();
    for (int r : {2 * k, 2 * k + 1}) {
      for (int f = 0; f < factors; ++f) point[static_cast<std::size_t>(f)] = EntryValue(entry, f, r, numeric);
      work.AddRow(point);
    }
    // Partners are adjacent rows, which TrialBlocks relies on when it labels the row after
    // pairRows[k].
    layout.pairs.emplace_back(first, first + 1);
    // Labels go round the blocks without restarting at the spare pairs, so block sizes stay even.
    // With 3 blocks and 8 pairs, 6 of them numeric, the numeric labels are 0 1 2 0 1 2 and the
    // spare ones 0 1.
    layout.pairRows.push_back(first);
    (k < numeric ? layout.numericLabels : layout.spareLabels).push_back(k % blocks);
  }
  // One centre unit for each block that gets no spare pair: 3 blocks and 2 spare pairs need one.
  // With as many spare pairs as blocks, or more, the loop adds none.
  for (int u = 0; u < blocks - spare; ++u) {
    const int first = work.GetRowCount();
    // The point still holds the last pair's values, or the previous unit's categoric 1s, so it is
    // cleared before each unit.
    std::fill(point.begin(), point.end(), 0.0);
    work.AddRow(point);
    int second = -1;
    if (categoric > 0) {
      // The second centre row differs from the first only in its categoric factors, all at level 1
      // instead of 0.
      for (int f = numeric; f < factors; ++f) point[static_cast<std::size_t>(f)] = 1.0;
      work.AddRow(point);
      second = first + 1;
    }
    layout.pairs.emplace_back(first, second);
    layout.centreUnits.emplace_back(first, second);
  }
  return layout;
}

// The block of every row for one trial: shuffled labels for the pairs, the
// centre units for the blocks no spare pair reaches.
std::vector<int> TrialBlocks(PairLayout& layout, int rows, int numeric, int blocks) {
  // The two lists are shuffled apart, so only the pair that carries a label changes, not how often
  // a block occurs in each list. Six numeric pairs in 3 blocks stay two to a block, and the blocks
  // reached by spare pairs are the same in every trial.
  ShuffleIndices(layout.numericLabels);
  ShuffleIndices(layout.spareLabels);
  std::vector<int> blockOfRow(static_cast<std::size_t>(rows), 0);
  std::vector<bool> reached(static_cast<std::size_t>(blocks), false);
  for (std::size_t k = 0; k < layout.pairRows.size(); ++k) {
    const bool isNumeric = static_cast<int>(k) < numeric;
    const int label = isNumeric ? layout.numericLabels[k] : layout.spareLabels[k - static_cast<std::size_t>(numeric)];
    if (!isNumeric) reached[static_cast<std::size_t>(label)] = true;
    blockOfRow[static_cast<std::size_t>(layout.pairRows[k])] = label;
    blockOfRow[static_cast<std::size_t>(layout.pairRows[k]) + 1] = label;
  }
  // Centre units are handed out in block order to the blocks not reached. With spare labels 0 and
  // 1 and 3 blocks, the single unit goes to block 2.
  std::size_t unit = 0;
  for (int b = 0; b < blocks && unit < layout.centreUnits.size(); ++b) {
    if (reached[static_cast<std::size_t>(b)]) continue;
    const auto [first, second] = layout.centreUnits[unit++];
    blockOfRow[static_cast<std::size_t>(first)] = b;
    if (second >= 0) blockOfRow[static_cast<std::size_t>(second)] = b;
  }
  return blockOfRow;
}

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSetupDefScreenFAC::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupDefScreenFAC>(&context);
}

OoSetupDefScreenFAC::OoSetupDefScreenFAC(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyResponseSurface, kDesignDefinitiveScreening, true) {
  // The limits set here are starting values; ValidateEntries lowers the categoric one when many
  // numeric factors are chosen.
  mCatalogName = "Definitive Screen";
  mNamePrefix = "";
  mSplitPlotKind = kBuilderRandomized;
  mMinFactorCount = 4;
  mMaxFactorCount = kMaxFactors;
  mMaxCategoricFactorCount = kMaxCategoric;
  mBlockChoices.push_back("1");
}

OoSetupDefScreenFAC::~OoSetupDefScreenFAC() = default;

// Six numeric and two categoric factors give "DS_F6C2": the F number is not the total. Without a
// context both counts are 0.
std::string OoSetupDefScreenFAC::GetCatalogueKey() const {
  const int numeric = mContext != nullptr ? mContext->GetFactorCount() : 0;
  const int categoric = mContext != nullptr ? mContext->CtxGetCategoricCount() : 0;
  return FormatString("DS_F%dC%d", numeric, categoric);
}

// Must run after any change of either count, because the key is made from both; 0 marks counts
// without a usable entry.
void OoSetupDefScreenFAC::RefreshRunCount() {
  OoCannedDesign entry;
  mRunCount = LoadEntry(entry, GetCatalogueKey()) ? entry.runs : 0;
}

std::string OoSetupDefScreenFAC::GetDesignDescription() const {
  return FormatString(
      "Designs for %d to %d factors. Numeric factors have 3 evenly-spaced levels. Up to 4 of the factors can be "
      "two-level and categoric. These designs allow all main effects to be estimated. However, if second-order "
      "effects appear to be significant, proceed with caution.",
      mMinFactorCount, mMaxFactorCount);
}

void OoSetupDefScreenFAC::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mRunCount));
  page.SetValue(OoPropertyKey(kControlBlocks, "stng"), OoValue(mBlockCount));
}

bool OoSetupDefScreenFAC::ValidateEntries(OoInterface& page, int controlId) {
  // The blocks drop-down is linked to the block count: its selection is taken as it is.
  if (controlId == kControlBlocks) {
    OoValue value;
    // A selection below 1, or none, leaves the former block count in place.
    if (page.GetValue(OoPropertyKey(kControlBlocks, "stng"), value) && value.ToInt() >= 1) mBlockCount = value.ToInt();
    return true;
  }
  // Other controls do not affect the catalogue key, so nothing needs refreshing for them.
  if (controlId != 0 && controlId != kControlNumericCount && controlId != kControlCategoricCount) return true;
  const int numeric = mContext != nullptr ? mContext->GetFactorCount() : 0;
  if (controlId != kControlCategoricCount) {
    // Up to 26 numeric factors leave room for all 4 categoric ones; 28 leave 30 - 28 = 2.
    mMaxCategoricFactorCount = numeric > kMaxFactors - kMaxCategoric ? kMaxFactors - numeric : kMaxCategoric;
    // A categoric count that no longer fits is cut in the context and on the page together, before
    // the key is made below. With 28 numeric factors, 3 categoric ones become 2.
    if (mContext != nullptr && mContext->CtxGetCategoricCount() > mMaxCategoricFactorCount) {
      mContext->SetCountByKind(kFactorCategoric, mMaxCategoricFactorCount);
      page.SetValue(OoPropertyKey(kControlCategoricCount, "stng"), OoValue(mMaxCategoricFactorCount));
    }
    page.SetValue(OoPropertyKey(kControlCategoricCount, "list"), OoValue(JoinIntRange(0, mMaxCategoricFactorCount)));
    page.SetValue(OoPropertyKey(kControlCategoricRange), OoValue(FormatString("(0 to %d)", mMaxCategoricFactorCount)));
  }
  RefreshRunCount();
  mBlockChoices.clear();
  for (int b = 1; b <= std::max(numeric, 1); ++b) mBlockChoices.push_back(std::to_string(b));
  // No more blocks than numeric factors, so that each block can get at least one numeric pair.
  // Going from 6 to 4 numeric factors turns a choice of 5 blocks into 4.
  mBlockCount = std::min(mBlockCount, std::max(numeric, 1));
  page.SetValue(OoPropertyKey(kControlBlocks, "list"), OoValue(JoinIntRange(1, std::max(numeric, 1))));
  BindControls(page);
  return true;
}

void OoSetupDefScreenFAC::OnPageChange(int page, OoBuildContext& context) { ClearEvaluationOnFirstPage(page, context); }

DesignBuilderInterface::PageIds OoSetupDefScreenFAC::GetPageIds(int page) const {
  if (page == 0) return {kBuildPageScreeningFactors, kDialogDefinitiveScreening};
  // The block-name page shifts the response page by one: with one block the responses are page 1,
  // with three blocks page 2.
  const int blockPages = mBlockCount > 1 ? 1 : 0;
  if (blockPages == 1 && page == 1) return {kBuildPageBlockNames, -1};
  if (page == 1 + blockPages) return {kBuildPageResponses, -1};
  return {kBuildPageNone, -1};
}

bool OoSetupDefScreenFAC::HasNextPage(int page) {
  if (page != 0) return true;
  OoCannedDesign entry;
  // Looks the entry up afresh instead of relying on mRunCount, which is only as recent as the last
  // refresh.
  if (LoadEntry(entry, GetCatalogueKey())) return true;
  QueueMessage(kMsgPlainText, kNotAvailableText);
  ShowQueuedError();
  return false;
}

void OoSetupDefScreenFAC::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int numeric = 0;
  int categoric = 0;
  const bool hasCategoric = ReadInt(dictionary, kCatFacCount, categoric);
  // The counts are applied together, and the run count is refreshed after both; without a positive
  // numeric count the context keeps its own. The block count below is read in either case.
  if (ReadInt(dictionary, kNumFacCount, numeric) && numeric > 0 && mContext != nullptr) {
    mContext->SetFactorCount(numeric);
    if (hasCategoric) mContext->SetCountByKind(kFactorCategoric, categoric);
    RefreshRunCount();
  }
  ReadInt(dictionary, kBlockCount, mBlockCount);
}

void OoSetupDefScreenFAC::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  if (mContext == nullptr) return;
  dictionary.SetValue(kCatFacCount, OoValue(mContext->CtxGetCategoricCount()), -1);
  dictionary.SetValue(kNumFacCount, OoValue(mContext->GetFactorCount()), -1);
  dictionary.SetValue(kBlockCount, OoValue(mBlockCount), -1);
}

OoUserModel OoSetupDefScreenFAC::MakeModel(int numeric, int categoric) const {
  std::vector<int> numericFactors;
  std::vector<int> categoricFactors;
  for (int f = 0; f < numeric; ++f) numericFactors.push_back(f);
  for (int f = numeric; f < numeric + categoric; ++f) categoricFactors.push_back(f);
  // Numeric factors take the first indices and categoric ones follow, as in the entry's columns: 4
  // and 2 give 0 to 3 and 4 to 5.
  OoUserModel model = GenerateModelTerms(kPolynomialFamily, kLinearPlusSquares, numericFactors, -1, false, true);
  if (!categoricFactors.empty()) {
    OoUserModel mainEffects = GenerateModelTerms(kCategoricFamily, kMainEffects, categoricFactors);
    // Dropped so that the categoric part brings nothing but its main effects to the merge.
    mainEffects.RemoveTerm(OoModelTerm::OfKind(kTermIntercept));
    model.Merge(mainEffects);
  }
  model.SortTerms();
  return model;
}

void OoSetupDefScreenFAC::Build() {
  if (mContext != nullptr && mContext->CtxIsDesignBuilt()) return;
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  // The design is kept as a factorial study, under which its settings are
  // stored; the registry finds this builder for it under the response-surface
  // study (BuilderRegistry::FamilyStudy).
  SetStudyType(kStudyFactorial, kBuilderRandomized);
  SetDesignType(kDesignDefinitiveScreening);

  // A script build reaches this without the entry page's check.
  OoCannedDesign entry;
  const std::string key = GetCatalogueKey();
  // An entry with more factors than the design would have values written for factors that do not
  // exist. Either failure sets the run count to 0, so no earlier runs remain.
  if (!LoadEntry(entry, key) || entry.factors > GetFactorCount()) {
    SetRunCount(0);
    QueueMessage(kMsgPlainText, kNotAvailableText);
    ShowQueuedError();
    return;
  }
  mRunCount = entry.runs;
  const int factors = entry.factors;
  const int categoric = mContext != nullptr ? mContext->CtxGetCategoricCount() : 0;
  const int numeric = factors - categoric;
  const OoUserModel model = MakeModel(numeric, categoric);
  SetModel(model);

  if (mBlockCount < 2) {
    SetRunCount(entry.runs);
    for (int f = 0; f < factors; ++f)
      for (int r = 0; r < entry.runs; ++r) SetFactorValue(f, r, EntryValue(entry, f, r, numeric));
    return;
  }
  if (!BuildBlocked(entry, model)) SetRunCount(0);
}

bool OoSetupDefScreenFAC::BuildBlocked(const OoCannedDesign& entry, const OoUserModel& model) {
  const int blocks = mBlockCount;
  const int categoric = mContext != nullptr ? mContext->CtxGetCategoricCount() : 0;
  const int numeric = entry.factors - categoric;
  const OoModelSpace space(mDesign);
  const auto criterion = std::make_shared<OoDOptimality>();

  // Starts as one block holding all the rows; each trial works on a copy, so the row numbers in
  // the layout and the exchanger fit every trial.
  const std::shared_ptr<OoWorkMatrix> start = MakeWorkMatrix(model, space, 1);
  PairLayout layout = AddPairRows(*start, entry, numeric, blocks);
  const auto exchanger = MakePairedBlockExchanger(layout.pairs);

  std::shared_ptr<OoWorkMatrix> best;
  double bestScore = 0.0;
  for (int trial = 0; trial < kBlockingTrials; ++trial) {
    auto work = std::make_shared<OoWorkMatrix>(*start);
    work->SetBlockCount(blocks, TrialBlocks(layout, work->GetRowCount(), numeric, blocks));
    exchanger->Run(work, criterion);
    const double score = criterion->Evaluate(*work, true);
    // A later trial must win by more than the tolerance, so near ties keep the earlier one. The
    // finiteness test matters for an infinite score, which would otherwise win and shut out all
    // later trials.
    if (score > bestScore + kCriterionTolerance && score != -kLargestCriterionValue && std::isfinite(score)) {
      best = work;
      bestScore = score;
    }
  }
  // Nothing has been written to the design's runs yet; the caller sets the run count to 0 on
  // false.
  if (best == nullptr) {
    QueueMessage(kMsgBlockAssignmentFailed);
    ShowQueuedError();
    return false;
  }
  // Runs once, on the winning trial only, and before the rows are read out, so that whatever it
  // changes reaches the design.
  if (categoric > 0) {
    best->SetCriterion(criterion);
    OoCPStarExchanger(*mDesign).Run(best, criterion);
  }

  // Counted from the matrix because it can differ from the entry: 13 runs with 6 numeric factors
  // in 3 blocks become 12 pair rows and 3 centre rows, 15 in all.
  const int rows = best->GetRowCount();
  SetRunCount(rows);
  OoDesignBuilder::SetBlockCount(blocks);
  const OoIndex order = best->SortedRowOrder(0);
  for (int run = 0; run < rows; ++run) {
    // The run is the position in the design and the row its source in the work matrix; block,
    // point, group and point type must all be read by row.
    const int row = order[static_cast<std::size_t>(run)];
    SetRunBlock(run, best->GetBlockOfRow(row));
    const OoFloatArray& point = best->GetPoint(row);
    for (int f = 0; f < GetFactorCount() && static_cast<std::size_t>(f) < point.size(); ++f)
      SetFactorValue(f, run, IsFactorHeldConstant(f) ? 0.0 : point[static_cast<std::size_t>(f)]);
    const std::uint64_t group = best->GetGroupOfRow(row);
    SetRunGroup(run, group == OoWorkMatrix::kNoGroup ? kNoGroupIndex : static_cast<int>(group));
    SetBuildPointType(run, best->GetBuildPointType(row));
  }
  return true;
}
