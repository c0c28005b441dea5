/*
 * Builds, numbers, shuffles and flattens a tree of runs, then measures how the tree's level 1
 * groups relate to a model matrix. InsertPath or AddBranch grows the tree, NumberLevel renumbers
 * one level, Shuffle reorders children in place, and FlattenToIndex turns the result into a plain
 * list. The residual methods call FlattenToIndex at level 1 to get one group per run, so the leaf
 * ids must follow the order of the model's runs. ClassifyColumnsByGroup needs no tree and works
 * from an incidence table. Failed matrix work comes back as an empty vector or the missing value.
 */
#include "design/steps/OoRestrictedNode.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "numerics/OoMatrix.h"
#include "numerics/ThreadRng.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <stdexcept>

namespace {

constexpr int kUnsetEntry = std::numeric_limits<int>::max();
// A group structure below this residual adds nothing to the model.
constexpr double kExplainedResidual = 3e-12;

}  // namespace

void ShuffleIndices(std::span<int> range) {
  const std::size_t n = range.size();
  if (n < 2) {
    if (n == 1) RandomUniform01(1.0);  // one key per element, always
    return;
  }
  // A short list (the factor groups of a coordinate exchange, shuffled for
  // every row it visits) is placed by rank without allocating: an element's
  // place is the count of keys below its own plus the count of equal keys
  // before it, the order of the stable sort below, found without a branch
  // that the random keys would mispredict. The keys are the raw draws that
  // RandomUniform01(1) scales (u / 2^32, exact and increasing in u), so they
  // order the elements as the scaled keys do, ties included.
  constexpr std::size_t kShortList = 32;
  if (n <= kShortList) {
    // The values are copied out first because range is overwritten out of order. Keys 7, 3, 7 for
    // values a, b, c give the places 1, 0, 2 and so the order b, a, c.
    std::array<std::uint32_t, kShortList> keys{};
    std::array<int, kShortList> values{};
    std::mt19937& rng = GetThreadRng();
    for (std::size_t i = 0; i < n; ++i) {
      keys[i] = static_cast<std::uint32_t>(rng());
      values[i] = range[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t key = keys[i];
      std::size_t place = 0;
      for (std::size_t j = 0; j < n; ++j)
        place += static_cast<std::size_t>(keys[j] < key) + static_cast<std::size_t>(j < i && keys[j] == key);
      range[place] = values[i];
    }
    return;
  }
  std::vector<double> keys(n);
  // Drawing all keys before the sort makes the number of draws depend on n alone, not on the
  // comparisons.
  for (double& k : keys) k = RandomUniform01(1.0);
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<int> shuffled;
  shuffled.reserve(n);
  for (std::size_t i : order) shuffled.push_back(range[i]);
  std::copy(shuffled.begin(), shuffled.end(), range.begin());
}

// A node does not take itself out of its parent's children, so an inner node must be unlinked
// there before it is deleted on its own.
OoRestrictedNode::~OoRestrictedNode() {
  for (OoRestrictedNode* child : children) delete child;
}

void DeleteRestrictedNodeTree(OoRestrictedNode*& root) {
  delete root;
  root = nullptr;
}

// The path is consumed from the back. On a root, {7, 2, 1, 5} gives block 5, second grouping 1,
// group 2 and run 7, and leaves the path empty. A shorter path stops at a higher level; ids beyond
// the leaf stay in the path.
void OoRestrictedNode::InsertPath(OoIndex& path) {
  OoRestrictedNode* node = this;
  while (!path.empty()) {
    // The root has no id in the path, so it goes straight to choosing a child.
    if (node->parent != nullptr) {
      node->id = path.back();
      path.pop_back();
      if (node->level <= 0 || path.empty()) return;
    }
    OoRestrictedNode* next = nullptr;
    // Level 1 skips the search, so two runs with the same id become two leaves instead of one.
    if (node->level != 1) {
      const int wanted = path.back();
      for (OoRestrictedNode* child : node->children)
        if (child->id == wanted) {
          next = child;
          break;
        }
    }
    if (next == nullptr) {
      next = new OoRestrictedNode(node, node->level - 1);
      node->children.push_back(next);
    }
    node = next;
  }
}

// Nothing is reused here: from the root this makes four nodes, and those between it and the leaf
// keep id -1 until NumberLevel or a caller sets them. On a leaf it only changes the id.
OoRestrictedNode* OoRestrictedNode::AddBranch(int leafId) {
  OoRestrictedNode* node = this;
  while (node->level > 0) {
    OoRestrictedNode* child = new OoRestrictedNode(node, node->level - 1);
    node->children.push_back(child);
    node = child;
  }
  node->id = leafId;
  return node->parent;
}

void OoRestrictedNode::NumberLevel(int level) {
  int next = 0;
  NumberLevel(level, next);
}

// The counter is passed by reference so that numbering runs on across parents: two blocks of three
// groups get 0 to 5, not 0 to 2 twice. Levels fall by one per step down, so nothing below the
// wanted level can match.
void OoRestrictedNode::NumberLevel(int wanted, int& next) {
  if (level == wanted) {
    id = next++;
    return;
  }
  if (level < wanted) return;
  for (OoRestrictedNode* child : children) child->NumberLevel(wanted, next);
}

// Shuffle(3, 2) on the root reorders the inside of block 2 and leaves the block in its place.
// Shuffle(0, -1) reorders only the runs within each group, Shuffle(1, -1) also the groups under
// each level 2 node, and Shuffle(-1, -1) the whole tree.
void OoRestrictedNode::Shuffle(int a, int b) {
  if (b >= 0 && level == a + 1) {
    for (OoRestrictedNode* child : children)
      if (child->id == b) {
        child->ShuffleSubtree();
        return;
      }
    return;
  }
  if (b != -1 || (a != -1 && level != a + 1)) {
    for (OoRestrictedNode* child : children) child->Shuffle(a, b);
    return;
  }
  ShuffleSubtree();
}

// Lower levels are shuffled before the node's own children. This order fixes which random draws
// each node receives, so changing it changes the design that a given seed yields.
void OoRestrictedNode::ShuffleSubtree() {
  for (OoRestrictedNode* child : children) child->ShuffleSubtree();
  if (level <= 0) return;
  // The children in the random order of their positions.
  std::vector<int> order(children.size());
  std::iota(order.begin(), order.end(), 0);
  ShuffleIndices(order);
  std::vector<OoRestrictedNode*> shuffled;
  shuffled.reserve(children.size());
  for (int i : order) shuffled.push_back(children[static_cast<std::size_t>(i)]);
  // The same pointers are put back in a new order, so ownership and parent links stay as they
  // were.
  std::copy(shuffled.begin(), shuffled.end(), children.begin());
}

void OoRestrictedNode::CollectLeaves(std::vector<const OoRestrictedNode*>& out) const {
  if (level == 0) {
    out.push_back(this);
    return;
  }
  for (const OoRestrictedNode* child : children) child->CollectLeaves(out);
}

// With k above 0 the leaf id is the position: leaves 0 and 2 in group 5 and leaf 1 in group 6 give
// {5, 6, 5}. The index is not cleared first, so callers wanting a fresh list pass an empty one.
void OoRestrictedNode::FlattenToIndex(OoIndex& index, int k) const {
  std::vector<const OoRestrictedNode*> leaves;
  CollectLeaves(leaves);
  if (k <= 0) {
    for (const OoRestrictedNode* leaf : leaves) index.push_back(leaf->id);
    return;
  }
  for (const OoRestrictedNode* leaf : leaves) {
    if (leaf->id < 0) continue;
    const OoRestrictedNode* up = leaf;
    while (up != nullptr && up->level != k) up = up->parent;
    const std::size_t at = static_cast<std::size_t>(leaf->id);
    if (index.size() <= at) index.resize(at + 1, kUnsetEntry);
    index[at] = up != nullptr ? up->id : kUnsetEntry;
  }
  // Closing the gaps shifts later entries down. Run ids 1 to 3 leave entry 0 unset, and its
  // removal makes the list start at 0; a gap in the middle likewise breaks the link between id and
  // position.
  index.erase(std::remove(index.begin(), index.end(), kUnsetEntry), index.end());
}

std::vector<double> OoRestrictedNode::GroupStructureResiduals(const OoMatrix& model) const {
  // model: p rows (model columns) by n columns (runs); X = model'.
  const std::size_t p = model.GetRowCount();
  // Get takes the column first, so model.Get(r, a) is run r and model column a.
  // ClassifyColumnsByGroup takes the matrix the other way round, with runs as rows.
  const std::size_t n = model.GetColumnCount();
  OoIndex groups;
  FlattenToIndex(groups, 1);
  if (p == 0 || n == 0 || groups.size() != n) return {};
  try {
    // X'X = model * model'.
    OoMatrix xtx(p, p);
    // X'X is symmetric, so only one triangle is summed and each value is stored twice.
    for (std::size_t a = 0; a < p; ++a)
      for (std::size_t b = a; b < p; ++b) {
        double s = 0.0;
        for (std::size_t r = 0; r < n; ++r) s += model.Get(r, a) * model.Get(r, b);
        xtx.Set(b, a, s);
        xtx.Set(a, b, s);
      }
    const OoMatrix inverse = xtx.Inverse();
    for (double v : inverse)
      if (!std::isfinite(v)) return {};
    // G = Z X: every run carries its group's column totals.
    std::map<int, std::vector<double>> totals;
    // Keying by group id lets the ids be sparse or unordered. Two runs of a group with values 1
    // and 3 in a column both carry 4.
    for (std::size_t r = 0; r < n; ++r) {
      std::vector<double>& t = totals[groups[r]];
      t.resize(p, 0.0);
      for (std::size_t c = 0; c < p; ++c) t[c] += model.Get(r, c);
    }
    // A = X' G (p x p), B = (X'X)^-1 A; the residual is G - X B.
    std::vector<double> a(p * p, 0.0);
    // Both a and b are stored with the row index running fastest, entry (i, j) at i + j * p.
    for (std::size_t r = 0; r < n; ++r) {
      const std::vector<double>& g = totals[groups[r]];
      for (std::size_t i = 0; i < p; ++i) {
        const double x = model.Get(r, i);
        for (std::size_t j = 0; j < p; ++j) a[i + j * p] += x * g[j];
      }
    }
    std::vector<double> b(p * p, 0.0);
    for (std::size_t j = 0; j < p; ++j)
      for (std::size_t i = 0; i < p; ++i) {
        double s = 0.0;
        for (std::size_t k = 0; k < p; ++k) s += inverse.Get(k, i) * a[k + j * p];
        b[i + j * p] = s;
      }
    std::vector<double> residuals;
    residuals.reserve(n * p);
    // With an intercept as the whole model, groups of 1 and 3 runs give G = 1, 3, 3, 3, a fit of
    // 2.5 and residuals -1.5, 0.5, 0.5, 0.5. Groups of equal size would leave 0.
    for (std::size_t r = 0; r < n; ++r) {
      const std::vector<double>& g = totals[groups[r]];
      for (std::size_t j = 0; j < p; ++j) {
        double fitted = 0.0;
        for (std::size_t k = 0; k < p; ++k) fitted += model.Get(r, k) * b[k + j * p];
        residuals.push_back(g[j] - fitted);
      }
    }
    return residuals;
  } catch (const std::exception&) {
    return {};
  }
}

// For the residuals -1.5, 0.5, 0.5, 0.5 this is 3, while ComputeGlsEquivalence answers 1.5. A sum
// that overflows becomes the missing value.
double OoRestrictedNode::GroupStructureResidual(const OoMatrix& model) const {
  const std::vector<double> residuals = GroupStructureResiduals(model);
  if (residuals.empty()) return kMissingValue;
  double sum = 0.0;
  for (double e : residuals) sum += e * e;
  return std::isfinite(sum) ? sum : kMissingValue;
}

double ComputeGlsEquivalence(const OoRestrictedNode& tree, const OoMatrix& model) {
  const std::vector<double> residuals = tree.GroupStructureResiduals(model);
  if (residuals.empty()) return kMissingValue;
  double largest = 0.0;
  for (double e : residuals) largest = std::max(largest, std::fabs(e));
  return std::isfinite(largest) ? largest : kMissingValue;
}

bool OoRestrictedNode::IsGroupStructureExplained(const OoMatrix& model) const {
  return GroupStructureResidual(model) < kExplainedResidual;
}

// Stricter than GroupStructureResidual, since the groups themselves must be fitted and not just
// their column totals. Two groups of two runs under an intercept leave eight entries of plus or
// minus 0.5, a sum of 2, where the other residual is 0.
double OoRestrictedNode::GroupingResidual(const OoMatrix& model) const {
  // model: p rows (model columns) by n columns (runs); X = model'.
  const std::size_t p = model.GetRowCount();
  const std::size_t n = model.GetColumnCount();
  OoIndex groups;
  FlattenToIndex(groups, 1);
  if (p == 0 || n == 0 || groups.size() != n) return kMissingValue;
  try {
    OoMatrix xtx(p, p);
    for (std::size_t a = 0; a < p; ++a)
      for (std::size_t b = a; b < p; ++b) {
        double s = 0.0;
        for (std::size_t r = 0; r < n; ++r) s += model.Get(r, a) * model.Get(r, b);
        xtx.Set(b, a, s);
        xtx.Set(a, b, s);
      }
    const OoMatrix inverse = xtx.Inverse();
    for (double v : inverse)
      if (!std::isfinite(v)) return kMissingValue;
    // X'Z: the model columns' totals over each group.
    std::map<int, std::vector<double>> totals;
    for (std::size_t r = 0; r < n; ++r) {
      std::vector<double>& t = totals[groups[r]];
      t.resize(p, 0.0);
      for (std::size_t c = 0; c < p; ++c) t[c] += model.Get(r, c);
    }
    // B = (X'X)^-1 X'Z, one column per group; the residual is Z - X B.
    std::map<int, std::vector<double>> b;
    for (const auto& [group, t] : totals) {
      std::vector<double>& column = b[group];
      column.assign(p, 0.0);
      for (std::size_t i = 0; i < p; ++i)
        for (std::size_t k = 0; k < p; ++k) column[i] += inverse.Get(k, i) * t[k];
    }
    double sum = 0.0;
    for (std::size_t r = 0; r < n; ++r)
      for (const auto& [group, column] : b) {
        double fitted = 0.0;
        for (std::size_t k = 0; k < p; ++k) fitted += model.Get(r, k) * column[k];
        const double e = (groups[r] == group ? 1.0 : 0.0) - fitted;
        sum += e * e;
      }
    return std::isfinite(sum) ? sum : kMissingValue;
  } catch (const std::exception&) {
    return kMissingValue;
  }
}

bool OoRestrictedNode::IsGroupingAbsorbed(const OoMatrix& model) const {
  return GroupingResidual(model) < kExplainedResidual;
}

std::vector<int> ClassifyColumnsByGroup(const OoMatrix& model, const OoGroupIncidence& groups, int firstGroup) {
  const std::size_t n = model.GetRowCount();
  const std::size_t p = model.GetColumnCount();
  std::vector<int> codes;
  if (n == 0 || p == 0 || groups.empty() || groups.size() != n) return codes;
  // The first run's row sets the number of groups; a shorter row later on counts as not belonging
  // to the groups it lacks.
  const std::size_t g = groups.front().size();
  const std::size_t first = firstGroup >= 2 ? static_cast<std::size_t>(firstGroup) : 0;
  // The square root puts the limit for single values, about 1.7e-6, on the scale of the squared
  // residual limit above.
  const double tolerance = std::sqrt(3e-12);
  codes.assign(p, 1);
  for (std::size_t c = 0; c < p; ++c) {
    // Totals are tested first, so a column with 1 and -1 in every group gets 0 although it varies
    // within groups. If firstGroup lies past the last group, no total is tested and every column
    // gets 0.
    bool vanishing = true;
    for (std::size_t k = first; k < g && vanishing; ++k) {
      double total = 0.0;
      for (std::size_t r = 0; r < n; ++r)
        if (k < groups[r].size() && groups[r][k] != 0) total += model.Get(c, r);
      vanishing = std::fabs(total) <= tolerance;
    }
    if (vanishing) {
      codes[c] = 0;
      continue;
    }
    for (std::size_t k = first; k < g && codes[c] == 1; ++k) {
      bool seen = false;
      double value = 0.0;
      for (std::size_t r = 0; r < n; ++r) {
        if (k >= groups[r].size() || groups[r][k] == 0) continue;
        const double x = model.Get(c, r);
        // The first member found is the reference for its group. A separate flag is needed because
        // 0 is a valid value. Values 1, 1, -1 in one group give code 5; groups {1, 1} and {-1, -1}
        // give 1.
        if (!seen) {
          seen = true;
          value = x;
        } else if (!IsNearlyEqual(x, value, tolerance, true, tolerance)) {
          codes[c] = 5;
          break;
        }
      }
    }
  }
  return codes;
}
