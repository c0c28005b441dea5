// Row edits of the run sheet: appending, inserting, duplicating, deleting and
// restoring runs, and the run-order commands.
#include "design/steps/DesignRandomization.h"
#include "design/tables/OoDesignTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>

namespace {

void SetBothChangeFlags(OoDataInfo& info) {
  info.SetChangeFlag(1, true);
  info.SetChangeFlag(2, true);
}

// Run orders are stored from 0, so 0 is a valid order; the unset number and anything negative mean
// that the run has no order.
bool IsSetOrder(int order) { return order != kUnsetRunNumber && order >= 0; }

// Deletions above this many rows show their progress.
constexpr int kDeleteProgressThreshold = 1024;

}  // namespace

// Adds the runs at the end of both the design and the display, with block 0.0 and with factor and
// response cells missing. InsertRuns and DuplicateRows call it first and then move or fill the new
// runs, relying on their being design rows oldCount to oldCount + count - 1.
bool OoDesignTable::AppendRuns(std::int32_t count) {
  if (count <= 0) return true;
  OoDesign& d = m_design;
  const int oldCount = d.GetRunCount();
  const std::size_t n = static_cast<std::size_t>(count);

  // Starting from 0 makes 1 the first id of an empty design. With ids 3, unset and 7, two new runs
  // get 8 and 9.
  int highestId = 0;
  // A run whose ID cell was cleared holds no design id (the unset number).
  for (int r = 0; r < oldCount; ++r) {
    const int id = d.GetRun(r).designId;
    if (id != kUnsetRunNumber) highestId = std::max(highestId, id);
  }
  // All runs of one call share a single new group, one above the highest in use, so they do not
  // join an existing group.
  const int group = d.HasHardToChangeFactors(1) ? d.GetMaxGroup() + 1 : 0;
  const int secondGroup = d.HasHardToChangeFactors(2) ? 1 : 0;

  // Brings the list to exactly the counted runs, so that the first new run lands at index
  // oldCount. The block and factor columns are trimmed the same way below.
  d.m_runs.resize(static_cast<std::size_t>(oldCount));
  for (int k = 0; k < count; ++k) {
    OoDesignPointInfo run;
    run.standardOrder = oldCount + k;
    run.runOrder = oldCount + k;
    run.designId = highestId + 1 + k;
    run.group = group;
    run.secondGroup = secondGroup;
    d.m_runs.push_back(run);
    m_rowMap.push_back(oldCount + k);
  }

  OoFactor& block = *d.GetBlockFactor();
  block.resize(static_cast<std::size_t>(oldCount));
  block.insert(block.end(), n, 0.0);
  SetBothChangeFlags(block);
  for (int i = 0; i < d.GetFactorCount(true); ++i) {
    OoFactor& factor = *d.GetFactor(i);
    factor.resize(static_cast<std::size_t>(oldCount));
    factor.insert(factor.end(), n, kMissingValue);
    SetBothChangeFlags(factor);
  }
  for (int r = 0; r < d.GetResponseCount(); ++r) {
    OoResponse& response = *d.GetResponse(r);
    response.InsertRuns(oldCount, count);
    for (std::size_t k = static_cast<std::size_t>(oldCount); k < response.size(); ++k) response[k] = kMissingValue;
    SetBothChangeFlags(response);
  }
  // Raised only after the run list and all columns have grown, as the steps above work from the
  // old count.
  d.m_runCount = oldCount + count;
  return true;
}

// Places the new runs by run order when the sheet is sorted by it, since the sort decides the row
// there; under any other sorting it edits the row map directly. A row equal to the run count
// inserts after the last row.
bool OoDesignTable::InsertRuns(std::int32_t row, std::int32_t count) {
  if (count <= 0) return true;
  const int n = m_design.GetRunCount();
  row = std::clamp(row, 0, n);
  int insertionOrder = 0;
  if (m_sortKind == kColumnRunOrder) {
    if (row < n) {
      // The new runs take over the order of the run now in this row, which moves down with all
      // later ones.
      insertionOrder = m_design.GetRun(GetDesignRow(row)).runOrder;
    } else if (n > 0) {
      const int last = m_design.GetRun(GetDesignRow(n - 1)).runOrder;
      insertionOrder = IsSetOrder(last) ? last + 1 : kUnsetRunNumber;
    }
    if (!IsSetOrder(insertionOrder)) {
      // A run without a run order is shown after the ordered runs: the new
      // runs follow the last ordered run, leaving no gap.
      insertionOrder = 0;
      for (int r = 0; r < n; ++r) {
        const int order = m_design.GetRun(r).runOrder;
        if (IsSetOrder(order)) insertionOrder = std::max(insertionOrder, order + 1);
      }
    }
  }
  AppendRuns(count);
  if (m_sortKind == kColumnRunOrder) {
    // Only the old runs shift. With orders 0-7 and two runs inserted at order 3, the old 3-7
    // become 5-9 and the new runs take 3 and 4, so no order occurs twice.
    for (int r = 0; r < n; ++r) {
      int& order = m_design.GetRun(r).runOrder;
      if (IsSetOrder(order) && order >= insertionOrder) order += count;
    }
    for (int k = 0; k < count; ++k) m_design.GetRun(n + k).runOrder = insertionOrder + k;
    SortRows();
  } else {
    // The new runs were appended to the display; move them to the row.
    m_rowMap.resize(static_cast<std::size_t>(n));
    OoIndex added;
    for (int k = 0; k < count; ++k) added.push_back(n + k);
    m_rowMap.insert(m_rowMap.begin() + row, added.begin(), added.end());
    // Rows placed by hand no longer follow a sort key, so the sort state is cleared; the next sort
    // would otherwise be taken to match the display.
    m_sortKind = kColumnNone;
    m_sortColumn = -1;
    m_sortedPosition = -1;
    SetSortMenuChecks();
  }
  m_design.valuesChanged = true;
  return true;
}

// Copies the block, the run record and the factor settings, but no responses. The whole record is
// overwritten, standard order and run order included, so the caller has to set these again
// afterwards.
void OoDesignTable::CopyRun(int destinationRow, int sourceRow) {
  OoDesign& d = m_design;
  const std::size_t to = static_cast<std::size_t>(destinationRow);
  const std::size_t from = static_cast<std::size_t>(sourceRow);
  OoFactor& block = *d.GetBlockFactor();
  block[to] = block[from];
  SetBothChangeFlags(block);
  d.GetRuns()[to] = d.GetRuns()[from];
  for (int i = 0; i < d.GetFactorCount(true); ++i) {
    OoFactor& factor = *d.GetFactor(i);
    factor[to] = factor[from];
    SetBothChangeFlags(factor);
  }
}

void OoDesignTable::DuplicateRows(std::int32_t row, std::int32_t count) {
  const int n = m_design.GetRunCount();
  if (count <= 0 || row < 0 || row + count > n) return;
  // Appending first means that display row row + count exists even when the block ends the sheet;
  // the row below is then the first new run, whose order is n.
  AppendRuns(count);
  // The run order of the row below the duplicated block (the first new run
  // when the block ends the display).
  int below = m_design.GetRun(GetDesignRow(row + count)).runOrder;
  if (!IsSetOrder(below)) {
    // The row below has no run order: the copies follow the last ordered run.
    below = 0;
    for (int r = 0; r < n; ++r) {
      const int order = m_design.GetRun(r).runOrder;
      if (IsSetOrder(order)) below = std::max(below, order + 1);
    }
  }
  for (int r = 0; r < n; ++r) {
    // Makes room for the copies: when rows 2-3 of 8 runs in run order are duplicated, below is 4,
    // the orders 4-7 become 6-9 and the copies get 4 and 5.
    int& order = m_design.GetRun(r).runOrder;
    if (IsSetOrder(order) && IsSetOrder(below) && order >= below) order += count;
  }
  for (int j = 0; j < count; ++j) {
    const int source = GetDesignRow(row + j);
    const int copy = n + j;
    CopyRun(copy, source);
    OoDesignPointInfo& run = m_design.GetRun(copy);
    // CopyRun has just put the source's numbers here. Standard order must again equal the design
    // row, while design id and groups stay those of the source. A copy of a run without a run
    // order gets none either.
    run.standardOrder = copy;
    run.runOrder = IsSetOrder(m_design.GetRun(source).runOrder) && IsSetOrder(below) ? below + j : kUnsetRunNumber;
    run.buildPointType = kBuildPointNotApplicable;
  }
  // Sorting has to wait until the loop is done, because the loop finds each source through the
  // current display order.
  SortRows();
  SetBothChangeFlags(*m_design.GetBlockFactor());
  m_design.valuesChanged = true;
}

// Returns false only when the user declines the one-level question; that happens before anything
// is changed, so a refusal leaves the sheet as it was. An empty range counts as success.
bool OoDesignTable::DeleteRows(std::int32_t row, std::int32_t count) {
  const int rows = static_cast<int>(m_rowMap.size());
  row = std::max(row, 0);
  count = std::min(count, rows - row);
  if (count <= 0) return true;
  OoDesign& d = m_design;

  std::vector<int> deleted;
  for (int r = row; r < row + count; ++r) deleted.push_back(GetDesignRow(r));
  // Sorted for the binary search in isDeleted and for the removal below, which runs from the
  // highest design row down.
  std::sort(deleted.begin(), deleted.end());
  auto isDeleted = [&](int designRow) { return std::binary_search(deleted.begin(), deleted.end(), designRow); };

  // A numeric or mixture factor left at one level asks first.
  for (int i = 0; i < d.GetFactorCount(true); ++i) {
    const OoFactor& factor = *d.GetFactor(i);
    int first = 0;
    while (first < rows &&
           (isDeleted(GetDesignRow(first)) || IsMissing(factor[static_cast<std::size_t>(GetDesignRow(first))])))
      ++first;
    if (first >= rows) break;
    const double level = factor[static_cast<std::size_t>(GetDesignRow(first))];
    bool allEqual = true;
    for (int r = first + 1; r < rows && allEqual; ++r) {
      const int designRow = GetDesignRow(r);
      if (!isDeleted(designRow)) allEqual = factor[static_cast<std::size_t>(designRow)] == level;
    }
    if (allEqual && !factor.IsCategoric() && !factor.ignored) {
      QueueMessage(kMsgOnlyOneLevelLeft, static_cast<short>(i + 1));
      if (AskQueuedMessage(2) == 0) return false;
    }
  }

  // Close the run orders up, the deleted orders taken from the largest.
  std::vector<int> orders;
  for (int designRow : deleted) {
    const int order = d.GetRun(designRow).runOrder;
    if (IsSetOrder(order)) orders.push_back(order);
  }
  // Largest first, because each step shifts the orders above it. With 2 and 5 deleted from 0-7,
  // taking 5 and then 2 leaves 0-5; taking 2 first would turn the old 6 into 5, which the step for
  // 5 then passes over, and two runs would end with order 5.
  std::sort(orders.rbegin(), orders.rend());
  for (int removedOrder : orders)
    for (int r = 0; r < d.GetRunCount(); ++r) {
      int& order = d.GetRun(r).runOrder;
      if (IsSetOrder(order) && order > removedOrder) --order;
    }

  // The deleted rows leave the map before the design shrinks, so the loop below renumbers only
  // entries of surviving runs.
  m_rowMap.erase(m_rowMap.begin() + row, m_rowMap.begin() + row + count);

  std::unique_ptr<OoTaskProgressUI> progress;
  if (count > kDeleteProgressThreshold) {
    progress = std::make_unique<OoTaskProgressUI>(false);
    progress->SetText(FormatString("Deleting %d Rows from Design", count));
  }
  // Going down from the highest row keeps the lower indices still to be deleted valid. With 2 and
  // 5 deleted, a map entry 7 becomes 6 and then 5.
  for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) {
    d.DeleteRuns(*it, 1);
    for (int& entry : m_rowMap)
      if (entry >= *it) --entry;
    if (progress) progress->Step(1.0 / count);
  }
  for (int r = 0; r < d.GetRunCount(); ++r) d.GetRun(r).standardOrder = r;

  SortRows();
  m_runsEdited = true;
  m_runsEditedSinceClear = true;
  SetBothChangeFlags(*d.GetBlockFactor());
  for (int i = 0; i < d.GetFactorCount(true); ++i) SetBothChangeFlags(*d.GetFactor(i));
  ClampRange();
  return true;
}

// Reverses DeleteRows for the run records, run orders and display rows; saved is in display order,
// starting at row. It has no cell values to put back: block and factor cells start at 0.0 and
// responses as missing, so their contents have to be written afterwards.
void OoDesignTable::RestoreRuns(std::int32_t row, std::int32_t count, const std::vector<OoDesignPointInfo>& saved) {
  count = std::min(count, static_cast<std::int32_t>(saved.size()));
  if (count <= 0) return;
  OoDesign& d = m_design;
  row = std::clamp(row, 0, static_cast<std::int32_t>(m_rowMap.size()));
  const std::vector<OoDesignPointInfo> records(saved.begin(), saved.begin() + count);

  std::vector<int> orders;
  for (const OoDesignPointInfo& record : records)
    if (IsSetOrder(record.runOrder)) orders.push_back(record.runOrder);
  // Smallest first, the mirror of the deletion: with 2 and 5 coming back into 0-5, the first step
  // gives 0, 1, 3-6 and the second 0, 1, 3, 4, 6, 7, leaving exactly 2 and 5 free.
  std::sort(orders.begin(), orders.end());
  for (int savedOrder : orders)
    for (int r = 0; r < d.GetRunCount(); ++r) {
      int& order = d.GetRun(r).runOrder;
      if (IsSetOrder(order) && order >= savedOrder) ++order;
    }

  // The -1 placeholders are passed over by the renumbering below until their run has been
  // inserted, since an insertion position is at least 0.
  m_rowMap.insert(m_rowMap.begin() + row, static_cast<std::size_t>(count), -1);

  std::vector<int> byStandardOrder(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) byStandardOrder[static_cast<std::size_t>(i)] = i;
  std::stable_sort(byStandardOrder.begin(), byStandardOrder.end(), [&](int a, int b) {
    return records[static_cast<std::size_t>(a)].standardOrder < records[static_cast<std::size_t>(b)].standardOrder;
  });
  // Ascending standard order makes each saved position correct on insertion, because the restored
  // runs below it are already in place.
  for (int i : byStandardOrder) {
    const int at = std::clamp(records[static_cast<std::size_t>(i)].standardOrder, 0, d.GetRunCount());
    for (int& entry : m_rowMap)
      if (entry >= at) ++entry;
    // Set after the entries at or above this position have moved up; set before, the new entry
    // would be moved as well.
    m_rowMap[static_cast<std::size_t>(row + i)] = at;
    d.m_runs.insert(d.m_runs.begin() + at, records[static_cast<std::size_t>(i)]);
    OoFactor& block = *d.GetBlockFactor();
    block.insert(block.begin() + at, 0.0);
    SetBothChangeFlags(block);
    for (int f = 0; f < d.GetFactorCount(true); ++f) {
      OoFactor& factor = *d.GetFactor(f);
      factor.insert(factor.begin() + at, 0.0);
      SetBothChangeFlags(factor);
    }
    for (int r = 0; r < d.GetResponseCount(); ++r) {
      OoResponse& response = *d.GetResponse(r);
      response.InsertRuns(at, 1);
      response[static_cast<std::size_t>(at)] = kMissingValue;
    }
    // Counted inside the loop, so that the clamp of the next record may reach one position
    // further.
    ++d.m_runCount;
  }
  for (int r = 0; r < d.GetRunCount(); ++r) d.GetRun(r).standardOrder = r;
  m_design.valuesChanged = true;
}

void OoDesignTable::ResetRunOrder() {
  m_design.CompactRunOrder();
  m_design.valuesChanged = true;
}

void OoDesignTable::Randomize(int id, int level) {
  // The runs get their new orders first; sorting before that would show the sheet in the old
  // order.
  RandomizeRuns(m_design, id, level);
  SortBy(kColumnRunOrder, -1, true);
  m_design.valuesChanged = true;
}

void OoDesignTable::RenumberRunsAsDisplayed() {
  // A row map of 3, 0, 2 gives design row 3 the order 0, row 0 the order 1 and row 2 the order 2.
  // Displayed runs that had no run order receive one too.
  for (std::size_t i = 0; i < m_rowMap.size(); ++i) m_design.GetRun(m_rowMap[i]).runOrder = static_cast<int>(i);
  m_design.valuesChanged = true;
}
