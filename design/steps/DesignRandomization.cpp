// Run order, groups and design ids of a design.
#include "design/steps/DesignRandomization.h"

#include "design/object/OoDesign.h"
#include "design/object/OoSamePointIndex.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// A hard-to-change factor whose settings in two runs lie closer than this
// keeps its level across the group boundary.
constexpr double kLevelDistance = 3e-4;

// A row beyond the factor's stored length reads as missing, so callers can walk all runs without
// checking each factor's size.
double ValueAt(const OoFactor& f, std::size_t row) { return row < f.size() ? f[row] : kMissingValue; }

// A missing or non-finite block value gives -1. Other values are rounded to the nearest integer,
// so 1.9999 counts as block 2.
int BlockOf(const OoDesign& d, std::size_t row) {
  const double v = ValueAt(*d.GetBlockFactor(), row);
  return IsMissing(v) || !std::isfinite(v) ? -1 : static_cast<int>(std::lround(v));
}

// Rows in ascending run order; rows sharing a run order keep row order.
std::vector<int> RowsByRunOrder(const OoDesign& d) {
  std::vector<int> rows(d.GetRuns().size());
  std::iota(rows.begin(), rows.end(), 0);
  std::stable_sort(rows.begin(), rows.end(),
                   [&d](int a, int b) { return d.GetRun(a).runOrder < d.GetRun(b).runOrder; });
  return rows;
}

bool IsHard(const OoFactor& f) { return f.changeClass != kChangeClassEasy; }

}  // namespace

// ====================================================================== trees

std::unique_ptr<OoRestrictedNode> OoDesign::BuildRestrictedTree(int id, bool onlyUsed, bool byRunOrder) const {
  auto root = std::make_unique<OoRestrictedNode>();
  std::vector<int> rows;
  if (byRunOrder) {
    rows = RowsByRunOrder(*this);
  } else {
    rows.resize(m_runs.size());
    std::iota(rows.begin(), rows.end(), 0);
  }
  OoIndex path;
  for (int row : rows) {
    const std::size_t r = static_cast<std::size_t>(row);
    // The id matters only for this filter. With onlyUsed false every run enters the tree, whatever
    // id was passed.
    if (onlyUsed && (IsRunIgnored(row, id) || IsResponseMissing(row, id) || m_runs[r].rowStatus == kRowVerification))
      continue;
    path.clear();
    // The path runs from the innermost entry to the outermost: run, group, second group, block.
    // The innermost entry must be the run order when GetRestrictedOrder builds the tree, because
    // RandomizeRuns looks the flattened values up as run orders.
    path.push_back(byRunOrder ? m_runs[r].runOrder : row);
    path.push_back(GetRunGroup(row));
    path.push_back(m_runs[r].secondGroup);
    path.push_back(BlockOf(*this, r));
    root->InsertPath(path);
  }
  return root;
}

// Derives the grouping from the factor settings, not from stored group numbers. It walks the runs
// in run order, compares each with the run before it, and lets the kind of change decide how far
// up the tree the new branch starts.
std::unique_ptr<OoRestrictedNode> OoDesign::BuildGroupTree() const {
  auto root = std::make_unique<OoRestrictedNode>();
  // Every row is taken, in ascending run order (so a gap or a repeat in the
  // run orders leaves no row without a group).
  const std::vector<int> rows = RowsByRunOrder(*this);
  OoRestrictedNode* groupNode = nullptr;
  int previous = -1;
  for (int row : rows) {
    const std::size_t r = static_cast<std::size_t>(row);
    OoRestrictedNode* at = nullptr;
    // The first run has no predecessor and groupNode is still null, so it must branch from the
    // root. A change of block also starts there, even when all factor settings stay the same.
    if (previous < 0 || BlockOf(*this, r) != BlockOf(*this, static_cast<std::size_t>(previous))) {
      at = root.get();
    } else {
      at = groupNode;
      for (const auto& f : factors) {
        const double now = ValueAt(*f, r);
        const double before = ValueAt(*f, static_cast<std::size_t>(previous));
        if (now == before || IsNearlyEqual(now, before)) continue;
        // A hard factor's change climbs past level 1, while an easy one's climbs only from level 0
        // to its parent. Since climbing never goes back down, the order of the factors does not
        // affect where the branch lands.
        if (IsHard(*f)) {
          while (at->level <= 1 && at->parent != nullptr) at = at->parent;
        } else if (at->level == 0 && at->parent != nullptr) {
          at = at->parent;
        }
      }
    }
    groupNode = at->AddBranch(row);
    previous = row;
  }
  root->NumberLevel(2);
  root->NumberLevel(1);
  return root;
}

// Leaves the design unchanged: entry i of the result is the present run order of the run that
// should move to position i. All runs take part; the id goes to the shuffle and does not filter
// them.
OoIndex OoDesign::GetRestrictedOrder(int id, int level) const {
  std::unique_ptr<OoRestrictedNode> tree = BuildRestrictedTree(-1, false, true);
  tree->Shuffle(level, id);
  OoIndex order;
  tree->FlattenToIndex(order, 0);
  return order;
}

// ====================================================================== run order

void OoDesign::CompactRunOrder() {
  // The row list is complete before any run order is overwritten. Run orders 5, 2, 2, 9 become 2,
  // 0, 1, 3: gaps close, and the tied rows keep their row order.
  const std::vector<int> rows = RowsByRunOrder(*this);
  for (std::size_t k = 0; k < rows.size(); ++k)
    m_runs[static_cast<std::size_t>(rows[k])].runOrder = static_cast<int>(k);
}

void RandomizeRuns(OoDesign& design, int id, int level) {
  if (design.GetRuns().empty()) return;
  // The run orders must be exactly 0 to n-1 from here on, because they serve as array indexes
  // below.
  design.CompactRunOrder();
  RunWithProgress("Randomizing runs", false, true, [&design, id, level] {
    const std::size_t n = design.GetRuns().size();
    // An order of 2, 0, 1 sends the run at position 2 to 0, the one at 0 to 1 and the one at 1 to
    // 2. The row lookup is filled before any run order changes; otherwise later entries would find
    // runs already moved.
    auto apply = [&design, n](const OoIndex& order) {
      // Run order k of the compact numbering sits in row rowOf[k].
      std::vector<int> rowOf(n, -1);
      for (std::size_t r = 0; r < n; ++r) {
        const int k = design.GetRuns()[r].runOrder;
        if (k >= 0 && static_cast<std::size_t>(k) < n) rowOf[static_cast<std::size_t>(k)] = static_cast<int>(r);
      }
      for (std::size_t i = 0; i < order.size() && i < n; ++i) {
        const int k = order[i];
        if (k < 0 || static_cast<std::size_t>(k) >= n || rowOf[static_cast<std::size_t>(k)] < 0) continue;
        design.GetRun(rowOf[static_cast<std::size_t>(k)]).runOrder = static_cast<int>(i);
      }
    };
    if (id == -1) {
      int count = 0;
      if (level == 3) {
        // Every block value that occurs is visited, also in a design whose
        // block factor has no levels (all runs in block 0).
        count = std::max(design.GetBlockCount(), 1);
        // Values count from 0, so a highest block value of 3 gives four passes. A missing block
        // contributes 0 and does not raise the count.
        for (std::size_t r = 0; r < n; ++r) count = std::max(count, BlockOf(design, r) + 1);
      } else {
        count = design.GetGroupCount(-1, true);
      }
      // Each pass builds a new tree, since the previous one has already changed the run orders
      // that the tree is made from.
      for (int i = 0; i < count; ++i) apply(design.GetRestrictedOrder(i, level));
    } else {
      apply(design.GetRestrictedOrder(id, level));
    }
    // Shuffling may have moved groups, so their numbers are made to ascend with run order again.
    design.RenumberGroups();
  });
}

// Starts a new number wherever the stored group differs from that of the preceding run. Groups 4,
// 4, 1, 1, 4 in run order become 0, 0, 1, 1, 2, so a group that is interrupted comes back as a new
// one.
void OoDesign::RenumberGroups() {
  const std::vector<int> rows = RowsByRunOrder(*this);
  int next = -1;
  int last = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    OoDesignPointInfo& run = GetRun(rows[k]);
    if (k == 0 || run.group != last) ++next;
    // The old number must be saved before it is overwritten, because the next run is compared by
    // old numbers.
    last = run.group;
    run.group = next;
  }
}

// ====================================================================== groups

int OoDesign::GetRunGroup(int row) const { return groupsSwitchedOff ? 0 : m_runs[static_cast<std::size_t>(row)].group; }

// A row outside the design is ignored. The number is stored even while groups are switched off,
// although GetRunGroup then answers 0.
void OoDesign::SetRunGroup(int row, int group) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_runs.size()) return;
  m_runs[static_cast<std::size_t>(row)].group = group;
}

// Class 0 asks for any factor that is not easy to change; another value asks for exactly that
// class.
bool OoDesign::HasHardToChangeFactors(int changeClass) const {
  if (groupsSwitchedOff) return false;
  for (const auto& f : factors) {
    if (changeClass == 0 ? IsHard(*f) : f->changeClass == changeClass) return true;
  }
  return false;
}

// True once two used runs of the analysis lie in different groups. Without a preanalysis record,
// or with no usable rows, the answer is false.
bool OoDesign::IsGroupVaried(int id) const {
  if (groupsSwitchedOff || !HasHardToChangeFactors(0)) return false;
  const OoPreanalysis* record = GetPreanalysis(id);
  if (record == nullptr) return false;
  bool first = true;
  int group = 0;
  for (int row : record->usedRuns) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_runs.size()) continue;
    const int g = GetRunGroup(row);
    if (first) {
      first = false;
      group = g;
    } else if (g != group) {
      return true;
    }
  }
  return false;
}

// Counts stretches of neighbouring factors with equal class, not distinct classes: 1, 1, 2, 1
// gives 3. The first factor opens a stretch unless its class equals the starting value 4.
void OoDesign::RecordFactorChangeClasses() const {
  std::vector<std::int16_t> classes;
  classes.reserve(factors.size());
  int count = 0;
  int before = 4;
  for (const auto& f : factors) {
    const int c = f->changeClass;
    if (c != before) ++count;
    before = c;
    classes.push_back(static_cast<std::int16_t>(c));
  }
  SetFactorLetterCase(count, classes);
}

// Looks for a hard factor that keeps its setting where the group changes between consecutive runs.
// Group numbers start at 0, so a maximum below 1 means there is no boundary to test.
void OoDesign::CheckGroupResets() {
  if (groupsSwitchedOff || !HasHardToChangeFactors(0) || GetMaxGroup() < 1 || m_runs.size() < 2) return;
  const std::size_t n = m_runs.size();
  // Row of each run order; a run order no row holds ends the search.
  std::vector<int> rowOf(n, -1);
  for (std::size_t r = 0; r < n; ++r) {
    const int k = m_runs[r].runOrder;
    // The first row keeps a repeated run order. With run orders 0, 1, 1, 3, slot 2 stays empty and
    // only the pair 0 and 1 is tested.
    if (k >= 0 && static_cast<std::size_t>(k) < n && rowOf[static_cast<std::size_t>(k)] < 0)
      rowOf[static_cast<std::size_t>(k)] = static_cast<int>(r);
  }
  if (rowOf[0] < 0) return;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const int a = rowOf[k];
    const int b = rowOf[k + 1];
    if (a < 0 || b < 0) return;
    if (GetRunGroup(a) == GetRunGroup(b)) continue;
    for (const auto& f : factors) {
      if (!IsHard(*f)) continue;
      const double x = ValueAt(*f, static_cast<std::size_t>(a));
      const double y = ValueAt(*f, static_cast<std::size_t>(b));
      // Settings 0.5 and 0.5002 count as the same level, 0.5 and 0.501 do not. The first match
      // ends the search, so the user sees at most one message per call.
      if (std::fabs(x - y) < kLevelDistance) {
        QueueMessage(kMsgResetBetweenGroups);
        AskQueuedMessage(0);
        return;
      }
    }
  }
}

void AssignGroupNumbers(OoDesign& design, bool setChangeFlags) {
  RunWithProgress("Assigning group numbers", false, true, [&design] {
    const std::size_t n = design.GetRuns().size();
    if (!design.groupsSwitchedOff && design.HasHardToChangeFactors(0)) {
      std::unique_ptr<OoRestrictedNode> tree = design.BuildGroupTree();
      OoIndex groups;
      // Level 1 yields one group number per row, which is why the result is indexed by row below.
      // Rows past its end get group 0.
      tree->FlattenToIndex(groups, 1);
      for (std::size_t r = 0; r < n; ++r) design.GetRuns()[r].group = r < groups.size() ? groups[r] : 0;
    } else {
      for (std::size_t r = 0; r < n; ++r) design.GetRuns()[r].group = 0;
    }
  });
  // The flags depend only on each factor's class, so they are set even when groups are switched
  // off and every run has group 0.
  if (!setChangeFlags) return;
  for (const auto& f : design.factors) {
    if (!IsHard(*f)) continue;
    f->SetChangeFlag(1, true);
    f->SetChangeFlag(2, true);
  }
}

// Points A, centre, B, A, C receive ids 1, 0, 2, 1, 3. Ids are rewritten in row order, so the id
// copied from an earlier run is already a new one.
void AssignDesignIds(OoDesign& design) {
  RunWithProgress("Assigning design IDs", false, false, [&design] {
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(design.GetRuns().size());
    auto lastReport = Clock::now();
    // The id of a run is its centre point's 0, else the id of the first earlier
    // run at the same point, else one more than every earlier id, as
    // FindRunWithPoint answers it; the index keeps that linear in the runs.
    OoSamePointIndex earlier;
    int largest = 0;
    OoFloatArray point;
    for (int r = 0; r < n; ++r) {
      design.GetRunPoint(point, r);
      int id = 0;
      if (!design.IsCentrePoint(point)) {
        const int same = earlier.FindFirst(point);
        id = same >= 0 ? design.GetRun(same).designId : largest + 1;
      }
      design.GetRun(r).designId = id;
      largest = std::max(largest, id);
      // Every run is added, centre points included, because a position found in the index is used
      // directly as a row number. Adding after the lookup keeps a run from matching itself.
      earlier.Add(point);
      const auto now = Clock::now();
      // Progress is reported at most every 100 milliseconds, which keeps reporting cheap in
      // designs with many runs.
      if (now - lastReport >= std::chrono::milliseconds(100)) {
        lastReport = now;
        SetProgressFraction(static_cast<double>(r + 1) / n);
      }
    }
  });
}
