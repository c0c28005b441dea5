/*
 * Holds a categoric factor's levels as an editable table of names and contrast coefficients and
 * writes them back. The constructor loads the rows, RebuildLevels lays them out again for another
 * level count, and Apply checks them and stores them in the factor. Two members steer this:
 * m_rowLevelIds ties a row to the factor level it stands for, and m_contrastKind, ordinal from 1
 * up, selects polynomial or nominal contrasts. In the matrices a column is a level and a row a
 * contrast, while in the table a level is a row.
 */
#include "ui/views/design/dialogs/OoCatTable.h"

#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoExportStream.h"
#include "xml/OoXmlStream.h"
#include "xml/XmlNames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

namespace {

// The factor's level names ordered by ascending id, with their ids.
void NamesByAscendingId(const OoFactor& factor, std::vector<std::string>& names, std::vector<int>& ids) {
  const OoChoiceList& levels = factor.levels;
  std::vector<int> order(static_cast<std::size_t>(levels.Count()));
  std::iota(order.begin(), order.end(), 0);
  // Positions are sorted rather than the labels, so label and id stay paired; levels with equal
  // ids keep their list order. Ids 2, 0, 1 with labels C, A, B come out as A, B, C with 0, 1, 2.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return levels.IdAt(a) < levels.IdAt(b); });
  names.clear();
  ids.clear();
  for (const int i : order) {
    names.push_back(levels.LabelAt(i));
    ids.push_back(levels.IdAt(i));
  }
}

// The number a new ordinal level takes after the names so far: 0 first;
// then twice the last number less the one before (0 without one); a step of
// nothing doubles the last number, or gives 1 from 0.
double NextOrdinalNumber(const std::vector<std::string>& names) {
  if (names.empty()) return 0.0;
  double last = 0.0;
  LevelNameAsNumber(names.back(), last);
  double before = 0.0;
  if (names.size() >= 2) LevelNameAsNumber(names[names.size() - 2], before);
  // Names 1 and 4 give 7; a single 5 gives 10, since the number before it counts as 0.
  double next = 2.0 * last - before;
  // The step is nothing when both numbers are equal: 3 and 3 give 6, a lone 0 gives 1. Without
  // this the new level would repeat the last number.
  if (next == last) next = last == 0.0 ? 1.0 : 2.0 * last;
  return next;
}

bool IsBlockName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "block";
}

// The rows' names read as numbers, none nearly equal to an earlier one.
bool CollectUniqueNumbers(const std::vector<std::string>& names, OoFloatArray& out) {
  out.clear();
  for (const std::string& name : names) {
    double x = 0.0;
    if (!LevelNameAsNumber(name, x)) return false;
    // Compared with all earlier numbers, since the names need not be sorted. On false, out holds
    // just the numbers read so far.
    for (const double earlier : out)
      if (IsNearlyEqual(earlier, x, kLevelNumberTolerance)) return false;
    out.push_back(x);
  }
  return true;
}

// Both matrices of one size with every element nearly equal.
bool SameContrasts(const OoMatrix& a, const OoMatrix& b) {
  if (a.GetColumnCount() != b.GetColumnCount() || a.GetRowCount() != b.GetRowCount()) return false;
  for (std::uint64_t c = 0; c < a.GetColumnCount(); ++c)
    for (std::uint64_t r = 0; r < a.GetRowCount(); ++r)
      if (!IsNearlyEqual(a.Get(c, r), b.Get(c, r), kLevelNumberTolerance, true)) return false;
  return true;
}

void ShowFactorMessage(int id, const std::string& name) {
  QueueMessage(id, name);
  ShowQueuedError();
}

}  // namespace

bool LevelNameAsNumber(const std::string& text, double& out) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  const OoValue value(trimmed);
  if (!value.ConvertsToDouble()) return false;
  const double x = value.ToDouble();
  if (IsMissing(x) || !std::isfinite(x)) return false;
  // Written on success alone: NextOrdinalNumber relies on its preset 0 surviving a name that is no
  // number.
  out = x;
  return true;
}

void FlipTwoLevelContrast(OoMatrix& contrasts) {
  // Two columns and one row are two levels with their single contrast; other sizes are left alone.
  // A contrast that already reads +1, -1 does not match below, so a second call changes nothing.
  if (contrasts.GetColumnCount() != 2 || contrasts.GetRowCount() != 1) return;
  const double tolerance = std::sqrt(kLevelNumberTolerance);
  if (std::fabs(contrasts.Get(0, 0) + 1.0) <= tolerance && std::fabs(contrasts.Get(1, 0) - 1.0) <= tolerance) {
    contrasts.Set(0, 0, 1.0);
    contrasts.Set(1, 0, -1.0);
  }
}

OoMatrix DefaultNominalContrasts(int count, bool block) {
  OoMatrix contrasts = MakeContrasts(count);
  if (block) FlipTwoLevelContrast(contrasts);
  return contrasts;
}

OoCatTable::OoCatTable(OoFactor* factor, bool block)
    : m_factor(factor), m_block(block), m_contrastKind(factor != nullptr ? factor->subtype : 0) {
  if (m_factor == nullptr || m_factor->kind != kFactorCategoric) return;
  std::vector<std::string> names;
  std::vector<int> ids;
  NamesByAscendingId(*m_factor, names, ids);
  const int count = std::min(m_factor->GetLevelCount(), static_cast<int>(ids.size()));
  if (count <= 0) return;
  OoMatrix contrasts = *m_factor->GetContrastMatrix();
  // Levels by contrasts: one column per level.
  if (static_cast<int>(contrasts.GetRowCount()) + 1 != count || static_cast<int>(contrasts.GetColumnCount()) != count)
    contrasts = MakeContrasts(count);
  // Square because n levels need one name column and n - 1 contrast columns: 3 levels make 3 rows
  // by 3 columns.
  Resize(count, count);
  ids.resize(static_cast<std::size_t>(count));
  // FillRows takes positions in the name list, not level ids. With ids 0, 2 and 5 the rows must
  // read names 0, 1 and 2, while m_rowLevelIds keeps the real ids for Apply.
  std::vector<int> positions(static_cast<std::size_t>(count));
  std::iota(positions.begin(), positions.end(), 0);
  // The names are in id order already: row j takes name j.
  const std::vector<std::string> rowNames(names.begin(), names.begin() + count);
  FillRows(rowNames, positions, contrasts);
  m_rowLevelIds = ids;
}

OoCatTable::~OoCatTable() = default;

std::string OoCatTable::FactorLetter() const {
  if (m_factor == nullptr || m_block) return std::string();
  return FactorLetterToString(FactorLetterFromIndex(m_factor->index));
}

std::string OoCatTable::GetLevelName(std::int32_t row) const {
  OoValue value;
  GetCell(0, row, value);
  return value.Kind() == kValueText ? value.Text() : value.ToString();
}

void OoCatTable::FillRows(const std::vector<std::string>& names, const std::vector<int>& ids,
                          const OoMatrix& contrasts) {
  const std::int32_t rows = GetExtent().rows;
  const std::int32_t columns = GetExtent().columns;
  for (std::int32_t i = 0; i < rows; ++i) {
    // ids must have an entry for each table row. A position past the end of names, or a negative
    // one, which the cast turns into a huge number, gives an empty name.
    const auto at = static_cast<std::size_t>(ids[static_cast<std::size_t>(i)]);
    CellAt(0, i) = OoValue(at < names.size() ? names[at] : std::string());
    if (rows <= 1) continue;
    for (std::int32_t j = 0; j + 1 < columns; ++j) {
      // The matrix may be smaller than the table; coefficients it lacks are shown as missing.
      const bool inside = static_cast<std::int32_t>(contrasts.GetColumnCount()) > i &&
                          static_cast<std::int32_t>(contrasts.GetRowCount()) > j;
      CellAt(j + 1, i) =
          OoValue(inside ? contrasts.Get(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j)) : kMissingValue);
    }
  }
}

bool OoCatTable::RebuildLevels(int count) {
  std::vector<std::string> names;
  std::vector<int> ids;
  if (m_factor != nullptr && m_factor->kind == kFactorCategoric) {
    // Seeding with the factor's own list lets a removed row return: when three levels were cut to
    // two without an Apply and the count goes back to three, the third slot still has the factor's
    // name and id, and no new name is made.
    for (int i = 0; i < m_factor->levels.Count(); ++i) {
      names.push_back(m_factor->levels.LabelAt(i));
      ids.push_back(m_factor->levels.IdAt(i));
    }
  }
  const std::int32_t present = GetExtent().rows;
  const bool ordinal = m_contrastKind >= 1;
  for (int j = 0; j < count; ++j) {
    const auto at = static_cast<std::size_t>(j);
    if (j < present) {
      const std::string name = GetLevelName(j);
      const int id = at < m_rowLevelIds.size() ? m_rowLevelIds[at] : j;
      if (at < names.size()) {
        names[at] = name;
        ids[at] = id;
      } else {
        names.push_back(name);
        ids.push_back(id);
      }
    } else if (at >= names.size()) {
      // Slots are filled in order, so a new name is appended at position j. NextOrdinalNumber sees
      // the names added before it: growing 1, 2 to four levels gives 3, then 4.
      std::string name;
      if (m_block)
        name = FormatString("Block %d", j + 1);
      else if (!ordinal)
        name = FormatString("Level %d of ", j + 1) + FactorLetter();
      else
        name = FormatString("%f", NextOrdinalNumber(names));
      names.push_back(name);
      ids.push_back(j);
    }
  }
  // The lists are longer than count when levels are taken away, and the surplus ids go. The max
  // keeps a negative count from turning into a huge size.
  ids.resize(std::min(ids.size(), static_cast<std::size_t>(std::max(count, 0))));
  std::sort(ids.begin(), ids.end());

  // The names in row order: row i shows the name at position id i.
  std::vector<std::string> rowNames;
  for (const int id : ids) {
    const auto at = static_cast<std::size_t>(id);
    rowNames.push_back(id >= 0 && at < names.size() ? names[at] : std::string());
  }
  OoMatrix contrasts;
  if (!ordinal) {
    contrasts = MakeContrasts(count);
  } else {
    OoFloatArray numbers;
    // Checked before Resize, because a false answer must leave the cells and the row ids
    // untouched.
    if (!CollectUniqueNumbers(rowNames, numbers)) {
      ShowFactorMessage(kMsgLevelsNotUniqueNumbers, m_factor != nullptr ? m_factor->name : std::string());
      return false;
    }
    contrasts = MakePolynomialContrasts(numbers);
  }
  if (m_factor != nullptr && IsBlockName(m_factor->name)) FlipTwoLevelContrast(contrasts);

  Resize(count, count);
  m_rowLevelIds = ids;
  FillRows(names, ids, contrasts);
  return true;
}

bool OoCatTable::Apply() {
  if (m_factor == nullptr) return false;
  // All changes go to the copy, which is why the false returns below have nothing to undo in the
  // factor.
  OoFactor copy(*m_factor);
  const std::int32_t rows = GetExtent().rows;
  const std::int32_t columns = GetExtent().columns;
  const int oldNames = copy.levels.Count();
  const int oldLevels = copy.GetContrastCount() + 1;

  // Levels dropped from the end lose their runs, and so do runs that named
  // no level at all.
  const double firstGone = rows == oldLevels ? oldNames : std::min(rows, oldNames);
  if (rows != oldLevels) {
    copy.changeFlag2 = true;
    // Runs backwards, so that a removal does not shift the positions still to be visited.
    for (int i = copy.levels.Count() - 1; i >= rows; --i) copy.RemoveLevel(i);
  }
  OoFloatArray& runs = copy.RunValues();
  // Run values are level positions counted from 0. Going from 4 levels to 3 makes firstGone 3, so
  // runs at 0, 1 and 2 stay and a run at 3 becomes missing.
  for (double& x : runs)
    if (!IsMissing(x) && x >= firstGone) x = kMissingValue;

  const bool ordinal = m_contrastKind >= 1;
  std::vector<std::string> seen;
  OoFloatArray numbers;
  bool numeric = true;
  OoMatrix matrix(static_cast<std::uint64_t>(rows), static_cast<std::uint64_t>(std::max(rows - 1, 0)));
  const OoMatrix& present = *copy.contrasts;
  for (std::int32_t i = 0; i < rows; ++i) {
    const std::string name = GetLevelName(i);
    // Names are compared as exact text, so two that differ in case or blanks count as distinct.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
      ShowFactorMessage(kMsgCategoricLevelsNotDistinct, m_factor->name);
      return false;
    }
    seen.push_back(name);
    if (ordinal) {
      double x = 0.0;
      if (LevelNameAsNumber(name, x))
        numbers.push_back(x);
      else
        numeric = false;
    }
    const auto at = static_cast<std::size_t>(i);
    const int id = at < m_rowLevelIds.size() ? m_rowLevelIds[at] : i;
    // The id decides, not the row: a known id renames its level, an unknown one adds a level.
    const int index = copy.levels.IndexOfId(id);
    if (index >= 0)
      copy.SetLevel(index, name, id);
    else
      copy.AddLevel(name, id);
    if (rows <= 1) continue;
    for (std::int32_t j = 0; j + 1 < columns && j + 1 < rows; ++j) {
      OoValue cell;
      GetCell(j + 1, i, cell);
      // A cell that cannot be read as a number goes in as missing and is left to the contrast
      // check below.
      const double value = cell.ConvertsToDouble() ? cell.ToDouble() : kMissingValue;
      matrix.Set(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j), value);
      // Compared exactly with the matrix the copy started with, so even a tiny edit sets
      // changeFlag2; the comparison with the defaults further down allows a tolerance.
      const bool inside = present.GetColumnCount() > at && present.GetRowCount() > static_cast<std::uint64_t>(j);
      if (!inside || present.Get(at, static_cast<std::uint64_t>(j)) != value) copy.changeFlag2 = true;
    }
  }
  copy.SetLevelCount(rows);

  OoMatrix defaults = DefaultNominalContrasts(rows, m_block);
  if (ordinal) defaults = numeric ? MakePolynomialContrasts(numbers) : OoMatrix();
  if (rows >= 2) {
    std::string reason;
    // The check takes the matrix transposed, with levels as rows, while the copy is given it with
    // levels as columns.
    if (!CheckContrastMatrix(std::make_shared<OoMatrix>(matrix.Transposed()), m_contrastKind, reason)) {
      QueueMessage(kMsgInvalidContrasts, m_factor->name, reason);
      ShowQueuedError();
      return false;
    }
    copy.SetContrastMatrix(matrix, false);
  } else {
    matrix = MakeContrasts(rows);
    copy.SetContrastMatrix(matrix, false);
  }
  // The kind moves one way here: a matrix equal to the defaults leaves it as it was, and the
  // failures above return before it can change. An ordinal table with an edited coefficient goes
  // to kSubtypeOrdinal2, a nominal one to kSubtypeNominal.
  if (!SameContrasts(matrix, defaults)) m_contrastKind = ordinal ? kSubtypeOrdinal2 : kSubtypeNominal;
  *m_factor = copy;
  return true;
}

void WriteLevelRow(OoExportStream& stream, const OoTable& table, std::int32_t row, std::int32_t first, std::int32_t end,
                   const std::string& rowName) {
  if (stream.IsXmlStream()) {
    // Cells without a data item write nothing to XML: each cell becomes a
    // child element named after its column heading.
    stream.BeginElement(MakeXmlName(rowName));
    for (std::int32_t column = first; column < end; ++column) {
      OoStringArray heading;
      table.GetColumnHeader(column, heading);
      OoValue value;
      table.GetCell(column, row, value);
      // The first heading line becomes the element name; "cell" steps in when a column has no
      // heading.
      stream.BeginElement(MakeXmlName(heading.empty() ? std::string("cell") : heading[0]));
      stream.WriteValueCell(value, OoXmlStream::kContentItem, -1, std::string(), false);
      stream.EndElement();
    }
    stream.EndElement();
    return;
  }
  stream.SetRowElementName(rowName, true);
  stream.BeginRow();
  for (std::int32_t column = first; column < end; ++column) {
    stream.SetAlignment(column == 0 ? OoCellFormat::kAlignLeft : OoCellFormat::kAlignRight);
    OoValue value;
    table.GetCell(column, row, value);
    stream.WriteValueCell(value, -1, -1, std::string(), false);
  }
  stream.EndRow();
}

void OoCatTable::Write(OoExportStream& stream, const OoRect& rangeIn) {
  const OoTableExtent extent = GetExtent();
  OoRect range = rangeIn;
  // Clipping lets a caller ask for more than there is: a right edge of 10 on a 3-column table
  // stops after column 2.
  range.right = std::min(range.right, extent.columns);
  range.bottom = std::min(range.bottom, extent.rows);
  stream.SetDocumentElementName("catTable", true);
  stream.BeginDocument(range);
  stream.SetStyle(0, true);
  WriteHeaderRows(stream, range.left, range.right);
  for (std::int32_t row = range.top; row < range.bottom; ++row)
    WriteLevelRow(stream, *this, row, range.left, range.right, "contrast");
  stream.EndTable();
  stream.EndDocument();
}

bool OoCatTable::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  lines.push_back(FormatString("%d", row + 1));
  return true;
}

bool OoCatTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  if (column == 0)
    lines.push_back("Name");
  else
    lines.push_back(FactorLetter() + FormatString("[%d]", column));
  return true;
}

int OoCatTable::GetColumnWidthPrefIndex() const { return OoGeneralPrefs::kCatTable; }
