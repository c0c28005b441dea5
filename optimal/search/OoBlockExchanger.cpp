/*
 * Spreads runs over blocks in one greedy pass: for each unit it prices every admissible partner
 * first and applies only the best exchange afterwards. Run attaches the criterion to the work
 * matrix, then walks rows, whole groups or fold-over pairs. Row swaps are priced by the criterion
 * without touching the design, while group and pair swaps are carried out on a detached copy
 * valued by a cloned criterion. All paths poll the cancel flag inside the partner loop, and a
 * finished pass returns a last evaluation of the real design.
 */
#include "optimal/search/OoBlockExchanger.h"

#include "foundation/runtime/RunWithProgress.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <climits>

namespace {

// The value returned when a cancel stops an exchanger.
constexpr double kCancelledValue = -1.0;

// An invalid value loses whatever it is compared with. The tolerance keeps rounding noise from
// causing swaps, and because callers raise the bar to each accepted value, a later equal one does
// not displace the first.
bool Beats(double value, double best) { return value != kInvalidCriterionValue && value > best + kCriterionTolerance; }

std::shared_ptr<OoOptimalityCriterion> CriterionOrD(const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  if (criterion) return criterion;
  return std::make_shared<OoDOptimality>();
}

// A copy that no criterion follows, so that trying a change on it leaves the
// criterion of the original alone.
OoWorkMatrix DetachedCopy(const OoWorkMatrix& work) {
  OoWorkMatrix copy(work);
  copy.SetCriterion(nullptr);
  return copy;
}

// Tested on the 64-bit number before the pair code casts it to int; a partner of -1 fails here as
// well.
bool IsRow(const OoWorkMatrix& work, std::int64_t row) { return row >= 0 && row < work.GetRowCount(); }

}  // namespace

// ---------------------------------------------------------------- single runs and groups

double OoBlockExchanger::Run(const std::shared_ptr<OoWorkMatrix>& work,
                             const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  const std::shared_ptr<OoOptimalityCriterion> judge = CriterionOrD(criterion);
  work->SetCriterion(judge);
  return work->HasGroups() ? RunOverGroups(*work, *judge) : RunOverRows(*work, *judge);
}

// Prices are relative to the design as it stands, so the bar for each row starts again at the
// no-change value. The swap waits until the inner loop ends, which keeps all prices for row i on
// the same design. If no change is worth 1.0 and the partners offer 1.2, 1.5 and 1.5, the second
// one is taken.
double OoBlockExchanger::RunOverRows(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  const int rows = work.GetRowCount();
  const double base = criterion.NoChangeValue();
  for (int i = 0; i < rows; ++i) {
    if (IsFixedRow(i)) continue;
    const int block = work.GetBlockOfRow(i);
    int best = -1;
    double running = base;
    if (IsCancelRequested()) return kCancelledValue;
    for (int j = 0; j < rows; ++j) {
      if (IsCancelRequested()) return kCancelledValue;
      if (work.GetBlockOfRow(j) == block || IsFixedRow(j)) continue;
      const double value = criterion.BlockSwapValue(work, i, j);
      if (Beats(value, running)) {
        best = j;
        running = value;
      }
    }
    if (best != -1) work.SwapRowBlocks(i, best);
  }
  return criterion.Evaluate(work, false);
}

double OoBlockExchanger::RunOverGroups(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  const int groups = work.GetGroupCount();
  // A group that holds a fixed run keeps its block.
  std::vector<bool> fixedGroup(static_cast<std::size_t>(groups), false);
  // A group number outside the table marks nothing, so the index below stays in range.
  for (int row = 0; row < work.GetRowCount(); ++row) {
    const std::uint64_t group = work.GetGroupOfRow(row);
    if (IsFixedRow(row) && group < fixedGroup.size()) fixedGroup[static_cast<std::size_t>(group)] = true;
  }
  // Trial designs are valued by a clone, so that the criterion keeps
  // following the work matrix alone.
  const std::unique_ptr<OoOptimalityCriterion> trial = criterion.Clone();
  // Here the bar is a full design value rather than the no-change value, because the copies below
  // are valued as whole designs.
  double base = criterion.Evaluate(work, true);
  for (int i = 0; i < groups; ++i) {
    if (fixedGroup[static_cast<std::size_t>(i)]) continue;
    const int block = work.GetGroupBlock(i);
    int best = -1;
    double running = base;
    if (IsCancelRequested()) return kCancelledValue;
    for (int j = 0; j < groups; ++j) {
      if (IsCancelRequested()) return kCancelledValue;
      if (work.GetGroupBlock(j) == block || fixedGroup[static_cast<std::size_t>(j)]) continue;
      OoWorkMatrix copy = DetachedCopy(work);
      copy.SwapGroupBlocks(i, j);
      const double value = trial->Evaluate(copy, true);
      if (Beats(value, running)) {
        best = j;
        running = value;
      }
    }
    if (best != -1) {
      work.SwapGroupBlocks(i, best);
      // The winning copy had the same swap, so its value is now that of the real design. With the
      // old bar kept, a rise from 10 to 12 could be followed by a swap worth 11, which would make
      // the design worse.
      base = running;
    }
  }
  return criterion.Evaluate(work, true);
}

double OoBlockExchanger::AddPoints(OoWorkMatrix& /*work*/, int /*count*/, OoOptimalityCriterion& /*criterion*/) {
  return kLargestCriterionValue;
}

double OoBlockExchanger::Iterate(OoWorkMatrix& /*work*/, OoOptimalityCriterion& /*criterion*/) {
  return kLargestCriterionValue;
}

// The product is formed in double because an int would overflow: 46340 gives 2147395600, while
// 46341 passes INT_MAX and is capped there.
int OoBlockExchanger::GetRunStepCount(int n) const {
  const double steps = static_cast<double>(n) * static_cast<double>(n);
  return steps >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(steps);
}

std::unique_ptr<OoOptimalExchanger> OoBlockExchanger::Clone() const {
  return std::make_unique<OoBlockExchanger>(*this);
}

bool OoBlockExchanger::IsFixedRow(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < m_fixed.size() && m_fixed[static_cast<std::size_t>(row)];
}

// ---------------------------------------------------------------- pairs

double PairedBlockExchanger::Run(const std::shared_ptr<OoWorkMatrix>& work,
                                 const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  const std::shared_ptr<OoOptimalityCriterion> judge = CriterionOrD(criterion);
  work->SetCriterion(judge);
  const std::unique_ptr<OoOptimalityCriterion> trial = judge->Clone();
  // The pair (c, d) exchanged with the pair (h, g) in the design.
  auto exchange = [](OoWorkMatrix& design, const Pair& moving, const Pair& partner, int block) {
    design.SwapRowBlocks(static_cast<int>(moving.first), static_cast<int>(partner.first));
    // The block passed in is the one the moving run had before the swap above; by now that run
    // carries its partner's block, so it can't be read from the design here.
    if (moving.second == -1)
      design.SetBlockOfRow(static_cast<int>(partner.second), block);
    else
      design.SwapRowBlocks(static_cast<int>(moving.second), static_cast<int>(partner.second));
  };
  for (const Pair& moving : m_pairs) {
    if (!IsRow(*work, moving.first) || (moving.second != -1 && !IsRow(*work, moving.second))) continue;
    const int block = work->GetBlockOfRow(static_cast<int>(moving.first));
    // A move must beat the design as it stands.
    double running = judge->Evaluate(*work, true);
    const Pair* best = nullptr;
    for (const Pair& partner : m_pairs) {
      if (IsCancelRequested()) return kCancelledValue;
      // This also passes over the moving pair itself, whose first run lies in that very block.
      if (!IsRow(*work, partner.first) || work->GetBlockOfRow(static_cast<int>(partner.first)) == block) continue;
      if (!IsRow(*work, partner.second)) continue;
      OoWorkMatrix copy = DetachedCopy(*work);
      exchange(copy, moving, partner, block);
      const double value = trial->Evaluate(copy, true);
      if (Beats(value, running)) {
        best = &partner;
        running = value;
      }
    }
    // The pointer refers into m_pairs, which does not change during the pass. Using the same
    // exchange as on the copy makes the real design the one that was valued.
    if (best != nullptr) exchange(*work, moving, *best, block);
  }
  return judge->Evaluate(*work, true);
}

std::unique_ptr<OoOptimalExchanger> PairedBlockExchanger::Clone() const {
  return std::make_unique<PairedBlockExchanger>(*this);
}

// ---------------------------------------------------------------- makers

std::unique_ptr<OoBlockExchanger> MakeBlockExchanger(OoSortableArray<bool> fixed) {
  return std::make_unique<OoBlockExchanger>(std::move(fixed));
}

std::unique_ptr<PairedBlockExchanger> MakePairedBlockExchanger(std::vector<PairedBlockExchanger::Pair> pairs) {
  return std::make_unique<PairedBlockExchanger>(std::move(pairs));
}
