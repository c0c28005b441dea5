/*
 * Builds screening designs that fit a linear model to mixture components. The umbrella object only
 * finds out on page 0 whether the region is a simplex and names the builder that takes over. The
 * simplex builder computes its blends by formula; the nonsimplex one enumerates the vertices of
 * the constrained region and, where needed, searches among them. Both builds read the fixed
 * components and constraints first, then store the model, collect rows with the centre points
 * last, arrange blocks, write the runs and finish with constraints and point types. A count of -1
 * marks a default still to be worked out.
 */
#include "builders/setup/OoSetupMixScreen.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/MixtureRegionChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/SpacePointTypes.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoLink.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoFactorKinds.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "design/points/CandidateOverflowException.h"
#include "optimal/candidates/OoCandidateSpace.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "optimal/search/MultiStartSearch.h"
#include "optimal/search/OoBlockExchanger.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoOptimalPointExchanger.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kMaxCategoricFactors = 10;
// Blocks the simplex page offers at construction.
constexpr int kBlockChoicesAtStart = 1000;
// Centre points added to the block centre points by default.
constexpr int kDefaultExtraCenterPoints = 5;

// Dialogs of the design-build window.
constexpr int kDialogFactors = 5304;
constexpr int kDialogSimplex = 5216;
constexpr int kDialogNonSimplex = 5217;

// The constraint buttons of the pages and the editor mode each opens.
constexpr int kControlConstraintsNew = 700;
constexpr int kControlConstraintsView = 721;
constexpr int kControlConstraintsEdit = 723;

const char kCenterPointLimits[] = " [0-1000]";
const char kVertexProgressText[] =
    "Building Non-Simplex Screening Design...\n\nGetting candidate points.\nTo quit, hit Cancel.";
const char kVertexMemoryText[] =
    "Not enough memory to calculate all the vertices. Try removing constraints or reducing the size of your design.";
const char kNoVerticesText[] = "The constraints leave no vertices in the design space.";
const char kTooFewActiveText[] = "A screening design needs at least two components whose limits differ.";
const char kBlocksFailedText[] = "The runs cannot be spread over the blocks.";

// The value and its index must match what SaveSettings wrote. When nothing is stored, out keeps
// what the caller put there.
bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out, int index = -1) {
  OoValue value;
  if (!dictionary.GetValue(id, value, index)) return false;
  out = value.ToInt();
  return true;
}

// JoinCounts(3) gives "1|2|3", the form the block list takes; a number below 1 gives an empty
// text.
std::string JoinCounts(int last) {
  std::string text;
  for (int i = 1; i <= last; ++i) text += (i == 1 ? "" : "|") + std::to_string(i);
  return text;
}

// A point over n components with value v on the listed ones and 0 elsewhere.
OoFloatArray Spread(int n, const std::vector<int>& on, double v) {
  OoFloatArray point(static_cast<std::size_t>(n), 0.0);
  for (const int c : on) point[static_cast<std::size_t>(c)] = v;
  return point;
}

}  // namespace

// ====================================================================== the catalogue entry

std::unique_ptr<DesignBuilderInterface> OoSetupMixScreen::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupMixScreen>(&context);
}

OoSetupMixScreen::OoSetupMixScreen(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyMixture, kDesignMixtureScreeningFamily, true), mUmbrella(true) {
  mMinFactorCount = kMinComponents;
  mMaxFactorCount = kMaxComponents;
  mMaxCategoricFactorCount = kMaxCategoricFactors;
  mSplitPlotKind = kBuilderRandomized;
  mCatalogName = mScreeningName;
}

OoSetupMixScreen::OoSetupMixScreen(OoBuildContext* context, std::int32_t designType, bool simplex)
    : DesignBuilderInterface(context, kStudyMixture, designType, false) {
  mMinFactorCount = kMinComponents;
  mMaxFactorCount = kMaxComponents;
  mMaxCategoricFactorCount = kMaxCategoricFactors;
  mSplitPlotKind = kBuilderRandomized;
  mIsSimplex = simplex ? 1 : 0;
  // -1 means that no count has been chosen yet. UpdateDerived, or Build if that comes first,
  // replaces it by the block centre points plus five.
  mCenterPointCount = -1;
}

OoSetupMixScreen::~OoSetupMixScreen() = default;

std::string OoSetupMixScreen::GetDesignDescription() const {
  return "Mixture screening design used to estimate a linear model.";
}

std::int32_t OoSetupMixScreen::GetCatalogDesignType() const { return kDesignMixtureScreeningFamily; }

void OoSetupMixScreen::Build() {}

// ====================================================================== components

void OoSetupMixScreen::RefreshActiveComponents() {
  // The flags hold one entry per component, true where it is fixed. The model, the points and the
  // written runs all rely on them, so they must be refreshed whenever components or limits may
  // have changed.
  mFixedFlags = FixedComponentFlags(mContext);
  mActiveCount = static_cast<int>(std::count(mFixedFlags.begin(), mFixedFlags.end(), false));
}

// Returns positions in the full component list, not a new numbering, so that points built from
// them keep an entry for every component.
std::vector<int> OoSetupMixScreen::ActiveComponents() const {
  std::vector<int> active;
  for (std::size_t c = 0; c < mFixedFlags.size(); ++c)
    if (!mFixedFlags[c]) active.push_back(static_cast<int>(c));
  return active;
}

void OoSetupMixScreen::TakeContextConstraints() {
  // Past page 0 the copy already taken stays in force, so the counts shown and the build work with
  // the same constraints.
  if (mContext != nullptr && mCurrentPage == 0) mConstraints = mContext->GetActiveConstraints();
}

void OoSetupMixScreen::UpdateDerived() {
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr && mContext->GetCurrentBuilder() == this)
    RefreshDesign(*mContext);
  // The order matters: the counts need the active components and the constraints, and the -1
  // marker must be gone before the totals are added up.
  RefreshActiveComponents();
  TakeContextConstraints();
  // With 4 blocks the default is 4 + 5 = 9 centre points; with a single block, which needs no
  // block centre points, it is 5.
  if (mCenterPointCount == -1) mCenterPointCount = mBlockCenterPoints + kDefaultExtraCenterPoints;
  UpdateScreeningCounts();
}

// ====================================================================== the simplex check

std::int32_t OoSetupMixScreen::GetSwitchDesignType(int page) const {
  // A result of 0 means that this builder stays; any other value is the design type to switch to.
  if (page != 0 || mContext == nullptr) return 0;
  bool simplex = false;
  try {
    // The check works on a local copy, so a cancelled check leaves mVerticesAvailable unchanged.
    int vertices = mVerticesAvailable;
    simplex = IsMixtureRegionSimplex(*mContext, vertices);
    mVerticesAvailable = vertices;
  } catch (const CancelException&) {
    // After a cancel the region's shape is unknown. The nonsimplex builder is the choice that
    // holds either way, because it works from enumerated vertices and does not assume a simplex.
    QueueMessage(kMsgSimplexCheckCancelled);
    AskQueuedMessage(-1);
    return kDesignNonSimplexScreening;
  }
  // The catalogue's entry builds nothing itself: it always hands over to the
  // builder of the region's kind; a variant only when the region changed kind.
  if (mUmbrella) return simplex ? kDesignSimplexScreening : kDesignNonSimplexScreening;
  if (simplex == (mIsSimplex != 0)) return 0;
  return mIsSimplex != 0 ? kDesignNonSimplexScreening : kDesignSimplexScreening;
}

// ====================================================================== entry page

void OoSetupMixScreen::BindControls(OoInterface& page) {
  page.SetValue(OoPropertyKey(kControlVerticesAvailable), OoValue(mVerticesAvailable));
  // The block control has two parts: the chosen number under "stng" and the choices offered under
  // "list".
  page.SetValue(OoPropertyKey(kControlBlocks, "stng"), OoValue(mBlockCount));
  page.SetValue(OoPropertyKey(kControlBlocks, "list"), OoValue(mBlockChoicesText));
  page.SetValue(OoPropertyKey(kControlBlockCenterPoints), OoValue(mBlockCenterPoints));
  page.SetValue(OoPropertyKey(kControlTotalPoints), OoValue(mTotalPoints));
  page.SetValue(OoPropertyKey(kControlCenterPoints), OoValue(mCenterPointCount));
}

bool OoSetupMixScreen::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  switch (controlId) {
    case kControlBlocks: {
      if (page.GetValue(OoPropertyKey(kControlBlocks, "stng"), value)) mBlockCount = std::max(value.ToInt(), 1);
      // Two or more blocks need one centre point each, and the total moves by the change in that
      // number, so the user's extra points are kept. Going from 1 block with 5 centre points to 3
      // blocks raises the block centre points from 0 to 3 and the total to 8; going back gives 5
      // again.
      const int before = mBlockCenterPoints;
      mBlockCenterPoints = mBlockCount >= 2 ? mBlockCount : 0;
      mCenterPointCount += mBlockCenterPoints - before;
      // The upper limit is applied first and the block centre points last, so the need for one
      // centre point per block wins over the limit.
      mCenterPointCount = std::max(std::min(mCenterPointCount, kMaxCenterPoints), mBlockCenterPoints);
      if (mCurrentPage > 0) UpdateScreeningCounts();
      break;
    }
    case kControlCenterPoints:
      if (page.GetValue(OoPropertyKey(kControlCenterPoints), value)) mCenterPointCount = value.ToInt();
      // The lower limit is the number of block centre points, which is above zero as soon as there
      // are two blocks.
      if (mCenterPointCount < mBlockCenterPoints || mCenterPointCount > kMaxCenterPoints) {
        QueueMessage(kMsgCenterPointsOutOfRange, kCenterPointLimits);
        ShowQueuedError();
      }
      // An unset entry becomes 0 first, so that the clamp takes it to the lower limit and not to
      // the upper one.
      if (mCenterPointCount == kMissingInt) mCenterPointCount = 0;
      mCenterPointCount = std::clamp(mCenterPointCount, mBlockCenterPoints, kMaxCenterPoints);
      if (mCurrentPage > 0) UpdateScreeningCounts();
      break;
    case 0:
      break;
    case kControlConstraintsNew:
    case kControlConstraintsView:
    case kControlConstraintsEdit:
      // The editor works on the context, so the page values are not written again here; the
      // constraints are copied later, on entering page 1 or by TakeContextConstraints.
      if (mContext != nullptr)
        EditConstraints(*mContext, controlId == kControlConstraintsNew    ? 1
                                   : controlId == kControlConstraintsView ? 2
                                                                          : 3);
      return true;
    default:
      if (mCurrentPage > 0) UpdateScreeningCounts();
      break;
  }
  // There can be as many blocks as there are points other than centre points: 20 points with 5
  // centre points offer 1 to 15. This must come after the counts above are settled, and at least
  // one block is always offered.
  mBlockChoicesText = JoinCounts(std::max(1, mTotalPoints - mCenterPointCount));
  BindControls(page);
  return true;
}

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupMixScreen::GetPageIds(int page) const {
  // Two or more blocks add a page for block names at 2 and push the responses to 3. With one block
  // the responses are at 2 and the pages end there.
  switch (page) {
    case 0:
      return {kBuildPageMixtureComponents, kDialogFactors};
    case 1:
      return {kBuildPageDialog, mIsSimplex != 0 ? kDialogSimplex : kDialogNonSimplex};
    case 2:
      return {mBlockCount >= 2 ? kBuildPageBlockNames : kBuildPageResponses, -1};
    case 3:
      return {mBlockCount >= 2 ? kBuildPageResponses : kBuildPageNone, -1};
    default:
      return {kBuildPageNone, -1};
  }
}

void OoSetupMixScreen::OnPageChange(int page, OoBuildContext& context) {
  const int previous = mCurrentPage;
  mCurrentPage = page;
  if (page == 0) {
    // Constraints can be changed on page 0, so a vertex failure may be reported once more after a
    // return to it.
    mVertexFailureShown = false;
    ClearModelCaches(true, true);
    return;
  }
  // Only the step from page 0 to page 1 prepares the screening page. Coming back from page 2 keeps
  // what was entered.
  if (page != 1 || previous != 0) return;
  // Copied directly because mCurrentPage is already 1, which makes TakeContextConstraints do
  // nothing.
  mConstraints = context.GetActiveConstraints();
  const int n = context.GetFactorCount();
  // mDefaultsCount is the number of components the present settings belong to. If it is unchanged
  // the entries are kept and only the counts are renewed; otherwise the settings start again from
  // their defaults.
  if (mDefaultsCount == n) {
    if (context.CtxGetDesign() != nullptr && context.GetCurrentBuilder() == this) RefreshDesign(context);
    RefreshActiveComponents();
    UpdateScreeningCounts();
  } else {
    // ResetScreening leaves -1 markers that UpdateDerived then resolves, so the two calls must
    // stay in this order.
    ResetScreening();
    UpdateDerived();
    mDefaultsCount = n;
  }
}

// ====================================================================== settings

void OoSetupMixScreen::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  // The component count is stored at index 0, the other settings at -1, and LoadSettings has to
  // read them at the same indexes.
  dictionary.SetValue(kMixFacCount, OoValue(mContext != nullptr ? mContext->GetFactorCount() : 0), 0);
  dictionary.SetValue(kCenterPointCount, OoValue(mCenterPointCount), -1);
  dictionary.SetValue(kBlockCount, OoValue(mBlockCount), -1);
  dictionary.SetValue(kMixScrIsSimplex, OoValue(mIsSimplex), -1);
}

void OoSetupMixScreen::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int components = 0;
  int centre = 0;
  int blocks = 0;
  // The values are read into locals and all three must be present, so an incomplete dictionary
  // changes nothing.
  if (!ReadInt(dictionary, kMixFacCount, components, 0) || !ReadInt(dictionary, kCenterPointCount, centre) ||
      !ReadInt(dictionary, kBlockCount, blocks))
    return;
  if (mContext != nullptr) mContext->SetFactorCount(components);
  // Marks the loaded settings as belonging to this number of components; without it, entering page
  // 1 would replace them by defaults.
  mDefaultsCount = components;
  mCenterPointCount = centre;
  mBlockCount = std::max(blocks, 1);
  // The block centre points are not stored, since they follow from the block count.
  mBlockCenterPoints = mBlockCount >= 2 ? mBlockCount : 0;
  if (mCenterPointCount < mBlockCount) mCenterPointCount = mBlockCount;
}

namespace {

// Whether the stored design was built as a simplex screening design.
bool StoredAsSimplex(const OoDesignDictionary& dictionary) {
  // A dictionary without the entry counts as nonsimplex. The derived loaders use this to skip
  // their own keys when the stored design is of the other kind.
  int stored = 0;
  ReadInt(dictionary, DictKey::kMixScrIsSimplex, stored);
  return stored > 0;
}

}  // namespace

// ====================================================================== shared build steps

bool OoSetupMixScreen::BeginScreeningBuild() {
  // Returns false when there is no design or the number of components is out of range. In the
  // second case the run count is set to 0, so no earlier runs remain.
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return false;
  const int n = mContext != nullptr ? mContext->GetFactorCount() : GetFactorCount();
  // A script's description may name any number of components.
  if (n < kMinComponents || n > kMaxComponents) {
    QueueMessage(kMsgFactorCountOutOfRange, kMinComponents, kMaxComponents);
    ShowQueuedError();
    SetRunCount(0);
    return false;
  }
  // The build steps that follow index mFixedFlags by component, so the flags must match the
  // current components.
  RefreshActiveComponents();
  TakeContextConstraints();
  return true;
}

// Fixed components are added too, marked as fixed, so that positions in the model's factor list
// stay those of the components. The model is returned because the work matrix needs the same one.
OoUserModel OoSetupMixScreen::StoreLinearModel() {
  OoFactorKinds kinds;
  for (const bool fixed : mFixedFlags) kinds.AddKind(kFactorMixture, fixed);
  const OoUserModel model = GenerateOrderModel(kinds, kFactorMixture, 1);
  SetModel(model);
  return model;
}

// Expects the centre points to be the last rows. Rows are dealt out in turn, so the last
// mBlockCount rows fall in different blocks. With 12 rows and 3 blocks, rows 9, 10 and 11 start in
// blocks 0, 1 and 2; fixed there, they leave each block its centre point while the exchanger moves
// the other rows.
void OoSetupMixScreen::ArrangeBlocks(const std::shared_ptr<OoWorkMatrix>& work) const {
  const int rows = work->GetRowCount();
  std::vector<int> start;
  for (int row = 0; row < rows; ++row) start.push_back(row % mBlockCount);
  work->SetBlockCount(mBlockCount, start);
  OoSortableArray<bool> fixed(static_cast<std::size_t>(rows), false);
  for (int row = std::max(rows - mBlockCenterPoints, 0); row < rows; ++row) fixed[static_cast<std::size_t>(row)] = true;
  OoBlockExchanger exchanger(fixed);
  // The exchanger reports failure through its return value; it is turned into an exception so that
  // no runs are written from a failed arrangement.
  if (exchanger.Run(work, nullptr) == kInvalidCriterionValue) throw std::runtime_error(kBlocksFailedText);
}

void OoSetupMixScreen::WriteRuns(const OoWorkMatrix& work) {
  SetRunCount(work.GetRowCount());
  for (int row = 0; row < work.GetRowCount(); ++row) {
    const OoFloatArray& values = work.GetPoint(row);
    // The loop ends at the shorter of the factor list and the point, and a fixed component is
    // written as 0 whatever the point holds.
    for (int f = 0; f < GetFactorCount() && static_cast<std::size_t>(f) < values.size(); ++f)
      SetFactorValue(f, row, mFixedFlags.size() > static_cast<std::size_t>(f) && mFixedFlags[f] ? 0.0 : values[f]);
    // A row without a block, given as a negative number, goes to the first one.
    SetRunBlock(row, mBlockCount >= 2 ? std::max(work.GetBlockOfRow(row), 0) : 0);
  }
}

void OoSetupMixScreen::StoreConstraintsAndTotals() {
  // The bounds are added to a copy, so mConstraints keeps only the constraints taken from the
  // context and a second build does not start from a longer list.
  std::vector<OoConstraint> constraints = mConstraints;
  mDesign->AddComponentBoundConstraints(constraints);
  SetDesignConstraints(constraints);
  SetComponentTotals();
}

// ====================================================================== the simplex builder

std::unique_ptr<DesignBuilderInterface> OoSetupSimplexScreen::Create(OoBuildContext& context,
                                                                     const BuilderCatalogRow&) {
  return std::make_unique<OoSetupSimplexScreen>(&context);
}

OoSetupSimplexScreen::OoSetupSimplexScreen(OoBuildContext* context)
    : OoSetupMixScreen(context, kDesignSimplexScreening, true) {
  mCatalogName = "Simplex Screening";
  mBlockChoicesText = JoinCounts(kBlockChoicesAtStart);
}

DesignBuilderInterface::PageIds OoSetupSimplexScreen::GetPageIds(int page) const {
  if (page == 1) return {kBuildPageDialog, kDialogSimplex};
  return OoSetupMixScreen::GetPageIds(page);
}

void OoSetupSimplexScreen::UpdateScreeningCounts() {
  const int q = mActiveCount;
  mVerticesAvailable = q;
  mAxialCBCount = q;
  mCentroidCount = q;
  // The vertices are always included; each ticked kind of blend adds another q points. Six active
  // components with both kinds and 5 centre points make 5 + 6 + 6 + 6 = 23.
  mTotalPoints = mCenterPointCount + q + (mIncludeCentroids != 0 ? q : 0) + (mIncludeAxialCB != 0 ? q : 0);
}

void OoSetupSimplexScreen::ResetScreening() {
  mIncludeVertices = 1;
  mIncludeAxialCB = 1;
  mIncludeCentroids = 1;
  // Left at -1 for UpdateDerived to replace, so the totals must not be used before that call.
  mCenterPointCount = -1;
  mBlockCount = 1;
  mBlockCenterPoints = 0;
  mAxialCBCount = 0;
  mCentroidCount = 0;
}

void OoSetupSimplexScreen::BindControls(OoInterface& page) {
  OoSetupMixScreen::BindControls(page);
  page.SetValue(OoPropertyKey(kControlAxialCB), OoValue(mIncludeAxialCB));
  page.SetValue(OoPropertyKey(kControlCentroids), OoValue(mIncludeCentroids));
  page.SetValue(OoPropertyKey(kControlVertices), OoValue(mIncludeVertices));
  page.SetValue(OoPropertyKey(kControlAxialCBCount), OoValue(mAxialCBCount));
  page.SetValue(OoPropertyKey(kControlCentroidCount), OoValue(mCentroidCount));
}

// Takes the tick boxes itself and then lets the base handle the rest. The base ends by writing the
// page through the virtual BindControls, so this builder's controls are written as well.
bool OoSetupSimplexScreen::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  const int q = mActiveCount;
  if (controlId == kControlAxialCB) {
    if (page.GetValue(OoPropertyKey(kControlAxialCB), value)) mIncludeAxialCB = value.ToInt() != 0 ? 1 : 0;
    mAxialCBCount = mIncludeAxialCB != 0 ? q : 0;
  } else if (controlId == kControlCentroids) {
    if (page.GetValue(OoPropertyKey(kControlCentroids), value)) mIncludeCentroids = value.ToInt() != 0 ? 1 : 0;
    mCentroidCount = mIncludeCentroids != 0 ? q : 0;
  } else if (controlId == 0 && mCurrentPage == 1) {
    RefreshActiveComponents();
  }
  // Read again because the refresh just above may have changed the count since q was taken.
  const int active = mActiveCount;
  // For control 0 the base does not work out the total, yet it derives the block choices from it,
  // so the total has to be right before the call.
  mTotalPoints =
      active + mCenterPointCount + (mIncludeCentroids != 0 ? active : 0) + (mIncludeAxialCB != 0 ? active : 0);
  return OoSetupMixScreen::ValidateEntries(page, controlId);
}

// Every point adds up to 1 over the active components and has 0 on the fixed ones. The centre
// points come last, which ArrangeBlocks relies on.
std::vector<OoFloatArray> OoSetupSimplexScreen::MakePoints() const {
  const int n = static_cast<int>(mFixedFlags.size());
  const std::vector<int> active = ActiveComponents();
  const int q = static_cast<int>(active.size());
  // With a single active component the opposite-face blend would divide by q - 1 = 0.
  if (q < 2) throw std::runtime_error(kTooFewActiveText);
  std::vector<OoFloatArray> points;
  // The pure blends.
  for (const int c : active) points.push_back(Spread(n, {c}, 1.0));
  // The axial check blends: halfway between a vertex and the centroid.
  if (mIncludeAxialCB != 0)
    for (const int c : active) {
      // For q = 4 the other components get 1/8 each and the vertex's own gets 5/8, so the sum is
      // 3/8 + 5/8 = 1.
      OoFloatArray point = Spread(n, active, 1.0 / (2.0 * q));
      point[static_cast<std::size_t>(c)] = (q + 1.0) / (2.0 * q);
      points.push_back(std::move(point));
    }
  // The centroid of the face opposite each vertex.
  if (mIncludeCentroids != 0)
    for (const int c : active) {
      // For q = 4 three components get 1/3 each and the vertex's own is set to 0.
      OoFloatArray point = Spread(n, active, 1.0 / (q - 1.0));
      point[static_cast<std::size_t>(c)] = 0.0;
      points.push_back(std::move(point));
    }
  for (int i = 0; i < std::max(mCenterPointCount, 0); ++i) points.push_back(Spread(n, active, 1.0 / q));
  return points;
}

void OoSetupSimplexScreen::Build() {
  if (!BeginScreeningBuild()) return;
  // Covers a build reached before UpdateDerived has replaced the marker.
  if (mCenterPointCount < 0) mCenterPointCount = mBlockCenterPoints + kDefaultExtraCenterPoints;
  SetDesignType(kDesignSimplexScreening);
  const OoUserModel model = StoreLinearModel();

  PrepareAllAnalyses();
  const OoModelSpace space(mDesign);
  const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, 1);
  for (const OoFloatArray& point : MakePoints()) work->AddRow(point, -1);
  OoDesignBuilder::SetBlockCount(mBlockCount);
  // A single block needs no arranging; WriteRuns then puts each row in block 0.
  if (mBlockCount >= 2) ArrangeBlocks(work);
  WriteRuns(*work);

  StoreConstraintsAndTotals();
  const int n = static_cast<int>(mFixedFlags.size());
  SetReferencePoint(OoFloatArray(static_cast<std::size_t>(n), n > 0 ? 1.0 / n : 0.0));
  AssignPointTypesSimple();
}

void OoSetupSimplexScreen::SaveSettings(OoDesignDictionary& dictionary) const {
  OoSetupMixScreen::SaveSettings(dictionary);
  dictionary.SetValue(DictKey::kMixScrIncAxialCB, OoValue(mIncludeAxialCB), -1);
  dictionary.SetValue(DictKey::kMixScrIncCentroids, OoValue(mIncludeCentroids), -1);
}

void OoSetupSimplexScreen::LoadSettings(const OoDesignDictionary& dictionary) {
  OoSetupMixScreen::LoadSettings(dictionary);
  // The dictionary may describe a nonsimplex design, and in that case the tick boxes keep their
  // present state.
  if (!StoredAsSimplex(dictionary)) return;
  int axial = 0;
  int centroids = 0;
  // Both choices are applied together or not at all.
  if (!ReadInt(dictionary, DictKey::kMixScrIncAxialCB, axial) ||
      !ReadInt(dictionary, DictKey::kMixScrIncCentroids, centroids))
    return;
  mIncludeAxialCB = axial != 0 ? 1 : 0;
  mIncludeCentroids = centroids != 0 ? 1 : 0;
}

// ====================================================================== the nonsimplex builder

std::unique_ptr<DesignBuilderInterface> OoSetupNonSimplexScreen::Create(OoBuildContext& context,
                                                                        const BuilderCatalogRow&) {
  return std::make_unique<OoSetupNonSimplexScreen>(&context);
}

OoSetupNonSimplexScreen::OoSetupNonSimplexScreen(OoBuildContext* context)
    : OoSetupMixScreen(context, kDesignNonSimplexScreening, false) {
  mCatalogName = "Nonsimplex Screening";
}

OoSetupNonSimplexScreen::~OoSetupNonSimplexScreen() = default;

DesignBuilderInterface::PageIds OoSetupNonSimplexScreen::GetPageIds(int page) const {
  if (page == 1) return {kBuildPageDialog, kDialogNonSimplex};
  return OoSetupMixScreen::GetPageIds(page);
}

// Fills mVertexSet and the available count from the component definitions and mConstraints. The
// member is replaced only once the new set is complete. With no design it returns without touching
// either.
void OoSetupNonSimplexScreen::EnumerateVertices() {
  const OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : mDesign;
  if (design == nullptr) return;
  // The components' definitions; the generator turns the constraints into
  // their pseudo coding.
  std::vector<OoFactorInfo> all;
  design->GetFactorInfos(all, false);
  std::vector<OoFactorInfo> components;
  // Factors of other kinds are left out, since the region is made of mixture components alone.
  for (const OoFactorInfo& f : all)
    if (f.kind == kFactorMixture) components.push_back(f);
  OoTaskProgressUI progress(0.0, 10000.0, true);
  progress.SetText(kVertexProgressText);
  // Running out of memory and too many candidates are both turned into a runtime_error when no set
  // is at hand, the type UpdateScreeningCounts catches.
  try {
    OoCandidateSpace generator(components, mConstraints);
    generator.GenerateCandidates({{kFactorMixture, {kPointVertex}}}, &progress);
    mVertexSet = std::make_unique<OoPointSet>(generator.CombineCandidateSets(&progress));
  } catch (const std::bad_alloc&) {
    if (!mVertexSet) throw std::runtime_error(kVertexMemoryText);
  } catch (const CandidateOverflowException&) {
    if (!mVertexSet) throw std::runtime_error(kVertexMemoryText);
  }
  mVerticesAvailable = mVertexSet ? static_cast<int>(mVertexSet->Size()) : 0;
}

void OoSetupNonSimplexScreen::UpdateScreeningCounts() {
  // The counts are renewed often while the page is open, so a failure is shown once and then stays
  // quiet until an enumeration succeeds or page 0 is opened again.
  try {
    EnumerateVertices();
    mVertexFailureShown = false;
  } catch (const std::runtime_error& error) {
    // No region, no vertices; the build reports it again when it is asked for.
    mVertexSet.reset();
    mVerticesAvailable = 0;
    if (!mVertexFailureShown) {
      mVertexFailureShown = true;
      QueueMessage(kMsgPlainText, std::string(error.what()));
      ShowQueuedError();
    }
  }
  const int q = mActiveCount;
  // A negative number asks for the default of twice the active components, limited to the vertices
  // there are: 6 components give 12, or 9 if only 9 exist. If none are known the limit is dropped.
  // A number already chosen is raised to q, the number of coefficients in a linear mixture model.
  if (mVerticesDesired < 0)
    mVerticesDesired = mVerticesAvailable > 0 ? std::min(2 * q, mVerticesAvailable) : 2 * q;
  else if (mVerticesDesired < q)
    mVerticesDesired = q;
  mTotalPoints = mCenterPointCount + mVerticesDesired;
}

void OoSetupNonSimplexScreen::ResetScreening() {
  // Both markers are resolved by the UpdateDerived call that follows in OnPageChange.
  mVerticesDesired = -1;
  mCenterPointCount = -1;
}

void OoSetupNonSimplexScreen::BindControls(OoInterface& page) {
  OoSetupMixScreen::BindControls(page);
  page.SetValue(OoPropertyKey(kControlVertices), OoValue(mVerticesDesired));
}

bool OoSetupNonSimplexScreen::ValidateEntries(OoInterface& page, int controlId) {
  if (mCurrentPage == 1) {
    OoValue value;
    if (controlId == kControlVertices && page.GetValue(OoPropertyKey(kControlVertices), value))
      mVerticesDesired = value.ToInt();
    // An unset entry becomes 0, which is raised to q below without a message.
    if (mVerticesDesired == kMissingInt) mVerticesDesired = 0;
    const int q = mActiveCount;
    if (mVerticesDesired < q) {
      // Only a positive number below q is worth a message; 0 is raised quietly, and a negative one
      // takes the default of up to 2q.
      if (mVerticesDesired > 0) {
        QueueMessage(kMsgTooFewVertices, q);
        AskQueuedMessage(-1);
      }
      mVerticesDesired = mVerticesDesired < 0 ? std::min(2 * q, mVerticesAvailable) : q;
    }
    if (controlId == 0) {
      RefreshActiveComponents();
      page.SetValue(OoPropertyKey(kControlVertices), OoValue(mVerticesDesired));
    }
  }
  // Set before the base call, because the base takes the block choices from the total and does not
  // renew it for control 0.
  mTotalPoints = mVerticesDesired + mCenterPointCount;
  return OoSetupMixScreen::ValidateEntries(page, controlId);
}

// Reports failures by throwing; Build turns them into a message and an empty design.
void OoSetupNonSimplexScreen::BuildRuns() {
  const OoUserModel model = StoreLinearModel();
  if (!mVertexSet) EnumerateVertices();
  if (!mVertexSet || mVertexSet->IsEmpty()) throw std::runtime_error(kNoVerticesText);
  const std::vector<OoFloatArray>& vertices = mVertexSet->GetPoints();
  const int available = static_cast<int>(vertices.size());

  PrepareAllAnalyses();
  const OoModelSpace space(mDesign);
  const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, 1);
  // At least one run per active component, whatever a loaded setting or a caller asked for.
  int wanted = std::max(mVerticesDesired, mActiveCount);
  // When the wish covers all vertices, each is taken once and only the surplus is searched for.
  // With 10 vertices and 14 wanted, 10 rows are fixed and 4 remain, which can only repeat
  // vertices. With exactly 10 wanted nothing is left to search.
  if (wanted >= available) {
    for (const OoFloatArray& vertex : vertices) work->AddRow(vertex, -1);
    wanted -= work->GetRowCount();
    // Fixed so that the search for the surplus cannot exchange the vertices already in.
    work->FixAllRows();
  }
  if (wanted > 0) {
    // The rest chosen D-optimally among the vertices.
    auto candidates = std::make_unique<OoCandidateWorkMatrix>(model, space, 1);
    candidates->SetShowProgress(false);
    for (const OoFloatArray& vertex : vertices) candidates->AddCandidate(vertex, -1);
    // The exchanger keeps a plain pointer to the candidates, so they must outlive the groups;
    // being declared earlier, they are destroyed later.
    std::vector<TrialGroup> groups;
    groups.emplace_back(std::make_shared<OoCandidateBootstrap>(CopyCandidateWorkMatrix(*candidates)),
                        std::make_shared<OoDETMAXExchanger>(candidates.get()), std::make_shared<OoDOptimality>());
    OoDOptimality compare;
    // The result is the index of the group with the best design, and that design replaces the
    // contents of work.
    const int winner = MultiStartSearch(groups, *work, wanted, compare);
    work->CopyFrom(*groups[static_cast<std::size_t>(winner)].bestDesign, true);
  }
  // Centre points at the vertex centroid, which is also the reference point.
  const OoFloatArray centroid = mVertexSet->Centroid();
  SetReferencePoint(centroid);
  // Added after the search, so they take no part in choosing the vertices, and as the last rows,
  // where ArrangeBlocks expects them.
  for (int i = 0; i < std::max(mCenterPointCount, 0); ++i) work->AddRow(centroid, -1);

  OoDesignBuilder::SetBlockCount(mBlockCount);
  if (mBlockCount >= 2) ArrangeBlocks(work);
  WriteRuns(*work);

  SetDesignType(kDesignNonSimplexScreening);
  StoreConstraintsAndTotals();
  // The centroid goes into a copy so that mVertexSet holds vertices only. A later build may reuse
  // that set, and the centroid would then be offered as a vertex.
  OoPointSet known = *mVertexSet;
  known.AddPoint(centroid, kPointCenter);
  // Stopped by the user: no runs, so that the build counts as not made.
  if (!AssignPointTypes(*this, known, 0)) SetRunCount(0);
}

void OoSetupNonSimplexScreen::Build() {
  if (!BeginScreeningBuild()) return;
  if (mCenterPointCount < 0) mCenterPointCount = mBlockCenterPoints + kDefaultExtraCenterPoints;
  // Any standard exception from the build steps ends here, after part of the design may already
  // have been written.
  try {
    BuildRuns();
  } catch (const std::exception& error) {
    QueueMessage(kMsgCandidatePointsFailed, DesignTypeName(kDesignNonSimplexScreening), std::string(error.what()));
    ShowQueuedError();
    // A half-written design must not pass for a built one.
    SetRunCount(0);
  }
}

void OoSetupNonSimplexScreen::SaveSettings(OoDesignDictionary& dictionary) const {
  OoSetupMixScreen::SaveSettings(dictionary);
  dictionary.SetValue(DictKey::kMixScrVerticesDesired, OoValue(mVerticesDesired), -1);
}

void OoSetupNonSimplexScreen::LoadSettings(const OoDesignDictionary& dictionary) {
  OoSetupMixScreen::LoadSettings(dictionary);
  if (StoredAsSimplex(dictionary)) return;
  // The number is taken as stored. UpdateScreeningCounts replaces a negative one by the default,
  // and BuildRuns raises a low one to the active components.
  ReadInt(dictionary, DictKey::kMixScrVerticesDesired, mVerticesDesired);
}
