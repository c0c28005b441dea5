#include "analysis/regression/OoHouseTermDecomposition.h"

#include "analysis/regression/OoRegressionTerm.h"

OoHouseTermDecomposition::OoHouseTermDecomposition(const OoColumnIndexedMatrix& x) : OoHouseDecomposition(x) {}

OoHouseTermDecomposition::OoHouseTermDecomposition(const OoColumnIndexedMatrix& x, const IRealArray& y)
    : OoHouseDecomposition(x, y, false) {}

void OoHouseTermDecomposition::AddExtraColumns(const arma::mat& m) {
  OoHouseDecomposition::AddExtraColumns(m);
  m_extrasAdded = true;
}

bool OoHouseTermDecomposition::DropTermColumns(const std::shared_ptr<OoRegressionTerm>& term, bool keepAsExtra) {
  if (keepAsExtra && m_saved) m_extrasAdded = true;
  bool dropped = false;
  for (int i = 0; i < term->GetColumnCount(true); ++i) {
    const std::uint64_t s = term->GetFirstColumn(i);
    if (keepAsExtra) AddColumnAsExtra(s);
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
    if (m_work.IsAliased(s)) continue;
    InsertColumn(s);
    inserted = true;
  }
  return inserted;
}

void OoHouseTermDecomposition::SaveColumnMap() {
  m_saved = true;
  m_savedMap = m_model.Positions();
}

void OoHouseTermDecomposition::RestoreColumns() {
  m_saved = false;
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
  for (std::uint64_t k = m_work.GetPositionCount(); k > p; --k) {
    m_work.RemoveColumn(k - 1);
    m_qraux.Erase(k - 1, 1);
  }
}
