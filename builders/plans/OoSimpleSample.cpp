/*
 * Builds a factorless design of plain rows, optionally divided into blocks. The row count drives
 * the rest: it bounds the block count and the list of block choices, so a change of rows on the
 * entry page recomputes both and then rebinds the controls. Entries arrive through
 * ValidateEntries, a settings dictionary or the setters. Build checks the rows again before it
 * sizes the design, sets the intercept model and copies the block assignment to the runs.
 */
#include "builders/plans/OoSimpleSample.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/EmptyRowChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoZRArray.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelGeneration.h"
#include "model/functions/OoUserModel.h"
#include "optimal/search/OptimalBlocks.h"

#include <algorithm>

namespace {

// Leaves out untouched when the key is absent, so LoadSettings keeps the current value of a
// setting the dictionary lacks.
bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out) {
  OoValue value;
  if (!dictionary.GetValue(id, value, -1)) return false;
  out = value.ToInt();
  return true;
}

// Makes the choice list for the block box: 3 gives "1|2|3", and a count below 1 gives an empty
// text.
std::string JoinCounts(int last) {
  std::string text;
  for (int i = 1; i <= last; ++i) text += (i == 1 ? "" : "|") + std::to_string(i);
  return text;
}

}  // namespace

std::unique_ptr<DesignBuilderInterface> OoSimpleSample::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSimpleSample>(&context);
}

OoSimpleSample::OoSimpleSample(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyFactorial, kDesignSimpleSample, true),
      mRunCount(kMissingInt),
      mRowRangeText(FormatString("(2 to %d)", kMaxEntryRows)) {
  mCatalogName = "Simple Sample";
  mNamePrefix = "";
  mMinFactorCount = 0;
  mMaxFactorCount = 0;
}

OoSimpleSample::~OoSimpleSample() = default;

std::string OoSimpleSample::GetDesignDescription() const {
  return "Tool for entering raw data to generate basic descriptive statistics.";
}

std::string OoSimpleSample::GetDisplayName() const { return mCatalogName + " Data Analysis"; }

DesignBuilderInterface::PageIds OoSimpleSample::GetPageIds(int page) const {
  if (page == 0) return {kBuildPageSimpleSample, -1};
  // The block-names page exists for two or more blocks; a single block has nothing to tell apart.
  if (page == 1 && mBlockCount >= 2) return {kBuildPageBlockNames, -1};
  return {kBuildPageNone, -1};
}

void OoSimpleSample::RebuildBlockChoices() {
  // The lower bound of 1 keeps the list from becoming empty: 12 rows offer 1 to 12, 0 rows still
  // offer 1.
  mBlockChoices = JoinCounts(mRunCount >= kMaxBlockChoices ? kMaxBlockChoices : std::max(mRunCount, 1));
}

// ====================================================================== entry page

void OoSimpleSample::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlRows), OoValue(mRunCount));
  page.SetValue(OoPropertyKey(kControlRowRange), OoValue(mRowRangeText));
  page.SetValue(OoPropertyKey(kControlBlocks, "list"), OoValue(mBlockChoices));
  page.SetValue(OoPropertyKey(kControlBlocks, "stng"), OoValue(mBlockCount));
  // The box's own value is the position of the chosen count in its list.
  page.SetValue(OoPropertyKey(kControlBlocks), OoValue(std::max(mBlockCount, 1) - 1));
}

bool OoSimpleSample::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  switch (controlId) {
    case 0:
      RebuildBlockChoices();
      BindControls(page);
      return true;
    case kControlRows:
      if (page.GetValue(OoPropertyKey(kControlRows), value)) mRunCount = value.ToInt();
      // A refused count has been clamped into mRunCount by the check, so the box is rewritten to
      // show the value now held.
      if (!CheckRowCountEntry(mRunCount)) {
        page.SetValue(OoPropertyKey(kControlRows), OoValue(mRunCount));
        return false;
      }
      // No more blocks than rows: 5 blocks with 3 rows become 3. Without a row count the choice
      // returns to one block.
      mBlockCount = mRunCount == kMissingInt ? 1 : std::min(mBlockCount, mRunCount);
      RebuildBlockChoices();
      BindControls(page);
      return true;
    case kControlBlocks:
      // Reads the chosen text, which is the count itself, not the box's position, which is one
      // less.
      if (page.GetValue(OoPropertyKey(kControlBlocks, "stng"), value)) mBlockCount = std::max(value.ToInt(), 1);
      return true;
    default:
      return true;
  }
}

// The check, with its message, runs when page 0 is left; other pages skip it through the short
// circuit.
bool OoSimpleSample::HasNextPage(int page) { return page != 0 || CheckRowCountEntered(mRunCount); }

// ====================================================================== settings

void OoSimpleSample::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  ReadInt(dictionary, kDummyRows, mRunCount);
  RebuildBlockChoices();
  ReadInt(dictionary, kBlockCount, mBlockCount);
}

void OoSimpleSample::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  dictionary.SetValue(kDummyRows, OoValue(mRunCount), -1);
  dictionary.SetValue(kBlockCount, OoValue(mBlockCount), -1);
}

// ====================================================================== build

void OoSimpleSample::Build() {
  // The context's design wins when there is one; otherwise a design already held is used, and with
  // neither nothing is built.
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  SetDesignType(kDesignSimpleSample);
  // A script's rows are checked as the page checks them.
  if (!CheckRowCountForBuild(mRunCount)) {
    // Clears the runs, so rows of an earlier build do not survive a refused count.
    OoDesignBuilder::SetRunCount(0);
    return;
  }
  // The runs must exist before the blocks are assigned and written to them below.
  OoDesignBuilder::SetRunCount(mRunCount);
  const OoUserModel model = InterceptModel();
  SetModel(model);

  const int blocks = std::max(mBlockCount, 1);
  OoDesignBuilder::SetBlockCount(blocks);
  const OoZRArray<int> assigned = AddBlocksToDesign(*mDesign, model, OoZRArray<int>(), OoZRArray<bool>(), blocks);
  // Bounded by both the rows and the returned array, so a shorter assignment is not read past its
  // end.
  for (int row = 0; row < mRunCount && static_cast<std::size_t>(row) < assigned.size(); ++row)
    SetRunBlock(row, assigned[static_cast<std::size_t>(row)]);
}
