/*
 * Builds response-surface designs in the numeric factors from stored catalogue entries. Each
 * builder turns its factor count, block count or model choice into a catalogue key, and the shared
 * base loads that entry for the page counts and again for the build. Because the key is derived
 * from current settings, those settings have to be updated before the counts are refreshed. The
 * base's Build copies the entry block by block and puts the centre runs after each block. The
 * miscellaneous entry only selects a sub-design and passes control to that sub-design's builder.
 */
#include "builders/setup/OoSetupRSMCanned.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "design/catalogues/OoCannedDesign.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"

#include <algorithm>

namespace {

constexpr int kMaxCategoricFactors = 10;
constexpr int kPolynomialFamily = 1;
// Entries "<prefix><k>01" to "<prefix><k>03" hold the block choices.
constexpr int kLargestBlockKey = 3;

// Entry dialogs.
constexpr int kDialogBoxBehnken = 5213;
constexpr int kDialogThreeLevel = 5214;
constexpr int kDialogOneFactor = 5206;
constexpr int kDialogHexagon = 5202;
constexpr int kDialogPentagon = 5201;
constexpr int kDialogHybrid = 5211;

// The model orders of the one-factor design: ids and labels.
const std::vector<int> kOneFactorOrders = {1, 2, 3};
// The labels are in the order of kOneFactorOrders; mChoiceIndex is a position in both, so the two
// lists have to change together.
const char kOneFactorOrderLabels[] = "Linear|Quadratic|Cubic";
constexpr int kQuadraticPosition = 1;

// Text appended to the range message. The check itself uses kMaxCenterPoints, so the two have to
// agree.
const char kCenterPointLimits[] = " [0-1000]";

// Both numbers are padded to two digits: prefix "BB", 4 factors and choice 2 give "BB0402".
std::string BlockKey(const char* prefix, int factors, int j) { return FormatString("%s%02d%02d", prefix, factors, j); }

// This is 0 for an entry that lists no block sizes; code that needs a real block count raises it
// to 1.
int EntryBlockCount(const OoCannedDesign& entry) { return static_cast<int>(entry.blockSizes.size()); }

// The values a catalogue entry holds.
std::size_t EntryValueCount(const OoCannedDesign& entry) {
  // A symbolic entry keeps its values in matrix, any other entry behind the values pointer. A null
  // pointer counts as no values, which makes LoadBuildEntry reject the entry.
  if (entry.symbolic != 0) return entry.matrix.size();
  return entry.values ? entry.values->size() : 0;
}

// When the id is absent, out keeps its value, so a caller can pass a member that already holds its
// default.
bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out) {
  OoValue value;
  if (!dictionary.GetValue(id, value, -1)) return false;
  out = value.ToInt();
  return true;
}

bool IsCenterPointCountValid(int count) { return count >= 0 && count <= OoSetupRSMCanned::kMaxCenterPoints; }

// The block counts of the entries "<prefix><k>01" to "<prefix><k>03" that
// exist; the chosen count becomes 1 when it is not among them.
std::vector<std::string> ListEntryBlockCounts(const char* prefix, int factors, int& chosen) {
  std::vector<std::string> choices;
  OoCannedDesign entry;
  bool found = false;
  for (int j = 1; j <= kLargestBlockKey; ++j) {
    // A key that does not load adds no choice, so the list can be shorter than three or empty.
    if (!entry.Load(BlockKey(prefix, factors, j))) continue;
    choices.push_back(std::to_string(EntryBlockCount(entry)));
    if (EntryBlockCount(entry) == chosen) found = true;
  }
  // A block count kept from another factor count may not exist here; falling back to 1 keeps the
  // setting usable for the next key.
  if (!found) chosen = 1;
  return choices;
}

std::string JoinChoices(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) text += (i == 0 ? "" : "|") + choices[i];
  return text;
}

// The texts are compared, not numbers: in the list "1", "3" a count of 3 is at position 1. A count
// that is not listed gives -1.
int PositionOf(const std::vector<std::string>& choices, int count) {
  const auto found = std::find(choices.begin(), choices.end(), std::to_string(count));
  return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

// The choice a page's selection of a block list names.
void ReadBlockSelection(OoInterface& page, const std::vector<std::string>& choices, int& blocks) {
  // The page holds a list position, not a block count. With the choices "1|3", selection 1 sets
  // three blocks; a position outside the list leaves the count unchanged.
  OoValue value;
  if (!page.GetValue(OoPropertyKey(OoSetupRSMCanned::kControlBlocks), value)) return;
  const int index = value.ToInt();
  if (index >= 0 && index < static_cast<int>(choices.size()))
    blocks = std::stoi(choices[static_cast<std::size_t>(index)]);
}

void WriteBlockChoices(OoInterface& page, const std::vector<std::string>& choices, int blocks) {
  page.SetValue(OoPropertyKey(OoSetupRSMCanned::kControlBlocks, "list"), OoValue(JoinChoices(choices)));
  // An unlisted count (-1) is shown as the first choice, since the page needs a position from 0
  // up.
  page.SetValue(OoPropertyKey(OoSetupRSMCanned::kControlBlocks), OoValue(std::max(PositionOf(choices, blocks), 0)));
}

}  // namespace

// ====================================================================== the family's base

OoSetupRSMCanned::OoSetupRSMCanned(OoBuildContext* context, std::int32_t designType, bool constructionFlag)
    : DesignBuilderInterface(context, kStudyResponseSurface, designType, constructionFlag) {
  mNamePrefix = "";
  mMaxCategoricFactorCount = kMaxCategoricFactors;
  mSplitPlotKind = kBuilderRandomized;
}

OoSetupRSMCanned::~OoSetupRSMCanned() = default;

// The context's count takes precedence; the design's own count is used only when there is no
// context. Catalogue keys and Build both depend on this number.
int OoSetupRSMCanned::NumericFactorCount() const {
  if (mContext != nullptr) return mContext->GetFactorCount();
  return mDesign != nullptr ? mDesign->GetFactorCount() : 0;
}

// Recalculates the page totals without changing mBlockCount. takeCentre decides whether the
// entry's suggested centre points replace the current count. An entry of 24 runs in 3 blocks with
// 2 centre points per block totals 3 * 2 + 24 = 30. If the key does not load, blocks stays 0 and
// the total is the catalogue run count held before.
void OoSetupRSMCanned::RefreshCounts(bool takeCentre) {
  OoCannedDesign entry;
  int blocks = 0;
  if (entry.Load(GetCatalogueKey())) {
    mCatalogueRunCount = entry.runs;
    if (takeCentre) mCenterPointCount = entry.centrePointsPerBlock;
    blocks = EntryBlockCount(entry);
  }
  mTotalRunCount = blocks * mCenterPointCount + mCatalogueRunCount;
}

// Unlike RefreshCounts, this also takes the block count from the entry, with at least 1, and
// always the entry's centre points. If the load fails, the total is formed from the counts already
// held.
void OoSetupRSMCanned::TakeEntryCounts() {
  OoCannedDesign entry;
  if (entry.Load(GetCatalogueKey())) {
    mCatalogueRunCount = entry.runs;
    mCenterPointCount = entry.centrePointsPerBlock;
    mBlockCount = std::max(EntryBlockCount(entry), 1);
  }
  mTotalRunCount = mBlockCount * mCenterPointCount + mCatalogueRunCount;
}

bool OoSetupRSMCanned::CheckCenterPointEntry(OoInterface& page) {
  OoValue value;
  // The entered number is stored before it is checked, so an out-of-range count is still in the
  // member when this returns false. The message is only queued here.
  if (page.GetValue(OoPropertyKey(kControlCenterPoints), value)) mCenterPointCount = value.ToInt();
  if (IsCenterPointCountValid(mCenterPointCount)) return true;
  QueueMessage(kMsgCenterPointsOutOfRange, kCenterPointLimits);
  return false;
}

bool OoSetupRSMCanned::ValidateBlockChoiceEntries(OoInterface& page, int controlId,
                                                  std::vector<std::string>& blockChoices,
                                                  const std::function<void()>& listBlockChoices) {
  switch (controlId) {
    case 0:
    case kControlFactorCount:
      // The block list comes first: it may reset mBlockCount to 1, and the catalogue key read by
      // RefreshCounts depends on that count. The entry's centre points are taken when the factor
      // count changes or no total exists yet; otherwise a number the user typed survives.
      listBlockChoices();
      RefreshCounts(controlId == kControlFactorCount || mTotalRunCount == 0);
      BindControls(page);
      break;
    case kControlBlocks:
      // The selection has to be in mBlockCount before the refresh, because it selects another
      // catalogue entry. That entry's centre points then replace the current ones.
      ReadBlockSelection(page, blockChoices, mBlockCount);
      RefreshCounts(true);
      BindControls(page);
      break;
    case kControlCenterPoints:
      if (!CheckCenterPointEntry(page)) return false;
      // Centre points do not affect the key, so the total is recalculated from the held counts
      // without loading the entry, and only the run count goes back to the page.
      mTotalRunCount = mCenterPointCount * mBlockCount + mCatalogueRunCount;
      page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mTotalRunCount));
      break;
    default:
      break;
  }
  return true;
}

void OoSetupRSMCanned::ClampCenterPoints() {
  if (IsCenterPointCountValid(mCenterPointCount)) return;
  QueueMessage(kMsgCenterPointsOutOfRange, kCenterPointLimits);
  ShowQueuedError();
  // A missing count becomes 0 first, so the clamp does not have to interpret the missing-value
  // marker. Other values move to the nearest limit, so -5 becomes 0.
  if (mCenterPointCount == kMissingInt) mCenterPointCount = 0;
  mCenterPointCount = std::clamp(mCenterPointCount, 0, kMaxCenterPoints);
}

void OoSetupRSMCanned::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mTotalRunCount));
  page.SetValue(OoPropertyKey(kControlCenterPoints), OoValue(mCenterPointCount));
}

// Turns a page number into a page by skipping those that do not apply. With categoric factors and
// two blocks, pages 1 to 4 are categoric factors, block names, responses and none. With neither,
// page 1 is already the responses page.
DesignBuilderInterface::PageIds OoSetupRSMCanned::FamilyPageIds(int page, int entryDialog, int categoricDialog,
                                                                bool blockNames) const {
  if (page <= 0) return {kBuildPageNumericFactors, entryDialog};
  const int categoricPages = mContext != nullptr && mContext->CtxGetCategoricCount() > 0 ? 1 : 0;
  if (page <= categoricPages) return {kBuildPageCategoricFactors, categoricDialog};
  int step = page - categoricPages;
  if (blockNames && mBlockCount >= 2) {
    // The block-name page takes up one step, so later steps are shifted back by one to make the
    // responses come next.
    if (step == 1) return {kBuildPageBlockNames, -1};
    --step;
  }
  return {step == 1 ? kBuildPageResponses : kBuildPageNone, -1};
}

DesignBuilderInterface::PageIds OoSetupRSMCanned::GetPageIds(int page) const {
  return FamilyPageIds(page, -1, 0, false);
}

void OoSetupRSMCanned::OnPageChange(int page, OoBuildContext&) {
  // Page 0 holds the choices the model follows from, so cached model data is dropped there.
  if (page == 0) ClearModelCaches(true, true);
}

void OoSetupRSMCanned::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  if (mKeepsBlockCount) dictionary.SetValue(kBlockCount, OoValue(mBlockCount), -1);
  dictionary.SetValue(kCatFacCount, OoValue(mContext != nullptr ? mContext->CtxGetCategoricCount() : 0), -1);
  dictionary.SetValue(kNumFacCount, OoValue(NumericFactorCount()), -1);
  dictionary.SetValue(kCenterPointCount, OoValue(mCenterPointCount), -1);
}

void OoSetupRSMCanned::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  // The block count is read ahead of the completeness check, so it is restored even when the other
  // counts are not all present.
  if (mKeepsBlockCount) ReadInt(dictionary, kBlockCount, mBlockCount);
  int categoric = 0;
  int numeric = 0;
  int centre = 0;
  // The three counts are read into locals first; if one is missing, neither the context nor the
  // centre points change.
  if (!ReadInt(dictionary, kCatFacCount, categoric) || !ReadInt(dictionary, kNumFacCount, numeric) ||
      !ReadInt(dictionary, kCenterPointCount, centre))
    return;
  if (mContext != nullptr) {
    // The factor counts go to the context before the catalogue counts are loaded, since the key is
    // built from the numeric factor count.
    mContext->SetFactorCount(numeric);
    mContext->CtxSetCountByKind(categoric);
  }
  LoadCannedCounts();
  // The stored centre points are assigned after the load, so they win over any count the load
  // leaves behind; the total is then recalculated to match.
  mCenterPointCount = centre;
  mTotalRunCount = mCenterPointCount * mBlockCount + mCatalogueRunCount;
}

bool OoSetupRSMCanned::LoadBuildEntry(OoCannedDesign& entry, const std::string& key, int factors) const {
  // Build reads every cell of the entry, so the factor count must match and there must be a value
  // for each: 12 runs in 3 factors need at least 36. A zero factor count is refused as well.
  const bool loaded = entry.Load(key) && factors > 0 && entry.factors == factors && entry.runs > 0 &&
                      EntryValueCount(entry) >= static_cast<std::size_t>(entry.runs) * factors;
  if (loaded) return true;
  QueueMessage(kMsgCannotLoadCannedDesign, key);
  ShowQueuedError();
  return false;
}

// Builds the numeric part of the design from the catalogue. The entry's run and block counts
// overwrite the ones held from the page, so the totals match the rows that are written.
void OoSetupRSMCanned::Build() {
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  const int k = NumericFactorCount();
  const std::string key = GetCatalogueKey();
  OoCannedDesign entry;
  if (!LoadBuildEntry(entry, key, k)) {
    // A failed load has already been reported by LoadBuildEntry; the design is left with no runs
    // and no exception is thrown.
    SetRunCount(0);
    return;
  }
  // This comes before the totals, which are computed from the centre-point count.
  ClampCenterPoints();

  // The design always has the catalogue runs and the centre runs of every block.
  const int blocks = std::max(EntryBlockCount(entry), 1);
  mCatalogueRunCount = entry.runs;
  mBlockCount = blocks;
  mTotalRunCount = entry.runs + blocks * mCenterPointCount;
  SetDesignType(GetDesignType());
  SetRunCount(mTotalRunCount);
  SetModel(BuildStandardModel(kPolynomialFamily, entry.GetModelOrder(), k));
  // The model the build driver crosses with the categoric factors keeps the
  // entry's order.
  if (OoAnalysisTraits* traits = mDesign->GetAnalysisTraits()) traits->SetDesignModelOrder(entry.GetModelOrder());
  SetBlockCount(blocks);

  // row counts design rows and next counts catalogue rows; they drift apart by the centre runs.
  // With two blocks of 8 and 2 centre points, block 0 fills rows 0 to 7 and centres 8 and 9, and
  // catalogue row 8 lands in design row 10.
  int row = 0;
  int next = 0;
  for (int b = 0; b < blocks; ++b) {
    // An entry without block sizes is treated as a single block holding all its runs.
    const int size =
        EntryBlockCount(entry) > 0 ? static_cast<int>(entry.blockSizes[static_cast<std::size_t>(b)]) : entry.runs;
    // The second condition stops the copy at the last catalogue run even if the block sizes add up
    // to more.
    for (int r = 0; r < size && next < entry.runs; ++r, ++next, ++row) {
      for (int f = 0; f < k; ++f) SetFactorValue(f, row, entry.GetValue(f, next));
      SetRunBlock(row, b);
    }
    for (int c = 0; c < mCenterPointCount; ++c, ++row) {
      // In coded units 0 is the middle of a numeric factor's range, so a centre run is 0 in every
      // numeric factor.
      for (int f = 0; f < k; ++f) SetFactorValue(f, row, 0.0);
      SetRunBlock(row, b);
    }
  }
}

// ====================================================================== Box-Behnken

std::unique_ptr<DesignBuilderInterface> OoSetupBB::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupBB>(&context);
}

OoSetupBB::OoSetupBB(OoBuildContext* context) : OoSetupRSMCanned(context, kDesignBoxBehnken, true) {
  mCatalogName = "Box-Behnken";
  // This flag makes SaveSettings and LoadSettings carry the block count, which the design needs to
  // find its entry again.
  mKeepsBlockCount = true;
  mMinFactorCount = 3;
  mMaxFactorCount = 21;
}

std::string OoSetupBB::GetDesignDescription() const {
  return "Each numeric factor is set to 3 levels. If categoric factors are added, the Box-Behnken design will be "
         "duplicated for every combination of the categoric factor levels. These designs have fewer runs than "
         "3-Level Factorials.";
}

// Picks the largest offered count not above the current one. If 3, 4 and 7 were offered, 6 would
// give 4, and 2 would give 3 because nothing fits and the first offer stands.
int OoSetupBB::ClampFactorCount() const {
  std::vector<int> offered;
  GetFactorCountChoices(offered);
  if (offered.empty()) return mContext != nullptr ? mContext->GetFactorCount() : 0;
  const int n = mContext != nullptr ? mContext->GetFactorCount() : offered.front();
  int best = offered.front();
  bool found = false;
  // The found flag lets the first fitting count replace the initial value even when that value is
  // larger, so the list need not be sorted.
  for (const int count : offered)
    if (count <= n && (!found || count > best)) {
      best = count;
      found = true;
    }
  return best;
}

void OoSetupBB::ListBlockChoices() { mBlockChoices = ListEntryBlockCounts("BB", NumericFactorCount(), mBlockCount); }

std::string OoSetupBB::GetCatalogueKey() const {
  // The key suffix is the position in the block list plus one, not the block count, so the
  // catalogue entries have to be numbered from 01 without gaps. An unlisted count uses 01.
  const int position = PositionOf(mBlockChoices, mBlockCount);
  return BlockKey("BB", NumericFactorCount(), position < 0 ? 1 : position + 1);
}

void OoSetupBB::BindControls(OoInterface& page) {
  OoSetupRSMCanned::BindControls(page);
  WriteBlockChoices(page, mBlockChoices, mBlockCount);
}

bool OoSetupBB::ValidateEntries(OoInterface& page, int controlId) {
  // The factor count is moved to an offered one first, so the block list and counts that follow
  // are looked up for a design in the catalogue.
  if (controlId == 0 && mContext != nullptr) mContext->SetFactorCount(ClampFactorCount());
  return ValidateBlockChoiceEntries(page, controlId, mBlockChoices, [this] { ListBlockChoices(); });
}

void OoSetupBB::UpdateDerived() {
  // The list is renewed before the refresh because GetCatalogueKey searches it; passing false
  // keeps the current centre points.
  ListBlockChoices();
  RefreshCounts(false);
}

DesignBuilderInterface::PageIds OoSetupBB::GetPageIds(int page) const {
  return FamilyPageIds(page, kDialogBoxBehnken, 0, true);
}

// ====================================================================== one factor

std::unique_ptr<DesignBuilderInterface> OoSetup1FactorRSM::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetup1FactorRSM>(&context);
}

OoSetup1FactorRSM::OoSetup1FactorRSM(OoBuildContext* context) : OoSetupRSMCanned(context, kDesignOneFactor, true) {
  mCatalogName = "One Factor";
  mMinFactorCount = 1;
  mMaxFactorCount = 1;
  // The quadratic model is preselected; position 1 gives the key "ONE0102".
  mChoiceIndex = kQuadraticPosition;
}

std::string OoSetup1FactorRSM::GetDesignDescription() const {
  return "Design for 1 numeric factor using 3 levels for a linear model, 5 levels for a quadratic model, 7 levels for "
         "a cubic models, plus some replicated points. The design will be duplicated for every combination of the "
         "categoric factor levels.";
}

std::string OoSetup1FactorRSM::GetCatalogueKey() const { return FormatString("ONE01%02d", mChoiceIndex + 1); }

void OoSetup1FactorRSM::BindControls(OoInterface& page) {
  OoSetupRSMCanned::BindControls(page);
  page.SetValue(OoPropertyKey(kControlModel, "list"), OoValue(std::string(kOneFactorOrderLabels)));
  page.SetValue(OoPropertyKey(kControlModel), OoValue(mChoiceIndex));
}

bool OoSetup1FactorRSM::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  switch (controlId) {
    case kControlCenterPoints:
      if (!CheckCenterPointEntry(page)) return false;
      CountSingleBlockTotal();
      break;
    case kControlModel:
      // The position is clamped because SaveSettings later uses it as an unchecked index into
      // kOneFactorOrders.
      if (page.GetValue(OoPropertyKey(kControlModel), value))
        mChoiceIndex = std::clamp(value.ToInt(), 0, static_cast<int>(kOneFactorOrders.size()) - 1);
      LoadCannedCounts();
      break;
    case 0:
      // Counts are loaded only while there is no total, so coming back to the page does not
      // discard entered centre points.
      if (mTotalRunCount == 0) LoadCannedCounts();
      break;
    default:
      return true;
  }
  BindControls(page);
  return true;
}

DesignBuilderInterface::PageIds OoSetup1FactorRSM::GetPageIds(int page) const {
  return FamilyPageIds(page, kDialogOneFactor, 0, false);
}

void OoSetup1FactorRSM::SaveSettings(OoDesignDictionary& dictionary) const {
  // The model order is stored rather than the list position: position 1 is saved as order 2.
  const int order = kOneFactorOrders[static_cast<std::size_t>(mChoiceIndex)];
  dictionary.SetValue(DictKey::kProcessModelOrder, OoValue(order < 1 ? 0 : order), -1);
  OoSetupRSMCanned::SaveSettings(dictionary);
}

void OoSetup1FactorRSM::LoadSettings(const OoDesignDictionary& dictionary) {
  int order = 0;
  if (ReadInt(dictionary, DictKey::kProcessModelOrder, order)) {
    const auto found = std::find(kOneFactorOrders.begin(), kOneFactorOrders.end(), order);
    // An unknown order falls back to position 0, linear, while an absent one keeps the current
    // choice. The choice is set before the base loads its settings because the catalogue key is
    // built from it.
    mChoiceIndex = found == kOneFactorOrders.end() ? 0 : static_cast<int>(found - kOneFactorOrders.begin());
  }
  OoSetupRSMCanned::LoadSettings(dictionary);
}

// ====================================================================== miscellaneous

const std::vector<std::int32_t>& OoSetupMiscRSM::SubDesignTypes() {
  // The order has to match the labels in GetChoiceTexts, since the chosen position indexes both.
  static const std::vector<std::int32_t> types = {kDesignThreeLevelFactorial, kDesignHybrid, kDesignPentagonal,
                                                  kDesignHexagonal};
  return types;
}

std::unique_ptr<DesignBuilderInterface> OoSetupMiscRSM::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupMiscRSM>(&context);
}

OoSetupMiscRSM::OoSetupMiscRSM(OoBuildContext* context)
    : OoSetupRSMCanned(context, kDesignMiscResponseSurfaceFamily, true) {
  mCatalogName = "Miscellaneous";
  // The entry has no factor limits of its own; each sub-design's constructor sets them.
  mMinFactorCount = 0;
  mMaxFactorCount = 0;
  mMaxCategoricFactorCount = 0;
}

OoSetupMiscRSM::OoSetupMiscRSM(OoBuildContext* context, std::int32_t designType)
    : OoSetupRSMCanned(context, designType, false) {}

// A sub-design reports its own type, while the catalogue's entry reports the type of the current
// choice: position 1 gives the hybrid design. The clamp keeps a stray position inside the list.
std::int32_t OoSetupMiscRSM::GetDesignType() const {
  if (!IsUmbrella()) return DesignBuilderInterface::GetDesignType();
  const std::vector<std::int32_t>& types = SubDesignTypes();
  return types[static_cast<std::size_t>(std::clamp(mChoiceIndex, 0, static_cast<int>(types.size()) - 1))];
}

std::int32_t OoSetupMiscRSM::GetCatalogDesignType() const { return kDesignMiscResponseSurfaceFamily; }

std::string OoSetupMiscRSM::GetCatalogName() const { return "Miscellaneous"; }

void OoSetupMiscRSM::GetChoiceTexts(OoStringArray& out) const {
  out.clear();
  for (const char* label : {"3-Level Factorial", "Hybrid", "Pentagonal", "Hexagonal"}) out.push_back(label);
}

bool OoSetupMiscRSM::ValidateMiscEntries(OoInterface& page, int controlId) {
  const int last = static_cast<int>(SubDesignTypes().size()) - 1;
  switch (controlId) {
    case 0:
      if (mContext != nullptr) {
        // The context holds the chosen sub-design. It is clamped and written back, so the context
        // and mChoiceIndex agree afterwards.
        mContext->CtxSetSubtype(std::clamp(mContext->CtxGetSubtype(), 0, last));
        mChoiceIndex = mContext->CtxGetSubtype();
      }
      if (mTotalRunCount == 0) LoadCannedCounts();
      BindControls(page);
      break;
    case kControlDesignType:
      // Here the choice is only copied from the context; the counts and the page are not
      // refreshed.
      if (mContext != nullptr) mChoiceIndex = std::clamp(mContext->CtxGetSubtype(), 0, last);
      break;
    case kControlCenterPoints:
      if (!CheckCenterPointEntry(page)) return false;
      CountSingleBlockTotal();
      page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mTotalRunCount));
      break;
    default:
      break;
  }
  return true;
}

bool OoSetupMiscRSM::ValidateEntries(OoInterface& page, int controlId) { return ValidateMiscEntries(page, controlId); }

std::int32_t OoSetupMiscRSM::GetSwitchDesignType(int page) const {
  // The catalogue's entry builds nothing itself: leaving its first page hands
  // over to the builder of the sub-design chosen there.
  return IsUmbrella() && page == 0 ? GetDesignType() : 0;
}

void OoSetupMiscRSM::Build() {
  if (!IsUmbrella()) OoSetupRSMCanned::Build();
}

void OoSetupMiscRSM::OnPageChange(int page, OoBuildContext& context) {
  if (!IsUmbrella()) OoSetupRSMCanned::OnPageChange(page, context);
}

DesignBuilderInterface::PageIds OoSetupMiscRSM::GetPageIds(int page) const {
  // These pages are fixed: unlike FamilyPageIds, the categoric page is not skipped when there are
  // no categoric factors.
  switch (page) {
    case 0:
      return {kBuildPageNumericFactors, -1};
    case 1:
      return {kBuildPageCategoricFactors, -1};
    case 2:
      return {kBuildPageResponses, -1};
    default:
      return {kBuildPageNone, -1};
  }
}

// ====================================================================== three-level factorial

std::unique_ptr<DesignBuilderInterface> OoSetup3Lvl::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetup3Lvl>(&context);
}

OoSetup3Lvl::OoSetup3Lvl(OoBuildContext* context) : OoSetupMiscRSM(context, kDesignThreeLevelFactorial) {
  mCatalogName = "3-Level Factorial";
  mKeepsBlockCount = true;
  mMinFactorCount = 2;
  mMaxFactorCount = 4;
}

std::string OoSetup3Lvl::GetDesignDescription() const {
  return "Each numeric factor is set to 3 levels. If categoric factors are added, the 3-level factorial design will "
         "be duplicated for every combination of the categoric factor levels.";
}

void OoSetup3Lvl::ListBlockChoices() {
  mBlockChoices = ListEntryBlockCounts("THREE", NumericFactorCount(), mBlockCount);
}

// The block count itself is the suffix, unlike Box-Behnken, which uses the list position: 3
// factors in 3 blocks give "THREE0303".
std::string OoSetup3Lvl::GetCatalogueKey() const { return BlockKey("THREE", NumericFactorCount(), mBlockCount); }

void OoSetup3Lvl::BindControls(OoInterface& page) {
  OoSetupRSMCanned::BindControls(page);
  WriteBlockChoices(page, mBlockChoices, mBlockCount);
}

bool OoSetup3Lvl::ValidateEntries(OoInterface& page, int controlId) {
  // The block choices are handled first, so the total normally exists when ValidateMiscEntries
  // runs, and that step then mainly synchronises the choice with the context.
  if (!ValidateBlockChoiceEntries(page, controlId, mBlockChoices, [this] { ListBlockChoices(); })) return false;
  if (controlId == 0 || controlId == kControlDesignType) return ValidateMiscEntries(page, controlId);
  return true;
}

DesignBuilderInterface::PageIds OoSetup3Lvl::GetPageIds(int page) const {
  return FamilyPageIds(page, kDialogThreeLevel, 0, true);
}

bool OoSetup3Lvl::HasNextPage(int page) {
  // One operand is widened before multiplying, so the product is formed as a long. Without centre
  // runs, or past page 0, there is nothing to check.
  const long centres = static_cast<long>(mBlockCount) * mCenterPointCount;
  if (page != 0 || centres <= 0) return true;
  return CheckCenterPoints(centres);
}

// ====================================================================== hybrid

std::unique_ptr<DesignBuilderInterface> OoSetupHybrid::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupHybrid>(&context);
}

OoSetupHybrid::OoSetupHybrid(OoBuildContext* context) : OoSetupMiscRSM(context, kDesignHybrid) {
  mCatalogName = "Hybrid";
  mMinFactorCount = 3;
  mMaxFactorCount = 7;
}

std::string OoSetupHybrid::GetDesignDescription() const {
  return "Minimal point design for 3, 4, 6 or 7 factors with 5 levels each. Because there is no replication, the lack "
         "of fit test is not available. These rotatable, or nearly rotatable, designs are better than a Small Central "
         "Composite, but are still highly sensitive to outliers or missing data. The design will be duplicated for "
         "every combination of the categoric factor levels.";
}

void OoSetupHybrid::GetFactorCountChoices(std::vector<int>& out) const { out = {3, 4, 6, 7}; }

int OoSetupHybrid::ClampFactorCount() const {
  const int n = DesignBuilderInterface::ClampFactorCount();
  // The range 3 to 7 set in the constructor includes 5, for which there is no hybrid design, so it
  // drops to 4.
  return n == 5 ? 4 : n;
}

std::string OoSetupHybrid::GetCatalogueKey() const {
  switch (NumericFactorCount()) {
    case 3:
      return "HY311A";
    case 4:
      return "HY416B";
    case 6:
      return "HY628A";
    case 7:
      return "HY746";
    default:
      // A placeholder for counts without a hybrid design; it keeps the key non-empty.
      return "???";
  }
}

bool OoSetupHybrid::ValidateEntries(OoInterface& page, int controlId) {
  switch (controlId) {
    case 0:
      // The count is corrected before the refresh, because GetCatalogueKey has names only for 3,
      // 4, 6 and 7 factors.
      if (mContext != nullptr) mContext->SetFactorCount(ClampFactorCount());
      RefreshCounts(mTotalRunCount == 0);
      BindControls(page);
      break;
    case kControlFactorCount:
      RefreshCounts(true);
      BindControls(page);
      break;
    case kControlCenterPoints:
      if (!CheckCenterPointEntry(page)) return false;
      CountSingleBlockTotal();
      page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mTotalRunCount));
      return true;
    default:
      break;
  }
  if (controlId == 0 || controlId == kControlDesignType) return ValidateMiscEntries(page, controlId);
  return true;
}

DesignBuilderInterface::PageIds OoSetupHybrid::GetPageIds(int page) const {
  return FamilyPageIds(page, kDialogHybrid, -1, false);
}

// ====================================================================== hexagon and pentagon

std::unique_ptr<DesignBuilderInterface> OoSetupHexagonal::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupHexagonal>(&context);
}

OoSetupHexagonal::OoSetupHexagonal(OoBuildContext* context) : OoSetupMiscRSM(context, kDesignHexagonal) {
  mCatalogName = "Hexagonal";
  // Equal limits fix the design at two numeric factors.
  mMinFactorCount = 2;
  mMaxFactorCount = 2;
}

std::string OoSetupHexagonal::GetDesignDescription() const {
  return "Design for 2 factors where Factor A has 5 levels and Factor B has 3 levels. The design will be duplicated "
         "for every combination of the categoric factor levels.";
}

DesignBuilderInterface::PageIds OoSetupHexagonal::GetPageIds(int page) const {
  // The last argument leaves out the block-name page, so responses follow the categoric factors,
  // or page 0 when there are none.
  return FamilyPageIds(page, kDialogHexagon, 0, false);
}

std::unique_ptr<DesignBuilderInterface> OoSetupPentagonal::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupPentagonal>(&context);
}

OoSetupPentagonal::OoSetupPentagonal(OoBuildContext* context) : OoSetupMiscRSM(context, kDesignPentagonal) {
  mCatalogName = "Pentagonal";
  mMinFactorCount = 2;
  mMaxFactorCount = 2;
}

std::string OoSetupPentagonal::GetDesignDescription() const {
  return "Design for 2 factors where Factor A can have 4 levels and Factor B has 5 levels. This minimal point design "
         "is extremely sensitive to outliers or missing data. The design will be duplicated for every combination of "
         "the categoric factor levels.";
}

DesignBuilderInterface::PageIds OoSetupPentagonal::GetPageIds(int page) const {
  // As for the hexagon, no block-name page is offered.
  return FamilyPageIds(page, kDialogPentagon, 0, false);
}
