/*
 * Keeps a list of candidate points with their model rows, an availability flag for each and, when
 * grouping is on, the group each one belongs to. The rows live in a reference-counted store: reads
 * go through Rows(), while changes go through Own(), which first detaches a store that a copy
 * still holds. Each change of the points also takes a new content stamp. Lists that run parallel
 * to the store must be extended, cut or cleared together with it, because a candidate is known
 * only by its index. Copying brings the rows up to date first, so that the shared store needs no
 * later write.
 */
#include "optimal/search/OoCandidateWorkMatrix.h"

#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <ostream>

namespace {

// Content stamps: unique over the process, so that equal stamps mean the
// same candidates. Each thread takes them from a block of its own, so that
// the search's workers, which make new candidates thousands of times a
// second, do not all write the one counter.
std::uint64_t NextContentStamp() {
  // A thread uses up its block before it touches the shared counter again. The first block handed
  // out is 1 to 4096, the next 4097 to 8192, so 0 is never a stamp. Stamps from different threads
  // say nothing about which change came first.
  constexpr std::uint64_t kBlock = 4096;
  static std::atomic<std::uint64_t> next{1};
  thread_local std::uint64_t current = 0;
  thread_local std::uint64_t end = 0;
  if (current == end) {
    // Relaxed order is enough: the atomic addition alone makes the blocks disjoint, and no other
    // data is published through the counter.
    current = next.fetch_add(kBlock, std::memory_order_relaxed);
    end = current + kBlock;
  }
  return current++;
}

}  // namespace

struct OoCandidateWorkMatrix::Impl {
  // Takes a store of its own by copying the caller's. The factor list is filled in the body
  // because it is read from that store, which must exist first.
  explicit Impl(const OoWorkRows& store) : shared(std::make_shared<OoWorkRows>(store)) {
    hardToChange = MakeHardToChangeList();
  }
  // A copy shares the other's store (Share).
  Impl(const Impl& other)
      : stamp(other.stamp),
        showProgress(other.showProgress),
        available(other.available),
        availableCount(other.availableCount),
        candidateStart(other.candidateStart),
        shared(other.shared),
        groupOfCandidate(other.groupOfCandidate),
        groups(other.groups),
        groupsOn(other.groupsOn),
        balance(other.balance),
        hardToChange(other.hardToChange) {}
  Impl& operator=(const Impl&) = delete;

  // The store to change: a store that copies share is copied first, so that
  // a shared store never changes (and, being current when shared, is only
  // read, from any thread).
  OoWorkRows& Own() {
    // A store held by this matrix alone is edited in place. After a detach, references obtained
    // earlier from Rows() still point at the old store, so fetch them again after calling Own().
    if (shared.use_count() > 1) shared = std::make_shared<OoWorkRows>(*shared);
    return *shared;
  }
  const OoWorkRows& Rows() const { return *shared; }

  OoHardToChangeList MakeHardToChangeList() const {
    const OoSortableArray<int> factors = Rows().GetModelSpace().GetHardToChangeFactors();
    return std::make_shared<const std::vector<int>>(factors.begin(), factors.end());
  }

  // The group a candidate without a given group joins, opened when needed.
  std::uint64_t GroupFor(const OoFloatArray& point, const OoCandidateWorkMatrix& self) {
    // A minimum of 0 lets groups without available candidates match too, so a used-up group is
    // joined again rather than opened a second time.
    const int found = self.FindGroup(point, false, 0);
    if (found != -1) return static_cast<std::uint64_t>(found);
    groups.emplace_back(balance, hardToChange);
    // The new group takes its settings from this point at once, so that the next point with the
    // same settings finds it. Its size is not counted here; BuildGroups does that through
    // AddPoint.
    groups.back().TakeValues(point);
    return groups.size() - 1;
  }

  std::uint64_t stamp = NextContentStamp();
  bool showProgress = true;
  std::vector<bool> available;
  // The number of true entries in available, kept in step by hand so that HasAvailable and
  // GetAvailableCount need no scan.
  std::uint64_t availableCount = 0;
  bool candidateStart = false;
  std::shared_ptr<OoWorkRows> shared;
  // Entry i is the index in groups of candidate i. The list is maintained only while groupsOn is
  // true and otherwise may be empty, so readers check its size before they index it.
  std::vector<std::uint64_t> groupOfCandidate;
  // Positions in this list are what groupOfCandidate stores. Single records are therefore never
  // erased from the middle, even when their last candidate goes; only a tail just added or the
  // whole list is dropped.
  std::vector<OoWorkGroup> groups;
  // Switched on by BuildGroups or by construction from a grouped work matrix. Nothing here
  // switches it off again, clearing included.
  bool groupsOn = false;
  // Handed to every group that GroupFor opens. A copied matrix gets a new one.
  WorkBuffers balance;
  OoHardToChangeList hardToChange;
};

OoCandidateWorkMatrix::OoCandidateWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount)
    : m_impl(std::make_unique<Impl>(OoWorkRows(model, space, blockCount))) {}

// The availability list must have one entry for each point from the start, since IsAvailable
// indexes it without a check.
OoCandidateWorkMatrix::OoCandidateWorkMatrix(const OoWorkRows& store) : m_impl(std::make_unique<Impl>(store)) {
  m_impl->available.assign(static_cast<std::size_t>(store.GetCount()), true);
  m_impl->availableCount = static_cast<std::uint64_t>(store.GetCount());
}

// The delegated constructor copies the rows and marks them all available. The groups can then be
// taken over as they stand, because candidate i is row i and the group indices still fit.
OoCandidateWorkMatrix::OoCandidateWorkMatrix(const OoWorkMatrix& matrix) : OoCandidateWorkMatrix(matrix.GetRowStore()) {
  if (!matrix.HasGroups()) return;
  m_impl->groupsOn = true;
  m_impl->groups = matrix.GetGroups();
  m_impl->groupOfCandidate = matrix.GetGroupsOfRows();
  m_impl->hardToChange = matrix.GetHardToChangeList();
}

OoCandidateWorkMatrix::OoCandidateWorkMatrix(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

OoCandidateWorkMatrix::~OoCandidateWorkMatrix() = default;

std::shared_ptr<OoCandidateWorkMatrix> MakeCandidateWorkMatrix(const OoUserModel& model, const OoModelSpace& space,
                                                               int blockCount) {
  return std::make_shared<OoCandidateWorkMatrix>(model, space, blockCount);
}

std::unique_ptr<OoCandidateWorkMatrix> CopyCandidateWorkMatrix(const OoCandidateWorkMatrix& other) {
  // The copy shares the store, current first, so that neither matrix ever
  // writes it (a change copies it first): the initial designs of a search
  // copy the candidates for every trial.
  bool current = true;
  try {
    // Asking for the whole matrix computes every stale row now, while only this thread is at work
    // on it.
    other.m_impl->Rows().GetModelMatrix();
  } catch (const std::runtime_error&) {
    current = false;
  }
  auto impl = std::make_unique<OoCandidateWorkMatrix::Impl>(*other.m_impl);
  // With rows that could not be computed, a later read in either matrix might try again and write
  // the store. Such a store is copied instead of shared.
  if (!current) impl->shared = std::make_shared<OoWorkRows>(other.m_impl->Rows());
  impl->balance = WorkBuffers();
  impl->hardToChange = std::make_shared<const std::vector<int>>(*other.m_impl->hardToChange);
  // Uses new directly because the constructor is private: this function is a friend, but
  // std::make_unique is not.
  return std::unique_ptr<OoCandidateWorkMatrix>(new OoCandidateWorkMatrix(std::move(impl)));
}

// ---------------------------------------------------------------- points and model rows

int OoCandidateWorkMatrix::GetCandidateCount() const { return m_impl->Rows().GetCount(); }
const OoFloatArray& OoCandidateWorkMatrix::GetPoint(int i) const { return m_impl->Rows().GetPoint(i); }
arma::vec OoCandidateWorkMatrix::GetModelRow(int i) const { return m_impl->Rows().GetModelRow(i); }
const arma::mat& OoCandidateWorkMatrix::GetModelMatrix() const { return m_impl->Rows().GetModelMatrix(); }
std::uint64_t OoCandidateWorkMatrix::GetModelRowLength() const { return m_impl->Rows().GetRowLength(); }
const OoWorkRows& OoCandidateWorkMatrix::GetRowStore() const { return m_impl->Rows(); }
int OoCandidateWorkMatrix::GetBlockOfCandidate(int i) const { return m_impl->Rows().GetBlock(i); }
// Only the point is replaced; the candidate keeps its index, availability and group entry.
void OoCandidateWorkMatrix::SetCandidatePoint(int i, const OoFloatArray& point) {
  m_impl->Own().SetPoint(i, point);
  m_impl->stamp = NextContentStamp();
}
std::uint64_t OoCandidateWorkMatrix::GetContentStamp() const { return m_impl->stamp; }

// ---------------------------------------------------------------- adding and removing

void OoCandidateWorkMatrix::AddCandidate(const OoFloatArray& point, int block, int group) {
  Impl& m = *m_impl;
  // The entry is appended at the index that the point is about to get in the store. With grouping
  // off no entry is made.
  if (m.groupsOn)
    m.groupOfCandidate.push_back(group == -1 ? m.GroupFor(point, *this) : static_cast<std::uint64_t>(group));
  m.Own().AddPoint(point, block);
  m.stamp = NextContentStamp();
  m.available.push_back(true);
  ++m.availableCount;
}

void OoCandidateWorkMatrix::AddCandidates(const std::vector<OoFloatArray>& points, int block,
                                          OoTaskProgress* progress) {
  Impl& m = *m_impl;
  // Held in an optional so that a display is built only when wanted, yet lives until the function
  // returns or throws.
  std::optional<OoTaskProgressUI> own;
  if (progress == nullptr && m.showProgress) progress = &own.emplace(true);
  if (progress != nullptr) {
    progress->SetRange(0.0, static_cast<double>(points.size()));
    progress->SetText(kAddingCandidatesText);
  }
  // A cancel leaves the matrix as it was.
  const std::size_t before = m.Rows().GetPoints().size();
  const std::size_t groupsBefore = m.groups.size();
  const std::size_t entriesBefore = m.groupOfCandidate.size();
  const std::uint64_t stampBefore = m.stamp;
  // Either a false result from SetValue or the cancelled flag counts as a cancel. Without a
  // progress it returns at once, so the additions cannot be cancelled.
  const auto stopWhenCancelled = [&](std::size_t done) {
    if (progress == nullptr || (progress->SetValue(static_cast<double>(done)) && !progress->IsCancelled())) return;
    // During the grouping phase the store has not grown yet, so the difference is 0 and no points
    // are removed.
    m.Own().RemoveLastPoints(static_cast<int>(m.Rows().GetPoints().size() - before));
    // Groups opened by this call are at the end of the list, so cutting the tail restores it
    // without disturbing older indices.
    m.groups.erase(m.groups.begin() + static_cast<std::ptrdiff_t>(groupsBefore), m.groups.end());
    m.groupOfCandidate.resize(entriesBefore);
    m.available.resize(before);
    m.availableCount = 0;
    for (const bool on : m.available) m.availableCount += on ? 1U : 0U;
    // The old stamp is right again, because the points are once more those it was issued for.
    m.stamp = stampBefore;
    throw CancelException(kCancelledBuildText);
  };
  constexpr std::size_t kStepsPerCheck = 4096;
  if (m.groupsOn) {
    // Grouping comes before the store grows. Each point also sees the groups opened by earlier
    // points of the same call, so equal settings within the batch share one group.
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (k % kStepsPerCheck == 0) stopWhenCancelled(k / 2);
      m.groupOfCandidate.push_back(m.GroupFor(points[k], *this));
    }
  }
  // The store grows once; then, under a progress display, the model rows
  // are made a piece at a time (the matrix is shared by the trials of a
  // search afterwards, which only read it).
  OoWorkRows& rows = m.Own();
  rows.AddPoints(points, block);
  m.stamp = NextContentStamp();
  m.available.insert(m.available.end(), points.size(), true);
  m.availableCount += points.size();
  // Without a progress the new model rows stay stale until something reads them, so GetModelMatrix
  // must be called before the matrix is shared.
  if (progress == nullptr) return;
  // With groups on, grouping takes the first half of the bar and the model rows the second. For
  // 10000 points, grouping reports 0, 2048 and 4096, then the rows report 5000, 7048 and 9096.
  const std::size_t half = m.groupsOn ? points.size() / 2 : 0;
  for (std::size_t k = 0; k < points.size(); k += kStepsPerCheck) {
    stopWhenCancelled(half + (k * (points.size() - half)) / std::max<std::size_t>(points.size(), 1));
    rows.MakeCurrent(static_cast<int>(before + k),
                     static_cast<int>(before + std::min(points.size(), k + kStepsPerCheck)));
  }
  rows.GetModelMatrix();
  progress->SetValue(static_cast<double>(points.size()));
}

void OoCandidateWorkMatrix::RemoveCandidate(int i) {
  Impl& m = *m_impl;
  const std::size_t at = static_cast<std::size_t>(i);
  // Read before the erase below, which would put the next candidate's flag at this index.
  const bool wasAvailable = m.available[at];
  m.Own().RemovePoint(i);
  m.stamp = NextContentStamp();
  if (wasAvailable && m.availableCount > 0) --m.availableCount;
  m.available.erase(m.available.begin() + static_cast<std::ptrdiff_t>(at));
  // The group entry goes with the candidate, so later entries stay aligned.
  if (m.groupsOn && at < m.groupOfCandidate.size()) {
    const std::uint64_t g = m.groupOfCandidate[at];
    if (g < m.groups.size()) {
      OoWorkGroup& group = m.groups[g];
      // Held at 0 because a group may have members that were never counted into its size, such as
      // those added through AddCandidate.
      group.SetSize(std::max<std::int64_t>(group.GetSize() - 1, 0));
      if (wasAvailable) group.DecrementAvailable();
    }
    m.groupOfCandidate.erase(m.groupOfCandidate.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void OoCandidateWorkMatrix::Clear() {
  m_impl->Own().Clear();
  m_impl->stamp = NextContentStamp();
  m_impl->available.clear();
  m_impl->availableCount = 0;
  // The group entries go with their candidates, so the next candidate's entry
  // is entry 0 again; the group records stay.
  m_impl->groupOfCandidate.clear();
}

void OoCandidateWorkMatrix::ReplaceCandidatesNear(std::vector<OoFloatArray>& points, int block,
                                                  const OoFloatArray& base) {
  Impl& m = *m_impl;
  // The short way below neither assigns groups nor reports progress, so either need sends the
  // points through the ordinary addition.
  if (m.groupsOn || m.showProgress) {
    Clear();
    AddCandidates(points, block);
    return;
  }
  // Taken first, since points no longer holds the caller's points after SetPointsNear.
  const std::size_t count = points.size();
  m.Own().SetPointsNear(points, block, base);
  m.stamp = NextContentStamp();
  m.available.assign(count, true);
  m.availableCount = count;
  m.groupOfCandidate.clear();
}

// Clear has already emptied the group entries, so no index into the erased records is left.
void OoCandidateWorkMatrix::ClearWithGroups() {
  Clear();
  m_impl->groups.clear();
}

void OoCandidateWorkMatrix::SetShowProgress(bool show) { m_impl->showProgress = show; }
bool OoCandidateWorkMatrix::GetShowProgress() const { return m_impl->showProgress; }
void OoCandidateWorkMatrix::SetCandidateStart(bool start) { m_impl->candidateStart = start; }
bool OoCandidateWorkMatrix::GetCandidateStart() const { return m_impl->candidateStart; }

// ---------------------------------------------------------------- availability

bool OoCandidateWorkMatrix::IsAvailable(int i) const { return m_impl->available[static_cast<std::size_t>(i)]; }
bool OoCandidateWorkMatrix::HasAvailable() const { return m_impl->availableCount != 0; }
std::uint64_t OoCandidateWorkMatrix::GetAvailableCount() const { return m_impl->availableCount; }

void OoCandidateWorkMatrix::MarkUnavailable(int i) {
  Impl& m = *m_impl;
  const std::size_t at = static_cast<std::size_t>(i);
  // A second call for the same candidate must not lower the two counts again.
  if (!m.available[at]) return;
  if (m.availableCount > 0) --m.availableCount;
  if (m.groupsOn && at < m.groupOfCandidate.size() && m.groupOfCandidate[at] < m.groups.size())
    m.groups[m.groupOfCandidate[at]].DecrementAvailable();
  m.available[at] = false;
}

void OoCandidateWorkMatrix::MarkAllAvailable() {
  std::fill(m_impl->available.begin(), m_impl->available.end(), true);
  m_impl->availableCount = m_impl->available.size();
}

// Lists the qualifying indices and draws one position in that list. With candidates 0, 2 and 3
// available the list is 0, 2, 3 and each is equally likely. The empty list returns before the
// draw, which needs at least one choice.
int OoCandidateWorkMatrix::PickAvailable(int group) const {
  const Impl& m = *m_impl;
  std::vector<int> choices;
  for (std::size_t i = 0; i < m.available.size(); ++i) {
    if (!m.available[i]) continue;
    if (group != -1 && (i >= m.groupOfCandidate.size() || m.groupOfCandidate[i] != static_cast<std::uint64_t>(group)))
      continue;
    choices.push_back(static_cast<int>(i));
  }
  if (choices.empty()) return -1;
  return choices[static_cast<std::size_t>(RandomUnsigned(choices.size()))];
}

int OoCandidateWorkMatrix::PickGroupWithAvailable(std::int64_t minAvailable) const {
  const Impl& m = *m_impl;
  // Returns 0 rather than -1, so that callers can tell an ungrouped matrix from one whose groups
  // are all too depleted.
  if (m.groups.empty()) return 0;
  std::vector<int> choices;
  for (std::size_t g = 0; g < m.groups.size(); ++g)
    if (m.groups[g].GetAvailable() >= minAvailable) choices.push_back(static_cast<int>(g));
  if (choices.empty()) return -1;
  return choices[static_cast<std::size_t>(RandomUnsigned(choices.size()))];
}

// ---------------------------------------------------------------- groups

void OoCandidateWorkMatrix::BuildGroups() {
  Impl& m = *m_impl;
  m.groupsOn = true;
  // Refreshed before any group is opened, because GroupFor passes this list to each new group.
  m.hardToChange = m.MakeHardToChangeList();
  const int n = GetCandidateCount();
  m.groupOfCandidate.assign(static_cast<std::size_t>(n), kNoGroup);
  for (int i = 0; i < n; ++i) {
    const OoFloatArray& point = m.Rows().GetPoint(i);
    const std::uint64_t g = m.GroupFor(point, *this);
    m.groupOfCandidate[static_cast<std::size_t>(i)] = g;
    // This is the step that counts the candidate; GroupFor only finds or opens the group.
    m.groups[g].AddPoint(point);
  }
}

int OoCandidateWorkMatrix::GetGroupCount() const { return static_cast<int>(m_impl->groups.size()); }
bool OoCandidateWorkMatrix::AreGroupsOn() const { return m_impl->groupsOn; }

std::int64_t OoCandidateWorkMatrix::GetGroupOfCandidate(int i) const {
  const Impl& m = *m_impl;
  // A negative index becomes a huge unsigned value here and so also gives -1.
  if (!m.groupsOn || static_cast<std::size_t>(i) >= m.groupOfCandidate.size()) return -1;
  return static_cast<std::int64_t>(m.groupOfCandidate[static_cast<std::size_t>(i)]);
}

const OoWorkGroup& OoCandidateWorkMatrix::GetGroup(int group) const {
  return m_impl->groups[static_cast<std::size_t>(group)];
}
const OoFloatArray& OoCandidateWorkMatrix::GetGroupValues(int group) const { return GetGroup(group).GetValues(); }

int OoCandidateWorkMatrix::FindGroup(const OoFloatArray& values, bool exact, std::int64_t minAvailable) const {
  const Impl& m = *m_impl;
  for (std::size_t g = 0; g < m.groups.size(); ++g) {
    const OoWorkGroup& group = m.groups[g];
    if (group.GetAvailable() < minAvailable) continue;
    const OoFloatArray& own = group.GetValues();
    // The sizes are compared first because this form of std::equal reads as many elements from
    // values as the group has.
    const bool matches = exact ? own.size() == values.size() && std::equal(own.begin(), own.end(), values.begin())
                               : group.Matches(values);
    if (matches) return static_cast<int>(g);
  }
  return -1;
}

// Gives the indices in ascending order, and an empty list when grouping is off or no group matches
// the point.
OoIndex OoCandidateWorkMatrix::CandidatesInGroupOf(const OoFloatArray& point) const {
  OoIndex out;
  if (!m_impl->groupsOn) return out;
  const int g = FindGroup(point, false, 0);
  for (std::size_t i = 0; i < m_impl->groupOfCandidate.size(); ++i)
    if (g != -1 && m_impl->groupOfCandidate[i] == static_cast<std::uint64_t>(g)) out.push_back(static_cast<int>(i));
  return out;
}

int OoCandidateWorkMatrix::FindCandidate(const OoFloatArray& point) const {
  for (int i = 0; i < GetCandidateCount(); ++i) {
    const OoFloatArray& candidate = GetPoint(i);
    if (candidate.size() == point.size() && std::equal(candidate.begin(), candidate.end(), point.begin())) return i;
  }
  return -1;
}

// ---------------------------------------------------------------- text form

std::ostream& WriteCandidateWorkMatrix(std::ostream& out, const OoCandidateWorkMatrix& matrix) {
  const std::ios_base::fmtflags flags = out.flags();
  out << "Point: "
      << "[group] "
      << " Block, "
      << " Point" << std::endl;
  const int n = matrix.GetCandidateCount();
  for (int i = 0; i < n; ++i) {
    const std::int64_t g = matrix.GetGroupOfCandidate(i);
    // A candidate without a group is printed with the number kNoGroup, not with -1.
    out << i << ": "
        << "[" << (g < 0 ? OoCandidateWorkMatrix::kNoGroup : static_cast<std::uint64_t>(g)) << "]";
    // A star directly after the group marks a candidate that is no longer available.
    if (!matrix.IsAvailable(i)) out << "*";
    out << " " << matrix.GetBlockOfCandidate(i) << ", ";
    for (double value : matrix.GetPoint(i)) out << value << " ";
    out << std::endl;
  }
  if (matrix.GetGroupCount() > 0) {
    out << "Groups:" << std::endl;
    for (int k = 0; k < matrix.GetGroupCount(); ++k) {
      const OoWorkGroup& group = matrix.GetGroup(k);
      out << "[" << k << "]: max size " << group.GetMaxSize() << " available candidates " << group.GetAvailable()
          << std::endl;
      // Every candidate is scanned once for each group, so the cost grows with groups times
      // candidates.
      for (int i = 0; i < n; ++i) {
        if (matrix.GetGroupOfCandidate(i) != k) continue;
        out << "\t";
        for (double value : matrix.GetPoint(i)) out << value << " ";
        out << std::endl;
        if (!matrix.IsAvailable(i)) out << " ^- unavailable" << std::endl;
      }
    }
  }
  out << std::endl;
  out.flags(flags);
  return out;
}

std::ostream& operator<<(std::ostream& out, const OoCandidateWorkMatrix& matrix) {
  return WriteCandidateWorkMatrix(out, matrix);
}
