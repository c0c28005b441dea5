/*
 * Presents the factors of a design, followed by its responses, as rows of an editable table and
 * writes accepted entries straight back into the design. Row numbers below the factor count are
 * factors; the rest, less that count, are responses. GetCellValue supplies the value and edit flag
 * of a cell for both display and export, while SetCell sends an entry to the setter for its
 * column. A changed factor standard deviation also reaches the error models of the responses. The
 * factor count and response ranges are taken at construction, so adding or removing factors or
 * responses calls for a new table.
 */
#include "reports/design/OoDesignInfoTable.h"

#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <cmath>

namespace {

constexpr int kColumnSheetElement = 10;
constexpr int kHeaderSectionElement = 11;
constexpr int kHeaderRowElement = 14;
constexpr int kTableSectionElement = 15;
constexpr int kRowElement = 17;
// Values for the cell format's flag, which GetCellValue sets to tell whether a cell takes entries.
constexpr std::uint8_t kEditable = 0;
constexpr std::uint8_t kReadOnly = 1;

const char* const kTitles[OoDesignInfoTable::kColumnCount] = {"Name",      "Units", "Type", "Changes",
                                                              "Std. Dev.", "Low",   "High"};
// Runs parallel to kTitles: both are indexed by column number, so a new column needs an entry at
// the same position in each.
const int kDataItems[OoDesignInfoTable::kColumnCount] = {145, 147, 149, 150, 151, 153, 155};

// A number of the entry; missing for an empty text or one that is no number.
double EnteredNumber(const OoValue& value) {
  // Blank text is tested before the conversion, so an emptied cell counts as missing and not as a
  // number. The setters depend on this to tell clearing from entering.
  if (value.Kind() == kValueText && Trim(value.Text()).empty()) return kMissingValue;
  if (!value.ConvertsToDouble()) return kMissingValue;
  return value.ToDouble();
}

// The name of the factor's level at a position of its level list.
std::string LevelNameAt(const OoFactorInfo& factor, int position) {
  // The position can be -1 when LastLevel is asked of a factor without levels; the cell then shows
  // empty text.
  if (position < 0 || position >= static_cast<int>(factor.levels.Count())) return std::string();
  return factor.GetLevelName(factor.GetLevelId(position));
}

int LastLevel(const OoFactorInfo& factor) { return factor.GetLevelCount() - 1; }

// No factor of the design other than categoric or discrete ones.
bool HasContinuousFactor(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(); ++i) {
    const OoFactor& f = *design.GetFactor(i);
    // One factor that is neither categoric nor discrete is enough for true. Mixture components are
    // not excluded by this test.
    if (!f.IsCategoric() && !f.IsDiscrete()) return true;
  }
  return false;
}

}  // namespace

OoDesignInfoTable::OoDesignInfoTable(OoDesign& design) : m_design(design), m_factorCount(design.GetFactorCount()) {
  // The ranges below are worked out from the run values of every response, with the wait cursor
  // shown meanwhile.
  OoWaitCursor wait;
  for (int k = 0; k < design.GetResponseCount(); ++k)
    m_responseRanges.push_back(OoFloatRange::FromArray(design.GetResponse(k)->RunValues()));
}

OoDesignInfoTable::~OoDesignInfoTable() = default;

OoTableExtent OoDesignInfoTable::GetExtent() const {
  return {kColumnCount, m_design.GetFactorCount() + m_design.GetResponseCount()};
}

bool OoDesignInfoTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  if (column < 0 || column >= kColumnCount) return false;
  lines.push_back(kTitles[column]);
  return true;
}

// The item depends on the column alone; the row is ignored.
OoCellDataItem OoDesignInfoTable::GetCellDataItem(std::int32_t column, std::int32_t) const {
  if (column < 0 || column >= kColumnCount) return {};
  return {kDataItems[column], -1};
}

// False for response rows and for rows outside the table, so a caller need not check the row
// first.
bool OoDesignInfoTable::IsMixtureComponentRow(std::int32_t row) const {
  return row >= 0 && row < m_factorCount && m_design.GetFactor(row)->IsMixture();
}

void OoDesignInfoTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  OoTableCell cell;
  GetCellValue(column, row, cell);
  out = cell.value;
}

// Fills in an empty, read-only cell first and then overrides it, so a position outside the table
// still gets a defined result. The alignment test relies on the column order: text columns up to
// Changes go left, the numeric ones after it go right.
void OoDesignInfoTable::GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const {
  out.value = std::string();
  out.format.SetFlag(kReadOnly);
  out.format.SetAlignment(column <= kColumnChanges ? OoCellFormat::kAlignLeft : OoCellFormat::kAlignRight);
  // Negative for factor rows, which therefore pass the upper bound check. With 3 factors and 2
  // responses, row 4 is response 1, row 1 gives -2 and row 5 gives 2, which is refused.
  const int response = row - m_factorCount;
  if (row < 0 || column < 0 || column >= kColumnCount || response >= m_design.GetResponseCount()) return;
  if (row < m_factorCount) {
    const OoFactor& f = *m_design.GetFactor(row);
    switch (column) {
      case kColumnName:
        out.value = f.name;
        out.format.SetFlag(kEditable);
        break;
      case kColumnUnits:
        out.value = f.units;
        out.format.SetFlag(kEditable);
        break;
      case kColumnType:
        out.value = std::string(f.IsMixture() ? "Component" : "Factor");
        break;
      case kColumnChanges:
        out.value = HardnessName(f.changeClass);
        // The change class, like the limits below, is offered for editing only on factors that are
        // not mixture components.
        out.format.SetFlag(f.IsMixture() ? kReadOnly : kEditable);
        break;
      case kColumnStdDev:
        if (f.IsCategoric()) {
          out.value = std::string("N/A");
        } else {
          // A missing deviation shows as 0, the same value SetFactorStdDev stores when the cell is
          // cleared.
          out.value = IsMissing(f.stdDev) ? 0.0 : f.stdDev;
          out.format.SetFlag(kEditable);
        }
        break;
      // Low and High share this branch. For a categoric factor they are the names of its first and
      // last levels; levels in between do not appear in the table.
      default:
        if (f.IsCategoric())
          out.value = LevelNameAt(f, column == kColumnLow ? 0 : LastLevel(f));
        else
          out.value = column == kColumnLow ? f.low : f.high;
        out.format.SetFlag(f.IsMixture() ? kReadOnly : kEditable);
        break;
    }
    return;
  }
  const OoResponse& r = *m_design.GetResponse(response);
  const OoFloatRange& observed = m_responseRanges[static_cast<std::size_t>(response)];
  switch (column) {
    case kColumnName:
      out.value = r.name;
      out.format.SetFlag(kEditable);
      break;
    case kColumnUnits:
      out.value = r.units;
      out.format.SetFlag(kEditable);
      break;
    case kColumnType:
      out.value = std::string("Response");
      break;
    case kColumnChanges:
      break;
    case kColumnStdDev:
      out.value = r.stdDev;
      // The cell opens for editing only once the deviation is marked as entered.
      out.format.SetFlag(r.IsStdDevEntered() ? kEditable : kReadOnly);
      break;
    default:
      // These come from the ranges taken at construction, so later changes to the runs do not show
      // here.
      out.value = column == kColumnLow ? observed.low : observed.high;
      break;
  }
}

// Names must be unique within their own kind only: a factor and a response may share one. On a
// duplicate the error is shown at once and the old name stays.
bool OoDesignInfoTable::SetName(std::int32_t row, const std::string& name) {
  const bool isFactor = row < m_factorCount;
  const int count = isFactor ? m_design.GetFactorCount() : m_design.GetResponseCount();
  const int self = isFactor ? row : row - m_factorCount;
  for (int i = 0; i < count; ++i) {
    if (i == self) continue;
    const std::string& other = isFactor ? m_design.GetFactor(i)->name : m_design.GetResponse(i)->name;
    if (other != name) continue;
    QueueMessage(kMsgDuplicateName, (isFactor ? "Factor/Component " : "Response ") + name);
    ShowQueuedError();
    return false;
  }
  if (isFactor)
    m_design.GetFactor(row)->name = name;
  else
    m_design.GetResponse(self)->name = name;
  return true;
}

// Clearing the cell does not store a number; it withdraws the entered mark. A value nearly equal
// to the present one is accepted without storing it again.
bool OoDesignInfoTable::SetResponseStdDevCell(int response, const OoValue& value) {
  OoResponse& r = *m_design.GetResponse(response);
  const double entered = EnteredNumber(value);
  if (IsMissing(entered)) {
    r.SetStdDevEntered(false);
    return true;
  }
  if (IsNearlyEqual(entered, r.stdDev)) return true;
  r.SetStdDev(entered);
  // The answer to this message is not used: the value has already been stored, and the entry
  // counts as accepted either way.
  if (r.IsStdDevEntered() && r.GetTransform().kind != kTransformNone) {
    QueueMessage(kMsgEnteredStdDevWithTransform);
    AskQueuedMessage(-1);
  }
  return true;
}

// Returns false when the entry is refused and leaves the factor unchanged. Messages are only
// queued here, not shown as SetName does.
bool OoDesignInfoTable::SetLimit(int factorIndex, bool high, const OoValue& value) {
  OoFactor& f = *m_design.GetFactor(factorIndex);
  if (f.IsCategoric()) {
    if (value.IsMissing()) return false;
    const std::string text = value.ToString();
    // For a categoric factor an entry renames the first or last level. With levels X, Y and Z, the
    // High cell renames position 2, and entering Y there is refused because another level has that
    // name.
    const int position = high ? LastLevel(f) : 0;
    for (int i = 0; i < static_cast<int>(f.levels.Count()) && i < f.GetLevelCount(); ++i) {
      // The level's own position is skipped, so entering its present name again is accepted.
      if (i == position || LevelNameAt(f, i) != text) continue;
      QueueMessage(kMsgCategoricLevelsNotDistinct, f.name);
      return false;
    }
    if (position < 0 || position >= static_cast<int>(f.levels.Count())) return false;
    // The level's id is passed back unchanged, so the entry gives it a new name and not a new
    // identity.
    f.SetLevel(position, text, f.GetLevelId(position));
    f.SetChangeFlag(2, true);
    return true;
  }
  const double x = EnteredNumber(value);
  // A numeric limit cannot be cleared; blank or non-numeric text is refused.
  if (IsMissing(x)) return false;
  if (IsNearlyEqual(x, high ? f.high : f.low)) return true;
  // Low has to stay strictly below high. With limits 10 and 20, a low of 20 or a high of 10 is
  // refused. To move both limits above the old range, high must be entered first.
  if (!high && x >= f.high) {
    QueueMessage(kMsgMinimumNotBelowMaximum, f.name);
    return false;
  }
  if (high && x <= f.low) {
    QueueMessage(kMsgUpperNotAboveLower);
    return false;
  }
  (high ? f.high : f.low) = x;
  f.SetChangeFlag(2, true);
  return true;
}

bool OoDesignInfoTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  const int response = row - m_factorCount;
  if (row < 0 || column < 0 || column >= kColumnCount || response >= m_design.GetResponseCount()) return false;
  const bool isFactor = row < m_factorCount;
  // Factors and responses share the OoDataInfo base, which lets the change flag and the units be
  // set in one place for both.
  OoDataInfo& info = isFactor ? static_cast<OoDataInfo&>(*m_design.GetFactor(row))
                              : static_cast<OoDataInfo&>(*m_design.GetResponse(response));
  info.SetChangeFlag(1, true);
  switch (column) {
    case kColumnName:
      return SetName(row, value.ToString());
    case kColumnUnits:
      info.units = value.ToString();
      return true;
    // The type is fixed by the kind of row; an entry is accepted but has no effect.
    case kColumnType:
      return true;
    case kColumnChanges:
      if (isFactor) {
        OoFactor& f = *m_design.GetFactor(row);
        const int hardness = ParseHardness(value.ToString());
        // The second change flag is set only when the class really differs, so entering the same
        // text again does not raise it.
        if (hardness != f.changeClass) {
          f.changeClass = hardness;
          f.SetChangeFlag(2, true);
        }
      }
      return true;
    case kColumnStdDev:
      if (!isFactor) return SetResponseStdDevCell(response, value);
      SetFactorStdDev(row, value);
      return true;
    default:
      // Limits of a response are observed values, so an entry there is accepted without storing
      // anything.
      return isFactor ? SetLimit(row, column == kColumnHigh, value) : true;
  }
}

// Goes through SetCell so that the response gets the same bounds check and change flag as an entry
// typed into the table.
void OoDesignInfoTable::SetResponseStdDev(int response, const OoValue& value) {
  SetCell(kColumnStdDev, m_factorCount + response, value);
}

// Beyond flagging the pair, this discards the optimization views and refreshes the tree, so it
// runs once for each response that is affected.
void OoDesignInfoTable::MarkChanged(int response, int factor) {
  m_design.GetResponse(response)->SetChangeFlag(3, true);
  m_design.GetFactor(factor)->SetChangeFlag(3, true);
  DiscardOptimizationViews(true);
  // Without a navigation tree of nodes per response the whole tree is refreshed.
  RefreshNodeTree(false);
}

void OoDesignInfoTable::SetFactorStdDev(int factorIndex, const OoValue& value) {
  OoFactor& f = *m_design.GetFactor(factorIndex);
  double sd = EnteredNumber(value);
  // Categoric factors have no deviation, and a cleared entry means none, so both become 0. That
  // also lets a deviation be removed again.
  if (f.IsCategoric() || IsMissing(sd)) sd = 0.0;
  // Leaving here on an unchanged value avoids touching the models and discarding the optimization
  // views for nothing.
  if (IsNearlyEqual(sd, f.stdDev)) return;
  f.SetStdDev(sd);
  const auto index = static_cast<std::size_t>(factorIndex);
  const auto factors = static_cast<std::size_t>(m_design.GetFactorCount());
  for (int k = 0; k < m_design.GetResponseCount(); ++k) {
    OoResponse& r = *m_design.GetResponse(k);
    const std::shared_ptr<OoPoeModel>& poe = r.GetPoeModel();
    // The null test has to come before IsValid, since a response may have the flag set without
    // holding a model.
    if (r.GetPoeFlag() && poe != nullptr && poe->IsValid()) {
      OoSortableArray<bool> mask = poe->GetFactorMask();
      // The mask can be shorter than the factor list; it is lengthened with false so that the
      // index is valid and the added factors stay out. A factor already in the mask needs no
      // update.
      if (mask.size() < factors) mask.resize(factors, false);
      if (!mask[index]) {
        mask[index] = true;
        poe->SetFactorMask(mask);
      }
      // The variances are copied, changed at one position and handed back, so the other factors
      // keep theirs. The model takes the square of the deviation: 0.5 is stored as 0.25.
      OoFloatArray variances = GetPoeVariances(*poe);
      if (variances.size() < factors) variances.resize(factors, 0.0);
      variances[index] = sd * sd;
      poe->SetFactorVariances(&variances);
      MarkChanged(k, factorIndex);
    } else if (r.GetModel().GetMaxDegree(true) >= 1 && HasContinuousFactor(m_design)) {
      MarkChanged(k, factorIndex);
    }
  }
}

OoFloatArray OoDesignInfoTable::GetPoeVariances(const OoPoeModel& model) { return model.GetFactorVariances(); }

void OoDesignInfoTable::Write(OoExportStream& stream, const OoRect& rangeIn) {
  const OoTableExtent extent = GetExtent();
  OoRect range = rangeIn;
  // Right and bottom are exclusive and are cut to the table: with 3 factors and 2 responses, a
  // bottom of 100 becomes 5. Left and top are used as given.
  range.right = std::min(range.right, extent.columns);
  range.bottom = std::min(range.bottom, extent.rows);

  stream.SetDocumentElement(kColumnSheetElement);
  stream.SetSectionElement(kHeaderSectionElement);
  stream.SetRowElement(kHeaderRowElement);
  stream.BeginDocument(range);
  stream.SetColumnCount(1);
  stream.BeginSection();
  stream.SetStyle(0, true);
  WriteHeaderRows(stream, range.left, range.right);
  stream.EndSection();
  stream.SetSectionElement(kTableSectionElement);
  stream.BeginSection();
  stream.SetRowElement(kRowElement);
  for (std::int32_t row = range.top; row < range.bottom; ++row) {
    stream.BeginRow();
    // The row is compared with the factor count first, because response rows have no factor to
    // ask.
    const bool held = row < m_design.GetFactorCount() && m_design.GetFactor(row)->IsHeldConstant();
    if (held) stream.SetBackColor(GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell));
    for (std::int32_t column = range.left; column < range.right; ++column) {
      OoTableCell cell;
      GetCellValue(column, row, cell);
      stream.WriteValueCell(cell.value, GetCellDataItem(column, row).id, -1, std::string(), false);
    }
    // The colour stays set on the stream until it is changed, so it has to be put back before the
    // next row.
    if (held) stream.SetBackColor(UiElementColor(0));
    stream.EndRow();
  }
  stream.EndSection();
  stream.EndTable();
  stream.EndDocument();
}
