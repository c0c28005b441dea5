/*
 * Edits a Householder decomposition one whole regression term at a time, using the base class's
 * insertion and removal of single columns. Terms name X source columns, which the position maps of
 * m_model and m_work translate into current positions, -1 standing for a column that is out. A
 * trial calls SaveColumnMap, edits, then calls RestoreColumns, which puts back the remembered
 * membership. FollowGrownMatrix instead carries lasting changes of X into the existing
 * factorization.
 */
#include "analysis/regression/OoHouseTermDecomposition.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "foundation/values/MissingValues.h"

#include <algorithm>

OoHouseTermDecomposition::OoHouseTermDecomposition(const OoColumnIndexedMatrix& x) : OoHouseDecomposition(x) {}

OoHouseTermDecomposition::OoHouseTermDecomposition(const OoColumnIndexedMatrix& x, const IRealArray& y)
    : OoHouseDecomposition(x, y, false) {}

void OoHouseTermDecomposition::AddExtraColumns(const arma::mat& m) {
  OoHouseDecomposition::AddExtraColumns(m);
  m_extrasAdded = true;
}

bool OoHouseTermDecomposition::DropTermColumns(const std::shared_ptr<OoRegressionTerm>& term, bool keepAsExtra) {
  // Extras made during a trial must not outlive it; this flag makes RestoreColumns strip them.
  if (keepAsExtra && m_saved) m_extrasAdded = true;
  bool dropped = false;
  for (int i = 0; i < term->GetColumnCount(true); ++i) {
    const std::uint64_t s = term->GetFirstColumn(i);
    if (s >= m_model.GetSourceColumnCount()) continue;
    if (keepAsExtra) AddColumnAsExtra(s);
    // Looked up afresh for each column, because the drop of an earlier column of the term can move
    // the later ones.
    const std::int64_t position = m_work.GetPosition(s);
    if (position == -1) continue;
    DropColumn(static_cast<std::uint64_t>(position), false);
    dropped = true;
  }
  return dropped;
}

bool OoHouseTermDecomposition::AddTermColumns(const std::shared_ptr<OoRegressionTerm>& term) {
  bool inserted = false;
  for (int i = 0; i < term->GetColumnCount(true); ++i) {
    const std::uint64_t s = term->GetFirstColumn(i);
    if (s >= m_model.GetSourceColumnCount() || m_work.IsAliased(s)) continue;
    InsertColumn(s);
    inserted = true;
  }
  return inserted;
}

void OoHouseTermDecomposition::SaveColumnMap() {
  m_saved = true;
  m_inTrial = true;
  m_savedMap = m_model.Positions();
}

void OoHouseTermDecomposition::RestoreColumns() {
  m_saved = false;
  m_inTrial = false;
  // A snapshot decides what differs, while the position to drop is read live below, since earlier
  // edits in the loop can shift it. Only membership is compared, not order. Source columns
  // appended after the save lie beyond the saved map and stay as they are.
  const std::vector<std::int64_t> current = m_model.Positions();
  for (std::uint64_t s = 0; s < m_savedMap.size() && s < current.size(); ++s) {
    if (current[s] == -1 && m_savedMap[s] != -1) {
      InsertColumn(s);
    } else if (current[s] != -1 && m_savedMap[s] == -1) {
      DropColumn(static_cast<std::uint64_t>(m_work.GetPosition(s)), false);
    }
  }
  m_savedMap.clear();
  if (m_extrasAdded) RemoveExtraColumns();
}

void OoHouseTermDecomposition::RemoveExtraColumns() {
  m_extra.reset();
  const std::uint64_t p = GetModelColumnCount();
  // Extras sit behind the p model positions, so taking the last one each time leaves the remaining
  // indices and their qraux entries aligned.
  for (std::uint64_t k = m_work.GetPositionCount(); k > p; --k) {
    m_work.RemoveColumn(k - 1);
    m_qraux.Erase(k - 1, 1);
  }
}

void OoHouseTermDecomposition::FollowGrownMatrix(const OoColumnIndexedMatrix& x) {
  AppendModelSourceColumns(x);
  DropColumnsNotSelectedIn(x);
}

void OoHouseTermDecomposition::AppendModelSourceColumns(const OoColumnIndexedMatrix& x) {
  const std::uint64_t first = m_model.GetSourceColumnCount();
  const std::uint64_t last = x.GetSourceColumnCount();
  if (last <= first) return;
  const std::uint64_t p = m_model.GetPositionCount();
  const std::uint64_t n = m_work.GetRowCount();
  // With 3 model positions, 1 extra and 2 new columns, the new layout is 0-2 as factored, 3-4 raw,
  // 5 the extra; qraux gets its two zeros at 3 and 4 to match.
  m_model.AppendColumns(arma::mat(x.Data().cols(first, last - 1)));
  // The new working copy: the model positions as they stand (factored or
  // not), the new columns raw, then the extra columns as transformed so far.
  OoColumnIndexedMatrix work(m_model);
  for (std::uint64_t k = 0; k < p; ++k) std::copy(m_work.ColumnData(k), m_work.ColumnData(k) + n, work.ColumnData(k));
  const std::uint64_t extras = m_work.GetPositionCount() - p;
  arma::mat extraColumns(n, extras);
  for (std::uint64_t e = 0; e < extras; ++e)
    std::copy(m_work.ColumnData(p + e), m_work.ColumnData(p + e) + n, extraColumns.colptr(e));
  work.AppendColumns(extraColumns);
  m_work = work;

  const std::uint64_t added = last - first;
  const auto at = static_cast<std::ptrdiff_t>(p);
  m_qraux.insert(m_qraux.begin() + at, added, 0.0);
  if (m_columnSequentialSS.size() >= p)
    m_columnSequentialSS.insert(m_columnSequentialSS.begin() + at, added, kMissingValue);
  // Caps the factored count at the old positions, so that the new columns do not pass for
  // factored.
  if (m_factoredCount > static_cast<std::int64_t>(p)) m_factoredCount = static_cast<std::int64_t>(p);
}

void OoHouseTermDecomposition::DropColumnsNotSelectedIn(const OoColumnIndexedMatrix& x) {
  const std::uint64_t sources = std::min(x.GetSourceColumnCount(), m_model.GetSourceColumnCount());
  // s runs one above the source index, which lets the unsigned countdown end at zero.
  for (std::uint64_t s = sources; s > 0; --s) {
    const std::int64_t position = m_work.GetPosition(s - 1);
    if (position != -1 && x.GetPosition(s - 1) == -1)
      DropColumn(static_cast<std::uint64_t>(position), x.IsAliased(s - 1));
  }
}

arma::vec OoHouseTermDecomposition::ApplyModelReflections(arma::vec v) const {
  const std::uint64_t n = m_work.GetRowCount();
  const std::uint64_t p = std::min<std::uint64_t>(
      m_model.GetPositionCount(), static_cast<std::uint64_t>(std::max<std::int64_t>(m_factoredCount, 0)));
  for (std::uint64_t l = 0; l < p && l < n; ++l) {
    // The vector of reflection l: its first element waits in qraux, the rest
    // lies below R's diagonal.
    const double* below = m_work.ColumnData(l);
    const double first = m_qraux[l];
    double dot = first * v[l];
    for (std::uint64_t i = l + 1; i < n; ++i) dot += below[i] * v[i];
    // This is a reflection when the squared length of the vector is twice its first element. For
    // example, (1.6, 0.8) applied to v = (3, 4) gives dot = 8 and t = -5, so v becomes (-5, 0).
    const double t = -dot / first;
    v[l] += t * first;
    for (std::uint64_t i = l + 1; i < n; ++i) v[i] += t * below[i];
  }
  return v;
}
