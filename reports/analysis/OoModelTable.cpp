/*
 * Keeps the status and name cells of a model's candidate terms in step with the edit data and
 * renders them for an export stream. A stored status is a plain integer; writing turns it, by the
 * model kind, into a word code and then into text. UpdateAllRows marks whole lists through
 * MarkTerms, while UpdateRow reaches the same ranking for one row by a chain of tests, so a change
 * of precedence belongs in both. WriteCell depends on the model kind and forced-list flag, which
 * the updates here leave as they are.
 */
#include "reports/analysis/OoModelTable.h"

#include "analysis/response/TermMarkup.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFormat.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoExportStream.h"

namespace {

// Interface colours of the table: its text, the rows without status and the
// aliases column.
constexpr int kUiTableText = 8;
constexpr int kUiNoStatusRow = 9;
constexpr int kUiAliasesText = 13;

// Data item of the aliases column.
constexpr int kAliasesItem = 295;

}  // namespace

OoModelTable::~OoModelTable() = default;

OoTermTable::~OoTermTable() = default;

// The kind of edit decides how a status reads. Status 1 becomes ">" for foldover factors or a
// design's base model, "Force" for a response model with a forced list, and "Model" otherwise. The
// two error codes stay distinct although StatusWord gives both the same text.
int OoModelTable::StatusCodeFor(int status, int modelKind, bool forcedList) {
  switch (status) {
    case kTermStatusError:
      if (modelKind == kEditDesignEvaluation) return kStatusWordIgnore;
      return modelKind == kEditEffectsSelection ? kStatusWordEvaluationError : kStatusWordError;
    case kTermStatusSelected:
      if (modelKind == kEditFoldoverFactors || modelKind == kEditDesignBaseModel) return kStatusWordChosen;
      if (modelKind == kEditResponseModel && forcedList) return kStatusWordForce;
      return kStatusWordModel;
    case kTermStatusRequired:
      return kStatusWordRequire;
    case kTermStatusNotSelected:
      if (modelKind == kEditDesignEvaluation || modelKind == kEditEffectsSelection || modelKind == kEditPowerModel)
        return kStatusWordEvaluationError;
      return kStatusWordError;
    case kTermStatusForced:
      return kStatusWordForce;
    case kTermStatusAliased:
      return kStatusWordAliased;
    default:
      return kNoStatusWord;
  }
}

std::string OoModelTable::StatusWord(int code) {
  switch (code) {
    case kStatusWordIgnore:
      return "Ignore";
    case kStatusWordChosen:
      return ">";
    case kStatusWordRequire:
      return "Require";
    case kStatusWordForce:
      return "Force";
    case kStatusWordAliased:
      return "Aliased";
    case kStatusWordError:
    case kStatusWordEvaluationError:
      return "Error";
    case kStatusWordModel:
      return "Model";
    default:
      return std::string();
  }
}

// An index outside the candidates gives an empty name instead of reading past the list. Terms
// other than main effects keep the plain form even with withNames.
std::string OoModelTable::GetTermName(const ModelSelector& data, int i, bool withNames) {
  if (i < 0 || i >= data.master.GetTermCount()) return std::string();
  const OoModelTerm& term = data.master.GetTerm(i);
  if (withNames && term.IsMainEffect()) return TermKindName(term, false, data.factorLabels);
  return TermKindName(term);
}

int OoModelTable::GetRowStatus(std::int32_t row) const {
  if (row < 0 || row >= GetExtent().rows || GetExtent().columns == 0) return kTermStatusNone;
  return CellAt(0, row).ToInt();
}

void OoModelTable::MarkTerms(const OoModelEditData& data, const OoUserModel& terms, int code) {
  const int count = data.master.GetTermCount();
  const std::int32_t rows = GetExtent().rows;
  if (count == 0 || GetExtent().columns == 0) return;
  // Lists are mostly in candidate order, so each search starts at the
  // previous match and wraps round to it.
  int start = 0;
  for (const OoModelTerm& term : terms.terms) {
    // With five candidates and the last match at 3, the search visits 3, 4, 0, 1, 2. A term that
    // is not found marks nothing and leaves the starting point where it was.
    for (int step = 0; step < count; ++step) {
      const int i = (start + step) % count;
      if (!(data.master.GetTerm(i) == term)) continue;
      // A match below the table's last row is not written, but it still moves the starting point.
      if (i < rows) CellAt(0, i) = OoValue(code);
      start = i;
      break;
    }
  }
}

void OoModelTable::UpdateRow(const OoModelEditData& data, const OoUserModel& required, std::int32_t row) {
  if (row < 0 || row >= GetExtent().rows || GetExtent().columns < 2) return;
  // Only the status is set for a row past the candidates; its name cell keeps what it held.
  if (row >= data.master.GetTermCount()) {
    CellAt(0, row) = OoValue(kTermStatusNotSelected);
    return;
  }
  const OoModelTerm& term = data.master.GetTerm(row);
  int status = kTermStatusNotSelected;
  // The first match decides, so the tests run from the strongest claim down: a term both selected
  // and forced gets 5, not 1.
  if (data.IsForced(term))
    status = kTermStatusForced;
  else if (required.Contains(term))
    status = kTermStatusRequired;
  else if (data.IsInSecondList(term))
    status = data.IsSecondListForced() ? kTermStatusForced : kTermStatusError;
  else if (data.IsSelected(term))
    status = kTermStatusSelected;
  else if (!data.reference.IsEmpty() && !data.reference.Contains(term))
    status = kTermStatusAliased;
  CellAt(1, row) = OoValue(GetTermName(data, row, true));
  CellAt(0, row) = OoValue(status);
}

void OoModelTable::UpdateAllRows(const OoModelEditData& data, const OoUserModel& required) {
  if (GetExtent().columns < 2) return;
  const bool estimableList = !data.reference.IsEmpty();
  // Rows past the last candidate are not touched here, whereas UpdateRow gives such a row status
  // 3.
  const std::int32_t rows = std::min<std::int32_t>(GetExtent().rows, data.master.GetTermCount());
  for (std::int32_t row = 0; row < rows; ++row) {
    // With an estimable list every candidate starts as aliased, and the first marking pass brings
    // the listed ones back to 3. What that pass misses stays 6 unless a later list claims it.
    CellAt(0, row) = OoValue(estimableList ? kTermStatusAliased : kTermStatusNotSelected);
    CellAt(1, row) = OoValue(GetTermName(data, row, true));
  }
  if (estimableList) MarkTerms(data, data.reference, kTermStatusNotSelected);
  MarkTerms(data, data.selected, kTermStatusSelected);
  MarkTerms(data, data.secondList, data.IsSecondListForced() ? kTermStatusForced : kTermStatusError);
  MarkTerms(data, required, kTermStatusRequired);
  MarkTerms(data, data.forced, kTermStatusForced);
}

void OoModelTable::WriteCell(OoExportStream& stream, std::int32_t column, std::int32_t row) {
  stream.SetNumberFormat(OoFormat(0, OoFormat::kAutomatic));
  stream.SetAlignment(OoCellFormat::kAlignRight);
  stream.SetTextColor(UiElementColor(kUiTableText));
  const int status = GetRowStatus(row);
  // A row without status stands out; the others keep the usual background.
  stream.SetBackColor(status == kTermStatusNone ? UiElementColor(kUiNoStatusRow) : OoCellFormat().GetBackColor());
  const OoCellDataItem item = GetCellDataItem(column, row);

  if (column == 0) {
    const int code = StatusCodeFor(status, m_modelKind, m_forcedList);
    // A status without a word still writes a cell, so the columns after it keep their place and
    // the data item is kept.
    if (code == kNoStatusWord)
      stream.WriteTextCell(std::string(), item.id, item.index);
    else
      stream.WriteCodedTextCell(code, StatusWord(code), item.id, item.index);
    return;
  }

  OoValue value;
  GetCell(column, row, value);
  if (column == 1) {
    std::string text = value.ToString();
    ConvertPowersToMarkup(text);
    stream.SetAlignment(OoCellFormat::kAlignCenter);
    stream.WriteMarkupCell(text, item.id, item.index);
    return;
  }
  // The aliases column is recognised by its data item, not its position, so a derived table may
  // place it in any column after the name.
  if (item.id == kAliasesItem) {
    stream.SetAlignment(OoCellFormat::kAlignLeft);
    stream.SetTextColor(UiElementColor(kUiAliasesText));
  }
  stream.WriteValueCell(value, item.id, item.index, std::string(), false);
}
