/*
 * Presents a design as an editable grid: the chosen lead columns first, then the factors, then the
 * responses. Display rows reach the design's runs through m_rowMap, so sorting rearranges that map
 * and leaves the runs where they are. A typed value enters at SetCell, which may question the
 * user, then goes to StoreCell, which picks the handling for the column kind; a factor value also
 * updates the run's status, design id and simulated responses. Edits leave change flags behind,
 * which HasEditsSinceClear reads and ClearChangeFlags resets. Row filters read their cells through
 * the same GetKindValue as the grid.
 */
#include "design/tables/OoDesignTable.h"

#include "design/tables/DesignEditUndo.h"

#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGeneralPrefs.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

OoValue EmptyText() { return OoValue(std::string()); }

// A group, subgroup or run order of a run: + 1 as an int, empty text when unset.
OoValue NumberOrEmpty(int number) {
  // Stored numbers count from 0 and shown ones from 1, so a stored 0 shows as 1. The unset mark
  // has to be caught before the addition, or it would appear as a number.
  if (number == kUnsetRunNumber || number < 0) return EmptyText();
  return OoValue(static_cast<std::int32_t>(number + 1));
}

}  // namespace

// Several command ids can lead to one kind. No id leads to the factor or response kind, and an
// unlisted id gives kColumnNone, which callers have to expect.
OoDesignColumnKind ColumnKindFromCommand(int commandId) {
  switch (commandId) {
    case 1780:
    case 1789:
      return kColumnSpaceType;
    case 1781:
    case 1787:
      return kColumnDesignId;
    case 1782:
    case 1785:
      return kColumnStdOrder;
    case 1783:
    case 1850:
      return kColumnBlock;
    case 1784:
    case 1786:
      return kColumnRunOrder;
    case 1793:
    case 1794:
      return kColumnComments;
    case 1804:
    case 1855:
      return kColumnGroup;
    case 1806:
      return kColumnSubgroup;
    case 1807:
    case 1808:
      return kColumnBuildType;
    case 1809:
    case 1810:
      return kColumnRowStatus;
    default:
      return kColumnNone;
  }
}

OoDesignColumnKind ParseColumnKeyword(const std::string& keyword) {
  static const std::map<std::string, OoDesignColumnKind> kKeywords = {
      {"std", kColumnStdOrder},        {"stdorder", kColumnStdOrder},
      {"stdnumber", kColumnStdOrder},  {"stdnum", kColumnStdOrder},
      {"id", kColumnDesignId},         {"designid", kColumnDesignId},
      {"block", kColumnBlock},         {"group", kColumnGroup},
      {"whole-plot", kColumnGroup},    {"wholeplot", kColumnGroup},
      {"subgroup", kColumnSubgroup},   {"sub-plot", kColumnSubgroup},
      {"subplot", kColumnSubgroup},    {"run", kColumnRunOrder},
      {"runorder", kColumnRunOrder},   {"runnumber", kColumnRunOrder},
      {"runnum", kColumnRunOrder},     {"type", kColumnSpaceType},
      {"pointtype", kColumnSpaceType}, {"spacepointtype", kColumnSpaceType},
      {"spacetype", kColumnSpaceType}, {"buildpointtype", kColumnBuildType},
      {"buildtype", kColumnBuildType}, {"comment", kColumnComments},
      {"comments", kColumnComments},   {"note", kColumnComments},
      {"notes", kColumnComments},      {"rowstatus", kColumnRowStatus},
      {"status", kColumnRowStatus},    {"factor", kColumnFactor},
      {"component", kColumnFactor},    {"response", kColumnResponse},
  };
  // The keyword is lower-cased and stripped of spaces before the lookup, so "Run Order" finds
  // "runorder". Hyphens stay: "Whole-Plot" is found through its own entry, while "run-order" is
  // not. New entries must therefore be in lower case and without spaces.
  auto found = kKeywords.find(RemoveSpaces(ToLower(keyword)));
  return found == kKeywords.end() ? kColumnNone : found->second;
}

// ================================================================ construction

OoDesignTable::OoDesignTable() {
  AttachAnchorCell(&m_anchor);
  // The checks of the Sort menu start from the initial sort: run order, ascending.
  SetSortMenuChecks();
}
OoDesignTable::~OoDesignTable() = default;

// Takes over another design's content and brings the view into line with it. The rows are sorted
// before the range is clamped, because the row map must first fit the new run count. The flags are
// cleared last of the edits, so that loading does not count as a change.
void OoDesignTable::AssignFromDesign(const OoDesign& design) {
  OoWaitCursor wait;
  m_design.Assign(design);
  m_design.mixtureGroups = design.mixtureGroups;
  m_design.referencePoint = design.referencePoint;
  // The traits are cloned rather than shared, so later changes to one design's traits do not show
  // up in the other. A source without traits clears them here.
  m_design.SetAnalysisTraits(design.traits ? std::shared_ptr<OoAnalysisTraits>(design.traits->Clone()) : nullptr);
  if (design.userModel) m_design.SetUserModel(*design.userModel);
  SortRows();
  ClearChangeFlags();
  ClampRange();
}

// ================================================================ exportable

OoTableExtent OoDesignTable::GetExtent() const {
  // This order of columns is relied on throughout the file. With 3 lead columns, 4 factors and 2
  // responses there are 9 columns: factors start at column 3 and responses at column 7.
  const int columns = GetLeadColumnCount() + m_design.GetFactorCount(true) + m_design.GetResponseCount();
  return {columns, m_design.GetRunCount()};
}

bool OoDesignTable::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  if (row < 0 || row >= static_cast<std::int32_t>(m_rowMap.size())) return false;
  const int designRow = GetDesignRow(row);
  // The result says whether the run has a comment, not whether the row exists: a valid row without
  // a comment gives one empty line and false.
  if (designRow < 0 || designRow >= m_design.GetRunCount() || m_design.GetRunComment(designRow).empty()) {
    lines.push_back(std::string());
    return false;
  }
  lines.push_back("*");
  return true;
}

bool OoDesignTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  const int lead = GetLeadColumnCount();
  const int factorCount = m_design.GetFactorCount(true);
  if (column < 0) return false;
  if (column < lead) {
    static const std::map<OoDesignColumnKind, const char*> kTitles = {
        {kColumnStdOrder, "Std"},         {kColumnDesignId, "ID"},          {kColumnBlock, "Block"},
        {kColumnGroup, "Group"},          {kColumnRunOrder, "Run"},         {kColumnBuildType, "Build Type"},
        {kColumnSpaceType, "Space Type"}, {kColumnRowStatus, "Row Status"}, {kColumnComments, "Comments"},
        {kColumnSubgroup, "Subgroup"}};
    auto title = kTitles.find(GetColumnKind(column));
    if (title == kTitles.end()) return false;
    // Lead columns have a title but no number or units. The empty lines around it keep the title
    // level with the factor and response names, which stand on the second of three lines.
    lines = {std::string(), title->second, std::string()};
    return true;
  }
  if (column < lead + factorCount) {
    const int i = column - lead;
    const OoFactor& factor = *m_design.GetFactor(i);
    std::string top = FormatString("Factor %d", i + 1);
    if (factor.IsMixture()) {
      top = FormatString("Component %d", i + 1);
      int groupNumber = 0;
      // Looks for the mixture group that holds this component. A group whose total is itself a
      // factor is passed over and takes no number, so "Mix 2-1" is the first component of the
      // second remaining group. A component found in no such group keeps its "Component" title.
      for (const OoMixtureGroup& group : m_design.GetMixtureGroups()) {
        if (group.totalIsFactor) continue;
        ++groupNumber;
        const auto& members = group.components;
        auto at = std::find(members.begin(), members.end(), i);
        if (at != members.end()) {
          top = FormatString("Mix %d-%d", groupNumber, static_cast<int>(at - members.begin()) + 1);
          break;
        }
      }
    }
    lines = {top, FactorLetterLabel(i, factor.name), factor.units};
    return true;
  }
  const int r = column - lead - factorCount;
  if (r >= m_design.GetResponseCount()) return false;
  const OoResponse& response = *m_design.GetResponse(r);
  lines = {FormatString("Response %d", r + 1), response.name, response.units};
  return true;
}

bool OoDesignTable::GetCornerHeader(OoStringArray& lines) const {
  lines = {"Select"};
  return true;
}

std::string OoDesignTable::GetContextMenuName() const {
  if (!HasRange()) return "POPUP_EDIT_MENU";
  const OoRect& range = GetRange();
  // The response menu needs at least one selected response cell in a run that is not ignored. A
  // selection that also covers other columns still qualifies through that one cell.
  for (std::int32_t column = range.left; column < range.right; ++column) {
    if (GetColumnKind(column) != kColumnResponse) continue;
    for (std::int32_t row = std::max(0, range.top); row < range.bottom && row < m_design.GetRunCount(); ++row)
      if (GetRowStatus(row) != kRowIgnored) return "POPUP_EDIT_RESPONSE_MENU";
  }
  return "POPUP_EDIT_MENU";
}

std::string OoDesignTable::GetContextMenuName(std::int32_t column, std::int32_t row) {
  // A selection takes precedence over the cell passed in, so the menu fits what is selected rather
  // than the single cell.
  if (HasRange()) return GetContextMenuName();
  if (GetColumnKind(column) == kColumnResponse && row >= 0 && row < m_design.GetRunCount() &&
      GetRowStatus(row) != kRowIgnored)
    return "POPUP_EDIT_RESPONSE_MENU";
  return "POPUP_EDIT_MENU";
}

// ================================================================ cells

void OoDesignTable::GetKindValue(OoDesignColumnKind kind, int index, int designRow, OoValue& out) const {
  // The row is a design row here, already taken through the row map, and the index counts within
  // the factors or the responses; the other kinds do not use it. A row or index out of range
  // leaves the default value.
  out = OoValue();
  if (designRow < 0 || designRow >= m_design.GetRunCount()) return;
  const OoDesignPointInfo& run = m_design.GetRun(designRow);
  switch (kind) {
    case kColumnStdOrder:
      // The standard order is not stored in the run: it is the run's position in the design,
      // counted from 1.
      out = static_cast<std::int32_t>(designRow + 1);
      break;
    case kColumnDesignId:
      out = static_cast<std::int32_t>(run.designId);
      break;
    case kColumnBlock: {
      m_design.GetBlockFactor()->GetDisplayValue(designRow, out);
      // A run without a block shows as an empty cell rather than as a missing value.
      if (out.IsMissing()) out = EmptyText();
      break;
    }
    case kColumnGroup:
      out = NumberOrEmpty(m_design.GetRunGroup(designRow));
      break;
    case kColumnSubgroup:
      out = NumberOrEmpty(run.secondGroup);
      break;
    case kColumnRunOrder:
      out = NumberOrEmpty(run.runOrder);
      break;
    case kColumnBuildType:
      out = PointTypeName(run.buildPointType);
      break;
    case kColumnSpaceType:
      out = FormatPointTypeSet(run.GetPointTypes());
      break;
    case kColumnRowStatus:
      out = RowStatusName(run.rowStatus);
      break;
    case kColumnComments:
      out = run.comment;
      break;
    case kColumnFactor:
      if (index >= 0 && index < m_design.GetFactorCount(true))
        m_design.GetFactor(index)->GetDisplayValue(designRow, out);
      break;
    case kColumnResponse:
      if (index >= 0 && index < m_design.GetResponseCount()) m_design.GetResponse(index)->GetRunValue(designRow, out);
      break;
    case kColumnNone:
      break;
  }
}

void OoDesignTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  out = OoValue();
  if (row < 0 || row >= static_cast<std::int32_t>(m_rowMap.size()) || column < 0) return;
  const int designRow = GetDesignRow(row);
  const int lead = GetLeadColumnCount();
  const int factorCount = m_design.GetFactorCount(true);
  // The table column becomes an index within its part. With 2 lead columns and 3 factors, column 4
  // is factor 2 and column 5 is response 0. A column past the last response becomes an index that
  // GetKindValue rejects, so the cell stays at its default value.
  if (column < lead)
    GetKindValue(GetColumnKind(column), -1, designRow, out);
  else if (column < lead + factorCount)
    GetKindValue(kColumnFactor, column - lead, designRow, out);
  else
    GetKindValue(kColumnResponse, column - lead - factorCount, designRow, out);
}

// Decides whether a value typed for a discrete factor may be stored. A value matching an existing
// level passes at once; another one passes only if the user agrees to make it a new level, which
// is added to the design here, before the cell itself is stored.
bool OoDesignTable::CheckDiscreteLevel(int factorIndex, const OoValue& value) {
  OoFactor& factor = *m_design.GetFactor(factorIndex);
  const double x = value.ToDouble();
  // Clearing the cell needs no level, so it raises no question.
  if (IsMissing(x)) return true;
  const bool actual = factor.GetDisplayCoding() == kCodingActual;
  for (int level = 0; level < static_cast<int>(factor.levelValues.size()); ++level) {
    double setting = factor.levelValues[static_cast<std::size_t>(level)];
    // The value was typed in the coding on display, so the levels are converted to actual units
    // before the comparison when that coding is actual.
    if (actual) setting = factor.DefaultToActual(setting);
    // The tolerance is relative: with a level of 10, a typed 10.000001 counts as that level, while
    // 10.1 leads to the question.
    if (IsNearlyEqual(x, setting, 1e-6, true, 7.416913333333334e-297)) return true;
  }
  QueueMessage(kMsgNotADiscreteLevel, x);
  if (AskQueuedMessage(2) != 1) return false;
  // The level goes to the design and to the undo entry in actual units, whichever coding the user
  // typed it in.
  const double actualLevel = actual ? x : factor.DefaultToActual(x);
  m_design.AddFactorLevel(factorIndex, actualLevel);
  if (OoUndo* group = GetCurrentGroup())
    group->AddPreChild(std::make_unique<OoAddDiscreteNumLevelUndo>("undoes changes to factor levels", this, factorIndex,
                                                                   actualLevel, 0));
  return true;
}

bool OoDesignTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  if (row < 0 || row >= static_cast<std::int32_t>(m_rowMap.size()) || column < 0) return false;
  const int lead = GetLeadColumnCount();
  const int factorIndex = column - lead;
  // The questions are meant for single typed factor values. While changes are being applied or a
  // block of cells is filled, factor stays null, so both the discrete-level check and the
  // hard-to-change move are passed over and the value goes straight to StoreCell.
  const bool typedFactor =
      factorIndex >= 0 && factorIndex < m_design.GetFactorCount(true) && !IsApplying() && !m_filling;
  const OoFactor* factor = typedFactor ? m_design.GetFactor(factorIndex) : nullptr;
  if (factor && factor->kind == kFactorNumeric && factor->subtype == kSubtypeDiscrete &&
      !CheckDiscreteLevel(factorIndex, value))
    return false;
  const bool hardToChange = factor && factor->changeClass != 0;
  OoValue oldValue;
  OoDesignPointInfo oldRun;
  // The shown value and the whole run record are copied before the store, because StoreCell can
  // change status, design id and build type along with the value. Without the copies a cancelled
  // move could not be taken back.
  if (hardToChange) {
    GetCell(column, row, oldValue);
    oldRun = m_design.GetRun(GetDesignRow(row));
  }
  if (!StoreCell(column, row, value)) return false;
  // Filling a cell that was empty is not a change of setting, so the run stays in its group and
  // place.
  if (!hardToChange || oldValue.IsMissing()) return true;
  OoValue newValue;
  GetCell(column, row, newValue);
  // Typing the value the cell already shows moves nothing.
  if (newValue.Kind() == oldValue.Kind() && newValue == oldValue) return true;
  if (MoveHardToChangeRun(row)) return true;
  // Cancelled: the old value goes back, and with it the run's record (design
  // id, status, build point type), which the store may have changed.
  StoreCell(column, row, oldValue);
  m_design.GetRun(GetDesignRow(row)) = oldRun;
  return false;
}

// Moves a run whose hard-to-change setting was altered into a whole plot chosen by the design, and
// closes the gap this leaves in the run order. If the user declines, it returns false before
// anything is touched, and SetCell then restores the old value.
bool OoDesignTable::MoveHardToChangeRun(std::int32_t row) {
  QueueMessage(kMsgHardFactorChanged);
  if (AskQueuedMessage(0) != 1) return false;
  const int designRow = GetDesignRow(row);
  // The undo entry is created while the run still has its old group and run order.
  if (OoUndo* group = GetCurrentGroup())
    group->AddChild(std::make_unique<OoChangeHTCFactorUndo>("undoes changes to group,run,sort", this, designRow, 0));
  const auto [target, newGroup] = m_design.FindWholePlotFor(designRow);
  OoDesignPointInfo& run = m_design.GetRun(designRow);
  // The group has to be set before the completeness test below, since a run without a group counts
  // as incomplete and would stay ignored.
  run.group = newGroup;
  if (run.rowStatus == kRowIgnored && IsRunComplete(designRow)) run.rowStatus = kRowNormal;
  // Runs without a run order take no part in the shift; a whole plot
  // without one gives the run none either.
  const int from = run.runOrder;
  auto shifts = [](int order) { return order != kUnsetRunNumber; };
  // The run moves to a later place. With stored orders, going from 2 to a target of 5 turns the
  // others' 3, 4 and 5 into 2, 3 and 4, and the run takes 5.
  if (from < target) {
    for (int i = 0; i < m_design.GetRunCount(); ++i) {
      OoDesignPointInfo& other = m_design.GetRun(i);
      if (i != designRow && shifts(other.runOrder) && other.runOrder >= from && other.runOrder <= target)
        --other.runOrder;
    }
    run.runOrder = target;
  } else if (target != kUnsetRunNumber) {
    // The run moves to an earlier place, directly after the target. Going from 5 to a target of 2
    // turns the others' 3 and 4 into 4 and 5, which frees 3 for the run.
    for (int i = 0; i < m_design.GetRunCount(); ++i) {
      OoDesignPointInfo& other = m_design.GetRun(i);
      if (i != designRow && shifts(other.runOrder) && other.runOrder >= target + 1 && other.runOrder <= from)
        ++other.runOrder;
    }
    run.runOrder = target + 1;
  }
  m_design.valuesChanged = true;
  m_runRegrouped = true;
  // The row map is not rebuilt here, so the rows may no longer follow the sort and the sorted
  // column loses its mark.
  m_sortedPosition = -1;
  return true;
}

void OoDesignTable::SetStatusByCompleteness(int designRow) {
  // The previous status is overwritten in both directions, so a caller that wants to keep another
  // status must not come through here.
  m_design.GetRun(designRow).rowStatus = IsRunComplete(designRow) ? kRowNormal : kRowIgnored;
}

bool OoDesignTable::StoreCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  // Both flags describe the latest store alone, so they are cleared before the first return. A
  // caller has to read them before storing another cell.
  m_refreshNeeded = false;
  m_runRegrouped = false;
  if (row < 0 || row >= static_cast<std::int32_t>(m_rowMap.size()) || column < 0) return false;
  const int designRow = GetDesignRow(row);
  if (designRow < 0 || designRow >= m_design.GetRunCount()) return false;
  OoDesignPointInfo& run = m_design.GetRun(designRow);
  const int lead = GetLeadColumnCount();
  const int factorCount = m_design.GetFactorCount(true);
  if (column >= lead) {
    // Factors and responses are dealt with by position, so the switch below sees lead columns
    // only.
    if (column < lead + factorCount) return StoreFactorCell(column - lead, designRow, value);
    const int r = column - lead - factorCount;
    if (r >= m_design.GetResponseCount()) return false;
    return m_design.GetResponse(r)->SetRunValue(designRow, value);
  }
  switch (GetColumnKind(column)) {
    case kColumnDesignId: {
      const int id = value.ToInt();
      if (id != run.designId) m_designIdsChanged = true;
      run.designId = id;
      return true;
    }
    case kColumnBlock:
      return StoreBlockCell(designRow, value);
    case kColumnGroup:
    case kColumnSubgroup:
      return StoreGroupCell(GetColumnKind(column) == kColumnGroup, designRow, value);
    case kColumnRunOrder: {
      // A value that does not read as a run number (1 and up) leaves the run
      // without a run order.
      const double number = value.ToDouble();
      // The range is tested on the double, before the conversion to int, so that a huge number
      // cannot overflow. A typed 7 is stored as 6, 3.9 is cut to 3 and stored as 2, and 0 leaves
      // the run without an order.
      const bool readable = !IsMissing(number) && number >= 1.0 && number < static_cast<double>(kUnsetRunNumber);
      const int order = readable ? static_cast<int>(number) - 1 : kUnsetRunNumber;
      if (order != run.runOrder) m_design.valuesChanged = true;
      run.runOrder = order;
      return true;
    }
    case kColumnRowStatus:
      return StoreRowStatusCell(row, designRow, value);
    case kColumnComments:
      run.comment = value.ToString();
      // Comments have no flag in the design, so the table records the edit itself.
      // ClearChangeFlags resets the second flag but not the first.
      m_runsEdited = true;
      m_runsEditedSinceClear = true;
      PostSetModified(true);
      return true;
    default:
      // Standard order, build type and space type are derived or set elsewhere. Typing into them
      // is accepted without effect, which lets a paste across them carry on.
      return true;
  }
}

// A block name the block factor knows, else missing, which makes the run
// ignored.
bool OoDesignTable::StoreBlockCell(int designRow, const OoValue& value) {
  m_refreshNeeded = true;
  OoFactor& block = *m_design.GetBlockFactor();
  const std::string text = value.ToString();
  OoChoiceList names;
  block.GetLevelNames(names);
  if (!value.IsMissing() && names.IdForLabel(text, true) != kNoChoiceId) {
    // The block is stored before the status is worked out, because IsRunComplete reads the block's
    // display value.
    const bool ok = block.SetRunValue(designRow, value);
    SetStatusByCompleteness(designRow);
    return ok;
  }
  const bool ok = block.SetRunValue(designRow, OoValue("<missing>"));
  m_design.GetRun(designRow).rowStatus = kRowIgnored;
  return ok;
}

// A group or subgroup number from 1 (anything else leaves the run without
// one); a changed number marks the hard-to-change factors changed.
bool OoDesignTable::StoreGroupCell(bool group, int designRow, const OoValue& value) {
  OoDesignPointInfo& run = m_design.GetRun(designRow);
  // Only whole-number kinds are read: an int 3 is stored as 2, while the text "3" or a double 3.0
  // leaves the run without a number.
  const bool isInt = value.Kind() == kValueShort || value.Kind() == kValueInt;
  const int number = isInt && !value.IsMissing() ? value.ToInt() - 1 : kUnsetRunNumber;
  int& target = group ? run.group : run.secondGroup;
  if (target != number) m_design.valuesChanged = true;
  target = number;
  if (m_design.valuesChanged) {
    for (int i = 0; i < m_design.GetFactorCount(true); ++i) {
      OoFactor& factor = *m_design.GetFactor(i);
      if (factor.changeClass == 1 || factor.changeClass == 2) {
        factor.SetChangeFlag(1, true);
        factor.SetChangeFlag(2, true);
      }
    }
    m_refreshNeeded = true;
  }
  // A run needs both a group and a subgroup number to be complete, so unsetting either one makes
  // it ignored.
  SetStatusByCompleteness(designRow);
  return true;
}

bool OoDesignTable::StoreRowStatusCell(std::int32_t row, int designRow, const OoValue& value) {
  // An incomplete run cannot be brought back by its status alone; its missing settings have to be
  // filled in first.
  if (m_design.GetRun(designRow).rowStatus == kRowIgnored && !IsRunComplete(designRow)) return false;
  OoChoiceList names;
  GetRowStatusNames(names);
  const int status = names.IdForLabel(value.ToString(), false);
  // A text naming no status is refused rather than guessed.
  if (status == kNoChoiceId) return false;
  // SetRowStatus expects a display row and maps it itself, which is why row is passed here and not
  // designRow.
  SetRowStatus(row, 1, status);
  m_refreshNeeded = true;
  m_runsEdited = true;
  m_runsEditedSinceClear = true;
  return true;
}

// Stores a factor setting and then updates what depends on it: the run's status, its design id,
// the simulated responses and the space point types. These steps read the factor's stored value,
// so they must follow SetRunValue.
bool OoDesignTable::StoreFactorCell(int factorIndex, int designRow, const OoValue& value) {
  OoFactor& factor = *m_design.GetFactor(factorIndex);
  OoDesignPointInfo& run = m_design.GetRun(designRow);
  // The level count and the shown value are taken before the store, as it may change both; they
  // are compared with the new state further down.
  const int levelCount = factor.GetLevelCount();
  OoValue oldValue;
  factor.GetDisplayValue(designRow, oldValue);
  if (!factor.SetRunValue(designRow, value)) return false;
  OoValue newValue;
  factor.GetDisplayValue(designRow, newValue);
  // If the cell shows the same value as before, nothing that depends on it needs updating.
  if (newValue.Kind() == oldValue.Kind() && newValue == oldValue) return true;

  const bool newMissing = IsMissing(factor[static_cast<std::size_t>(designRow)]);
  // The status is touched when the value was cleared, when a setting of a run in use was replaced,
  // or when the run is now complete. Take an ignored run with two empty factors: filling the first
  // leaves it ignored, as the run is still incomplete; filling the second completes it and makes
  // it normal. An ignored factor has no say in this.
  if (!factor.ignored &&
      (newMissing || (!oldValue.IsMissing() && run.rowStatus != kRowIgnored) || IsRunComplete(designRow))) {
    if (newMissing)
      run.rowStatus = kRowIgnored;
    else if (run.rowStatus == kRowIgnored)
      run.rowStatus = kRowNormal;
    // The run is no longer the point that the design was built with, so its build type does not
    // apply any more.
    run.buildPointType = kBuildPointNotApplicable;
    m_design.valuesChanged = true;
    m_refreshNeeded = true;
  }

  if (!IsApplying()) {
    const int factorCount = m_design.GetFactorCount(true);
    // Runs with the same settings share a design id. The first other run in display order whose
    // factor values are exactly equal lends its id; without one the run keeps the id it has. This
    // is left out while changes are applied, so an id being put back is not replaced.
    for (int shown : m_rowMap) {
      if (shown == designRow) continue;
      bool same = true;
      for (int i = 0; i < factorCount && same; ++i) {
        const OoFactor& f = *m_design.GetFactor(i);
        same = f[static_cast<std::size_t>(shown)] == f[static_cast<std::size_t>(designRow)];
      }
      if (same) {
        if (OoUndo* group = GetCurrentGroup())
          group->AddChild(std::make_unique<OoDesignIdUndo>("changed design id", this, designRow, 0));
        run.designId = m_design.GetRun(shown).designId;
        m_designIdsChanged = true;
        break;
      }
    }
  }

  // A new or dropped level can concern more than this run, so the design checks its simulated
  // responses as a whole. Otherwise it is enough to evaluate this run again, and only when it is
  // complete, since the evaluation needs a setting for the factors in use.
  if (factor.GetLevelCount() != levelCount) {
    m_design.CheckSimulatedResponses();
  } else if (IsRunComplete(designRow)) {
    OoFloatArray point;
    m_design.GetRunPoint(point, designRow);
    bool changed = false;
    for (int r = 0; r < m_design.GetResponseCount(); ++r) {
      OoResponse& response = *m_design.GetResponse(r);
      if (!response.IsSimulated()) continue;
      const double before = response[static_cast<std::size_t>(designRow)];
      response.EvaluateRun(designRow, point);
      // The refresh is requested only if a simulated value really moved.
      if (response[static_cast<std::size_t>(designRow)] != before) changed = true;
    }
    if (changed) {
      m_design.valuesChanged = true;
      m_refreshNeeded = true;
    }
  }
  // The point types depend on where the run lies in the factor space, so they are worked out again
  // from the new settings.
  std::map<int, int> types;
  m_design.GetSpacePointTypes(types, designRow);
  run.SetPointTypes(types);
  return true;
}

bool OoDesignTable::PasteTable(const OoTable& source, std::int32_t column, std::int32_t row) {
  // While m_filling is set, SetCell asks no questions. It is reset on the exception path too,
  // since a flag left on would silence the questions for later typing.
  m_filling = true;
  try {
    const bool ok = OoTable::PasteTable(source, column, row);
    m_filling = false;
    return ok;
  } catch (...) {
    m_filling = false;
    throw;
  }
}

bool OoDesignTable::FillRect(const OoValue& value, OoRect rect) {
  // Follows the same pattern as PasteTable: the flag is lowered however the fill ends.
  m_filling = true;
  try {
    const bool ok = OoTable::FillRect(value, rect);
    m_filling = false;
    return ok;
  } catch (...) {
    m_filling = false;
    throw;
  }
}

// ================================================================ columns

OoDesignColumnKind OoDesignTable::GetColumnKind(std::int32_t column) const {
  const int lead = GetLeadColumnCount();
  // The lead columns are a sorted set, so their order on screen is the order of the kind values,
  // not the order in which they were shown. The position is found by walking the set.
  if (column >= 0 && column < lead) return *std::next(m_leadColumns.begin(), column);
  if (column >= lead && column < lead + m_design.GetFactorCount(true)) return kColumnFactor;
  if (column >= lead && column < lead + m_design.GetFactorCount(true) + m_design.GetResponseCount())
    return kColumnResponse;
  return kColumnNone;
}

int OoDesignTable::GetColumnIndexOfKind(OoDesignColumnKind kind) const {
  // The position counts shown lead columns, so it changes when an earlier kind is shown or hidden
  // and should not be kept. A hidden kind gives -1.
  auto found = m_leadColumns.find(kind);
  if (found == m_leadColumns.end()) return -1;
  return static_cast<int>(std::distance(m_leadColumns.begin(), found));
}

bool OoDesignTable::ShowColumnKind(OoDesignColumnKind kind) {
  // Inserting a lead column shifts the columns after it, so a sort mark held as a position would
  // point at the wrong one. A kind already shown changes nothing and gives false.
  if (!m_leadColumns.insert(kind).second) return false;
  ClearSortMark();
  return true;
}

bool OoDesignTable::HideColumnKind(OoDesignColumnKind kind) {
  // Removing a column shifts the later ones just as adding one does, so the mark is cleared here
  // as well.
  if (m_leadColumns.erase(kind) == 0) return false;
  ClearSortMark();
  return true;
}

namespace {

// Group and subgroup in or out of the set by the design's hard-to-change
// factors; true when the set changed.
bool FollowHardToChangeFactors(const OoDesign& design, std::set<OoDesignColumnKind>& kinds) {
  // One class of hard-to-change factors, whichever it is, needs the group column alone. Subgroups
  // appear only if the design has both classes.
  const bool veryHard = design.HasHardToChangeFactors(2);
  const bool hard = design.HasHardToChangeFactors(1);
  bool changed = false;
  const auto set = [&](OoDesignColumnKind kind, bool shown) {
    // The assignment evaluates its right side even when changed is already true, so the second
    // kind is updated as well.
    changed |= shown ? kinds.insert(kind).second : kinds.erase(kind) != 0;
  };
  set(kColumnGroup, veryHard || hard);
  set(kColumnSubgroup, veryHard && hard);
  return changed;
}

}  // namespace

// Starts from the columns named in the preferences and then lets the design overrule them:
// standard order, block, group and subgroup depend on the design, and run order is always shown.
// The order matters, as the later steps remove kinds that the preferences asked for.
std::set<OoDesignColumnKind> DefaultLeadColumns(const OoDesign& design) {
  std::set<OoDesignColumnKind> kinds;
  const std::map<std::string, int> keywords = ParseColumnKind();
  for (const std::string& keyword : GetGeneralPrefs().GetDefaultColumns()) {
    auto found = keywords.find(keyword);
    // A preference keyword that is not known is skipped without a message.
    if (found != keywords.end()) kinds.insert(static_cast<OoDesignColumnKind>(found->second));
  }
  if (HasStandardOrder(design.designType))
    kinds.insert(kColumnStdOrder);
  else
    kinds.erase(kColumnStdOrder);
  kinds.insert(kColumnRunOrder);
  if (design.GetBlockCount() >= 2)
    kinds.insert(kColumnBlock);
  else
    kinds.erase(kColumnBlock);
  FollowHardToChangeFactors(design, kinds);
  return kinds;
}

void OoDesignTable::SetColumnSelection(const std::set<OoDesignColumnKind>& kinds, bool keep) {
  if (kinds != m_leadColumns) ClearSortMark();
  m_leadColumns = kinds;
  // An empty selection normally means the default columns. With keep set it is taken literally,
  // and the table then has no lead columns.
  if (!kinds.empty() || keep) return;
  m_leadColumns = DefaultLeadColumns(m_design);
  if (!m_leadColumns.empty()) ClearSortMark();
}

void OoDesignTable::UpdateGroupColumns() {
  if (FollowHardToChangeFactors(m_design, m_leadColumns)) ClearSortMark();
}

int OoDesignTable::GetResponseColumn(int responseId) const {
  return GetLeadColumnCount() + m_design.GetFactorCount(true) + m_design.GetResponseIndex(responseId);
}

// ================================================================ rows

void OoDesignTable::GetRunPoint(std::int32_t row, OoFloatArray& point) const {
  m_design.GetRunPoint(point, GetDesignRow(row));
}

bool OoDesignTable::SetRunPoint(const OoFloatArray& point, std::int32_t row) {
  const std::size_t designRow = static_cast<std::size_t>(GetDesignRow(row));
  // Values beyond the factor count are ignored, and a shorter point leaves the remaining factors
  // as they are. The values go straight into the factors, without the follow-up that
  // StoreFactorCell does for status, design id and simulated responses.
  const int count = std::min(m_design.GetFactorCount(true), static_cast<int>(point.size()));
  for (int i = 0; i < count; ++i) (*m_design.GetFactor(i))[designRow] = point[static_cast<std::size_t>(i)];
  return true;
}

int OoDesignTable::GetRowStatus(std::int32_t row) const { return m_design.GetRowStatus(GetDesignRow(row)); }

int OoDesignTable::GetRunOrderValue(std::int32_t row) const {
  const int order = m_design.GetRun(GetDesignRow(row)).runOrder;
  // The result counts from 1, except that a run without an order gives the unset mark itself, so
  // callers must test for it before using the number.
  return order == kUnsetRunNumber || order < 0 ? kUnsetRunNumber : order + 1;
}

void OoDesignTable::GetBlockValue(std::int32_t row, OoValue& out) const {
  m_design.GetBlockFactor()->GetDisplayValue(GetDesignRow(row), out);
}

bool OoDesignTable::SetRowStatus(std::int32_t row, std::int32_t count, int status) {
  std::set<int> designRows;
  // Display rows are turned into design rows and cut to the table: row -1 with a count of 3 covers
  // rows 0 and 1. The status can change the sort key, so the rows are collected before the design
  // is altered.
  for (std::int32_t r = std::max(0, row); r < row + count && r < static_cast<std::int32_t>(m_rowMap.size()); ++r)
    designRows.insert(GetDesignRow(r));
  const auto [changed, analysedChanged] = m_design.SetRowStatus(designRows, status);
  if (analysedChanged) m_rowStatusChanged = true;
  return changed;
}

// A run is complete when it has a block, a group, a subgroup and a value for the factors in use.
// Ignored factors, and the block factor when it is ignored, are not asked for. The status rules of
// this table rest on this test.
bool OoDesignTable::IsRunComplete(int designRow) const {
  if (designRow < 0 || designRow >= m_design.GetRunCount()) return false;
  const OoFactor& block = *m_design.GetBlockFactor();
  if (!block.ignored) {
    OoValue shown;
    block.GetDisplayValue(designRow, shown);
    if (shown.ToString().empty()) return false;
  }
  const OoDesignPointInfo& run = m_design.GetRun(designRow);
  if (run.group == kUnsetRunNumber || run.secondGroup == kUnsetRunNumber) return false;
  for (int i = 0; i < m_design.GetFactorCount(true); ++i) {
    const OoFactor& factor = *m_design.GetFactor(i);
    if (!factor.ignored && IsMissing(factor[static_cast<std::size_t>(designRow)])) return false;
  }
  return true;
}

// ================================================================ sorting

void OoDesignTable::SortBy(OoDesignColumnKind kind, int column, bool ascending) {
  m_sortKind = kind;
  // The column given here is an index within the factors or responses, not a table column; for
  // other kinds it has no meaning and becomes -1.
  m_sortColumn = (kind == kColumnFactor || kind == kColumnResponse) ? column : -1;
  m_ascending = ascending;
  SortRows();
  SetSortMenuChecks();
}

void OoDesignTable::RestoreSortState(const OoIndex& rowMap, int column, bool ascending) {
  // The row map is taken over without sorting, which brings back the exact earlier order, ties
  // included. It must belong to the design's present runs.
  m_rowMap = rowMap;
  m_sortedPosition = column;
  m_sortedAscending = ascending;
  m_ascending = ascending;
  const OoDesignColumnKind kind = column < 0 ? kColumnNone : GetColumnKind(column);
  m_sortKind = kind;
  const int lead = GetLeadColumnCount();
  const int factorCount = m_design.GetFactorCount(true);
  // The table column is turned back into the index that SortRows uses. With 2 lead columns and 3
  // factors, column 6 gives response 1.
  m_sortColumn = kind == kColumnFactor ? column - lead : kind == kColumnResponse ? column - lead - factorCount : -1;
  SetSortMenuChecks();
}

void OoDesignTable::SetSortMenuChecks() {
  // Kind k owns the two neighbouring slots 2k for ascending and 2k + 1 for descending: kind 4 uses
  // slots 8 and 9. Kinds numbered above 8 have no check, so sorting by them clears all of these
  // slots.
  for (int k = 0; k <= 8; ++k) {
    m_sortChecks[static_cast<std::size_t>(2 * k)] = m_sortKind == k && m_ascending;
    m_sortChecks[static_cast<std::size_t>(2 * k + 1)] = m_sortKind == k && !m_ascending;
  }
}

// Makes the row map fit the present run count, then orders it by the chosen kind. It has to run
// after runs are added or removed, since the other methods trust the map to hold valid design
// rows.
void OoDesignTable::SortRows() {
  const int n = m_design.GetRunCount();
  const std::size_t oldSize = m_rowMap.size();
  // With 2 runs left, a map of 3, 0, 2, 1 becomes 0, 1.
  if (static_cast<int>(oldSize) > n) {
    // Keep the surviving design rows in their display order.
    OoIndex kept;
    for (int designRow : m_rowMap)
      if (designRow < n) kept.push_back(designRow);
    m_rowMap = kept;
  }
  // Added runs go to the end of the display until the sort below places them.
  for (int i = static_cast<int>(m_rowMap.size()); i < n; ++i) m_rowMap.push_back(i);

  OoDesignColumnKind kind = m_sortKind;
  // The factor or response sorted by may have gone since. The fallback to standard order affects
  // this sort alone; m_sortKind keeps the user's choice.
  if ((kind == kColumnFactor && (m_sortColumn < 0 || m_sortColumn >= m_design.GetFactorCount(true))) ||
      (kind == kColumnResponse && (m_sortColumn < 0 || m_sortColumn >= m_design.GetResponseCount())))
    kind = kColumnStdOrder;

  const bool ascending = m_ascending;
  // The sort is stable, so runs with equal keys keep the order they are shown in. Descending swaps
  // the operands instead of reversing the result, which preserves that for both directions.
  auto stableBy = [this, ascending](auto key) {
    std::stable_sort(m_rowMap.begin(), m_rowMap.end(),
                     [&](int a, int b) { return ascending ? key(a) < key(b) : key(b) < key(a); });
  };
  const auto& runs = m_design.GetRuns();
  auto runAt = [&runs](int row) -> const OoDesignPointInfo& { return runs[static_cast<std::size_t>(row)]; };
  switch (kind) {
    case kColumnStdOrder:
      // The standard order is the design row itself, so the map is written out directly: 0, 1, 2
      // ascending or 2, 1, 0 descending for three runs.
      for (int i = 0; i < n; ++i) m_rowMap[static_cast<std::size_t>(i)] = ascending ? i : n - 1 - i;
      break;
    case kColumnDesignId:
      stableBy([&](int r) { return runAt(r).designId; });
      break;
    case kColumnRunOrder:
      stableBy([&](int r) { return runAt(r).runOrder; });
      break;
    case kColumnBuildType:
      stableBy([&](int r) { return runAt(r).buildPointType; });
      break;
    case kColumnSpaceType:
      stableBy([&](int r) { return runAt(r).GetPointTypes(); });
      break;
    case kColumnRowStatus:
      stableBy([&](int r) { return runAt(r).rowStatus; });
      break;
    case kColumnComments:
      stableBy([&](int r) { return runAt(r).comment; });
      break;
    case kColumnBlock:
    case kColumnFactor:
    case kColumnResponse: {
      const OoFloatArray* values = kind == kColumnBlock ? static_cast<const OoFloatArray*>(m_design.GetBlockFactor())
                                   : kind == kColumnFactor
                                       ? static_cast<const OoFloatArray*>(m_design.GetFactor(m_sortColumn))
                                       : static_cast<const OoFloatArray*>(m_design.GetResponse(m_sortColumn));
      // The stored numbers are compared, not the shown texts, so blocks follow their stored values
      // rather than the alphabet.
      stableBy([values](int r) { return (*values)[static_cast<std::size_t>(r)]; });
      break;
    }
    case kColumnGroup:
      // The subgroup is sorted first and the group second. As the second sort is stable, subgroups
      // stay in order within each group; the other way round the groups would be scattered.
      stableBy([&](int r) { return runAt(r).secondGroup; });
      stableBy([&](int r) { return runAt(r).group; });
      break;
    case kColumnSubgroup:
      // No sort key of its own: the subgroups of each group in order.
      stableBy([&](int r) { return std::make_pair(runAt(r).group, runAt(r).secondGroup); });
      break;
    case kColumnNone:
      // Without a sort kind the rows keep their present order and no column is marked.
      m_sortedPosition = -1;
      return;
  }
  // The mark is a table column. For a lead kind that is not shown it becomes -1, although the rows
  // are sorted by it.
  if (kind == kColumnFactor)
    m_sortedPosition = GetLeadColumnCount() + m_sortColumn;
  else if (kind == kColumnResponse)
    m_sortedPosition = GetLeadColumnCount() + m_design.GetFactorCount(true) + m_sortColumn;
  else
    m_sortedPosition = GetColumnIndexOfKind(kind);
  m_sortedAscending = ascending;
}

void OoDesignTable::SetSeparatorMode(OoDesignColumnKind kind) {
  // When sorting by block, lines are drawn only if none of the group, run order and subgroup
  // columns is shown. For other kinds the lines depend on the sort kind alone.
  if (kind == kColumnBlock)
    m_separatorLines =
        !IsColumnShown(kColumnGroup) && !IsColumnShown(kColumnRunOrder) && !IsColumnShown(kColumnSubgroup);
  else
    m_separatorLines = kind == kColumnGroup || kind == kColumnRunOrder || kind == kColumnSubgroup;
}

// ================================================================ flags

bool OoDesignTable::IsModified() const { return m_runsEdited || HasEditsSinceClear(); }

bool OoDesignTable::HasEditsSinceClear() const {
  // This list and ClearChangeFlags belong together: a flag tested here but not reset there would
  // report edits for good. m_runsEdited is left out on purpose of the name, as it outlives a clear
  // and counts in IsModified.
  if (m_runsEditedSinceClear || m_design.valuesChanged || m_designIdsChanged || m_rowStatusChanged || m_layoutWritten)
    return true;
  if (m_design.GetBlockFactor()->changeFlag1) return true;
  for (int i = 0; i < m_design.GetFactorCount(true); ++i)
    if (m_design.GetFactor(i)->changeFlag1) return true;
  for (int r = 0; r < m_design.GetResponseCount(); ++r)
    if (m_design.GetResponse(r)->changeFlag1) return true;
  return false;
}

void OoDesignTable::ClearChangeFlags() {
  m_runsEditedSinceClear = false;
  m_design.valuesChanged = false;
  m_design.pendingPreparation = false;
  m_designIdsChanged = false;
  m_layoutWritten = false;
  m_rowStatusChanged = false;
  // Both change flags are lowered on the block factor, the factors and the responses, as any one
  // left set would make the table count as edited again.
  auto clear = [](OoDataInfo& info) {
    info.SetChangeFlag(1, false);
    info.SetChangeFlag(2, false);
  };
  clear(*m_design.GetBlockFactor());
  for (int i = 0; i < m_design.GetFactorCount(true); ++i) clear(*m_design.GetFactor(i));
  for (int r = 0; r < m_design.GetResponseCount(); ++r) clear(*m_design.GetResponse(r));
}

// ================================================================ row filters

namespace {

// Lower-cased, for the row-status kind read as a status number.
OoValue FilterText(OoDesignColumnKind kind, const OoValue& value) {
  // Cell and filter value both pass through here, so texts compare without regard to case and a
  // row status compares by its number instead of its name.
  const std::string text = ToLower(value.ToString());
  if (kind == kColumnRowStatus) return OoValue(static_cast<std::int32_t>(ParseRowStatus(text)));
  return OoValue(text);
}

// A value that reads as a number: a number kind that is not missing, or a
// text that converts whole to a number.
bool ReadsAsNumber(const OoValue& value, double& number) {
  if (value.Kind() == kValueShort || value.Kind() == kValueInt || value.Kind() == kValueDouble) {
    if (value.IsMissing()) return false;
    number = value.ToDouble();
    return true;
  }
  // Spaces at the ends do not matter: " 12 " reads as 12, whereas "12a" stays a text. Empty text
  // is ruled out before the conversion, so an empty cell is never taken for a number.
  const std::string text = Trim(value.ToString());
  if (text.empty() || !OoValue(text).ConvertsToDouble()) return false;
  number = OoValue(text).ToDouble();
  return !IsMissing(number);
}

}  // namespace

// The value is normalised once, when the filter is made, so IsRowShown has only the cell left to
// convert.
OoRowFilter::OoRowFilter(int columnIndex, OoDesignColumnKind columnKind, int relationCode, const OoValue& filterValue)
    : column(columnIndex), kind(columnKind), relation(relationCode), value(FilterText(columnKind, filterValue)) {}

bool OoDesignTable::IsRowShown(std::int32_t row) const {
  if (row < 0 || row >= static_cast<std::int32_t>(m_rowMap.size())) return false;
  const int designRow = GetDesignRow(row);
  // A row has to pass every filter; without filters it is shown. A hidden row stays in the row
  // map, so row numbers do not shift.
  for (const OoRowFilter& filter : m_rowFilters) {
    OoValue cell;
    GetKindValue(filter.kind, filter.column, designRow, cell);
    cell = FilterText(filter.kind, cell);
    int order;  // -1 cell below the filter value, 0 equal, 1 above
    double a = 0.0, b = 0.0;
    // Numbers are compared as numbers only if both sides read as such, which puts 9 below 10.
    // Otherwise the texts are compared, and there "10" comes before "9".
    if (ReadsAsNumber(cell, a) && ReadsAsNumber(filter.value, b)) {
      order = a < b ? -1 : (b < a ? 1 : 0);
    } else {
      const std::string x = cell.ToString(), y = filter.value.ToString();
      order = x < y ? -1 : (y < x ? 1 : 0);
    }
    bool pass = true;
    switch (filter.relation) {
      case 0:
        pass = order < 0;
        break;
      case 1:
        pass = order > 0;
        break;
      case 2:
        pass = order <= 0;
        break;
      case 3:
        pass = order >= 0;
        break;
      // Relation -1 is treated as equality, like 4. A code not listed here lets the row pass.
      case -1:
      case 4:
        pass = order == 0;
        break;
      case 5:
        pass = order != 0;
        break;
      default:
        break;
    }
    if (!pass) return false;
  }
  return true;
}

// ================================================================ responses and formats

void OoDesignTable::SetCellStatus(bool normal) {
  if (!HasRange()) return;
  const OoRect& range = GetRange();
  const int first = GetLeadColumnCount() + m_design.GetFactorCount(true);
  const int rows = static_cast<int>(m_rowMap.size());
  // The loop starts at the first response column, so lead and factor columns in the selection are
  // skipped.
  for (std::int32_t column = std::max(range.left, first); column < range.right; ++column) {
    const int r = column - first;
    if (r >= m_design.GetResponseCount()) break;
    OoResponse& response = *m_design.GetResponse(r);
    bool changed = false;
    for (std::int32_t row = std::max(0, range.top); row < range.bottom && row < rows; ++row) {
      const int designRow = GetDesignRow(row);
      // The cell already has the wanted state: ignored when ignoring, or not ignored when
      // restoring. Skipping it keeps the response from being marked changed for nothing.
      if (response.IsRunIgnored(designRow) == !normal) continue;
      if (normal)
        response.UnignoreRun(designRow);
      else
        response.IgnoreRun(designRow);
      changed = true;
    }
    if (changed) {
      response.SetChangeFlag(1, true);
      response.SetChangeFlag(2, true);
    }
  }
}

OoFormat OoDesignTable::GetColumnFormat(std::int32_t column) const {
  const int lead = GetLeadColumnCount();
  const int factorCount = m_design.GetFactorCount(true);
  if (column < lead || column < 0) return OoFormat();
  if (column < lead + factorCount) {
    const OoFactor& factor = *m_design.GetFactor(column - lead);
    // The argument is true when the factor is shown in a coding other than actual, so the format
    // suits the numbers on display.
    return factor.GetNumberFormat(factor.GetDisplayCoding() != kCodingActual);
  }
  const int r = column - lead - factorCount;
  if (r >= m_design.GetResponseCount()) return OoFormat();
  return m_design.GetResponse(r)->GetNumberFormat(1);
}
