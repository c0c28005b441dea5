/*
 * Keeps observations in two places: the grid being edited and a list of stored data sets, each
 * tied to a factor point. SelectPoint makes a point current and brings its set into the grid;
 * StoreCurrentData carries the grid back into the list under the current point, so edits must be
 * stored before another point is selected or they are lost. Formats and flags run parallel to the
 * grid's columns. Counts and means are read from the grid, not from the stored sets.
 */
#include "design/tables/OoConfirmationDataTable.h"

#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "factors/factor/OoFactorSettings.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/export/OoExportStream.h"
#include "foundation/export/OoTableCell.h"

#include <algorithm>
#include <utility>

namespace {

constexpr double kLowestAlpha = 1e-4;
constexpr double kHighestAlpha = 0.9999;

}  // namespace

OoConfirmationDataTable::OoConfirmationDataTable() : m_alpha(kMissingValue) {}

OoConfirmationDataTable::~OoConfirmationDataTable() = default;

void OoConfirmationDataTable::Reset() {
  m_currentPoint.clear();
  m_currentId = -1;
  m_rowCount = 1;
  OoValueTable::Resize(0, 0);
  m_formats.clear();
  m_flags.clear();
  m_dataSets.clear();
  m_dataSetCount = 0;
  m_side = 3;
  m_alpha = kMissingValue;
}

void OoConfirmationDataTable::Write(OoExportStream& stream, const OoRect& rangeIn) {
  const OoTableExtent extent = GetExtent();
  OoRect range = rangeIn;
  // The range is cut at the table's right and bottom edges, so a request for rows 0 to 9 of a
  // 4-row table writes 4 rows.
  range.right = std::min(range.right, extent.columns);
  range.bottom = std::min(range.bottom, extent.rows);
  const OoColor window = UiElementColor(0);
  const OoColor ignored = GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell);
  for (std::int32_t row = range.top; row < range.bottom; ++row) {
    stream.BeginRow();
    for (std::int32_t column = range.left; column < range.right; ++column) {
      OoTableCell cell;
      GetCellValue(column, row, cell);
      const auto c = static_cast<std::size_t>(column);
      stream.SetBackColor(c < m_flags.size() && !m_flags[c] ? ignored : window);
      const OoFormat format = c < m_formats.size() ? m_formats[c] : OoFormat();
      // The stream gets the address of a local format, which lives only for this pass of the loop.
      stream.WriteFormattedNumberCell(cell.value.ToDouble(), &format, -1, -1);
    }
    stream.EndRow();
  }
}

bool OoConfirmationDataTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  if (!value.IsMissing() && !value.ConvertsToDouble()) return QueueMessage(kMsgValueNotNumeric);
  return OoValueTable::SetCell(column, row, value);
}

void OoConfirmationDataTable::Resize(std::int32_t columns, std::int32_t rows) {
  OoValueTable::Resize(columns, rows);
  const OoTableExtent extent = GetExtent();
  for (std::int32_t c = 0; c < extent.columns; ++c)
    for (std::int32_t r = 0; r < extent.rows; ++r) CellAt(c, r) = OoValue(kMissingValue);
  m_formats.resize(static_cast<std::size_t>(extent.columns));
  // Flags of columns that remain are lost as well, so SetColumnFlag has to come after a resize,
  // including the one inside LoadDataAt.
  m_flags.assign(static_cast<std::size_t>(extent.columns), true);
}

void OoConfirmationDataTable::AppendColumn(const std::vector<OoValue>& values, const std::string& header) {
  OoValueTable::AppendColumn(values, header);
  m_formats.push_back(OoFormat());
  m_flags.push_back(true);
}

void OoConfirmationDataTable::SetAlpha(double x) {
  // Both limits are allowed: 0.0001 is kept, while 0 or 1 gives the preference.
  m_alpha = x >= kLowestAlpha && x <= kHighestAlpha ? x : OoMathPrefs::GetPowerSignificanceThreshold();
}

void OoConfirmationDataTable::SetSide(int side) { m_side = side >= 1 && side <= 3 ? side : 3; }

void OoConfirmationDataTable::SetRowCount(int n) {
  if (n < 0) return;
  m_rowCount = n;
  // The old row count is taken before the grid changes and marks where new rows begin. Going from
  // 3 rows to 5 blanks rows 3 and 4; after a shrink the loop below has nothing to do.
  const std::int32_t rows = GetExtent().rows;
  if (n > rows)
    InsertRows(rows, n - rows);
  else if (n < rows)
    DeleteRows(n, rows - n);
  // New rows hold no observation yet (a default value would count as a 0).
  const OoTableExtent extent = GetExtent();
  for (std::int32_t c = 0; c < extent.columns; ++c)
    for (std::int32_t r = rows; r < extent.rows; ++r) CellAt(c, r) = OoValue(kMissingValue);
}

void OoConfirmationDataTable::SetColumnFormat(int column, const OoFormat& format) {
  if (column >= 0 && static_cast<std::size_t>(column) < m_formats.size())
    m_formats[static_cast<std::size_t>(column)] = format;
}

void OoConfirmationDataTable::SetColumnFlag(int column, bool on) {
  if (column >= 0 && static_cast<std::size_t>(column) < m_flags.size()) m_flags[static_cast<std::size_t>(column)] = on;
}

int OoConfirmationDataTable::CountValues(int column) const {
  const OoTableExtent extent = GetExtent();
  if (column < 0 || column >= extent.columns) return 0;
  int count = 0;
  for (std::int32_t r = 0; r < extent.rows; ++r) count += IsMissing(CellAt(column, r).ToDouble()) ? 0 : 1;
  return count;
}

double OoConfirmationDataTable::DataMean(int column, const OoTransform& transform, bool& domainError) const {
  domainError = false;
  const OoTableExtent extent = GetExtent();
  if (column < 0 || column >= extent.columns) return kMissingValue;
  double sum = 0.0;
  int count = 0;
  for (std::int32_t r = 0; r < extent.rows; ++r) {
    const double y = CellAt(column, r).ToDouble();
    if (IsMissing(y)) continue;
    // One value outside the domain ends the whole mean, since leaving it out would give the mean
    // of a different sample.
    if (transform.CheckDomain(y, y) != 0) {
      domainError = true;
      return kMissingValue;
    }
    const double t = transform.Transform(y);
    // A value that the transform turns into missing is left out of the divisor too: three cells
    // with one such value are divided by 2.
    if (IsMissing(t)) continue;
    sum += t;
    ++count;
  }
  return count == 0 ? kMissingValue : sum / count;
}

bool OoConfirmationDataTable::MatchesPoint(const IRealArray& a, const IRealArray& b) {
  // Sizes are compared first so that the loop can index both; two empty points match. With the
  // relative tolerance, 100 and 100.02 are the same setting, 100 and 100.05 are not.
  if (a.Size() != b.Size()) return false;
  for (std::size_t i = 0; i < a.Size(); ++i)
    if (!IsNearlyEqual(a.ValueAt(i), b.ValueAt(i), kPointTolerance, true, kNearlyEqualFloor)) return false;
  return true;
}

bool OoConfirmationDataTable::HasData() const {
  // Stored sets are searched as well as the grid, because the observations of other points are not
  // in the grid.
  for (const OoConfirmationData& set : m_dataSets)
    for (const OoFloatArray& row : set.values)
      if (std::any_of(row.begin(), row.end(), [](double y) { return !IsMissing(y); })) return true;
  for (std::int32_t c = 0; c < GetExtent().columns; ++c)
    if (CountValues(c) > 0) return true;
  return false;
}

void OoConfirmationDataTable::StoreCurrentData() {
  const OoTableExtent extent = GetExtent();
  OoFloatArrayArray values(static_cast<std::size_t>(extent.columns));
  bool any = false;
  for (std::int32_t c = 0; c < extent.columns; ++c) {
    OoFloatArray& row = values[static_cast<std::size_t>(c)];
    row.assign(static_cast<std::size_t>(extent.rows), kMissingValue);
    for (std::int32_t r = 0; r < extent.rows; ++r) {
      // Values are laid out column first, as values[c][r], which is how LoadDataAt reads them
      // back.
      row[static_cast<std::size_t>(r)] = CellAt(c, r).ToDouble();
      any = any || !IsMissing(row[static_cast<std::size_t>(r)]);
    }
  }
  // A blank grid leaves an existing set of this point untouched, so clearing the cells does not
  // delete stored observations.
  if (any) {
    auto match = std::find_if(m_dataSets.begin(), m_dataSets.end(),
                              [&](const OoConfirmationData& set) { return MatchesPoint(set.point, m_currentPoint); });
    if (match == m_dataSets.end()) match = m_dataSets.insert(m_dataSets.end(), OoConfirmationData());
    // The id is the position counted from 1: the set at index 2 gets id 3. A matched set is
    // renumbered in the same way, whatever id it was appended with.
    match->id = static_cast<int>(match - m_dataSets.begin()) + 1;
    match->point = m_currentPoint;
    match->values = std::move(values);
  }
  m_dataSetCount = static_cast<int>(m_dataSets.size());
}

bool OoConfirmationDataTable::LoadDataAt(const IRealArray& point) {
  m_dataSetCount = static_cast<int>(m_dataSets.size());
  for (const OoConfirmationData& set : m_dataSets) {
    if (!MatchesPoint(set.point, point)) continue;
    m_currentId = set.id;
    // The stored point replaces the requested one, which may differ from it within the tolerance.
    m_currentPoint = set.point;
    // The first column decides the row count; a longer column is cut to it and a shorter one keeps
    // missing cells at its end.
    const int rows = set.values.empty() ? 0 : static_cast<int>(set.values[0].size());
    m_rowCount = rows;
    ClearCells();
    Resize(static_cast<std::int32_t>(set.values.size()), rows);
    for (std::size_t c = 0; c < set.values.size(); ++c)
      for (std::size_t r = 0; r < set.values[c].size() && r < static_cast<std::size_t>(rows); ++r)
        CellAt(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r)) = OoValue(set.values[c][r]);
    return true;
  }
  // Without a match the grid keeps its size and m_currentPoint stays as it was.
  const OoTableExtent extent = GetExtent();
  for (std::int32_t c = 0; c < extent.columns; ++c)
    for (std::int32_t r = 0; r < extent.rows; ++r) CellAt(c, r) = OoValue(kMissingValue);
  m_currentId = -1;
  return false;
}

bool OoConfirmationDataTable::SelectPoint(const OoFactorSettings& settings) {
  // The point is set before the lookup so that, if no set matches, StoreCurrentData opens a new
  // one for it.
  m_currentPoint = settings.levels;
  return LoadDataAt(m_currentPoint);
}

std::vector<int> OoConfirmationDataTable::GetDataIds() const {
  std::vector<int> ids;
  for (const OoConfirmationData& set : m_dataSets) ids.push_back(set.id);
  return ids;
}

bool OoConfirmationDataTable::GetDataPoint(int id, OoFloatArray& point) const {
  for (const OoConfirmationData& set : m_dataSets) {
    if (set.id != id) continue;
    point = set.point;
    return true;
  }
  return false;
}

void OoConfirmationDataTable::ClearDataSets() {
  m_dataSets.clear();
  m_dataSetCount = 0;
}

void OoConfirmationDataTable::AppendDataSet(OoConfirmationData set) {
  // The set keeps the id it came with.
  m_dataSets.push_back(std::move(set));
  m_dataSetCount = static_cast<int>(m_dataSets.size());
}
