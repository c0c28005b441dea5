/*
 * Keeps the rows of a trial design, their group records, level counts and build point types in
 * step while rows are added, removed and changed. Methods work on one Impl: its row store holds
 * points, blocks and model rows, and groupOfRow and buildPointTypes run parallel to it by row
 * index. AddRow, RemoveRow, ReplaceRow and SetCoordinate update this state first and call the
 * listener last, so that it sees the finished change. The block setters, the group-wide setters
 * and ClearRows make no such call. LoadDesign fills the matrix with fixed rows, SetGroups can then
 * append groups behind theirs, and SortedRowOrder gives the final order.
 */
#include "optimal/search/OoWorkMatrix.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoPreanalysis.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"

#include <algorithm>
#include <numeric>
#include <ostream>

// The state behind the handle. rows, groupOfRow and buildPointTypes must keep the same length and
// order, so code that adds or drops a row has to touch all three.
struct OoWorkMatrix::Impl {
  // The list is made in the body because it is read from rows, which is declared last and
  // therefore constructed last. The matrix starts with one group record, the one that ungrouped
  // rows use.
  Impl(const OoUserModel& model, const OoModelSpace& space, int blockCount, std::uint64_t fixed,
       const WorkBuffers& tracker)
      : balance(tracker), fixedRowCount(fixed), rows(model, space, blockCount) {
    hardToChange = MakeHardToChangeList();
    groups.emplace_back(balance, hardToChange);
  }

  // Takes a snapshot of the factor list. The pointed-to vector is const, so a changed list means a
  // new object; holders of the old pointer keep the old list.
  OoHardToChangeList MakeHardToChangeList() const {
    const OoSortableArray<int> factors = rows.GetModelSpace().GetHardToChangeFactors();
    return std::make_shared<const std::vector<int>>(factors.begin(), factors.end());
  }

  // Indexes without a check, so the row must have passed HasGroup or be known to have a group.
  OoWorkGroup& GroupOf(int row) { return groups[static_cast<std::size_t>(groupOfRow[static_cast<std::size_t>(row)])]; }
  // Also false for kNoGroup, which lies far above any real number of groups.
  bool HasGroup(int row) const { return groupOfRow[static_cast<std::size_t>(row)] < groups.size(); }

  std::shared_ptr<OoWorkMatrixListener> Criterion() const { return criterion.lock(); }

  // Weak, so the matrix does not keep its criterion alive. Once the criterion is destroyed, lock
  // gives null and row changes go on without a call.
  std::weak_ptr<OoWorkMatrixListener> criterion;
  // The model row a removal or replacement hands its criterion as the old
  // one (kept, so that a change takes no allocation).
  arma::vec oldRow;
  WorkBuffers balance;
  std::uint64_t fixedRowCount = 0;
  std::vector<std::int32_t> buildPointTypes;
  // For each row an index into groups, or kNoGroup. An index past the end is tolerated where
  // HasGroup or a size comparison guards the access.
  std::vector<std::uint64_t> groupOfRow;
  std::vector<OoWorkGroup> groups;
  OoHardToChangeList hardToChange;
  // Set in SetGroups and 0 until then, even when LoadDesign has already created several groups.
  int wholePlotColumnCount = 0;
  OoWorkRows rows;
};

OoWorkMatrix::OoWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount,
                           std::uint64_t fixedRowCount, const WorkBuffers& balance)
    : m_impl(std::make_unique<Impl>(model, space, blockCount, fixedRowCount, balance)) {}

OoWorkMatrix::OoWorkMatrix(const OoWorkMatrix& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {
  // The copied group records keep sharing the source's list.
  m_impl->hardToChange = std::make_shared<const std::vector<int>>(*other.m_impl->hardToChange);
}

// Builds the full copy first and then swaps, so an exception while copying leaves this matrix
// unchanged. The old Impl dies with the local copy, so references obtained earlier from this
// matrix, such as a point or a group, are no longer valid.
OoWorkMatrix& OoWorkMatrix::operator=(const OoWorkMatrix& other) {
  if (this != &other) {
    OoWorkMatrix copy(other);
    std::swap(m_impl, copy.m_impl);
  }
  return *this;
}

OoWorkMatrix::~OoWorkMatrix() = default;

void OoWorkMatrix::CopyFrom(const OoWorkMatrix& other, bool keepBuildPointTypes) {
  // Saved by value because the assignment below replaces the whole Impl. With 5 previous types and
  // 8 rows in other, rows 0 to 4 keep the previous types and rows 5 to 7 take those of other.
  const std::vector<std::int32_t> previous = m_impl->buildPointTypes;
  *this = other;
  if (!keepBuildPointTypes) return;
  // Bound after the assignment, since an earlier reference would point into the discarded Impl.
  std::vector<std::int32_t>& types = m_impl->buildPointTypes;
  std::copy_n(previous.begin(), std::min(previous.size(), types.size()), types.begin());
}

std::shared_ptr<OoWorkMatrix> MakeWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount,
                                             std::uint64_t fixedRowCount, const WorkBuffers& balance) {
  return std::make_shared<OoWorkMatrix>(model, space, blockCount, fixedRowCount, balance);
}

std::shared_ptr<OoWorkMatrix> MakeWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount) {
  return MakeWorkMatrix(model, space, blockCount, 0, WorkBuffers());
}

// ---------------------------------------------------------------- rows

int OoWorkMatrix::GetRowCount() const { return m_impl->rows.GetCount(); }
int OoWorkMatrix::GetFixedRowCount() const { return static_cast<int>(m_impl->fixedRowCount); }
void OoWorkMatrix::SetFixedRowCount(std::uint64_t n) { m_impl->fixedRowCount = n; }
// Stores the present count, so rows appended later are not fixed.
void OoWorkMatrix::FixAllRows() { m_impl->fixedRowCount = static_cast<std::uint64_t>(GetRowCount()); }
const OoFloatArray& OoWorkMatrix::GetPoint(int row) const { return m_impl->rows.GetPoint(row); }
double OoWorkMatrix::GetValue(int factor, int row) const { return m_impl->rows.GetValue(factor, row); }
arma::vec OoWorkMatrix::GetModelRow(int row) const { return m_impl->rows.GetModelRow(row); }
const arma::mat& OoWorkMatrix::GetModelMatrix() const { return m_impl->rows.GetModelMatrix(); }
std::uint64_t OoWorkMatrix::GetModelRowLength() const { return m_impl->rows.GetRowLength(); }
arma::vec OoWorkMatrix::ModelRowOf(const IRealArray& point, int block) const {
  return m_impl->rows.ModelRowOf(point, block);
}
arma::vec OoWorkMatrix::ModelRowWithChange(int row, int factor, double value) const {
  return m_impl->rows.ModelRowWithChange(row, factor, value);
}
OoVersion OoWorkMatrix::GetVersion() const { return m_impl->rows.GetVersion(); }
const OoUserModel& OoWorkMatrix::GetModel() const { return m_impl->rows.GetModel(); }
const OoModelSpace& OoWorkMatrix::GetModelSpace() const { return m_impl->rows.GetModelSpace(); }
const OoWorkRows& OoWorkMatrix::GetRowStore() const { return m_impl->rows; }
int OoWorkMatrix::GetFactorCount() const { return GetModelSpace().GetFactorCount(true); }
int OoWorkMatrix::GetFactorKind(int factor, bool discreteAsNumeric) const {
  return GetModelSpace().GetFactorKind(factor, discreteAsNumeric);
}

// Picks the group, then updates the group record, the balance tracker, the row store and the
// parallel vectors, and tells the criterion last. A group other than -1 must be a valid index when
// there are several groups.
void OoWorkMatrix::AddRow(const OoFloatArray& point, int block, int group, bool closeGroup) {
  Impl& m = *m_impl;
  std::size_t g = 0;
  // With a single group record the group argument is ignored and the row goes to group 0.
  if (m.groups.size() > 1) {
    if (group == -1) {
      const int found = FindGroupFor(point, true, false).first;
      // Leaves before anything is changed, so a refused point cannot put the parallel vectors out
      // of step.
      if (found == -1) return;
      g = static_cast<std::size_t>(found);
    } else {
      g = static_cast<std::size_t>(group);
    }
  }
  m.groupOfRow.push_back(g);
  OoWorkGroup& target = m.groups[g];
  // The first point of an empty group fixes the group's hard-to-change settings. This has to come
  // before AddPoint, as the test relies on the size still being 0.
  if (target.GetSize() == 0 && target.GetMaxSize() > 0) target.TakeValues(point);
  target.AddPoint(point);
  if (closeGroup && target.GetMaxSize() > target.GetSize()) target.SetMaxSize(target.GetSize());
  m.balance.AddPoint(point, true);
  m.rows.AddPoint(point, block);
  // A placeholder that keeps the vector as long as the row store; LoadDesign overwrites it with
  // the type of the run.
  m.buildPointTypes.push_back(kBuildPointNotApplicable);
  if (const auto criterion = m.Criterion()) criterion->OnRowAdded(*this, m.rows.ModelRowView(GetRowCount() - 1));
}

void OoWorkMatrix::AddRowsFrom(const OoWorkRows& store) {
  // Passing -1 lets each point look for its own group, so with groups a point that finds no place
  // is left out and the loop goes on with the next.
  for (int i = 0; i < store.GetCount(); ++i) AddRow(store.GetPoint(i), store.GetBlock(i), -1, false);
}

// Takes the row out of the trackers while its point can still be read, then out of the store and
// the parallel vectors. Later rows move up by one index, and fixedRowCount is not adjusted.
void OoWorkMatrix::RemoveRow(int row) {
  Impl& m = *m_impl;
  // The model row is copied out first because the criterion receives it after the store has
  // dropped it.
  m.rows.CopyModelRow(row, m.oldRow);
  // A reference into the row store, so both uses of it must come before rows.RemovePoint.
  const OoFloatArray& point = m.rows.GetPoint(row);
  m.balance.RemovePoint(point, true);
  if (m.groupOfRow[static_cast<std::size_t>(row)] != kNoGroup && m.HasGroup(row)) m.GroupOf(row).RemovePoint(point);
  m.rows.RemovePoint(row);
  m.buildPointTypes.erase(m.buildPointTypes.begin() + row);
  m.groupOfRow.erase(m.groupOfRow.begin() + row);
  // By now the index row no longer names the removed row: it is that of the next row, or one past
  // the end. The criterion has to work from oldRow.
  if (const auto criterion = m.Criterion()) criterion->OnRowRemoved(*this, m.oldRow, row);
}

void OoWorkMatrix::ReplaceRow(int row, const OoFloatArray& point) {
  Impl& m = *m_impl;
  m.rows.CopyModelRow(row, m.oldRow);
  // The old point leaves the balance counts while the store still holds it; after SetPoint its
  // levels would be lost.
  m.balance.RemovePoint(m.rows.GetPoint(row), false);
  m.rows.SetPoint(row, point);
  m.balance.AddPoint(point, true);
  if (const auto criterion = m.Criterion()) criterion->OnRowChanged(*this, m.rows.ModelRowView(row), m.oldRow, row);
}

void OoWorkMatrix::SetCoordinate(int row, int factor, double value) {
  Impl& m = *m_impl;
  m.rows.CopyModelRow(row, m.oldRow);
  // Read before SetValue overwrites it, because both the balance tracker and the group record need
  // the old level as well as the new one.
  const double oldValue = m.rows.GetValue(factor, row);
  m.balance.ChangeLevel(factor, oldValue, value, true);
  m.rows.SetValue(factor, row, value);
  if (m.HasGroup(row)) m.GroupOf(row).UpdateCoordinate(factor, oldValue, value);
  if (const auto criterion = m.Criterion()) criterion->OnRowChanged(*this, m.rows.ModelRowView(row), m.oldRow, row);
}

// Scans all rows, as no list of rows per group is kept. The balance tracker is told once per row,
// but the group record takes the setting once, after the loop.
void OoWorkMatrix::SetGroupCoordinate(int group, int factor, double value) {
  Impl& m = *m_impl;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (m.groupOfRow[static_cast<std::size_t>(row)] != static_cast<std::uint64_t>(group)) continue;
    const double oldValue = m.rows.GetValue(factor, row);
    m.rows.SetValue(factor, row, value);
    m.balance.ChangeLevel(factor, oldValue, value, true);
  }
  m.groups[static_cast<std::size_t>(group)].SetValue(factor, value);
}

// values is indexed by position in the hard-to-change list, not by factor. With the list {0, 3}
// and values {1, -1}, factor 0 becomes 1 and factor 3 becomes -1 in each row of the group. Extra
// entries on either side are ignored.
void OoWorkMatrix::SetGroupValues(int group, const OoFloatArray& values) {
  Impl& m = *m_impl;
  const std::vector<int>& factors = *m.hardToChange;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (m.groupOfRow[static_cast<std::size_t>(row)] != static_cast<std::uint64_t>(group)) continue;
    for (std::size_t k = 0; k < factors.size() && k < values.size(); ++k) m.rows.SetValue(factors[k], row, values[k]);
  }
  m.groups[static_cast<std::size_t>(group)].SetValues(values);
}

void OoWorkMatrix::ClearRows(bool releaseCapacity) {
  Impl& m = *m_impl;
  m.rows.Clear();
  m.balance.Reset();
  m.groupOfRow.clear();
  m.buildPointTypes.clear();
  for (OoWorkGroup& group : m.groups) {
    // Read before Reset so that the capacity given up is the size the group had: a group with
    // maximum 6 that held 4 rows ends with maximum 2.
    const std::int64_t size = group.GetSize();
    group.Reset();
    if (releaseCapacity) group.SetMaxSize(group.GetMaxSize() - size);
  }
}

// Clears the matrix, sizes the group records from the design and feeds each used run through
// AddRow, so an attached criterion hears of each added row. A design without a preanalysis leaves
// no rows.
void OoWorkMatrix::LoadDesign(OoDesign& design) {
  Impl& m = *m_impl;
  ClearRows(false);
  design.PrepareAnalysis(-1);
  const OoPreanalysis* runs = design.GetPreanalysis(-1);
  const int used = runs != nullptr ? runs->GetUsedRunCount() : 0;
  // Room for every group a used run names, even past the counted groups.
  int groupCount = std::max(design.GetGroupCount(-1, true), 1);
  // If the design counts 2 groups but a used run names group 4, this gives 5 records, and the
  // index passed to AddRow below stays in range.
  for (int j = 0; j < used; ++j) groupCount = std::max(groupCount, design.GetRunGroup(runs->GetUsedRun(j)) + 1);
  // Resizing builds records only for new positions; records that stay keep their maximum size.
  m.groups.resize(static_cast<std::size_t>(groupCount), OoWorkGroup(m.balance, m.hardToChange));
  const OoFactor* blockFactor = design.GetBlockFactor();
  OoFloatArray point;
  for (int j = 0; j < used; ++j) {
    const int run = runs->GetUsedRun(j);
    design.GetRunPoint(point, run);
    // Block 0 stands for a design without a block factor and for a run beyond the end of that
    // factor.
    int block = 0;
    if (blockFactor != nullptr && static_cast<std::size_t>(run) < blockFactor->size())
      block = static_cast<int>((*blockFactor)[static_cast<std::size_t>(run)]);
    // AddRow may refuse a run that names no group. Without this comparison the build point type
    // would then be written to the row before it.
    const int before = GetRowCount();
    AddRow(point, block, design.GetRunGroup(run), false);
    if (GetRowCount() > before) SetBuildPointType(GetRowCount() - 1, design.GetBuildPointType(run));
  }
  m.fixedRowCount = static_cast<std::uint64_t>(GetRowCount());
}

// ---------------------------------------------------------------- blocks

int OoWorkMatrix::GetBlockOfRow(int row) const { return m_impl->rows.GetBlock(row); }
// Changes the row store only: the group's own block is not touched and the criterion is not told.
// SwapRowBlocks works the same way.
void OoWorkMatrix::SetBlockOfRow(int row, int block) { m_impl->rows.SetBlock(row, block); }
void OoWorkMatrix::SwapRowBlocks(int rowA, int rowB) { m_impl->rows.SwapBlocks(rowA, rowB); }
arma::vec OoWorkMatrix::BlockCode(int block) const { return m_impl->rows.BlockCode(block); }
void OoWorkMatrix::SetDefaultBlock(int block) { m_impl->rows.SetDefaultBlock(block); }

void OoWorkMatrix::SetBlockCount(int blocks, const std::vector<int>& blockOfRow) {
  SetBlocks(OoWorkRows::DefaultBlockCoding(blocks), blockOfRow);
}

void OoWorkMatrix::SetBlocks(const arma::mat& coding, const std::vector<int>& blockOfRow) {
  Impl& m = *m_impl;
  // Each row writes its block to its group in turn, so if the rows of a group differ, the last one
  // decides. Rows without a group record are passed over.
  if (HasGroups())
    for (std::size_t row = 0; row < blockOfRow.size() && row < m.groupOfRow.size(); ++row)
      if (m.groupOfRow[row] < m.groups.size()) m.groups[m.groupOfRow[row]].SetBlock(blockOfRow[row]);
  m.rows.SetBlocks(coding, blockOfRow);
}

namespace {

// Block of item k when n items are split in order into b runs, run j holding
// floor(n / b) items plus one when j < n mod b.
std::vector<int> EvenBlockRuns(std::size_t n, std::size_t b) {
  std::vector<int> out;
  // Guards the division and remainder below; without runs everything falls into block 0.
  if (b == 0) return std::vector<int>(n, 0);
  for (std::size_t j = 0; j < b; ++j) {
    // With n = 10 and b = 3 the quotient is 3 and the remainder 1, so the runs hold 4, 3 and 3
    // items.
    const std::size_t count = n / b + (j < n % b ? 1 : 0);
    out.insert(out.end(), count, static_cast<int>(j));
  }
  return out;
}

}  // namespace

void OoWorkMatrix::AssignBlocks(const arma::mat& coding) {
  Impl& m = *m_impl;
  const std::size_t b = coding.n_cols;
  std::vector<int> blocks;
  if (!HasGroups()) {
    blocks = EvenBlockRuns(static_cast<std::size_t>(GetRowCount()), b);
  } else {
    // Blocks are dealt to whole groups, so that the rows of one group share a block. With 5 groups
    // and 2 blocks, groups 0 to 2 get block 0 and groups 3 and 4 get block 1. The share is by
    // number of groups, so the row counts of the blocks can differ more.
    const std::vector<int> groupBlocks = EvenBlockRuns(m.groups.size(), b);
    for (std::size_t g = 0; g < m.groups.size(); ++g) m.groups[g].SetBlock(groupBlocks[g]);
    // Built by push_back in row order, so that entry i belongs to row i. A row without a group
    // record gets block 0.
    for (std::uint64_t g : m.groupOfRow) blocks.push_back(g < m.groups.size() ? m.groups[g].GetBlock() : 0);
  }
  SetBlocks(coding, blocks);
}

void OoWorkMatrix::SwapGroupBlocks(int groupA, int groupB) {
  Impl& m = *m_impl;
  // Both blocks are read up front, because the rows and records are overwritten below. Passing the
  // same group twice changes nothing.
  const int blockA = m.groups[static_cast<std::size_t>(groupA)].GetBlock();
  const int blockB = m.groups[static_cast<std::size_t>(groupB)].GetBlock();
  for (int row = 0; row < GetRowCount(); ++row) {
    const std::uint64_t g = m.groupOfRow[static_cast<std::size_t>(row)];
    if (g == static_cast<std::uint64_t>(groupA))
      SetBlockOfRow(row, blockB);
    else if (g == static_cast<std::uint64_t>(groupB))
      SetBlockOfRow(row, blockA);
  }
  m.groups[static_cast<std::size_t>(groupA)].SetBlock(blockB);
  m.groups[static_cast<std::size_t>(groupB)].SetBlock(blockA);
}

int OoWorkMatrix::GetGroupBlock(int group) const { return m_impl->groups[static_cast<std::size_t>(group)].GetBlock(); }

// ---------------------------------------------------------------- build point types

int OoWorkMatrix::GetBuildPointType(int row) const { return m_impl->buildPointTypes[static_cast<std::size_t>(row)]; }
void OoWorkMatrix::SetBuildPointType(int row, int type) {
  m_impl->buildPointTypes[static_cast<std::size_t>(row)] = type;
}

// ---------------------------------------------------------------- groups

bool OoWorkMatrix::HasGroups() const { return m_impl->groups.size() > 1; }
int OoWorkMatrix::GetGroupCount() const { return static_cast<int>(m_impl->groups.size()); }
std::uint64_t OoWorkMatrix::GetGroupOfRow(int row) const { return m_impl->groupOfRow[static_cast<std::size_t>(row)]; }
// Writes the index alone: sizes, settings and trackers of the old and new group records stay as
// they are.
void OoWorkMatrix::SetGroupOfRow(int row, std::uint64_t group) {
  m_impl->groupOfRow[static_cast<std::size_t>(row)] = group;
}
const OoWorkGroup& OoWorkMatrix::GetGroup(int group) const { return m_impl->groups[static_cast<std::size_t>(group)]; }
const OoFloatArray& OoWorkMatrix::GetGroupValues(int group) const { return GetGroup(group).GetValues(); }
std::int64_t OoWorkMatrix::GetGroupSize(int group) const { return GetGroup(group).GetSize(); }
std::int64_t OoWorkMatrix::GetGroupMaxSize(int group) const { return GetGroup(group).GetMaxSize(); }

// A group with maximum size 0 is closed, not empty: this returns false for it, while IsGroupFull
// returns true.
bool OoWorkMatrix::IsGroupEmpty(int group) const {
  const OoWorkGroup& g = GetGroup(group);
  return g.GetSize() == 0 && g.GetMaxSize() > 0;
}

bool OoWorkMatrix::IsGroupFull(int group) const {
  const OoWorkGroup& g = GetGroup(group);
  return g.GetSize() >= g.GetMaxSize();
}

int OoWorkMatrix::FindEmptyGroup() const {
  for (int g = 0; g < GetGroupCount(); ++g)
    if (IsGroupEmpty(g)) return g;
  return -1;
}

// Looks first for a group with the point's settings and falls back to an empty one, so a new group
// is opened only when no matching group can take the point. A matching group with maximum 4 and
// size 3 at index 1 gives (1, 1). With ignoreFull the free places can be 0 or less, so test the
// group index for failure.
std::pair<int, std::int64_t> OoWorkMatrix::FindGroupFor(const IRealArray& point, bool allowEmpty,
                                                        bool ignoreFull) const {
  for (int g = 0; g < GetGroupCount(); ++g) {
    const OoWorkGroup& group = GetGroup(g);
    if (group.Matches(point) && (ignoreFull || group.GetSize() < group.GetMaxSize()))
      return {g, group.GetMaxSize() - group.GetSize()};
  }
  if (allowEmpty) {
    const int g = FindEmptyGroup();
    if (g != -1) return {g, GetGroup(g).GetMaxSize()};
  }
  return {-1, -1};
}

// Includes empty groups as long as their maximum size is above 0.
OoIndex OoWorkMatrix::OpenGroups() const {
  OoIndex out;
  for (int g = 0; g < GetGroupCount(); ++g)
    if (GetGroup(g).GetSize() < GetGroup(g).GetMaxSize()) out.push_back(g);
  return out;
}

int OoWorkMatrix::PickOpenGroup() const {
  const OoIndex open = OpenGroups();
  if (open.empty()) return -1;
  // The draw is a position in the list of open groups, which is translated back into a group
  // index. The empty list is handled before it.
  return open[static_cast<std::size_t>(RandomUnsigned(open.size()))];
}

// A group with maximum size 0 counts as used although it holds no row. Sizes and maxima of 3/4,
// 0/4 and 0/0 give 2.
int OoWorkMatrix::CountUsedGroups() const {
  int used = 0;
  for (const OoWorkGroup& g : m_impl->groups)
    if (g.GetSize() > 0 || g.GetMaxSize() == 0) ++used;
  return used;
}

// Gives the highest group index among the fixed rows plus one, not the number of distinct groups:
// fixed rows in groups 0, 0 and 3 give 4. The result can thus serve as the index of the first
// group behind them.
int OoWorkMatrix::GroupsUsedByFixedRows() const {
  const Impl& m = *m_impl;
  if (m.fixedRowCount == 0) return 0;
  std::uint64_t largest = 0;
  for (std::size_t row = 0; row < m.fixedRowCount && row < m.groupOfRow.size(); ++row)
    if (m.groupOfRow[row] != kNoGroup) largest = std::max(largest, m.groupOfRow[row]);
  return static_cast<int>(largest) + 1;
}

void OoWorkMatrix::AddGroupCapacity(int firstGroup, int runs) {
  std::vector<OoWorkGroup>& groups = m_impl->groups;
  // When the fixed rows fill every group there is none left to give room in:
  // nothing is reserved, rather than writing past the last group.
  if (firstGroup < 0 || static_cast<std::size_t>(firstGroup) >= groups.size()) return;
  for (int r = 0; r < runs; ++r) {
    // Searched afresh for each run, since the previous pass changed a maximum. Maxima 2, 3, 2 with
    // two runs become 3, 3, 2 and then 3, 3, 3; the strict comparison below lets the first of
    // equals win.
    std::size_t smallest = static_cast<std::size_t>(firstGroup);
    for (std::size_t g = smallest + 1; g < groups.size(); ++g)
      if (groups[g].GetMaxSize() < groups[smallest].GetMaxSize()) smallest = g;
    groups[smallest].SetMaxSize(groups[smallest].GetMaxSize() + 1);
  }
}

// With fixed rows the present groups are kept and new ones are appended; without them the present
// records are reused as new groups, cut or extended to the wanted number.
void OoWorkMatrix::SetGroups(int newGroups, int runs) {
  Impl& m = *m_impl;
  std::size_t existing = 0;
  if (m.fixedRowCount > 0) {
    existing = m.groups.size();
    // Closes each present group at the rows it holds, so that further rows find room only in the
    // new groups.
    for (OoWorkGroup& g : m.groups) g.SetMaxSize(g.GetSize());
  }
  // At least one record remains, even for a newGroups of 0 or less. As total is never below
  // existing, the erase below cannot drop a group kept for the fixed rows.
  const std::size_t total = std::max<std::size_t>(existing + static_cast<std::size_t>(std::max(newGroups, 0)), 1);
  const std::int64_t rowsToShare = runs == -1 ? static_cast<std::int64_t>(GetModelRowLength()) : runs;
  m.hardToChange = m.MakeHardToChangeList();
  if (m.groups.size() > total) m.groups.erase(m.groups.begin() + static_cast<std::ptrdiff_t>(total), m.groups.end());
  while (m.groups.size() < total) m.groups.emplace_back(m.balance, m.hardToChange);
  const std::int64_t shared = static_cast<std::int64_t>(total - existing);
  // Zero when no group is added to existing ones; the test keeps the division below from running
  // with 0.
  if (shared > 0) {
    for (std::size_t g = existing; g < total; ++g) {
      const std::int64_t k = static_cast<std::int64_t>(g - existing);
      // 11 rows over 4 groups give a quotient of 2 and a remainder of 3, so the maximum sizes are
      // 3, 3, 3 and 2.
      m.groups[g].SetMaxSize(rowsToShare / shared + (k < rowsToShare % shared ? 1 : 0));
    }
  }
  m.wholePlotColumnCount = GetModelSpace().CountModelColumns(GetModel(), kChangeClassHard);
}

// Returns one column per row of the group, in row order. The width comes from the group record,
// while the columns are found through groupOfRow.
arma::mat OoWorkMatrix::GroupModelMatrix(int group) const {
  const Impl& m = *m_impl;
  arma::mat out(GetModelRowLength(), static_cast<arma::uword>(std::max<std::int64_t>(GetGroupSize(group), 0)));
  arma::uword column = 0;
  for (int row = 0; row < GetRowCount() && column < out.n_cols; ++row)
    if (m.groupOfRow[static_cast<std::size_t>(row)] == static_cast<std::uint64_t>(group))
      out.col(column++) = m.rows.GetModelRow(row);
  // Trims columns that no row filled. The test also keeps n_cols - 1 from wrapping around when the
  // group is empty.
  if (column < out.n_cols) out.shed_cols(column, out.n_cols - 1);
  return out;
}

// Shows what GroupModelMatrix would give if the group had other hard-to-change settings, without
// changing the matrix. Each row keeps its other factor values and its block.
arma::mat OoWorkMatrix::GroupModelMatrixWith(int group, const OoFloatArray& hardToChangeValues) const {
  const Impl& m = *m_impl;
  const std::vector<int>& factors = *m.hardToChange;
  arma::mat out(GetModelRowLength(), static_cast<arma::uword>(std::max<std::int64_t>(GetGroupSize(group), 0)));
  arma::uword column = 0;
  for (int row = 0; row < GetRowCount() && column < out.n_cols; ++row) {
    if (m.groupOfRow[static_cast<std::size_t>(row)] != static_cast<std::uint64_t>(group)) continue;
    // A copy on purpose: the trial settings are written into it and must not reach the stored
    // point.
    OoFloatArray point = m.rows.GetPoint(row);
    for (std::size_t k = 0; k < factors.size() && k < hardToChangeValues.size(); ++k)
      point[static_cast<std::size_t>(factors[k])] = hardToChangeValues[k];
    out.col(column++) = m.rows.ModelRowOf(point, m.rows.GetBlock(row));
  }
  if (column < out.n_cols) out.shed_cols(column, out.n_cols - 1);
  return out;
}

// Returns a changed copy of the group's settings. With the list {1, 4}, factor 4 replaces entry 1;
// a factor that is not in the list leaves the copy unchanged. The row must belong to a group, as
// its index is not checked.
OoFloatArray OoWorkMatrix::RowGroupValuesWith(int row, int factor, double value) const {
  const Impl& m = *m_impl;
  OoFloatArray values = m.groups[static_cast<std::size_t>(m.groupOfRow[static_cast<std::size_t>(row)])].GetValues();
  const std::vector<int>& factors = *m.hardToChange;
  const auto at = std::find(factors.begin(), factors.end(), factor);
  const std::size_t k = static_cast<std::size_t>(at - factors.begin());
  if (at != factors.end() && k < values.size()) values[k] = value;
  return values;
}

std::vector<int> OoWorkMatrix::GetHardToChangeFactors() const { return *m_impl->hardToChange; }
const OoHardToChangeList& OoWorkMatrix::GetHardToChangeList() const { return m_impl->hardToChange; }
const std::vector<OoWorkGroup>& OoWorkMatrix::GetGroups() const { return m_impl->groups; }
const std::vector<std::uint64_t>& OoWorkMatrix::GetGroupsOfRows() const { return m_impl->groupOfRow; }
int OoWorkMatrix::GetWholePlotColumnCount() const { return m_impl->wholePlotColumnCount; }

// ---------------------------------------------------------------- balance

const WorkBuffers& OoWorkMatrix::GetBalanceTracker() const { return m_impl->balance; }
WorkBuffers& OoWorkMatrix::GetBalanceTracker() { return m_impl->balance; }
double OoWorkMatrix::GetBalanceWeight() const { return m_impl->balance.GetWeight(); }
bool OoWorkMatrix::IsBalanceFirst() const { return m_impl->balance.IsBalanceFirst(); }
void OoWorkMatrix::SetBalanceFirst(bool first) { m_impl->balance.SetBalanceFirst(first); }

void OoWorkMatrix::SetBalanceWeight(double weight) {
  constexpr double kOff = 3e-12;
  WorkBuffers& balance = m_impl->balance;
  const double previous = balance.GetWeight();
  balance.SetWeight(weight);
  // Recounts only when the weight crosses from off to on: 0 to 0.5 does, 0.5 to 0.8 does not. The
  // reset comes first so that the present rows are not added to older counts. The trackers inside
  // the group records are not involved.
  if (weight > kOff && previous < kOff) {
    balance.Reset();
    balance.AddPoints(m_impl->rows.GetPoints());
  }
}

// Asks the tracker of the row's group, not the one of the whole matrix, about a change that is not
// carried out. The arguments run value, row, factor, unlike in SetCoordinate.
double OoWorkMatrix::GroupBalanceIfChanged(double value, int row, int factor) {
  Impl& m = *m_impl;
  // A row without a group record yields 1.0, as in GroupBalanceFactor.
  if (!m.HasGroup(row)) return 1.0;
  return m.GroupOf(row).GetTracker().BalanceFactorIfChanged(factor, m.rows.GetValue(factor, row), value);
}

double OoWorkMatrix::GroupBalanceFactor(int row) const {
  const Impl& m = *m_impl;
  if (!m.HasGroup(row)) return 1.0;
  return m.groups[static_cast<std::size_t>(m.groupOfRow[static_cast<std::size_t>(row)])]
      .GetTracker()
      .GetBalanceFactor();
}

// ---------------------------------------------------------------- criterion, neighbourhood, order

void OoWorkMatrix::SetCriterion(const std::shared_ptr<OoWorkMatrixListener>& criterion) {
  m_impl->criterion = criterion;
}

double OoWorkMatrix::NearestRow(const IRealArray& point, int& index, int excludeRow) const {
  return m_impl->rows.NearestPoint(point, index, excludeRow);
}

double OoWorkMatrix::NearestOtherRow(int row, int& index) const { return m_impl->rows.NearestOtherPoint(row, index); }

OoIndex OoWorkMatrix::SortedRowOrder(int leadingRows) const {
  const Impl& m = *m_impl;
  const int n = GetRowCount();
  OoIndex out;
  // With groups, leadingRows has no effect. The stable sort keeps the row order within a group,
  // and rows marked kNoGroup come last because that value exceeds the real indexes.
  if (HasGroups()) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return m.groupOfRow[static_cast<std::size_t>(a)] < m.groupOfRow[static_cast<std::size_t>(b)];
    });
    out.assign(order.begin(), order.end());
    return out;
  }
  const int lead = std::clamp(leadingRows, 0, n);
  if (lead >= n) return out;
  // One key row per remaining row: the factors, then the block.
  const bool withBlocks = m.rows.GetBlockCount() >= 2;
  std::vector<std::vector<double>> keys;
  for (int row = lead; row < n; ++row) {
    const OoFloatArray& point = m.rows.GetPoint(row);
    std::vector<double> key(point.begin(), point.end());
    if (withBlocks) key.push_back(m.rows.GetBlock(row));
    keys.push_back(std::move(key));
  }
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  const std::size_t columns = keys.front().size();
  // One stable pass per column, the last column deciding: ties keep the order of earlier passes.
  // Keys (1,0), (0,1), (0,0), (1,1) become (0,1), (0,0), (1,0), (1,1) after column 0 and (0,0),
  // (1,0), (0,1), (1,1) after column 1. Sorting the columns in reverse would make the first factor
  // the slowest.
  for (std::size_t c = 0; c < columns; ++c)
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return keys[static_cast<std::size_t>(a)][c] < keys[static_cast<std::size_t>(b)][c];
    });
  for (int row = 0; row < lead; ++row) out.push_back(row);
  // Positions count from the first row after the leading ones, so lead is added to get row
  // indexes.
  for (int position : order) out.push_back(lead + position);
  return out;
}

// ---------------------------------------------------------------- text form

std::ostream& WriteWorkMatrix(std::ostream& out, const OoWorkMatrix& matrix) {
  const std::ios_base::fmtflags flags = out.flags();
  const bool groups = matrix.HasGroups();
  const bool blocks = matrix.GetRowStore().GetBlockCount() >= 2;
  if (groups) {
    int full = 0;
    for (int g = 0; g < matrix.GetGroupCount(); ++g)
      if (matrix.IsGroupFull(g)) ++full;
    out << full << "/" << matrix.GetGroupCount() << " full groups" << std::endl;
  }
  // Only the printing order is sorted by group; the number printed before each row is still its
  // index in the matrix.
  std::vector<int> order(static_cast<std::size_t>(matrix.GetRowCount()));
  std::iota(order.begin(), order.end(), 0);
  if (groups)
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return matrix.GetGroupOfRow(a) < matrix.GetGroupOfRow(b); });
  out << "Point: ";
  if (groups) out << "[group (* = not full)] ";
  if (blocks) out << " Block, ";
  out << " Point" << std::endl;
  for (int row : order) {
    out << row << ": ";
    if (groups) {
      const std::uint64_t g = matrix.GetGroupOfRow(row);
      out << "[" << g << "]";
      // The range test comes first because IsGroupFull does not check its index; a row with
      // kNoGroup prints that number without a star.
      if (g < static_cast<std::uint64_t>(matrix.GetGroupCount()) && !matrix.IsGroupFull(static_cast<int>(g)))
        out << "*";
      out << " ";
    }
    if (blocks) out << matrix.GetBlockOfRow(row) << ", ";
    for (double value : matrix.GetPoint(row)) out << value << " ";
    out << std::endl;
  }
  out << std::endl;
  out.flags(flags);
  return out;
}

std::ostream& operator<<(std::ostream& out, const OoWorkMatrix& matrix) { return WriteWorkMatrix(out, matrix); }
