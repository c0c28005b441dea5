// The run sheet's checks when the cursor leaves a row and before the view is
// left: the mixture and constraint check of a run's point, the block count,
// the run-order chooser of a response cell, the redraws after a cell was set,
// and the missing-data question.
#include "design/object/OoDesignPointInfo.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/dialogs/OoRunProbSetup.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// A point moved by no more than this (Euclidean distance) counts as unmoved.
constexpr double kPointMoveTolerance = 3e-12;

// The Yes/No buttons of the question about a failing point.
constexpr int kYesNoButtons = 2;

// The failing point's answers, named by what each does: Yes moves the point
// into the region, No leaves it and takes the run out of the analysis.
const std::vector<std::string>& FailingPointAnswers() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> labels{"&Yes, adjust it", "&No, ignore the run"};
  return labels;
}

// The chooser's buttons: OK, Cancel and Help.
constexpr int kOkCancelButtons = 3;

// Randomization of the whole design: every run (id -1) at the run level.
constexpr int kRandomizeAllRuns = -1;
constexpr int kRandomizeRunLevel = 3;

// NaN and infinities count as missing, like the missing-value mark itself.
bool IsUnset(double value) { return IsMissing(value) || !std::isfinite(value); }

bool HasMissingValue(const OoFloatArray& point) {
  for (const double v : point)
    if (IsUnset(v)) return true;
  return false;
}

// The distance between two points over the entries both hold.
double Distance(const OoFloatArray& a, const OoFloatArray& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // A value filled in for a missing one adds nothing: (1, missing, 3) and (1, 5, 3) are 0 apart.
    // That is why CheckRow tests for missing values separately.
    if (IsUnset(a[i]) || IsUnset(b[i])) continue;
    sum += (a[i] - b[i]) * (a[i] - b[i]);
  }
  return std::sqrt(sum);
}

// An exact comparison in which two missing entries are equal. It notices changes far below the
// move tolerance; Distance then decides whether they count as a move.
bool SamePoint(const OoFloatArray& a, const OoFloatArray& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsUnset(a[i]) != IsUnset(b[i])) return false;
    if (!IsUnset(a[i]) && a[i] != b[i]) return false;
  }
  return true;
}

// The first flag is set for any adjustment, the second only when the caller reports a real change.
void SetFactorChangeFlags(OoDesign& design, bool second) {
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    OoFactor& factor = *design.GetFactor(i);
    factor.SetChangeFlag(1, true);
    if (second) factor.SetChangeFlag(2, true);
  }
}

// The factors the adjustment of a failing point keeps at their values: the
// tested factor, and with it the other mixtures' components (every group's
// for a process factor) and, for a component, the process factors; without
// mixture groups but with components and process factors, the other part.
OoZRArray<bool> HeldFactors(const OoDesign& design, int factor) {
  const int count = design.GetFactorCount(true);
  OoZRArray<bool> kept(static_cast<std::size_t>(count), false);
  // CheckRow passes -1 when the cursor was not in a factor column; then no factor is held.
  if (factor < 0 || factor >= count) return kept;
  kept[static_cast<std::size_t>(factor)] = true;
  const bool component = design.GetFactor(factor)->IsMixture();
  auto keepProcessFactors = [&] {
    for (int i = 0; i < count; ++i)
      if (!design.GetFactor(i)->IsMixture()) kept[static_cast<std::size_t>(i)] = true;
  };
  if (design.HasMixtureGroups()) {
    // Take factors 0 and 1 as one mixture, 2 and 3 as another and 4 as a process factor. Testing 0
    // holds 0, 2, 3 and 4 and leaves 1 free to make up the mixture. Testing 4 has no own group
    // (-1), so all four components are held with it.
    const int own = component ? design.GetMixtureGroupOf(factor) : -1;
    const std::vector<OoMixtureGroup>& groups = design.GetMixtureGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (static_cast<int>(g) == own) continue;
      for (const int c : groups[g].components)
        if (c >= 0 && c < count) kept[static_cast<std::size_t>(c)] = true;
    }
    if (component && design.HasProcessFactors()) keepProcessFactors();
  } else if (design.HasMixtureComponents() && design.HasProcessFactors()) {
    // Without groups, a component holds the process factors and a process factor holds the
    // components. A design with just one of the two kinds holds the tested factor alone.
    if (component) {
      keepProcessFactors();
    } else {
      for (int i = 0; i < count; ++i)
        if (design.GetFactor(i)->IsMixture()) kept[static_cast<std::size_t>(i)] = true;
    }
  }
  return kept;
}

// Missing or non-finite values of a value column over the runs.
int CountUnset(const OoFloatArray& values, int runs) {
  int missing = 0;
  for (int r = 0; r < runs; ++r)
    if (static_cast<std::size_t>(r) >= values.size() || IsUnset(values[static_cast<std::size_t>(r)])) ++missing;
  return missing;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

}  // namespace

// ---------------------------------------------------------------- the row check

bool OoDesignLayout::CheckRow(int row, int column) {
  // True means the cursor may leave the row, false that it has been brought back. A row outside
  // the table has nothing to check.
  if (row < 0 || row >= m_designTable->GetExtent().rows) return true;
  OoDesign& design = m_designTable->GetDesign();
  // An ignored run passes untested. This also lets the user leave the row after answering No
  // below.
  if (m_designTable->GetRowStatus(row) == kRowIgnored) return true;
  OoFloatArray point;
  m_designTable->GetRunPoint(row, point);
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  // Kept because the completion calls below change point in place, and the result is compared with
  // what the row held.
  const OoFloatArray before = point;

  // The constraints live with the document's design; the table's copy
  // carries the runs.
  if (m_document.GetDesign().IsPointFeasible(point)) {
    if (design.HasMixtureComponents()) {
      bool adjusted = false;
      if (design.CompleteAndCheckPoint(point, reference, adjusted) && !SamePoint(point, before)) {
        // Filling in a missing value counts as a move, whatever the distance says.
        const bool moved = HasMissingValue(before) || Distance(point, before) > kPointMoveTolerance;
        m_designTable->SetRunPoint(point, row);
        SetFactorChangeFlags(design, moved);
        RedrawRows(row, 1);
        ReloadEditor();
        // A correction within the tolerance gets just the first change flag and goes straight to
        // the document; a real move gets both flags and is not applied here.
        if (!moved) m_document.ApplyDesignTable(*m_designTable);
      }
    }
    // Blocks are numbered from 0, so a value of 3 in a design of 3 blocks raises the count to 4.
    // The table row is first mapped to its design row, as the two can differ. An unset value is
    // skipped before the cast to int.
    const double block = (*design.GetBlockFactor())[static_cast<std::size_t>(m_designTable->GetDesignRow(row))];
    if (!IsUnset(block) && static_cast<int>(block) >= design.GetBlockCount())
      design.SetBlockCount(static_cast<int>(block) + 1);
    return true;
  }

  // Messages queued earlier would otherwise appear along with this question.
  ClearMessageQueue();
  QueueMessage(kMsgPointFailsConstraints, m_designTable->GetRunOrderValue(row));
  if (ShowQueuedMessageOver(nullptr, kYesNoButtons, std::string(), FailingPointAnswers()) == 1) {
    const int factor = m_designTable->GetColumnKind(column) == kColumnFactor ? ColumnIndex(column) : -1;
    bool adjusted = false;
    // If the point cannot be completed, the row keeps its values, and the cursor still returns to
    // it below.
    if (design.CompleteMixturePoint(point, reference, adjusted, HeldFactors(design, factor))) {
      const bool hadMissing = HasMissingValue(before);
      const bool moved = Distance(point, before) > kPointMoveTolerance;
      // The adjusted flag alone is enough to write the point back, even when the distance is
      // within the tolerance.
      if (hadMissing || moved || adjusted) {
        m_designTable->SetRunPoint(point, row);
        SetFactorChangeFlags(design, hadMissing || moved);
        RedrawRows(row, 1);
        if (!hadMissing && !moved) m_document.ApplyDesignTable(*m_designTable);
      }
    }
  } else {
    m_designTable->SetRowStatus(row, 1, kRowIgnored);
    RedrawNow(*this);
    SetFactorChangeFlags(design, true);
    RedrawRows(row, 1);
    m_document.ApplyDesignTable(*m_designTable);
  }
  ReloadEditor();
  // Both answers end here: the user sees the adjusted or ignored row before moving on.
  ReturnCursorTo({column, row});
  return false;
}

void OoDesignLayout::ReturnCursorTo(const OoGridCell& cell) {
  if (Controller().GetCurrentCell() == cell) return;
  // Moving the cursor reaches CurrentCellChanged again. Without the flag, the way back would count
  // as leaving the new row and would start that row's check.
  m_returning = true;
  Controller().MoveCursorTo(cell);
  m_returning = false;
}

// ---------------------------------------------------------------- moves of the current cell

void OoDesignLayout::CheckLeftResponse(const OoGridCell& oldCell) {
  const int response = ColumnIndex(oldCell.column);
  const int designRow = m_designTable->GetDesignRow(oldCell.row);
  const OoDesign& stored = m_document.GetDesign();
  OoDesign& edited = m_designTable->GetDesign();
  // The table may hold a response that the document does not have yet; it has no stored values to
  // compare the run order with.
  if (response < stored.GetResponseCount()) {
    const int runOrder = edited.GetRunOrder(designRow);
    // A run order at or past the number of stored values prompts the chooser: with 8 values, 7
    // passes and 8 asks. Cancelling it leaves the order alone.
    if (runOrder >= static_cast<int>(stored.GetResponse(response)->size())) {
      OoRunProbSetup chooser;
      if (chooser.DoModalWithParent(GetPeer(), kOkCancelButtons) == 1) {
        if (chooser.GetChoice() == kRunOrderResequence)
          m_designTable->ResetRunOrder();
        else
          m_designTable->Randomize(kRandomizeAllRuns, kRandomizeRunLevel);
        ReloadEditor();
        RedrawNow(*this);
      }
    }
  }
  OoValue shown;
  m_designTable->GetCell(oldCell.column, oldCell.row, shown);
  // Stays a default value when the document lacks this response or run, so the comparison below
  // still has something to work with.
  OoValue saved;
  if (response < stored.GetResponseCount() && designRow < stored.GetRunCount())
    stored.GetResponse(response)->GetRunValue(designRow, saved);
  if (!(shown == saved)) {
    OoResponse& changed = *edited.GetResponse(response);
    changed.SetChangeFlag(1, true);
    changed.SetChangeFlag(2, true);
  }
}

void OoDesignLayout::RedrawRows(int first, int count) {
  const int rows = m_designTable->GetExtent().rows;
  // Cut to the table, so callers may pass rows beyond its edges: first -1 with count 3 redraws
  // rows 0 and 1.
  const int from = std::max(0, first);
  const int to = std::min(rows, first + count);
  if (to > from) InvalidateRange(OoCellRange{OoCellRange::RangeRows, 0, from, 1, to - from});
}

void OoDesignLayout::RedrawAfterMove(const OoGridCell& oldCell) {
  const OoDesignColumnKind kind = m_designTable->GetColumnKind(oldCell.column);
  if (kind == kColumnFactor) {
    // The space type cell of the row is redrawn after a factor cell is left; a negative index
    // means the table has no such column.
    const int spaceType = m_designTable->GetColumnIndexOfKind(kColumnSpaceType);
    if (spaceType >= 0) InvalidateCell({spaceType, oldCell.row});
  }
  // Covers the row that was left and its neighbours above and below.
  if (m_designTable->IsRefreshNeeded()) RedrawRows(oldCell.row - 1, 3);
  if (m_designTable->IsRunRegrouped()) RedrawNow(*this);
  if (kind == kColumnComments) RedrawRows(oldCell.row, 1);
}

void OoDesignLayout::CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) {
  const OoTableExtent extent = m_designTable->GetExtent();
  // Moves within a row skip the checks, as do the cursor's own return and an old row that is not
  // in the table.
  const bool leftRow = !m_returning && newCell.row != oldCell.row && oldCell.row >= 0 && oldCell.row < extent.rows;
  if (leftRow) {
    if (!CheckRow(oldCell.row, oldCell.column)) {
      // CheckRow has already put the cursor back, so the base class is told of a move from the new
      // cell to the current one, not of the move the user tried.
      OoGridEdit::CurrentCellChanged(Controller().GetCurrentCell(), newCell);
      return;
    }
    // Reached only once the row has passed, so a rejected row does not open the run-order chooser.
    if (m_designTable->GetColumnKind(oldCell.column) == kColumnResponse) CheckLeftResponse(oldCell);
  }
  if (!m_returning && oldCell.row >= 0 && oldCell.row < extent.rows) RedrawAfterMove(oldCell);
  OoGridEdit::CurrentCellChanged(newCell, oldCell);
}

// ---------------------------------------------------------------- leaving the view

std::string OoDesignLayout::MissingDataText(const OoDesign& design) {
  const int runs = design.GetRunCount();
  if (runs <= 0) return {};
  auto listed = [runs](const OoFloatArray& values) {
    const int missing = CountUnset(values, runs);
    // A wholly empty column is not listed. Over 8 runs, 3 missing values are reported, 0 or 8 are
    // not.
    return missing > 0 && missing < runs;
  };
  std::vector<std::string> factors;
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (listed(*design.GetFactor(i))) factors.push_back(design.GetFactor(i)->name);
  std::vector<std::string> responses;
  for (int i = 0; i < design.GetResponseCount(); ++i)
    if (listed(*design.GetResponse(i))) responses.push_back(design.GetResponse(i)->name);
  bool blocks = false;
  const OoFactor& block = *design.GetBlockFactor();
  // Blocks are judged by their displayed text, and the first blank one ends the search.
  for (int r = 0; r < runs && !blocks; ++r) {
    OoValue shown;
    block.GetDisplayValue(r, shown);
    blocks = shown.IsMissing() || shown.ToString().empty();
  }
  // An empty text tells CommitPendingEdit that there is nothing to ask.
  if (factors.empty() && responses.empty() && !blocks) return {};
  std::string text = "Some columns have missing data.\nRows with missing data will be ignored.\n";
  if (blocks) text += "Blocks\n";
  if (!factors.empty()) text += "Factors: " + JoinNames(factors) + "\n";
  if (!responses.empty()) text += "Responses: " + JoinNames(responses) + "\n";
  return text + "\nContinue?";
}

bool OoDesignLayout::CommitPendingEdit(bool warn) {
  const int rows = m_designTable->GetExtent().rows;
  const int column = Controller().GetCurrentCell().column;
  bool passed = true;
  // The loop goes on after a failing row, so each failing row gets its question in one pass, and
  // the cursor ends on the last of them.
  for (int row = 0; row < rows; ++row)
    if (!CheckRow(row, column)) passed = false;
  if (!passed) return false;
  if (!warn) return true;
  OoDesign& design = m_designTable->GetDesign();
  // Read before the flag is cleared, so a set flag silences the question for this pass and not for
  // later ones.
  const bool suppressed = design.layoutFlag;
  design.SetLayoutFlag(false);
  const std::string text = MissingDataText(design);
  if (suppressed || text.empty()) return true;
  ClearMessageQueue();
  QueueMessage(kMsgMissingResponseValues, text);
  return AskQueuedMessage(2) == 1;
}
