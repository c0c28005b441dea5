/*
 * Implements two streams that accept a report's ordinary write calls and keep facts about them
 * instead of producing output. The measuring stream raises its two maxima from the current column
 * and row; the identifier stream compares the position last set with a fixed target and keeps the
 * id and attributes of a match. A position therefore has to be set before the write it belongs to.
 */
#include "reports/streams/OoReportStreams.h"

#include <algorithm>

// Columns count from 0, so a write in column 4 makes the width 5, and a later one in column 2
// leaves it at 5.
void OoMeasurementStream::Widen() { m_columns = std::max(m_columns, GetColumn() + 1); }

void OoMeasurementStream::SetLineText(bool shown, const std::string& text, int id, int index) {
  OoExportStream::SetLineText(shown, text, id, index);
  Widen();
}

// Rows count only once they end: text in an unfinished row can widen the extent but adds no row.
void OoMeasurementStream::OnEndRow() { m_rows = std::max(m_rows, GetRow() + 1); }

void OoMeasurementStream::WriteEmptyCell(bool) { Widen(); }

void OoMeasurementStream::WriteText(const std::string&, int, int) { Widen(); }

void OoMeasurementStream::WriteMarkupText(const std::string&, int, int) { Widen(); }

void OoMeasurementStream::WriteFormattedNumber(double, const OoFormat*, int, int) { Widen(); }

void OoMeasurementStream::WriteNumber(double, int, int, const std::string&, bool) { Widen(); }

void OoMeasurementStream::WriteInteger(long, int, int) { Widen(); }

std::string OoIdentifierStream::GetAttribute(int id, bool isDataItem) const {
  // The flag is part of the key, so one id can hold two texts. Until the target is hit the map is
  // empty and each lookup gives an empty string.
  const auto found = m_attributes.find({id, isDataItem});
  return found == m_attributes.end() ? std::string() : found->second;
}

void OoIdentifierStream::SetPosition(int column, int row) {
  m_column = column;
  m_row = row;
}

// A second write at the target replaces the first, so the last one wins.
void OoIdentifierStream::Record(int id) {
  if (m_column == m_targetColumn && m_row == m_targetRow) {
    m_id = id;
    m_attributes = GetAttributes();
  }
}

void OoIdentifierStream::SetLineText(bool shown, const std::string& text, int id, int index) {
  OoExportStream::SetLineText(shown, text, id, index);
  // Only the row is compared, so a shown line matches whatever the target column is. Coming after
  // the base call, this id replaces one recorded during it.
  if (shown && m_row == m_targetRow) {
    m_id = id;
    m_attributes = GetAttributes();
  }
}

void OoIdentifierStream::WriteSpanText(const std::string&, int id, int) {
  if (m_row == m_targetRow) {
    m_id = id;
    m_attributes = GetAttributes();
  }
}

// Stores -1 as the id, dropping one recorded earlier, but still copies the attributes.
void OoIdentifierStream::WriteEmptyCell(bool) { Record(-1); }

void OoIdentifierStream::WriteText(const std::string&, int id, int) { Record(id); }

void OoIdentifierStream::WriteMarkupText(const std::string&, int id, int) { Record(id); }

void OoIdentifierStream::WriteFormattedNumber(double, const OoFormat*, int id, int) { Record(id); }

void OoIdentifierStream::WriteNumber(double, int id, int, const std::string&, bool) { Record(id); }

void OoIdentifierStream::WriteInteger(long, int id, int) { Record(id); }
