/*
 * Keeps the cell range of an exportable within its extent and answers whether that range covers
 * whole rows or columns. The extent comes from the virtual GetExtent on each call, so the answers
 * follow a table that grows or shrinks, while the stored range changes only when it is set or
 * clamped. The header methods are defaults that report no lines, and the header counts are taken
 * from them.
 */
#include "foundation/export/OoExportable.h"

#include <algorithm>

OoExportable::~OoExportable() = default;

bool OoExportable::GetRowHeader(std::int32_t, OoStringArray& lines) const {
  // The array is emptied because GetHeaderColumnCount counts its lines and ignores the returned
  // flag.
  lines.clear();
  return false;
}

bool OoExportable::GetColumnHeader(std::int32_t, OoStringArray& lines) const {
  lines.clear();
  return false;
}

bool OoExportable::GetCornerHeader(OoStringArray& lines) const {
  lines.clear();
  return false;
}

// A new data member has to be added both here and in the assignment. Here m_anchor starts as null,
// whereas the assignment leaves the target's own anchor attached.
OoExportable::OoExportable(const OoExportable& other)
    : m_range(other.m_range),
      m_sortedPosition(other.m_sortedPosition),
      m_sortedAscending(other.m_sortedAscending),
      m_exportMode(other.m_exportMode),
      m_rowHeaderColumn(other.m_rowHeaderColumn) {}

OoExportable& OoExportable::operator=(const OoExportable& other) {
  m_range = other.m_range;
  m_sortedPosition = other.m_sortedPosition;
  m_sortedAscending = other.m_sortedAscending;
  m_exportMode = other.m_exportMode;
  m_rowHeaderColumn = other.m_rowHeaderColumn;
  return *this;
}

int OoExportable::HitTest(std::int32_t, std::int32_t) { return -1; }

void OoExportable::SetRange(const OoRect& range) {
  m_range = range;
  ClampRange();
}

void OoExportable::ClampRange() {
  const OoTableExtent extent = GetExtent();
  // Left and top are not held to the extent: with 10 columns, a range from 12 to 15 becomes 12 to
  // 10, which contains no column.
  m_range.left = std::max(m_range.left, 0);
  m_range.top = std::max(m_range.top, 0);
  m_range.right = std::min(m_range.right, extent.columns);
  m_range.bottom = std::min(m_range.bottom, extent.rows);
}

const OoRect& OoExportable::GetClampedRange() {
  ClampRange();
  return m_range;
}

bool OoExportable::GetWholeColumns(std::int32_t& first, std::int32_t& count) const {
  const OoTableExtent extent = GetExtent();
  // The range is tested as stored, without clamping. With 20 rows, top 0, bottom 20, left 2 and
  // right 5 give first 2 and count 3.
  if (m_range.top <= 0 && m_range.bottom == extent.rows && m_range.right > m_range.left) {
    first = m_range.left;
    count = m_range.right - m_range.left;
    return true;
  }
  first = count = -1;
  return false;
}

bool OoExportable::GetWholeRows(std::int32_t& first, std::int32_t& count) const {
  const OoTableExtent extent = GetExtent();
  if (m_range.left <= 0 && m_range.right == extent.columns && m_range.bottom > m_range.top) {
    first = m_range.top;
    count = m_range.bottom - m_range.top;
    return true;
  }
  first = count = -1;
  return false;
}

bool OoExportable::IsWholeColumnSelected(std::int32_t column) const {
  const OoTableExtent extent = GetExtent();
  return m_range.top <= 0 && m_range.bottom == extent.rows && IsColumnInRange(column);
}

bool OoExportable::IsWholeRowSelected(std::int32_t row) const {
  const OoTableExtent extent = GetExtent();
  return m_range.left <= 0 && m_range.right == extent.columns && IsRowInRange(row);
}

int OoExportable::GetHeaderRowCount() const {
  OoStringArray lines;
  GetColumnHeader(0, lines);
  return static_cast<int>(lines.size());
}

int OoExportable::GetHeaderColumnCount() const {
  OoStringArray lines;
  GetRowHeader(0, lines);
  return static_cast<int>(lines.size());
}

// The caller can hand the returned mode back afterwards, so that nested exports leave the outer
// mode as it was.
bool OoExportable::SetExportMode(bool on) {
  const bool previous = m_exportMode;
  m_exportMode = on;
  return previous;
}
