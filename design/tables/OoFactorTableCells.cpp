// The grid side of OoFactorTable: orientation, extent and headers, reading and
// writing cells, cell formats, drop-down choices and dependent cells.
#include "design/tables/OoFactorTable.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "foundation/export/OoTableCell.h"

#include <cmath>

namespace {

// Interface elements and palette colours of the cell formats.
constexpr int kButtonHighlightElement = 0;
constexpr int kWindowTextElement = 8;
constexpr int kGrayTextElement = 13;
constexpr int kLightGrayColor = 3;

// Editor kinds of a cell format.
constexpr std::uint8_t kEditable = 0;
constexpr std::uint8_t kReadOnly = 1;

bool Near(double a, double b) { return IsNearlyEqual(a, b, kNearlyEqualTolerance, true, kNearlyEqualFloor); }

// The typed value as a finite number; false when it is none.
bool ReadNumber(const OoValue& value, double& out) {
  // Text that is no number stops here. A missing value or an infinity converts but is refused two
  // lines down, after out has been overwritten, so callers may use out only when the answer is
  // true.
  if (!value.ConvertsToDouble()) return false;
  out = value.ToDouble();
  return !IsMissing(out) && std::isfinite(out);
}

// centre - offset, exactly 0 when the two are nearly equal.
double Below(double centre, double offset) { return Near(centre, offset) ? 0.0 : centre - offset; }

}  // namespace

bool OoFactorTable::FactorsAsRows() { return GetGeneralPrefs().GetInt(OoGeneralPrefs::kFactorTableAsRows) == 1; }

// Grid column 3, row 5 is attribute 3 of visible row 5 when factors are rows, and attribute 5 of
// visible row 3 otherwise. Nothing is range-checked here; negative and too large indexes pass
// through, so each caller must test them before it touches an entry.
OoFactorTable::RowAttribute OoFactorTable::ToRowAttribute(std::int32_t column, std::int32_t row) const {
  if (FactorsAsRows()) return {row, column};
  return {column, row};
}

// The spans turn with the orientation. Attribute 4 of row 2 with spans 2 and 1 becomes column 4,
// row 2, two columns wide when factors are rows, and column 2, row 4, two rows high otherwise.
OoCellBlock OoFactorTable::MakeBlock(int attribute, int row, int attributeSpan, int rowSpan) const {
  OoCellBlock block;
  if (FactorsAsRows()) {
    block.column = attribute;
    block.row = row;
    block.columnCount = attributeSpan;
    block.rowCount = rowSpan;
  } else {
    block.column = row;
    block.row = attribute;
    block.columnCount = rowSpan;
    block.rowCount = attributeSpan;
  }
  return block;
}

// Decides which pair of cells owns the stored range of a numeric factor: when true only the alpha
// cells write it, when false only Low and High do. The design type is read through the pointer, so
// the answer can change between two calls.
bool OoFactorTable::AxialCellsEditable() const {
  return GetDesignType() == kDesignCentralComposite && m_axialEntry == 1;
}

// ============================================================== extent and headers

OoTableExtent OoFactorTable::GetExtent() const {
  // The extent is given as columns first, then rows, which is why the two returns swap the same
  // pair of numbers.
  const std::int32_t attributes = GetAttributeCount();
  const std::int32_t rows = GetRowCount();
  if (FactorsAsRows()) return {attributes, rows};
  return {rows, attributes};
}

bool OoFactorTable::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  if (FactorsAsRows()) {
    if (row < 0 || row >= GetRowCount()) return false;
    const int entry = EntryOfRow(row);
    // The row count is a sum of kind counts, while EntryOfRow walks the pool and answers the pool
    // size when it finds no entry. This test keeps that value from being used as an index.
    if (entry >= GetEntryCount()) return false;
    lines.push_back(GetFactorHeader(entry));
    return true;
  }
  if (row < 0 || row >= GetAttributeCount()) return false;
  lines.push_back(GetAttributeName(row));
  return true;
}

bool OoFactorTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  // Clearing before the range checks means a refused call leaves no header lines from an earlier
  // one.
  lines.clear();
  if (FactorsAsRows()) {
    if (column < 0 || column >= GetAttributeCount()) return false;
    lines.push_back(GetAttributeName(column));
    return true;
  }
  if (column < 0 || column >= GetRowCount()) return false;
  const int entry = EntryOfRow(column);
  if (entry >= GetEntryCount()) return false;
  lines.push_back(GetFactorHeader(entry));
  return true;
}

int OoFactorTable::GetColumnWidthPrefIndex() const { return OoGeneralPrefs::kFactorTable; }

// ============================================================== reading

void OoFactorTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  const RowAttribute cell = ToRowAttribute(column, row);
  ReadAttribute(cell.row, cell.attribute, out);
}

void OoFactorTable::ReadAttribute(int row, int attribute, OoValue& out) const {
  // Every early return below leaves this empty text, so a cell with nothing to show reads as blank
  // rather than as an old value.
  out = std::string();
  const int entry = EntryOfRow(row);
  // Columns the layout lacks are stored as -1. Refusing negative attributes here means the
  // comparisons below can never match an absent column.
  if (row < 0 || attribute < 0 || entry >= GetEntryCount()) return;
  const OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  const OoFactorTableColumns& c = m_columns;

  // Everything from the first level column onwards counts as a level, so the level columns must
  // come last in a layout. With firstLevel 5, attribute 7 is level 2; a level at or past the
  // entry's count stays blank.
  if (c.firstLevel >= 0 && attribute >= c.firstLevel) {
    const int level = attribute - c.firstLevel;
    if (level < e.levelCount) out = GetLevelText(entry, level);
    return;
  }
  if (attribute == c.name) {
    out = GetRowText(entry);
  } else if (attribute == c.units) {
    out = e.units;
  } else if (attribute == c.change) {
    out = GetChangeText(entry);
  } else if (attribute == c.type) {
    out = GetTypeText(entry);
  } else if (attribute == c.levels) {
    if (e.IsContinuousNumeric())
      out = "N/A";
    else
      out = static_cast<std::int32_t>(e.levelCount);
  } else if (attribute == c.low || attribute == c.high) {
    const bool low = attribute == c.low;
    // A categoric entry has no numeric range to show, so Low and High stand for its first two
    // level texts. WriteLow and WriteHigh use the same levels 0 and 1.
    if (e.IsCategoric()) {
      out = GetLevelText(entry, low ? 0 : 1);
    } else if (m_layout == kFactorTableAxial && m_axialEntry == 1) {
      // Stored as axial values; the cell shows the factorial ones.
      if (IsMissing(e.low) || IsMissing(e.high)) return;
      // With a stored range of 0 to 20 and alpha 2, the centre is 10 and the offset 10 / 2 = 5, so
      // Low shows 5 and High 15. Below gives an exact 0 where rounding would otherwise leave a
      // tiny remainder.
      const double centre = e.low + (e.high - e.low) / 2.0;
      const double offset = (e.high - centre) / m_alpha;
      out = low ? Below(centre, offset) : centre + offset;
    } else {
      out = low ? e.low : e.high;
    }
  } else if (attribute == c.minusAlpha || attribute == c.plusAlpha) {
    const bool minus = attribute == c.minusAlpha;
    if (m_axialEntry == 1) {
      // Under axial entry the stored bounds already are the alpha values, so they are shown
      // without scaling.
      out = minus ? e.low : e.high;
      return;
    }
    if (IsMissing(e.low) || IsMissing(e.high)) return;
    // The reverse of the scaling for Low and High: a stored range of 5 to 15 with alpha 2 has
    // centre 10 and offset 5 * 2 = 10, so the alpha cells show 0 and 20.
    const double centre = e.low + (e.high - e.low) / 2.0;
    const double offset = (e.high - centre) * m_alpha;
    out = minus ? Below(centre, offset) : centre + offset;
  }
}

// ============================================================== writing

bool OoFactorTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  const RowAttribute cell = ToRowAttribute(column, row);
  return WriteAttribute(cell.row, cell.attribute, value);
}

// Picks the writer for the attribute and afterwards drops cached results that depended on the old
// values. WriteType calls back into this method for the new range, so the same clean-up runs for
// the entry's new kind.
bool OoFactorTable::WriteAttribute(int row, int attribute, const OoValue& value) {
  const int entry = EntryOfRow(row);
  if (row < 0 || attribute < 0 || entry >= GetEntryCount()) return false;
  OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  const OoFactorTableColumns& c = m_columns;
  bool changed = false;  // a bound or a level changed
  bool accepted = true;

  if (c.firstLevel >= 0 && attribute >= c.firstLevel) {
    accepted = WriteLevel(entry, attribute - c.firstLevel, value, changed);
  } else if (attribute == c.name) {
    SetName(entry, value.ToString(), false);
  } else if (attribute == c.units) {
    SetUnits(entry, value.ToString());
  } else if (attribute == c.change) {
    WriteChange(entry, value.ToString());
  } else if (attribute == c.type) {
    WriteType(entry, row, value.ToString());
  } else if (attribute == c.levels) {
    // The level count of a continuous entry is not editable; the value is ignored but reported as
    // accepted, so no message appears. Ordinal entries share the continuous subtype value, hence
    // the test for categoric first.
    if (!e.IsCategoric() && e.subtype == kFactorSubtypeContinuous) return true;
    return SetLevelCount(entry, value.ToInt());
  } else if (attribute == c.low) {
    accepted = WriteLow(entry, value, changed);
  } else if (attribute == c.high) {
    accepted = WriteHigh(entry, value, changed);
  } else if (attribute == c.minusAlpha || attribute == c.plusAlpha) {
    const bool minus = attribute == c.minusAlpha;
    double x = 0.0;
    if (!ReadNumber(value, x))
      return QueueMessage(minus ? kMsgMinimumNotNumber : kMsgMaximumNotNumber, GetRowText(entry));
    // When the alpha cells are not the editable pair, a valid number is accepted but not stored.
    if (AxialCellsEditable()) changed = minus ? e.SetLow(x, false) : e.SetHigh(x, false);
  }

  // A moved bound, a changed fixed flag or a new level text makes the group's simplex answer and
  // the actual-range search for that kind out of date, so both are marked for a new computation.
  if (changed) {
    if (e.IsMixture()) SetSimplexCurrent(e.kind - kFactorMixture, false);
    m_actualRangesFound[e.kind] = false;
  }
  return accepted;
}

// For a categoric entry the text renames level 0. Otherwise the value must be a number, and it is
// checked before anything is stored, so a refused edit leaves the entry as it was.
bool OoFactorTable::WriteLow(int entry, const OoValue& value, bool& changed) {
  OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  if (e.IsCategoric()) {
    changed = SetLevelText(entry, 0, value.ToString(), false);
    return true;
  }
  double x = 0.0;
  if (!ReadNumber(value, x)) return QueueMessage(kMsgMinimumNotNumber, GetRowText(entry));
  if (!AxialCellsEditable()) changed = e.SetLow(x, false);
  if (e.IsMixture()) {
    // A component whose low meets its high is held at that value.
    const bool fixed = IsNearlyEqual(x, e.high, kMixtureTolerance, true, kNearlyEqualFloor);
    // The flag is compared before it is overwritten below; in the other order a component that
    // becomes fixed or free would go unnoticed.
    changed = changed || fixed != e.fixed;
    e.fixed = fixed;
    // SetHigh stands left of the || so that it runs even when changed is already true. It makes
    // the bounds exactly equal, not just equal within the tolerance.
    if (fixed) changed = e.SetHigh(x, false) || changed;
  }
  return true;
}

bool OoFactorTable::WriteHigh(int entry, const OoValue& value, bool& changed) {
  OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  if (e.IsCategoric()) {
    changed = SetLevelText(entry, 1, value.ToString(), false);
    return true;
  }
  double x = 0.0;
  if (!ReadNumber(value, x)) return QueueMessage(kMsgMaximumNotNumber, GetRowText(entry));
  if (!AxialCellsEditable()) changed = e.SetHigh(x, false);
  // The mirror of WriteLow: the new high is compared with the stored low, and when they meet the
  // low is pulled onto the typed value. Typing a clearly different value later frees the component
  // again.
  if (e.IsMixture()) {
    const bool fixed = IsNearlyEqual(x, e.low, kMixtureTolerance, true, kNearlyEqualFloor);
    changed = changed || fixed != e.fixed;
    e.fixed = fixed;
    if (fixed) changed = e.SetLow(x, false) || changed;
  }
  return true;
}

bool OoFactorTable::WriteLevel(int entry, int level, const OoValue& value, bool& changed) {
  OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  // Cells past the level count are the greyed, read-only ones; a write to them is ignored without
  // a message.
  if (level >= e.levelCount) return true;
  // Numeric entries and ordinal ones (categoric with the continuous subtype) can hold numbers as
  // levels. Only the numeric ones insist on it; an ordinal level may also be plain text.
  if (e.IsNumeric() || (e.IsCategoric() && e.subtype == kFactorSubtypeContinuous)) {
    double x = 0.0;
    const bool numeric = ReadNumber(value, x);
    if (e.IsNumeric() && !numeric) return QueueMessage(kMsgValueNotNumeric);
    // The end levels carry the range (an ordinal level only when it is a number).
    if (numeric && level == 0)
      changed = e.SetLow(x, false);
    else if (numeric && level == e.levelCount - 1)
      changed = e.SetHigh(x, false);
  }
  // This must follow SetLow and SetHigh, because they may rebuild the texts: with levels 1, 2, 3
  // all generated, typing 5 in the last gives 1, 3, 5, and then the last is marked as typed. The
  // call stands left of the || so the text is stored even when the bound already changed.
  changed = SetLevelText(entry, level, value.ToString(), false) || changed;
  return true;
}

void OoFactorTable::WriteChange(int entry, const std::string& text) {
  // Only the exact text "Hard" gives the hard class; any other text makes the factor easy.
  const std::int32_t changeClass = text == "Hard" ? kChangeClassHard : kChangeClassEasy;
  if (m_entries[static_cast<std::size_t>(entry)].IsMixture()) {
    // The components of a mixture change together.
    const int rows = GetRowCount();
    for (int row = 0; row < rows; ++row) {
      const int other = EntryOfRow(row);
      // EntryOfRow answers the pool size for a row without an entry, and the indexing here is
      // unchecked, so the test is needed.
      if (other < GetEntryCount()) m_entries[static_cast<std::size_t>(other)].changeClass = changeClass;
    }
  } else {
    m_entries[static_cast<std::size_t>(entry)].changeClass = changeClass;
  }
  Notify(kChangeClassEdited);
}

void OoFactorTable::WriteType(int entry, int row, const std::string& text) {
  OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  // In this layout the Type cell switches the kind itself; in the others it only switches the
  // subtype within the entry's kind.
  if (m_layout == kFactorTableKinds) {
    if (text == "Categoric") {
      e.kind = kFactorCategoric;
      e.subtype = kFactorSubtypeDiscrete;
      return;
    }
    // The range comes from what the Low and High cells showed.
    OoValue lowCell;
    OoValue highCell;
    // Both cells must be read before the kind changes: while the entry is categoric they give its
    // level texts, afterwards they would give the stored bounds. Levels "10" and "20" thus become
    // the range 10 to 20.
    ReadAttribute(row, m_columns.low, lowCell);
    ReadAttribute(row, m_columns.high, highCell);
    e.kind = kFactorNumeric;
    e.subtype = kFactorSubtypeContinuous;
    // The kind is already numeric at this point, so ResizeLevels treats the entry as numeric and
    // does not name its levels after the factor's letter.
    if (e.levelCount != 2) {
      e.ResizeLevels(2, GetFactorIndexOfEntry(entry));
      Notify(kLevelCountChanged);
    }
    double low = 0.0;
    double high = 0.0;
    // Both texts must be numbers; if either is not, the pair -1 and 1 replaces both, so a range is
    // never half taken from level names.
    const bool numbers = ReadNumber(lowCell, low) && ReadNumber(highCell, high);
    WriteAttribute(row, m_columns.low, numbers ? OoValue(low) : OoValue(-1.0));
    WriteAttribute(row, m_columns.high, numbers ? OoValue(high) : OoValue(1.0));
    // Level names of the categoric factor give way to the numbers.
    e.RebuildLevelTexts();
    return;
  }
  if (e.IsNumeric()) {
    if (text == "Continuous") {
      // A discrete factor with, say, five levels drops to two when it turns continuous. An entry
      // that is already continuous skips this, so choosing the same type again has no effect.
      if (e.subtype == kFactorSubtypeDiscrete) SetLevelCount(entry, 2);
      e.subtype = kFactorSubtypeContinuous;
    } else {
      e.subtype = kFactorSubtypeDiscrete;
    }
  } else if (e.IsCategoric()) {
    // Ordinal and nominal reuse the continuous and discrete subtype values, so the subtype can be
    // read only together with the kind.
    e.subtype = text == "Ordinal" ? kFactorSubtypeContinuous : kFactorSubtypeDiscrete;
  } else {
    e.subtype = kFactorSubtypeDiscrete;
  }
}

// ============================================================== formats and choices

void OoFactorTable::GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const {
  const RowAttribute cell = ToRowAttribute(column, row);
  const int entry = EntryOfRow(cell.row);
  OoCellFormat& format = out.format;
  const OoColor grayText = UiElementColor(kGrayTextElement);
  const OoColor windowText = UiElementColor(kWindowTextElement);
  const OoFactorTableColumns& c = m_columns;
  const int a = cell.attribute;

  // A cell without an entry keeps the format it came with, and its value is read as empty below.
  if (entry < GetEntryCount() && cell.row >= 0 && a >= 0) {
    const OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
    const bool changeLocked = a == c.change && m_changeColumn && IsChangeLocked(cell.row);
    if (m_layout == kFactorTableAxial) {
      // Exactly one pair is derived from the other: with axial entry 1 Low and High are greyed,
      // with 0 the two alpha cells are.
      const bool readOnly =
          changeLocked || (m_axialEntry == 1 ? (a == c.low || a == c.high) : (a == c.minusAlpha || a == c.plusAlpha));
      format.SetFlag(readOnly ? kReadOnly : kEditable);
      format.SetTextColor(readOnly ? grayText : windowText);
    } else if (c.firstLevel < 0 || a < c.firstLevel + e.levelCount) {
      // The level count is locked where the layout fixes it and for continuous numeric entries,
      // whose cell reads "N/A".
      const bool levelsLocked = a == c.levels && (m_layout == kFactorTableCategoricLevels || e.IsContinuousNumeric());
      const bool readOnly = levelsLocked || changeLocked;
      format.SetFlag(readOnly ? kReadOnly : kEditable);
      format.SetTextColor(readOnly ? grayText : windowText);
      // A locked Change cell gets no background here and keeps the one already in the format.
      if (!changeLocked) {
        const OoColor back = UiElementColor(kButtonHighlightElement);
        format.SetBackColor(back);
        format.SetShadeColor(OoCellFormat::DefaultShadeFor(back));
      }
    } else {
      // Level columns past the factor's level count.
      const OoColor back = StandardColor(kLightGrayColor);
      format.SetFlag(kReadOnly);
      format.SetTextColor(windowText);
      format.SetBackColor(back);
      format.SetShadeColor(OoCellFormat::DefaultShadeFor(back));
    }
  }
  // GetCell turns grid coordinates into row and attribute itself, so it takes the original column
  // and row; passing the converted pair would swap them twice.
  GetCell(column, row, out.value);
}

bool OoFactorTable::GetCellChoices(std::int32_t column, std::int32_t row, OoChoiceList& out) const {
  const RowAttribute cell = ToRowAttribute(column, row);
  const int entry = EntryOfRow(cell.row);
  if (cell.row < 0 || cell.attribute < 0 || entry >= GetEntryCount()) return false;
  const OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  if (cell.attribute == m_columns.type) {
    // The list must match what WriteType does with the chosen text: kinds in this layout, subtypes
    // of the entry's own kind in the others.
    if (m_layout == kFactorTableKinds)
      out = m_kindsList;
    else
      out = e.IsCategoric() ? m_categoricSubtypeList : m_numericSubtypeList;
    return true;
  }
  if (cell.attribute == m_columns.change) {
    // Without a list the locked cell offers no drop-down, in line with its read-only format.
    if (IsChangeLocked(cell.row)) return false;
    out = m_changeList;
    return true;
  }
  return false;
}

// ============================================================== dependent cells

bool OoFactorTable::GetDependentCells(std::int32_t column, std::int32_t row, OoCellBlock& out) const {
  const RowAttribute cell = ToRowAttribute(column, row);
  const int entry = EntryOfRow(cell.row);
  if (cell.row < 0 || cell.attribute < 0 || entry >= GetEntryCount()) return false;
  const OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
  const OoFactorTableColumns& c = m_columns;
  const int a = cell.attribute;
  const int r = cell.row;

  if (a == c.change) {
    // The Name cell shows the letter's case; a mixture's rows change together.
    out = e.IsMixture() ? MakeBlock(c.name, 0, 2, GetRowCount()) : MakeBlock(c.name, r, 1, 1);
    return true;
  }
  if (m_layout == kFactorTableAxial) {
    // Cells before Low, such as the name, have no dependent cells in this layout. The two-cell
    // blocks below rely on High following Low and +alpha following -alpha.
    if (c.low < 0 || a < c.low) return false;
    if ((a == c.low || a == c.high) && m_axialEntry == 0)
      out = MakeBlock(c.minusAlpha, r, 2, 1);
    else if ((a == c.minusAlpha || a == c.plusAlpha) && m_axialEntry == 1)
      out = MakeBlock(c.low, r, 2, 1);
    else
      out = MakeBlock(-1, r, 2, 1);
    return true;
  }
  if (m_layout == kFactorTableKinds) {
    if (a != c.type) return false;
    // A switch of kind changes what Low and High show, level texts or bounds, so both are redrawn.
    out = MakeBlock(c.low, r, 2, 1);
    return true;
  }
  if (!e.IsNumeric()) return false;
  // With firstLevel 5 and four levels the end levels are attributes 5 and 8. Editing one moves a
  // bound, which can spread the generated levels between them anew.
  const bool endLevel = c.firstLevel >= 0 && (a == c.firstLevel || a == c.firstLevel + e.levelCount - 1);
  if (a == c.type || (e.IsDiscrete() && endLevel)) {
    // The block starts one cell before the levels, where the level count stands: with firstLevel 5
    // and four levels it covers attributes 4 to 8.
    out = MakeBlock(c.firstLevel - 1, r, e.levelCount + 1, 1);
    return true;
  }
  return false;
}
