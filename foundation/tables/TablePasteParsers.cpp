// The readers of OoValueTable that turn pasted or imported text into cells:
// tab-delimited text (any single delimiter), SYLK and comma-separated values.
// ReadDelimited reads in two passes: MeasureDelimited sizes the table, then
// the cells are read into it. A table never has more cells than the text's
// length allows (ReadCellLimit).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "foundation/io/OoStream.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/tables/OoTable.h"

namespace {

constexpr int kEnd = -1;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// Columns x rows when the table they make holds at most limit cells (see
// ReadCellLimit); an empty extent otherwise, so that no coordinate read from
// the text sizes the table beyond that.
OoTableExtent CheckedExtent(std::int64_t columns, std::int64_t rows, std::int64_t limit) {
  if (columns <= 0 || rows <= 0) return {};
  if (columns > limit / rows) return {};
  return {static_cast<std::int32_t>(columns), static_cast<std::int32_t>(rows)};
}

// A SYLK coordinate relative to the table's origin; -1 (a position the
// reader skips) when the difference leaves the 32-bit range.
std::int32_t Relative(std::int32_t coordinate, std::int32_t origin) {
  const std::int64_t relative = static_cast<std::int64_t>(coordinate) - origin;
  if (relative < 0 || relative > std::numeric_limits<std::int32_t>::max()) return -1;
  return static_cast<std::int32_t>(relative);
}

// Skips the rest of the current line, its line end included.
void SkipLine(OoStream& stream) {
  for (int c = stream.ReadChar(); c != kEnd && !IsLineEnd(c);) c = stream.ReadChar();
}

// SYLK numbers always use the point: switch the global locale to "C" for the
// read when the format is SYLK.
std::unique_ptr<OoGlobalLocaleScope> SylkLocale(int format) {
  if (format != OoValueTable::kFormatSylk) return nullptr;
  return std::make_unique<OoGlobalLocaleScope>("C");
}

// Finds the next record of a SYLK text and answers its type letter; -1 at the
// end of the text. Blanks and line ends between records are skipped.
int NextSylkRecord(OoStream& stream) {
  int c = stream.ReadChar();
  while (c == ' ' || c == '\t' || IsLineEnd(c)) c = stream.ReadChar();
  return c;
}

// Moves to the letter of the record's next field: answers the letter, or -1
// when the record (its line) ends first. Characters before a ';' are skipped.
int NextSylkField(OoStream& stream) {
  for (;;) {
    const int c = stream.ReadChar();
    if (c == kEnd) return kEnd;
    if (IsLineEnd(c)) return kEnd;
    if (c == ';') {
      const int letter = stream.ReadChar();
      if (letter == kEnd) return kEnd;
      if (IsLineEnd(letter)) return kEnd;
      if (letter == ';') {
        stream.Unget();
        continue;
      }
      return letter;
    }
  }
}

}  // namespace

bool OoValueTable::ReadDelimited(OoStream& stream, int format) {
  ClearCells();
  Resize(0, 0);

  if (!stream.GetSeparator().empty()) m_delimiter = stream.GetSeparator()[0];
  stream.Open(0, OoStream::kDefaultCapacity);
  stream.SetSeparatorText(std::string());
  stream.SetWhitespace(" \t\n");

  const OoTableExtent size = MeasureDelimited(stream, format);
  if (size.columns == 0 || size.rows == 0) {
    stream.Close();
    return false;
  }
  Resize(size.columns, size.rows);
  FillRect(OoValue(std::string()), {0, 0, size.columns, size.rows});

  const auto locale = SylkLocale(format);
  while (!stream.AtEnd()) {
    OoReadCell cell = ReadCell(stream, format);
    if (!cell.ok) break;
    if (Contains(cell.column, cell.row)) CellAt(cell.column, cell.row) = std::move(cell.value);
  }
  stream.Close();
  return true;
}

std::int64_t OoValueTable::ReadCellLimit(std::uint64_t textBytes) {
  if (textBytes >= static_cast<std::uint64_t>(kMaxReadCells / kReadCellsPerByte)) return kMaxReadCells;
  return std::max(kMinReadCellLimit, static_cast<std::int64_t>(textBytes) * kReadCellsPerByte);
}

OoReadCell OoValueTable::ReadCell(OoStream& stream, int format) {
  switch (format) {
    case kFormatTab:
      return ReadTabCell(stream);
    case kFormatSylk:
      return ReadSylkCell(stream);
    case kFormatCsv:
      return ReadCsvCell(stream);
    default:
      return {};
  }
}

OoTableExtent OoValueTable::MeasureDelimited(OoStream& stream, int format) {
  if (format != kFormatTab && format != kFormatSylk && format != kFormatCsv) return {};
  stream.SetPosition(0);
  m_readerColumn = m_readerRow = m_firstColumn = m_firstRow = 0;

  const std::int64_t limit = ReadCellLimit(stream.GetSize());
  bool foundBounds = false;
  OoReadCell first = format == kFormatSylk ? ScanSylkHeader(stream, foundBounds, limit) : ReadCell(stream, format);
  if (!first.ok) {
    stream.SetPosition(0);
    return {};
  }
  if (format == kFormatSylk && foundBounds) {
    // The B record's bounds: last - first + 1 each way (m_first* hold first + 1).
    const OoTableExtent size = CheckedExtent(static_cast<std::int64_t>(first.column) - m_firstColumn + 1,
                                             static_cast<std::int64_t>(first.row) - m_firstRow + 1, limit);
    m_readerColumn = m_readerRow = 0;
    stream.SetPosition(0);
    return size;
  }

  // A text of line ends only holds no field: a delimited cell counts as a
  // field when it has text or was ended by the delimiter.
  bool anyField = format == kFormatSylk || !first.value.Text().empty() || m_readerColumn > 0;
  std::int32_t minColumn = first.column, maxColumn = first.column;
  std::int32_t minRow = first.row, maxRow = first.row;
  {
    const auto locale = SylkLocale(format);
    while (!stream.AtEnd()) {
      const OoReadCell cell = ReadCell(stream, format);
      if (!cell.ok) break;
      if (!anyField) anyField = !cell.value.Text().empty() || m_readerColumn > 0;
      minColumn = std::min(minColumn, cell.column);
      maxColumn = std::max(maxColumn, cell.column);
      minRow = std::min(minRow, cell.row);
      maxRow = std::max(maxRow, cell.row);
    }
  }
  m_firstColumn = minColumn;
  m_firstRow = minRow;
  m_readerColumn = m_readerRow = 0;
  stream.SetPosition(0);
  if (!anyField) return {};
  return CheckedExtent(static_cast<std::int64_t>(maxColumn) - minColumn + 1,
                       static_cast<std::int64_t>(maxRow) - minRow + 1, limit);
}

OoReadCell OoValueTable::ReadTabCell(OoStream& stream) {
  OoReadCell cell;
  cell.column = m_readerColumn;
  cell.row = m_readerRow;
  std::string text;
  bool ended = false;
  for (;;) {
    const int c = stream.ReadChar();
    if (c == kEnd) {
      ended = true;
      break;
    }
    if (c == static_cast<unsigned char>(m_delimiter)) break;
    if (IsLineEnd(c)) {
      ++m_readerRow;
      m_readerColumn = -1;
      break;
    }
    text.push_back(static_cast<char>(c));
  }
  ++m_readerColumn;
  cell.ok = !(text.empty() && ended);
  cell.value = std::move(text);
  return cell;
}

OoReadCell OoValueTable::ReadCsvCell(OoStream& stream) {
  OoReadCell cell;
  cell.column = m_readerColumn;
  cell.row = m_readerRow;
  const int delimiter = static_cast<unsigned char>(m_delimiter);

  int c = stream.ReadChar();
  if (c == kEnd) return cell;
  if (c == delimiter) {
    ++m_readerColumn;
    cell.ok = true;
    cell.value = std::string();
    return cell;
  }
  bool quoted = c == '"';
  if (!quoted) stream.Unget();

  std::string text;
  bool ended = false;
  for (;;) {
    c = stream.ReadChar();
    if (c == '"') {
      // A doubled quote stands for one quote; any other character after a
      // quote ends the quoting and is taken as it is.
      c = stream.ReadChar();
      if (c == '"') {
        text.push_back('"');
        continue;
      }
      quoted = false;
    }
    if (c == kEnd) {
      ended = true;
      break;
    }
    if (c == delimiter && !quoted) break;
    if (IsLineEnd(c)) {
      ++m_readerRow;
      m_readerColumn = -1;
      break;
    }
    text.push_back(static_cast<char>(c));
  }
  ++m_readerColumn;
  cell.ok = !(text.empty() && ended);
  cell.value = std::move(text);
  return cell;
}

OoReadCell OoValueTable::ScanSylkHeader(OoStream& stream, bool& foundBounds, std::int64_t limit) {
  foundBounds = false;
  OoReadCell cell;
  bool sawX = false;
  bool sawY = false;
  for (;;) {
    const int type = NextSylkRecord(stream);
    if (type == kEnd || type == 'E') return cell;
    if (type != 'B' && type != 'C' && type != 'F') {
      SkipLine(stream);
      continue;
    }
    for (int field = NextSylkField(stream); field != kEnd; field = NextSylkField(stream)) {
      std::int32_t value = 0;
      if (type == 'B' && field == 'D') {
        std::int32_t firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
        if (!stream.ReadInt(firstRow) || !stream.ReadInt(firstColumn) || !stream.ReadInt(lastRow) ||
            !stream.ReadInt(lastColumn))
          continue;
        // Bounds of a table beyond the text's cell limit are passed over:
        // the cells then size the table.
        constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
        const bool usable = lastColumn >= firstColumn && lastRow >= firstRow && lastColumn < kLargest &&
                            lastRow < kLargest && firstColumn < kLargest && firstRow < kLargest &&
                            CheckedExtent(static_cast<std::int64_t>(lastColumn) - firstColumn + 1,
                                          static_cast<std::int64_t>(lastRow) - firstRow + 1, limit)
                                    .columns > 0;
        if (usable) {
          // SYLK coordinates count from 1.
          m_readerColumn = lastColumn + 1;
          m_readerRow = lastRow + 1;
          m_firstColumn = firstColumn + 1;
          m_firstRow = firstRow + 1;
          foundBounds = true;
          cell.ok = true;
          cell.column = lastColumn + 1;
          cell.row = lastRow + 1;
          return cell;
        }
      } else if ((type == 'C' || type == 'F') && field == 'X') {
        if (stream.ReadInt(value)) {
          m_readerColumn = value;
          sawX = true;
        }
      } else if ((type == 'C' || type == 'F') && field == 'Y') {
        if (stream.ReadInt(value)) {
          m_readerRow = value;
          sawY = true;
        }
      } else if (type == 'C' && field == 'K') {
        if (sawX && sawY) {
          cell.ok = true;
          cell.column = m_readerColumn;
          cell.row = m_readerRow;
          return cell;
        }
        ReadSylkValue(stream);  // takes the rest of the record
        break;
      }
    }
  }
}

OoReadCell OoValueTable::ReadSylkCell(OoStream& stream) {
  OoReadCell cell;
  for (;;) {
    const int type = NextSylkRecord(stream);
    if (type == kEnd || type == 'E') return cell;
    if (type != 'C' && type != 'F') {
      SkipLine(stream);
      continue;
    }
    for (int field = NextSylkField(stream); field != kEnd; field = NextSylkField(stream)) {
      std::int32_t value = 0;
      if (field == 'X') {
        if (stream.ReadInt(value)) m_readerColumn = value;
      } else if (field == 'Y') {
        if (stream.ReadInt(value)) m_readerRow = value;
      } else if (type == 'C' && field == 'K') {
        cell.ok = true;
        cell.column = Relative(m_readerColumn, m_firstColumn);
        cell.row = Relative(m_readerRow, m_firstRow);
        OoValue text(ReadSylkValue(stream));
        if (text.ConvertsToDouble())
          cell.value = text.ToDouble();
        else
          cell.value = std::move(text);
        return cell;
      }
    }
  }
}

std::string OoValueTable::ReadSylkValue(OoStream& stream) {
  int c = stream.ReadChar();
  while (c == ' ') c = stream.ReadChar();
  std::string value;
  if (c == '"') {
    for (c = stream.ReadChar(); c != kEnd && !IsLineEnd(c); c = stream.ReadChar())
      value.push_back(static_cast<char>(c));
    if (!value.empty() && value.back() == '"') value.pop_back();
    return value;
  }
  for (; c != kEnd && !IsLineEnd(c) && c != ';'; c = stream.ReadChar()) value.push_back(static_cast<char>(c));
  if (c == ';') SkipLine(stream);
  return value;
}
