/*
 * Builds simplex mixture designs, the lattice and its centroid variant, by computing blends over
 * the components that are not fixed and handing the runs to the design. The chosen model order
 * selects the lattice degree through its position in the offered list, so RebuildOrderList and
 * RefreshFixedFlags have to run before RefreshCounts and MakePoints, which read the position and
 * the flags they leave behind. The page handlers change one setting, recount and write the
 * controls again. Build checks the settings and the region, writes the points and the model, then
 * lets AddBlocksAndReplicates add blocking runs, blocks and replicates. RefreshCounts predicts the
 * run total that Build produces, so the two have to change together.
 */
#include "builders/setup/OoSetupSimplex.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/MixtureRegionChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoFactorKinds.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoOptimalPointExchanger.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/search/OptimalBlocks.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <optional>
#include <utility>

namespace {

constexpr int kLatticeMinComponents = 2;
constexpr int kLatticeMaxComponents = 30;
constexpr int kCentroidMinComponents = 3;
constexpr int kCentroidMaxComponents = 8;
constexpr int kMaxCategoricFactors = 10;
// Blocks the page offers at construction.
constexpr int kBlockChoicesAtStart = 1000;
// Caps the default replicates, which are otherwise one more than the number of active components.
constexpr int kLargestDefaultReplicates = 5;
// Centroids of up to this many components.
constexpr int kLargestCentroidSet = 8;

// Dialogs of the design-build window.
constexpr int kDialogLatticeFactors = 5204;
constexpr int kDialogCentroidFactors = 5205;
constexpr int kDialogBase = 5215;
constexpr int kDialogGroups = 1732;

// Model order codes.
constexpr int kOrderModifiedCode = 99;
constexpr int kOrderDesignModelCode = 100;

const char kReplicateLimits[] = " [1-1000]";

// Leaves out untouched when the dictionary has no value for the id, so LoadSettings can pass a
// member directly and keep its current value. The default index of -1 matches the one SaveSettings
// uses for settings that are not kept per index.
bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out, int index = -1) {
  OoValue value;
  if (!dictionary.GetValue(id, value, index)) return false;
  out = value.ToInt();
  return true;
}

// C(h + d, d + 1) by the running product l = l (h + d - j + 1) / j.
long long LatticeSize(int h, int d) {
  long long l = 1;
  // After step j the product is C(h + d, j), so each division is exact and no rounding creeps in.
  // For h = 3 and d = 1 it runs 4, then 4 x 3 / 2 = 6: three vertices and three midpoints.
  for (int j = 1; j <= d + 1; ++j) l = l * (h + d - j + 1) / j;
  return l;
}

// A point over n components with the shares given to the listed ones.
std::vector<double> Blend(int n, const std::vector<int>& active, const std::vector<int>& shares) {
  std::vector<double> point(static_cast<std::size_t>(n), 0.0);
  // Shares are relative: 2, 1 and 0 give 2/3, 1/3 and 0. A zero total means equal parts of the
  // listed components, which Centroid relies on. Components that are not listed stay at 0.
  const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
  for (std::size_t k = 0; k < active.size(); ++k)
    point[static_cast<std::size_t>(active[k])] =
        total <= 1e-6 ? 1.0 / static_cast<double>(active.size()) : shares[k] / total;
  return point;
}

std::vector<double> Centroid(int n, const std::vector<int>& active) {
  // The all-zero shares select the equal split in Blend, so four active components get 0.25 each.
  return Blend(n, active, std::vector<int>(active.size(), 0));
}

// The midpoint of the vertex a (a position in active) and the centroid.
std::vector<double> AxialCheckBlend(int n, const std::vector<int>& active, std::size_t a) {
  std::vector<double> point(static_cast<std::size_t>(n), 0.0);
  // With q = 3 the vertex component gets 4/6 and the other two 1/6 each, which again sums to 1.
  const double q = static_cast<double>(active.size());
  for (std::size_t k = 0; k < active.size(); ++k)
    point[static_cast<std::size_t>(active[k])] = k == a ? (q + 1.0) / (2.0 * q) : 1.0 / (2.0 * q);
  return point;
}

std::vector<double> Vertex(int n, int component) {
  std::vector<double> point(static_cast<std::size_t>(n), 0.0);
  point[static_cast<std::size_t>(component)] = 1.0;
  return point;
}

// The lattice of degree m (1 to 3) over the active components.
std::vector<std::vector<double>> LatticePoints(int n, const std::vector<int>& active, int m) {
  std::vector<std::vector<double>> points;
  const std::size_t q = active.size();
  // The vertices come first for every degree, and for degree 1 they are the whole lattice.
  for (const int a : active) points.push_back(Vertex(n, a));
  if (m == 2) {
    for (std::size_t i = 0; i < q; ++i)
      for (std::size_t j = i + 1; j < q; ++j) {
        std::vector<int> shares(q, 0);
        shares[i] = shares[j] = 1;
        points.push_back(Blend(n, active, shares));
      }
  } else if (m >= 3) {
    // Taking i <= j <= k makes each blend of thirds appear once. A repeated index adds up its
    // share, so i = j = 0 and k = 1 give 2/3 and 1/3.
    for (std::size_t i = 0; i < q; ++i)
      for (std::size_t j = i; j < q; ++j)
        for (std::size_t k = j; k < q; ++k) {
          // Three equal indexes are a pure component, already written as a vertex. For three
          // components this leaves 7 blends beside the 3 vertices, the 10 that LatticeSize(3, 2)
          // counts.
          if (i == j && j == k) continue;
          std::vector<int> shares(q, 0);
          ++shares[i];
          ++shares[j];
          ++shares[k];
          points.push_back(Blend(n, active, shares));
        }
  }
  return points;
}

// Every centroid of 1 to 8 of the active components, the sets of each size
// in lexicographic order.
std::vector<std::vector<double>> CentroidPoints(int n, const std::vector<int>& active) {
  std::vector<std::vector<double>> points;
  const int q = static_cast<int>(active.size());
  for (int k = 1; k <= kLargestCentroidSet && k <= q; ++k) {
    std::vector<int> chosen(static_cast<std::size_t>(k));
    // The first set of size k is 0 to k - 1; the loop below steps to the next set until none is
    // left.
    std::iota(chosen.begin(), chosen.end(), 0);
    while (true) {
      std::vector<int> shares(static_cast<std::size_t>(q), 0);
      for (const int c : chosen) shares[static_cast<std::size_t>(c)] = 1;
      points.push_back(Blend(n, active, shares));
      // Finds the last position that can still move up; position p is at its limit when it holds q
      // - k + p. With q = 4 and k = 2, the set {0, 3} has its second place at the limit, so the
      // first goes to 1 and the rest follow directly after it: {1, 2}.
      int p = k - 1;
      while (p >= 0 && chosen[static_cast<std::size_t>(p)] == q - k + p) --p;
      if (p < 0) break;
      ++chosen[static_cast<std::size_t>(p)];
      for (int r = p + 1; r < k; ++r) chosen[static_cast<std::size_t>(r)] = chosen[static_cast<std::size_t>(r - 1)] + 1;
    }
  }
  return points;
}

std::vector<std::vector<double>> CheckBlends(int n, const std::vector<int>& active) {
  std::vector<std::vector<double>> points;
  for (std::size_t a = 0; a < active.size(); ++a) points.push_back(AxialCheckBlend(n, active, a));
  return points;
}

// Every combination of one point of each list (the first list slowest); the
// lists hold values on disjoint components, so a combination is their sum.
std::vector<std::vector<double>> Cross(const std::vector<std::vector<std::vector<double>>>& lists, int n) {
  // Starts from one all-zero point so that the first list is taken over as it is. Lists of 3 and 2
  // points give 6 results, and an empty list leaves no result at all.
  std::vector<std::vector<double>> result{std::vector<double>(static_cast<std::size_t>(n), 0.0)};
  for (const auto& list : lists) {
    std::vector<std::vector<double>> next;
    for (const auto& partial : result)
      for (const auto& point : list) {
        std::vector<double> sum = partial;
        for (std::size_t f = 0; f < sum.size() && f < point.size(); ++f) sum[f] += point[f];
        next.push_back(std::move(sum));
      }
    result = std::move(next);
  }
  return result;
}

// Makes the list text of a drop-down control: 3 gives "1|2|3", and 0 gives an empty text.
std::string JoinCounts(int last) {
  std::string text;
  for (int i = 1; i <= last; ++i) text += (i == 1 ? "" : "|") + std::to_string(i);
  return text;
}

}  // namespace

// ====================================================================== construction

std::unique_ptr<DesignBuilderInterface> OoSetupSimplex::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  return std::make_unique<OoSetupSimplex>(&context);
}

OoSetupSimplex::OoSetupSimplex(OoBuildContext* context) : OoSetupSimplex(context, kDesignSimplexLattice) {}

OoSetupSimplex::OoSetupSimplex(OoBuildContext* context, std::int32_t designType)
    : DesignBuilderInterface(context, kStudyMixture, designType, true), mDesignType(designType) {
  // The same constructor serves both designs; the design type alone decides the name and the
  // component limits.
  const bool centroid = designType == kDesignSimplexCentroid;
  mCatalogName = centroid ? "Simplex Centroid" : "Simplex Lattice";
  mNamePrefix = "";
  mMinFactorCount = centroid ? kCentroidMinComponents : kLatticeMinComponents;
  mMaxFactorCount = centroid ? kCentroidMaxComponents : kLatticeMaxComponents;
  mMaxCategoricFactorCount = kMaxCategoricFactors;
  mSplitPlotKind = kBuilderRandomized;
  // A provisional list: the number of blocks that makes sense depends on the points, so Recompute
  // replaces it once the runs are counted.
  mBlockChoicesText = JoinCounts(kBlockChoicesAtStart);
  // Without a context the order keeps its initial value; an order that is not offered is replaced
  // later by RebuildOrderList.
  if (context != nullptr) mOrder = context->CtxGetMixtureOrder(0);
}

OoSetupSimplex::~OoSetupSimplex() = default;

std::string OoSetupSimplex::GetDesignDescription() const {
  return FormatString(
      "Mixture design for %d to %d components where all the components must have the same range. Points are chosen "
      "starting with the extreme vertices with enough points between them to estimate the polynomial chosen. By "
      "default, this design is augmented to include the over-all centroid and axial check blends.",
      mMinFactorCount, mMaxFactorCount);
}

void OoSetupSimplex::SetOrder(int order) {
  // The order may not stay as given: RebuildOrderList swaps it for an offered one when the current
  // components do not allow it, and sets the matching list position.
  mOrder = order;
  RebuildOrderList();
}

void OoSetupSimplex::ChooseBlockCount(int blocks) {
  // At least one block is kept, and each block beyond the first costs one extra run: 3 blocks
  // bring 2 blocking runs.
  mBlockCount = std::max(blocks, 1);
  mBlockingRuns = mBlockCount - 1;
}

// ====================================================================== components and counts

void OoSetupSimplex::RefreshFixedFlags() {
  // The flags are indexed by component, and their length is what MakePoints takes as the number of
  // components. Call this again after the components or their limits change, since the active
  // count and the sets below are derived from it.
  mFixedFlags = FixedComponentFlags(mContext);
  mActiveCount = static_cast<int>(std::count(mFixedFlags.begin(), mFixedFlags.end(), false));
}

std::vector<int> OoSetupSimplex::ActiveComponents(const std::vector<int>& components) const {
  std::vector<int> active;
  // Drops fixed components and numbers outside the flags, so with stale or empty flags the result
  // is empty and not an invalid index.
  for (const int c : components)
    if (c >= 0 && static_cast<std::size_t>(c) < mFixedFlags.size() && !mFixedFlags[static_cast<std::size_t>(c)])
      active.push_back(c);
  return active;
}

std::vector<std::vector<int>> OoSetupSimplex::ComponentSets() const {
  // One set per mixture group, or a single set of all active components when there are no groups.
  // The counting and the point making multiply over these sets, so the plain mixture needs no code
  // path of its own.
  std::vector<std::vector<int>> sets;
  for (const OoMixtureGroup& group : mMixtureGroups)
    sets.push_back(ActiveComponents(std::vector<int>(group.components.begin(), group.components.end())));
  if (sets.empty()) {
    std::vector<int> all(mFixedFlags.size());
    std::iota(all.begin(), all.end(), 0);
    sets.push_back(ActiveComponents(all));
  }
  return sets;
}

void OoSetupSimplex::RebuildOrderList() {
  // The context's count wins over the flags, because this can run before the flags have been read.
  const int n = mContext != nullptr ? mContext->GetFactorCount() : static_cast<int>(mFixedFlags.size());
  mOrderChoices.Clear();
  // Both branches fill the full list and then prune it. The order of the entries matters beyond
  // display: RefreshCounts and MakePoints turn the final position into a lattice degree, so
  // inserting or moving an entry changes the design.
  if (mMixtureGroups.empty()) {
    for (const auto& [id, label] : std::vector<std::pair<int, const char*>>{{99, "Modified"},
                                                                            {100, "Design Model"},
                                                                            {0, "Mean"},
                                                                            {1, "Linear"},
                                                                            {-1, "Linear+Squared"},
                                                                            {2, "Quadratic"},
                                                                            {-3, "Special Cubic"},
                                                                            {3, "Cubic"},
                                                                            {-4, "Special Quartic"},
                                                                            {4, "Quartic"}})
      mOrderChoices.Add(label, id);
    for (const int id : {-1, 4, -4}) mOrderChoices.RemoveId(id);
    // Removes an order and moves the current choice to its replacement, so the user's order falls
    // to the next lower offer instead of being lost.
    auto drop = [this](int id, int replacement) {
      mOrderChoices.RemoveId(id);
      if (mOrder == id) mOrder = replacement;
    };
    // Two components have no three-way blend, hence no Special Cubic.
    if (n == 2) {
      drop(-3, 2);
    } else {
      // The steps run from the highest order down so that replacements chain: with 31 components a
      // Cubic choice first becomes Quadratic and then Linear. 14 components lose Cubic, 15 also
      // Special Cubic.
      if (n > 13) drop(3, 2);
      if (n > 14) drop(-3, 2);
      if (n > 30) drop(2, 1);
    }
  } else {
    for (const auto& [id, label] : std::vector<std::pair<int, const char*>>{{99, "Modified"},
                                                                            {100, "Design Model"},
                                                                            {0, "Mean"},
                                                                            {1, "Linear"},
                                                                            {-2, "2FI"},
                                                                            {2, "Quadratic"},
                                                                            {3, "Cubic"},
                                                                            {4, "Quartic"},
                                                                            {5, "Fifth"},
                                                                            {6, "Sixth"}})
      mOrderChoices.Add(label, id);
    for (const int id : {6, 5, 4}) mOrderChoices.RemoveId(id);
    if (n == 2) mOrderChoices.RemoveId(-2);
  }
  if (IsCentroid()) {
    mOrderChoices.RemoveId(3);
    if (mOrder == 3) mOrder = 2;
  }
  // Mean has to go before the position is taken, so that Linear sits at position 0 and maps to the
  // degree-1 lattice.
  for (const int id : {kOrderDesignModelCode, 0, kOrderModifiedCode}) mOrderChoices.RemoveId(id);
  // Catches orders that were removed without a replacement, such as Quartic, as well as unknown
  // codes from a script: Quadratic when it is offered, otherwise Linear.
  if (mOrder == kOrderModifiedCode || !mOrderChoices.HasId(mOrder)) mOrder = mOrderChoices.HasId(2) ? 2 : 1;
  mOrderIndex = std::max(mOrderChoices.IndexOfId(mOrder), 0);
}

void OoSetupSimplex::RefreshCounts() {
  // The flags are read afresh here, but mOrderIndex is taken as it stands, so the order list has
  // to be current before the call.
  RefreshFixedFlags();
  const std::vector<std::vector<int>> sets = ComponentSets();
  const int i = mOrderIndex;
  const int q = mActiveCount;
  long long simplex = 1;
  long long product = 1;
  // Without groups, Linear, Quadratic, Special Cubic and Cubic sit at 0 to 3; both cubic orders
  // use the degree-3 lattice, so 3 is pulled back to 2. With groups, 2FI sits at 1 and Quadratic
  // at 2, so Quadratic is lowered by one and shares the degree-2 lattice. The lattice degree is d
  // + 1.
  int d = i - (!mMixtureGroups.empty() && mOrder == 2 ? 1 : 0);
  if (d == 3) d = 2;
  if (d < 0) d = 0;
  for (const std::vector<int>& set : sets) {
    const int h = static_cast<int>(set.size());
    // The sets are crossed, so their sizes multiply. A centroid set of 3 components has 2^3 - 1 =
    // 7 points, one for each non-empty subset.
    simplex *= IsCentroid() ? (1LL << std::min(h, kLargestCentroidSet)) - 1 : LatticeSize(h, d);
    // There is one check blend per active component of a set, and these are crossed too: sets of 3
    // and 2 components give 6.
    product *= h;
  }
  mSimplexPoints = static_cast<int>(simplex);
  if (mAugment == 0) {
    mAugmentPoints = 0;
  } else if (IsCentroid()) {
    mAugmentPoints = static_cast<int>(product);
  } else {
    // The overall centroid is added only where the lattice lacks it. Two components at degree 2
    // already hold the half-and-half blend, and three at degree 3 hold 1/3, 1/3, 1/3. A centroid
    // design contains it as its largest blend, so the branch above adds nothing for it.
    const bool centroidInLattice = (q == 2 && i == 1) || (q == 3 && (i == 2 || i == 3));
    mAugmentPoints = static_cast<int>(product) + (centroidInLattice ? 0 : 1);
  }
  mBlockingRuns = mBlockCount - 1;
  // Three components, Quadratic, augmented, 3 blocks and 4 replicates: 6 lattice points, 3 + 1
  // augmenting points, 2 blocking runs and 4 replicates make 16. A negative replicate count stands
  // for not yet set and adds nothing.
  mTotalRuns = mSimplexPoints + mAugmentPoints + mBlockingRuns + std::max(mReplicateCount, 0);
}

std::vector<std::vector<double>> OoSetupSimplex::MakePoints() const {
  const int n = static_cast<int>(mFixedFlags.size());
  const std::vector<std::vector<int>> sets = ComponentSets();
  const int i = mOrderIndex;
  // The same derivation as in RefreshCounts; if one is changed alone, the run count on the page no
  // longer matches the design that is built.
  int d = i - (!mMixtureGroups.empty() && mOrder == 2 ? 1 : 0);
  if (d == 3) d = 2;
  if (d < 0) d = 0;

  std::vector<std::vector<std::vector<double>>> designs;
  std::vector<std::vector<std::vector<double>>> checks;
  std::vector<std::vector<std::vector<double>>> centroids;
  for (const std::vector<int>& set : sets) {
    // Each set gets its own lists over all n components, with zeros outside the set, which is what
    // lets Cross combine them by adding.
    designs.push_back(IsCentroid() ? CentroidPoints(n, set) : LatticePoints(n, set, d + 1));
    checks.push_back(CheckBlends(n, set));
    centroids.push_back({Centroid(n, set)});
  }
  std::vector<std::vector<double>> points = Cross(designs, n);
  if (mAugment == 0) return points;
  // The check blends follow the design points, and the overall centroid, when needed, comes last.
  for (std::vector<double>& point : Cross(checks, n)) points.push_back(std::move(point));
  const int q = mActiveCount;
  const bool centroidInLattice = (q == 2 && i == 1) || (q == 3 && (i == 2 || i == 3));
  // Each set contributes a single centroid, so the crossing yields exactly one point and front()
  // takes it.
  if (!IsCentroid() && !centroidInLattice) points.push_back(Cross(centroids, n).front());
  return points;
}

void OoSetupSimplex::ApplyReplicateDefault() {
  // Keeps the current count while it is set, the number of active components is the one the
  // default was made for, and the blocking runs agree with the block count. Otherwise the count is
  // replaced, a typed one included: 3 active components give 4, and 4 or more give 5.
  if (mReplicateCount >= 0 && mActiveCount == mDefaultsCount && mBlockCount == mBlockingRuns + 1) return;
  mDefaultsCount = mActiveCount;
  mReplicateCount = std::min(mActiveCount + 1, kLargestDefaultReplicates);
  mBlockingRuns = mBlockCount - 1;
}

void OoSetupSimplex::UpdateDerived() {
  // The list comes first because the counts read the order position it sets.
  RebuildOrderList();
  RefreshCounts();
}

// ====================================================================== entry page

void OoSetupSimplex::BindControls(OoInterface& page) {
  // Rebuilt before writing so that the list text and the selected position belong together. The
  // run counts are written as last computed; callers that changed a setting have to refresh them
  // first.
  RebuildOrderList();
  page.SetValue(OoPropertyKey(kControlAugment), OoValue(mAugment));
  page.SetValue(OoPropertyKey(kControlOrder, "list"), OoValue(mOrderChoices.Labels().Join("|")));
  page.SetValue(OoPropertyKey(kControlOrder), OoValue(mOrderIndex));
  page.SetValue(OoPropertyKey(kControlBlocks, "stng"), OoValue(mBlockCount));
  page.SetValue(OoPropertyKey(kControlBlocks, "list"), OoValue(mBlockChoicesText));
  page.SetValue(OoPropertyKey(kControlBlockingRuns), OoValue(mBlockingRuns));
  page.SetValue(OoPropertyKey(kControlAugmentPoints), OoValue(mAugmentPoints));
  page.SetValue(OoPropertyKey(kControlSimplexPoints), OoValue(mSimplexPoints));
  page.SetValue(OoPropertyKey(kControlReplicates), OoValue(mReplicateCount));
  page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mTotalRuns));
}

void OoSetupSimplex::Recompute(OoInterface& page) {
  RefreshCounts();
  // Replicates are left out of the limit because they are added after the runs have been split
  // into blocks. Ten design points in one block offer 1 to 10 blocks.
  const int most = std::max(mTotalRuns - std::max(mReplicateCount, 0), 1);
  mBlockChoicesText = JoinCounts(most);
  if (mBlockCount > most) {
    mBlockCount = most;
    ApplyReplicateDefault();
    RefreshCounts();
  }
  BindControls(page);
}

bool OoSetupSimplex::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  const int groups = static_cast<int>(mMixtureGroups.size());
  if (controlId >= kControlFirstGroupOrder && controlId < kControlFirstGroupOrder + groups) {
    const std::size_t k = static_cast<std::size_t>(controlId - kControlFirstGroupOrder);
    if (page.GetValue(OoPropertyKey(controlId), value) && k < mGroupOrderPositions.size())
      mGroupOrderPositions[k] = value.ToInt();
    if (!mMixtureGroups[k].totalIsFactor && k < mGroupOrderChoices.size()) {
      const OoChoiceList& orders = mGroupOrderChoices[k];
      const int position = mGroupOrderPositions[k];
      if (position >= 0 && position < orders.Count()) mMixtureGroups[k].modelOrder = orders.IdAt(position);
    }
    // OnPageChange reads the groups from the context again for page 1, so a new group order that
    // stayed in this object alone would be overwritten there.
    if (mContext != nullptr) mContext->CtxGetMixtureGroups() = mMixtureGroups;
    Recompute(page);
    return true;
  }
  switch (controlId) {
    case kControlBlocks:
      if (page.GetValue(OoPropertyKey(kControlBlocks, "stng"), value)) mBlockCount = std::max(value.ToInt(), 1);
      // Has to follow the block count before the recount, since the two always differ by one.
      mBlockingRuns = mBlockCount - 1;
      mReplicateCount = std::min(mReplicateCount, kMaxReplicates);
      Recompute(page);
      break;
    case kControlReplicates:
      if (page.GetValue(OoPropertyKey(kControlReplicates), value)) mReplicateCount = value.ToInt();
      if (mReplicateCount < 0 || mReplicateCount > kMaxReplicates) {
        QueueMessage(kMsgReplicatesOutOfRange, kReplicateLimits);
        ShowQueuedError();
        // Handled before the clamp so that a missing entry becomes 0 whatever number marks a
        // missing value; other entries go to the nearer limit, for example -3 to 0.
        if (mReplicateCount == kMissingInt) mReplicateCount = 0;
        mReplicateCount = std::clamp(mReplicateCount, 0, kMaxReplicates);
        page.SetValue(OoPropertyKey(kControlReplicates), OoValue(mReplicateCount));
        break;
      }
      Recompute(page);
      break;
    case 700:
    case 721:
    case kControlEditConstraints:
      if (mContext != nullptr) EditConstraints(*mContext, controlId == 700 ? 1 : controlId == 721 ? 2 : 3);
      break;
    case kControlOrder:
      // Position and order code have to move together: the recount uses the position, while
      // BindControls derives the position again from the code.
      if (page.GetValue(OoPropertyKey(kControlOrder), value)) mOrderIndex = value.ToInt();
      if (mOrderIndex >= 0 && mOrderIndex < mOrderChoices.Count()) mOrder = mOrderChoices.IdAt(mOrderIndex);
      Recompute(page);
      break;
    case kControlRunCount:
      break;
    case kControlAugment:
      if (page.GetValue(OoPropertyKey(kControlAugment), value)) mAugment = value.ToInt() != 0 ? 1 : 0;
      Recompute(page);
      break;
    default:
      Recompute(page);
      break;
  }
  return true;
}

// Follows the typing in the replicates box and rewrites only the total, so the box being edited is
// not touched. An entry that TypedCount does not accept changes nothing here; ValidateEntries is
// where it gets its message.
void OoSetupSimplex::UpdateIfValid(OoInterface& page, int controlId) {
  if (controlId != kControlReplicates) return;
  const std::optional<int> entered = TypedCount(page, kControlReplicates, 0, kMaxReplicates);
  if (!entered || *entered == mReplicateCount) return;
  mReplicateCount = *entered;
  RefreshCounts();
  page.SetValue(OoPropertyKey(kControlRunCount), OoValue(mTotalRuns));
}

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupSimplex::GetPageIds(int page) const {
  switch (page) {
    case 0:
      return {kBuildPageMixtureComponents, IsCentroid() ? kDialogCentroidFactors : kDialogLatticeFactors};
    case 1:
      return {kBuildPageDialog,
              !IsCentroid() && mContext != nullptr && mContext->CtxHasMixtureGroups() ? kDialogGroups : kDialogBase};
    // The block-name page appears only with two or more blocks and pushes the responses to page 3;
    // with one block the responses take page 2 and page 3 does not exist.
    case 2:
      return {mBlockCount >= 2 ? kBuildPageBlockNames : kBuildPageResponses, -1};
    case 3:
      return {mBlockCount >= 2 ? kBuildPageResponses : kBuildPageNone, -1};
    default:
      return {kBuildPageNone, -1};
  }
}

void OoSetupSimplex::OnPageChange(int page, OoBuildContext& context) {
  if (page == 0) {
    ClearModelCaches(true, true);
    mDefaultsCount = context.GetFactorCount();
  } else if (page == 1) {
    // The flags come first because the replicate default depends on the active count they produce.
    RefreshFixedFlags();
    ApplyReplicateDefault();
    mConstraints = context.GetActiveConstraints();
    if (context.CtxHasMixtureGroups()) OoSetupSimplex::SetMixtureGroups(context.CtxGetMixtureGroups());
  }
}

void OoSetupSimplex::SetMixtureGroups(const std::vector<OoMixtureGroup>& groups) {
  // The lists are rebuilt from nothing, so a return to a plain mixture leaves no groups behind,
  // and an empty mMixtureGroups selects the ungrouped order list, counts and model.
  mMixtureGroups.clear();
  mSlackChoices.clear();
  mSlackPositions.clear();
  mInvariantChoices.clear();
  mInvariantPositions.clear();
  mGroupOrderChoices.clear();
  mGroupOrderPositions.clear();
  // One group of every component is the plain mixture.
  if (groups.size() < 2) return;
  const OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : mDesign;
  for (const OoMixtureGroup& group : groups) {
    mMixtureGroups.push_back(group);
    OoChoiceList components;
    for (const int c : group.components) {
      // A component without a factor in the design still gets an entry with an empty name, so that
      // its id can be found and selected.
      const OoFactor* factor = design != nullptr && c < design->GetFactorCount() ? design->GetFactor(c) : nullptr;
      components.Add((group.totalIsFactor ? "Invariant - " : "Slack - ") + (factor != nullptr ? factor->name : ""), c);
    }
    const int position = components.IndexOfId(group.majorComponent);
    // A group whose total is a factor goes to the invariant lists and offers no order of its own.
    // The slack and order lists grow together, one entry for each of the other groups.
    if (group.totalIsFactor) {
      mInvariantChoices.push_back(components);
      mInvariantPositions.push_back(position);
      continue;
    }
    mSlackChoices.push_back(components);
    mSlackPositions.push_back(position);
    // The mixture orders a group of its size offers, without the quartic ones.
    OoChoiceList orders;
    // Special Cubic needs three components, so a group of two goes without it.
    for (const auto& [id, label] :
         std::vector<std::pair<int, const char*>>{{1, "Linear"}, {2, "Quadratic"}, {-3, "Special Cubic"}, {3, "Cubic"}})
      if (id != -3 || group.components.size() > 2) orders.Add(label, id);
    mGroupOrderPositions.push_back(orders.IndexOfId(group.modelOrder));
    mGroupOrderChoices.push_back(std::move(orders));
  }
}

// ====================================================================== settings

void OoSetupSimplex::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  // The component count and the order are stored at index 0 and the rest at -1. LoadSettings reads
  // with the same indexes, so a change on one side alone would lose the value.
  dictionary.SetValue(kMixFacCount, OoValue(mContext != nullptr ? mContext->GetFactorCount() : 0), 0);
  dictionary.SetValue(kMixModelOrder, OoValue(mOrder), 0);
  dictionary.SetValue(kReplicateCount, OoValue(mReplicateCount), -1);
  dictionary.SetValue(kSimplexAugment, OoValue(mAugment), -1);
  dictionary.SetValue(kBlockCount, OoValue(mBlockCount), -1);
}

void OoSetupSimplex::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  int value = 0;
  if (ReadInt(dictionary, kMixFacCount, value, 0) && mContext != nullptr) mContext->SetFactorCount(value);
  // The order is taken unchecked, and neither the order list nor the counts are refreshed here;
  // UpdateDerived or Build does that and replaces an order that is not offered.
  if (ReadInt(dictionary, kMixModelOrder, value, 0)) mOrder = value;
  // Also unchecked: Build turns -1 into the default and reports and clamps other values out of
  // range.
  ReadInt(dictionary, kReplicateCount, mReplicateCount);
  if (ReadInt(dictionary, kSimplexAugment, value)) mAugment = value != 0 ? 1 : 0;
  // Goes through ChooseBlockCount so that the blocking runs stay in step and a count below 1
  // becomes 1.
  if (ReadInt(dictionary, kBlockCount, value)) ChooseBlockCount(value);
}

// ====================================================================== build

OoUserModel OoSetupSimplex::MakeDesignModel() const {
  OoFactorKinds kinds;
  // Fixed components are entered too, with their flag, so that positions in the model remain
  // component numbers.
  for (const bool fixed : mFixedFlags) kinds.AddKind(kFactorMixture, fixed);
  if (mMixtureGroups.empty()) return GenerateOrderModel(kinds, kFactorMixture, mOrder);
  return BuildMixtureGroupModel(kinds, mMixtureGroups, mOrder, true, false);
}

namespace {

// A work matrix over the design's runs, each in its block when there are
// blocks (block -1 otherwise); every row fixed.
std::shared_ptr<OoWorkMatrix> WorkMatrixOfRuns(OoDesignBuilder& builder, OoDesign& design, const OoUserModel& model,
                                               int blocks) {
  // The analyses are prepared before the model space is built, since the space is made from the
  // design.
  builder.PrepareAllAnalyses();
  const OoModelSpace space(&design);
  std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, blocks);
  OoFloatArray point;
  // Rows are added in run order, one per run. AppendNewRows depends on this when it treats the
  // rows past the run count as new.
  for (int row = 0; row < builder.GetRunCount(); ++row) {
    design.GetRunPoint(point, row);
    work->AddRow(point, blocks > 1 ? std::max(builder.GetRunBlock(row), 0) : -1);
  }
  work->FixAllRows();
  return work;
}

// The rows of the work matrix past the design's runs become runs, with their
// block and build point type.
void AppendNewRows(OoDesignBuilder& builder, const OoWorkMatrix& work, int blocks) {
  // Taken before InsertRuns raises the run count. With 10 runs and 12 rows, runs 10 and 11 are
  // inserted and filled.
  const int before = builder.GetRunCount();
  if (work.GetRowCount() <= before) return;
  builder.InsertRuns(before, work.GetRowCount() - before);
  for (int row = before; row < work.GetRowCount() && row < builder.GetRunCount(); ++row) {
    const OoFloatArray& values = work.GetPoint(row);
    for (int f = 0; f < builder.GetFactorCount() && static_cast<std::size_t>(f) < values.size(); ++f)
      builder.SetFactorValue(f, row, values[static_cast<std::size_t>(f)]);
    // Without blocks the run is put in block 0, whatever block the work matrix reports.
    builder.SetRunBlock(row, blocks > 1 ? std::max(work.GetBlockOfRow(row), 0) : 0);
    builder.SetBuildPointType(row, work.GetBuildPointType(row));
  }
}

}  // namespace

bool OoSetupSimplex::AddBlocksAndReplicates(const OoUserModel& model) {
  OoDesign& design = *mDesign;
  try {
    // The runs for blocking repeat high-leverage points of the unblocked design.
    if (mBlockingRuns > 0) {
      // Built as unblocked, because the runs are not assigned to blocks until all blocking runs
      // exist.
      const std::shared_ptr<OoWorkMatrix> work = WorkMatrixOfRuns(*this, design, model, 1);
      OoDOptimality criterion;
      OoLeverageExchanger(-1).AddPoints(*work, mBlockingRuns, criterion);
      AppendNewRows(*this, *work, 1);
    }
    OoDesignBuilder::SetBlockCount(mBlockCount);
    if (mBlockCount >= 2) {
      // Row r starts in block r mod blocks; the block search improves the split.
      OoZRArray<int> start;
      // Gives the search a split as even as possible: 12 runs in 3 blocks start with 4 each, and
      // 11 with 4, 4 and 3.
      for (int row = 0; row < GetRunCount(); ++row) start.push_back(row % mBlockCount);
      const OoZRArray<int> blocks = AddBlocksToDesign(
          design, model, start, OoZRArray<bool>(static_cast<std::size_t>(GetRunCount()), false), mBlockCount);
      for (int row = 0; row < GetRunCount(); ++row) SetRunBlock(row, blocks[static_cast<std::size_t>(row)]);
    }
    if (mReplicateCount > 0) {
      // A new work matrix is needed here: it has to hold the blocking runs and the blocks just
      // assigned, so that each replicate is placed in a block.
      const std::shared_ptr<OoWorkMatrix> work = WorkMatrixOfRuns(*this, design, model, mBlockCount);
      const int recorded = work->GetRowCount();
      std::exception_ptr failure;
      RunWithProgress("Replicating high leverage points", false, false, [&](bool) {
        try {
          OoDOptimality criterion;
          OoLeverageExchanger(-1).AddPoints(*work, mReplicateCount, criterion);
        } catch (...) {
          // The exception is carried out of the progress callback and thrown again after it ends,
          // so that it reaches the handler below and not the progress code.
          failure = std::current_exception();
        }
      });
      if (failure) std::rethrow_exception(failure);
      // Only the rows added in this step are marked as replicates; it has to happen before
      // AppendNewRows, which copies the point type into the runs.
      for (int row = recorded; row < work->GetRowCount(); ++row) work->SetBuildPointType(row, kBuildPointReplicate);
      AppendNewRows(*this, *work, mBlockCount);
    }
  } catch (const std::exception& error) {
    // The failure is reported here; the false result tells Build to discard the runs already
    // written.
    QueueMessage(kMsgCandidatePointsFailed, DesignTypeName(mDesignType), std::string(error.what()));
    ShowQueuedError();
    return false;
  }
  return true;
}

void OoSetupSimplex::Build() {
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  // Order list and flags are refreshed first because a script can arrive here without any page
  // having run; the replicate default and the counts below depend on them.
  RebuildOrderList();
  RefreshFixedFlags();

  // A script's settings are checked as the page checks them.
  if (mReplicateCount == -1) ApplyReplicateDefault();
  if (mReplicateCount < 0 || mReplicateCount > kMaxReplicates) {
    QueueMessage(kMsgReplicatesOutOfRange, kReplicateLimits);
    ShowQueuedError();
    if (mReplicateCount == kMissingInt) mReplicateCount = 0;
    mReplicateCount = std::clamp(mReplicateCount, 0, kMaxReplicates);
  }
  int vertices = 0;
  // The points are plain simplex blends and do not fit a region of another shape. In that case the
  // run count is set to 0, so that runs of an earlier build do not remain. Without a context the
  // check is skipped.
  if (mContext != nullptr && !IsMixtureRegionSimplex(*mContext, vertices)) {
    QueueMessage(kMsgMixtureNotSimplex);
    ShowQueuedError();
    SetRunCount(0);
    return;
  }
  RefreshCounts();

  const std::vector<std::vector<double>> points = MakePoints();
  // The runs have to exist before their factor values can be written.
  SetRunCount(static_cast<int>(points.size()));
  for (int row = 0; row < static_cast<int>(points.size()); ++row)
    for (int f = 0; f < GetFactorCount() && static_cast<std::size_t>(f) < points[static_cast<std::size_t>(row)].size();
         ++f)
      SetFactorValue(f, row, points[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)]);

  SetDesignType(mDesignType);
  OoDesignBuilder::SetBlockCount(mBlockCount);
  SetComponentTotals();
  // The model is made once and used both for the design and for choosing blocks and replicates, so
  // the added runs suit the model that is stored.
  const OoUserModel model = MakeDesignModel();
  SetModel(model);

  // One block without replicates needs no search, so the written points are already the complete
  // set of runs.
  if ((mReplicateCount > 0 || mBlockCount > 1) && !AddBlocksAndReplicates(model)) {
    // A half-written design must not pass for a built one.
    SetRunCount(0);
    return;
  }

  if (mContext != nullptr) mConstraints = mContext->GetActiveConstraints();
  // Works on a copy: the bound constraints are added for the design alone, and mConstraints keeps
  // just the context's own ones.
  std::vector<OoConstraint> constraints = mConstraints;
  mDesign->AddComponentBoundConstraints(constraints);
  SetDesignConstraints(constraints);
  const int n = static_cast<int>(mFixedFlags.size());
  // The reference point is the equal blend of all components, fixed ones included: 0.25 each for
  // four. The test on n avoids a division by zero when there are no components.
  SetReferencePoint(OoFloatArray(static_cast<std::size_t>(n), n > 0 ? 1.0 / n : 0.0));
  AssignPointTypesSimple();
}

// ====================================================================== the centroid

std::unique_ptr<DesignBuilderInterface> OoSetupSimplexCentroid::Create(OoBuildContext& context,
                                                                       const BuilderCatalogRow&) {
  return std::make_unique<OoSetupSimplexCentroid>(&context);
}

OoSetupSimplexCentroid::OoSetupSimplexCentroid(OoBuildContext* context)
    : OoSetupSimplex(context, kDesignSimplexCentroid) {}

std::string OoSetupSimplexCentroid::GetDesignDescription() const {
  return FormatString(
      "Mixture design for %d to %d components where all components must have the same range and there are no "
      "constraints on the design space. The points chosen are the pure blends, binary blends, tertiary blends, and so "
      "on to the overall centroid. By default, this design is augmented by adding check blends to the design that "
      "are 50/50 combinations of the centroid and the vertex.",
      mMinFactorCount, mMaxFactorCount);
}

// Replaces the page 1 handling so that the context's mixture groups are not taken over, in line
// with GetPageIds, which gives a centroid design no group dialog. The constraints are not read
// here either; Build fetches them itself.
void OoSetupSimplexCentroid::OnPageChange(int page, OoBuildContext& context) {
  if (page == 0) {
    OoSetupSimplex::OnPageChange(page, context);
  } else if (page == 1) {
    RefreshFixedFlags();
    ApplyReplicateDefault();
  }
}
