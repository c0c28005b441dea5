// Foldovers, replicates, run order by block and the row status of run sets.
#include "design/steps/DesignRunSetEdits.h"

#include "design/tables/CenterPointNote.h"
#include "design/steps/DesignRandomization.h"
#include "design/object/OoDesign.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoCombinationIterator.h"
#include "model/space/OoAnalysisTraits.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The limit itself is still allowed: ReplicateRuns compares copies * n with kRunLimit - n, so 1000
// runs take 99 copies and refuse 100.
constexpr int kRunLimit = 100000;
constexpr int kBlockLimit = 1000;
// Added to the source's id on every fold, so a run with design id 5 gives a copy with 1005, and
// folding that copy gives 2005.
constexpr int kFoldedIdOffset = 1000;
// Relative tolerance and floor of the selector test of a fold on one factor.
constexpr double kSameValue = 3e-12;
constexpr double kSameValueFloor = 7.416913333333334e-297;

bool IsCopyable(const OoDesign& d, std::size_t row) {
  const int s = d.GetRuns()[row].rowStatus;
  return s == kRowNormal || s == kRowHighlighted;
}

// The missing test has to come first, or a missing level would be turned into an ordinary one. The
// levels of a two-level categoric factor are the codes 0 and 1, so they are swapped rather than
// negated; every value other than 0 becomes 0.
double Fold(double v, bool twoLevelCategoric) {
  if (IsMissing(v)) return v;
  if (twoLevelCategoric) return v == 0.0 ? 1.0 : 0.0;
  return -v;
}

// Appends a copy of row source, factor l folded where fold(l); block g.
void AppendFolded(OoDesign& d, std::size_t source, int block, const std::vector<bool>& fold,
                  const OoZRArray<bool>& categoric) {
  // The run is inserted before any value is written, so that each factor has a slot at row. It
  // goes to the end, which leaves source and the caller's row indices pointing at the same runs.
  d.InsertRuns(static_cast<int>(d.GetRuns().size()), 1, false);
  const std::size_t row = d.GetRuns().size() - 1;
  for (std::size_t l = 0; l < d.factors.size(); ++l) {
    OoFactor& f = *d.factors[l];
    const double v = f[source];
    // fold needs one entry per factor because it is read without a size test; categoric may be
    // shorter, and a factor past its end is negated like a numeric one.
    f[row] = fold[l] ? Fold(v, l < categoric.size() && categoric[l]) : v;
  }
  d.SetRunBlock(static_cast<int>(row), block);
  d.GetRuns()[row].designId = d.GetRuns()[source].designId + kFoldedIdOffset;
  d.GetRuns()[row].SetPointTypes(d.GetRuns()[source].GetPointTypes());
}

// Level 3 with the block as id limits the shuffle to the new block, so existing blocks keep their
// order. The analyses are prepared last, once rows, blocks and run orders are settled.
void Finish(OoDesign& d, int block) {
  RandomizeRuns(d, block, 3);
  d.PrepareAllAnalyses();
}

bool HasHardFactor(const OoDesign& d) {
  return std::any_of(d.factors.begin(), d.factors.end(),
                     [](const auto& f) { return f->changeClass != kChangeClassEasy; });
}

}  // namespace

void AddFoldover(OoDesign& design, const OoFloatArray& signs, const OoZRArray<bool>& categoric) {
  const int block = design.FindFreeBlock();
  // The count is taken before the first append, so the loop covers the original runs only and
  // never folds its own copies.
  const std::size_t n = design.GetRuns().size();
  std::vector<bool> fold(design.factors.size());
  // The comparison is exact: a sign of -0.5, or a factor beyond the end of signs, leaves the
  // factor as it is.
  for (std::size_t l = 0; l < fold.size(); ++l) fold[l] = l < signs.size() && signs[l] == -1.0;
  for (std::size_t j = 0; j < n; ++j)
    if (IsCopyable(design, j)) AppendFolded(design, j, block, fold, categoric);
  Finish(design, block);
}

void AddFoldover(OoDesign& design, const OoZRArray<bool>& fold, const OoZRArray<bool>& categoric) {
  OoFloatArray signs(design.factors.size(), 1.0);
  for (std::size_t l = 0; l < signs.size(); ++l)
    if (l < fold.size() && fold[l]) signs[l] = -1.0;
  AddFoldover(design, signs, categoric);
}

void FoldOnFactor(OoDesign& design, int folded, int selector, int levelChoice) {
  const std::size_t count = design.factors.size();
  OoZRArray<bool> categoric(count, false);
  for (std::size_t l = 0; l < count; ++l) categoric[l] = design.factors[l]->kind == kFactorCategoric;
  const OoFactor& sel = *design.GetFactor(selector);
  double c = levelChoice < 1 ? sel.GetCodedLow() : sel.GetCodedHigh();
  // With a coded low of -1 and levelChoice 0, c becomes +1: the runs at +1 are picked and folded
  // to -1, so the copies land on the level that was asked for.
  if (folded == selector && !IsMissing(c)) c = -c;
  const int block = design.FindFreeBlock();
  std::vector<bool> fold(count, false);
  // An index outside the factors sets no flag, and the selected runs are then copied unfolded into
  // the new block.
  if (folded >= 0 && static_cast<std::size_t>(folded) < count) fold[static_cast<std::size_t>(folded)] = true;
  const std::size_t n = design.GetRuns().size();
  for (std::size_t j = 0; j < n; ++j) {
    if (!IsCopyable(design, j)) continue;
    if (!IsNearlyEqual(sel[j], c, kSameValue, true, kSameValueFloor)) continue;
    AppendFolded(design, j, block, fold, categoric);
  }
  Finish(design, block);
}

void ReplicateRuns(OoDesign& design, int copies, bool newBlocks) {
  const int n = static_cast<int>(design.GetRuns().size());
  // The product is formed in long long because 50000 copies of 50000 runs would overflow an int.
  // Passing this test also keeps the int product given to InsertRuns within range.
  if (copies <= 0 || static_cast<long long>(copies) * n > kRunLimit - n) return;
  if (newBlocks && copies + design.GetBlockCount() > kBlockLimit) return;
  // Read before the rows are inserted, so it describes the original runs only. If their largest
  // group is 4, copy 1 is shifted by 5 and copy 2 by 10, which keeps the copies' groups apart.
  const int largestGroup = design.GetMaxGroup();
  const bool moveGroups = !design.groupsSwitchedOff && HasHardFactor(design);
  design.InsertRuns(n, copies * n, false);
  const OoFactor& blocks = *design.GetBlockFactor();
  // Every copy is filled before any new block is randomized: a copy not yet
  // filled still sits in block 0 and would be regrouped with it.
  std::vector<int> newBlockIds;
  for (int i = 1; i <= copies; ++i) {
    // Asked for once per copy, after the previous copy's rows have been given their block, so that
    // the search already sees that block as taken.
    const int block = newBlocks ? design.FindFreeBlock() : 0;
    for (int k = 0; k < n; ++k) {
      const std::size_t from = static_cast<std::size_t>(k);
      // Copies are stored one after another behind the originals: with 8 runs, copy 2 of row 3 is
      // row 19.
      const std::size_t to = static_cast<std::size_t>(i * n + k);
      for (auto& f : design.factors) (*f)[to] = (*f)[from];
      design.SetRunBlock(static_cast<int>(to), newBlocks ? block : static_cast<int>(std::lround(blocks[from])));
      design.GetRuns()[to].designId = design.GetRuns()[from].designId;
      if (moveGroups) design.GetRuns()[to].group = design.GetRuns()[from].group + (largestGroup + 1) * i;
    }
    if (newBlocks) {
      newBlockIds.push_back(block);
    } else if (moveGroups) {
      // Groups renumbered along the run order.
      std::vector<int> rows(design.GetRuns().size());
      std::iota(rows.begin(), rows.end(), 0);
      std::stable_sort(rows.begin(), rows.end(),
                       [&design](int a, int b) { return design.GetRun(a).runOrder < design.GetRun(b).runOrder; });
      int next = -1, last = 0;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        OoDesignPointInfo& run = design.GetRun(rows[k]);
        // A new number starts wherever the old group changes along the run order, so old groups 3,
        // 3, 7, 7, 3 become 0, 0, 1, 1, 2. last must take the old number before it is overwritten,
        // or the next comparison would mix old and new numbers.
        if (k == 0 || run.group != last) ++next;
        last = run.group;
        run.group = next;
      }
    }
  }
  for (int block : newBlockIds) RandomizeRuns(design, block, 3);
  design.PrepareAllAnalyses();
}

// Sorts by run order first and by block second; the second sort must be stable to keep the order
// within a block. Rows 0 to 3 with run orders 2, 0, 3, 1 and blocks 1, 1, 0, 0 end up with run
// orders 3, 2, 1, 0.
void SortRunOrderByBlock(OoDesign& design) {
  const std::size_t n = design.GetRuns().size();
  std::vector<int> rows(n);
  std::iota(rows.begin(), rows.end(), 0);
  std::stable_sort(rows.begin(), rows.end(),
                   [&design](int a, int b) { return design.GetRun(a).runOrder < design.GetRun(b).runOrder; });
  const OoFactor& blocks = *design.GetBlockFactor();
  auto blockOf = [&blocks](int row) {
    const std::size_t r = static_cast<std::size_t>(row);
    return r < blocks.size() ? blocks[r] : kMissingValue;
  };
  std::stable_sort(rows.begin(), rows.end(), [&blockOf](int a, int b) { return blockOf(a) < blockOf(b); });
  for (std::size_t i = 0; i < n; ++i) design.GetRun(rows[i]).runOrder = static_cast<int>(i);
}

// Works in two phases: everything that can refuse the change runs before the first status is
// written, so a cancelled request leaves the design untouched. The first result tells whether a
// status changed, the second whether the change involved an ignored or verification status and so
// set the change flags.
std::pair<bool, bool> OoDesign::SetRowStatus(const std::set<int>& requested, int status) {
  std::set<int> rows;
  for (int r : requested)
    if (r >= 0 && r < m_runCount && static_cast<std::size_t>(r) < m_runs.size()) rows.insert(r);
  auto takesOut = [](int s) { return s == kRowIgnored || s == kRowVerification; };
  bool analysedChanges = false;
  for (int r : rows) {
    const int now = m_runs[static_cast<std::size_t>(r)].rowStatus;
    if (now != status && (takesOut(now) || takesOut(status))) analysedChanges = true;
  }
  if (takesOut(status)) {
    // When the new status takes rows out, any row with a different status has set analysedChanges,
    // so an unset flag means that every requested row already has this status.
    if (!analysedChanges) return {false, false};
    auto staysAnalysed = [&](std::size_t r) {
      return !rows.contains(static_cast<int>(r)) && !takesOut(m_runs[r].rowStatus);
    };
    // Looks for the first row that would still be analysed afterwards. If there is none, first
    // stays at the size and the question about single levels is skipped.
    std::size_t first = m_runs.size();
    for (std::size_t r = 0; r < m_runs.size(); ++r)
      if (staysAnalysed(r)) {
        first = r;
        break;
      }
    if (first < m_runs.size()) {
      for (std::size_t l = 0; l < factors.size(); ++l) {
        const OoFactor& f = *factors[l];
        if (f.IsHeldConstant()) continue;
        // Starts as true, so when just one analysed row would remain, the first factor not held
        // constant already counts as having a single level.
        bool single = true;
        for (std::size_t r = first + 1; r < m_runs.size() && single; ++r)
          if (staysAnalysed(r)) single = IsNearlyEqual(f[first], f[r], kSameValue, true, kSameValueFloor);
        if (!single) continue;
        QueueMessage(kMsgOnlyOneLevelLeft, static_cast<int>(l) + 1);
        // Answer 0 cancels. Any other answer leaves the loop, so the user is asked once even if
        // several factors would drop to one level.
        if (AskQueuedMessage(2) == 0) return {false, false};
        break;
      }
    }
  }
  bool changed = false;
  for (int r : rows) {
    int& s = m_runs[static_cast<std::size_t>(r)].rowStatus;
    if (s != status) changed = true;
    s = status;
  }
  // Reached for a switch between normal and highlighted, which leaves the analysed rows alone and
  // therefore sets no change flags.
  if (!analysedChanges) return {changed, false};
  for (auto* f : {blockFactor.get()}) {
    f->SetChangeFlag(1, true);
    f->SetChangeFlag(2, true);
  }
  for (auto& f : factors) {
    f->SetChangeFlag(1, true);
    f->SetChangeFlag(2, true);
  }
  return {true, true};
}

void AddCenterPoints(OoDesign& design, int count, int block) {
  if (count <= 0) return;
  OoFloatArray reference;
  design.ComputeReferencePoint(reference);
  const std::size_t factorCount = design.factors.size();
  // categoric and radices run in parallel: digit j of a combination is the level of factor
  // categoric[j].
  std::vector<int> categoric;
  OoZRArray<int> radices;
  for (std::size_t l = 0; l < factorCount; ++l)
    if (design.factors[l]->kind == kFactorCategoric) {
      categoric.push_back(static_cast<int>(l));
      radices.push_back(design.factors[l]->GetLevelCount());
    }
  const int c = design.CountFactorsOfType(kFactorCategoric, false, true);
  OoCombinationIterator combos(radices);
  // One combination without categoric factors; with two of them at 2 and 3 levels k is 6, and a
  // count of 5 adds 30 runs.
  long k = 1;
  if (!categoric.empty()) k = combos.CountFits() ? static_cast<long>(combos.Count()) : 65535;
  if (c > 0) {
    const long total = static_cast<long>(design.GetRuns().size()) + static_cast<long>(count) * k;
    if (total > kRunLimit) {
      QueueMessage(kMsgTooManyCenterPoints, total, kRunLimit);
      ShowQueuedError();
      return;
    }
    const OoAnalysisTraits* traits = design.GetAnalysisTraits();
    const bool factorial = traits != nullptr && traits->IsFactorial();
    if (!BuildCenterPointNote(count, c, static_cast<int>(factorCount), k, !factorial, false)) return;
  }
  const int first = static_cast<int>(design.GetRuns().size());
  design.InsertRuns(first, count * static_cast<int>(k), false);
  bool randomize = false;
  // Only a newly opened block is shuffled at the end; points added to an existing block do not
  // disturb its run order.
  if (block >= design.GetBlockCount()) {
    block = design.FindFreeBlock();
    randomize = true;
  }
  OoDesignPointInfo::PointTypeMap types;
  for (const auto& f : design.factors)
    if (f->kind != kFactorCategoric) types[f->kind] = 7;
  std::size_t row = static_cast<std::size_t>(first);
  for (int pass = 0; pass < count; ++pass) {
    // Each pass starts again at the first combination while row keeps advancing, so every
    // combination gets exactly count points.
    combos.Reset();
    for (long m = 0; m < k; ++m) {
      // Every factor first takes its reference level; the categoric ones are then overwritten with
      // the combination's levels, so this order matters.
      for (std::size_t l = 0; l < factorCount; ++l)
        (*design.factors[l])[row] = l < reference.size() ? reference[l] : kMissingValue;
      for (std::size_t j = 0; j < categoric.size(); ++j)
        (*design.factors[static_cast<std::size_t>(categoric[j])])[row] = combos[static_cast<int>(j)];
      design.SetRunBlock(static_cast<int>(row), block);
      design.GetRuns()[row].designId = 0;
      design.GetRuns()[row].SetPointTypes(types);
      ++row;
      if (!categoric.empty()) combos.Next();
    }
  }
  if (randomize) RandomizeRuns(design, block, 3);
}
