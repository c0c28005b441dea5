/*
 * Edits the numeric levels of a discrete factor in a one-column table and carries them, with the
 * run values, into the factor. The constructor loads the level texts, SetCell admits numbers that
 * no other row has, and Apply works on a copy that replaces the factor at the end. The texts live
 * twice, in m_levelTexts and in the cells; ResizeLevels copies the first to the second, so SetCell
 * must update both. Run values are coded against low and high, so the order of conversion and
 * range change matters in Apply.
 */
#include "ui/views/design/dialogs/OoDiscreteNumTable.h"

#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoExportStream.h"
#include "ui/views/design/dialogs/OoCatTable.h"

#include <algorithm>
#include <cstddef>

namespace {

// The numbers of the texts, in order; empty texts and words left out.
OoFloatArray NumbersOf(const OoStringArray& texts) {
  OoFloatArray numbers;
  for (const std::string& text : texts) {
    double x = 0.0;
    if (LevelNameAsNumber(text, x)) numbers.push_back(x);
  }
  return numbers;
}

bool HasNearlyEqual(const OoFloatArray& values, double x) {
  return std::any_of(values.begin(), values.end(),
                     [x](double v) { return IsNearlyEqual(v, x, kLevelNumberTolerance); });
}

// Every run value into actual units of the old range, then coded again in
// the new one; the actual settings stay.
void KeepActualValues(OoFactor& factor, double low, double high) {
  OoFloatArray& runs = factor.RunValues();
  // Decoding needs the old low and high, coding the new ones, so the range changes between the two
  // loops. A run at actual 15 stays at 15 while its coded value may change.
  for (double& x : runs) x = factor.ConvertUnits(x, kCodingCoded, kCodingActual);
  factor.low = low;
  factor.high = high;
  for (double& x : runs) x = factor.ConvertUnits(x, kCodingActual, kCodingCoded);
}

}  // namespace

std::string NoResponseDataWarning(bool noResponseData) {
  return noResponseData ? "\n\nWarning: Because no response data has been entered, you will be better served "
                          "rebuilding the design rather than editing factor information."
                        : std::string();
}

OoDiscreteNumTable::OoDiscreteNumTable(OoFactor* factor) : m_factor(factor) {
  if (m_factor != nullptr) {
    for (int i = 0; i < m_factor->levels.Count(); ++i) m_levelTexts.push_back(m_factor->levels.LabelAt(i));
    m_levelTexts.lengthFirst = m_factor->levels.GetLengthFirst();
  }
  // At least two rows, even without a factor; rows beyond the known levels start as empty texts.
  const int rows = std::max(static_cast<int>(m_levelTexts.size()), 2);
  // The table gets its rows first, because ResizeLevels fills no more cells than the table has.
  Resize(1, rows);
  ResizeLevels(rows);
}

OoDiscreteNumTable::~OoDiscreteNumTable() = default;

void OoDiscreteNumTable::ResizeLevels(int count) {
  while (static_cast<int>(m_levelTexts.size()) < count) m_levelTexts.push_back(std::string());
  // The text list grows but does not shrink here, and the table keeps its row count.
  const int rows = std::min(count, static_cast<int>(GetExtent().rows));
  for (int i = 0; i < rows; ++i) CellAt(0, i) = OoValue(m_levelTexts[static_cast<std::size_t>(i)]);
}

bool OoDiscreteNumTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  const std::string factorName = m_factor != nullptr ? m_factor->name : std::string();
  double x = 0.0;
  const bool number = value.Kind() == kValueText ? LevelNameAsNumber(value.Text(), x)
                                                 : (!value.IsMissing() && value.ConvertsToDouble());
  if (number && value.Kind() != kValueText) x = value.ToDouble();
  if (!number) {
    QueueMessage(kMsgLevelsNotUniqueNumbers, factorName);
    ShowQueuedError();
    return false;
  }
  for (std::int32_t i = 0; i < GetExtent().rows; ++i) {
    double other = 0.0;
    OoValue cell;
    GetCell(0, i, cell);
    // Empty cells are passed over, as they hold no number to clash with.
    if (!LevelNameAsNumber(cell.ToString(), other) || !IsNearlyEqual(other, x, kLevelNumberTolerance)) continue;
    // The same number entered again in its own row is accepted, and the cell keeps its old text.
    if (i == row) return true;
    QueueMessage(kMsgLevelsNotUniqueNumbers, factorName);
    ShowQueuedError();
    return false;
  }
  // Typed text is rewritten from the number read, so blanks around it are not stored.
  const std::string text = value.Kind() == kValueText ? OoValue(x).ToString() : value.ToString();
  if (row >= 0 && static_cast<std::size_t>(row) < m_levelTexts.size())
    m_levelTexts[static_cast<std::size_t>(row)] = text;
  return OoValueTable::SetCell(column, row, OoValue(text));
}

bool OoDiscreteNumTable::Apply(bool noResponseData) {
  if (m_factor == nullptr) return false;
  OoFactor copy(*m_factor);
  OoStringArray oldNames;
  for (int i = 0; i < copy.levels.Count(); ++i) oldNames.push_back(copy.levels.LabelAt(i));
  const OoFloatArray oldValues = NumbersOf(oldNames);
  OoStringArray rows;
  for (std::int32_t i = 0; i < GetExtent().rows; ++i) {
    OoValue cell;
    GetCell(0, i, cell);
    rows.push_back(cell.ToString());
  }
  const OoFloatArray newValues = NumbersOf(rows);
  // With no number at all, or the same numbers in the same order, the factor is left as it is and
  // no question is asked.
  if (newValues.empty() || std::equal(oldValues.begin(), oldValues.end(), newValues.begin(), newValues.end()))
    return true;

  const double low = *std::min_element(newValues.begin(), newValues.end());
  const double high = *std::max_element(newValues.begin(), newValues.end());
  const std::string warning = NoResponseDataWarning(noResponseData);
  // With fewer levels the old ones cannot all be paired with new ones by position, so the one
  // offer is to keep the runs' actual values.
  if (newValues.size() < oldValues.size()) {
    QueueMessage(kMsgDiscreteLevelsReduced, warning);
    if (AskQueuedMessage(1) != 1) return false;
    KeepActualValues(copy, low, high);
  } else {
    QueueMessage(kMsgAdjustToDiscreteLevels, warning);
    const int answer = AskQueuedMessage(3);
    if (answer == -1) return false;
    if (answer == 1) {
      // The runs follow their levels: old level k becomes new level k.
      OoFloatArray from;
      // Coded while the copy still has its old range; the new codes below need the new one.
      for (const double v : oldValues) from.push_back(copy.ConvertUnits(v, kCodingActual, kCodingCoded));
      copy.low = low;
      copy.high = high;
      OoFloatArray to;
      // newValues is at least as long as from in this branch, so index k is valid. Old levels 10,
      // 20, 30 and new ones 10, 25, 40 move a run at 20 to 25; with the other answer it stays at
      // 20.
      for (std::size_t k = 0; k < from.size(); ++k)
        to.push_back(copy.ConvertUnits(newValues[k], kCodingActual, kCodingCoded));
      copy.RemapRunValues(from, to);
    } else {
      KeepActualValues(copy, low, high);
    }
  }
  // In the same example 20 and 30 are removed, 25 and 40 are added, and 10 stays.
  for (const double v : oldValues)
    if (!HasNearlyEqual(newValues, v)) copy.RemoveDiscreteLevel(v);
  for (const double v : newValues)
    if (!HasNearlyEqual(oldValues, v)) copy.AddDiscreteLevel(v);
  // The settings that stayed are coded again in the new range.
  for (int i = 0; i < copy.levels.Count(); ++i) copy.SetLevel(i, copy.levels.LabelAt(i), copy.levels.IdAt(i));
  copy.changeFlag2 = true;
  *m_factor = copy;
  return true;
}

void OoDiscreteNumTable::Write(OoExportStream& stream, const OoRect& rangeIn) {
  const OoTableExtent extent = GetExtent();
  OoRect range = rangeIn;
  range.right = std::min(range.right, extent.columns);
  range.bottom = std::min(range.bottom, extent.rows);
  stream.SetDocumentElementName("levelTable", true);
  stream.BeginDocument(range);
  stream.SetStyle(0, true);
  WriteHeaderRows(stream, range.left, range.right);
  // There is one column of cells, so a wider range is cut to it.
  const std::int32_t end = std::min(range.right, 1);
  for (std::int32_t row = range.top; row < range.bottom; ++row)
    WriteLevelRow(stream, *this, row, std::max(range.left, 0), end, "level");
  stream.EndTable();
  stream.EndDocument();
}

bool OoDiscreteNumTable::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  lines.push_back(FormatString("%d", row + 1));
  return true;
}

bool OoDiscreteNumTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  // Columns other than the first have no heading: the answer is false and lines is left empty.
  if (column != 0) return false;
  lines.push_back("Levels");
  return true;
}
