// The run sheet's header and row menus: the menu resource of the clicked
// header, completed, enabled and checked for the design; the column tests
// the menus ask; the sorts the grid carries out itself. The run-sheet edits
// behind the other commands are the run edits (DesignLayoutRunEdits.cpp).
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "xml/simulation/OoSimulation.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/design/undo/OoChangeFactorTypeUndo.h"
#include "ui/views/design/undo/OoColumnSortUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/OoDesignView.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

// Most factors and responses a design takes.
constexpr int kMaxFactors = 75;
// The menus test the present total plus the number of selected columns against this limit. With
// 998 responses and 3 selected the sum is 1001, so both insert items are greyed.
constexpr int kMaxResponses = 1000;

// The lead column of each kind 0-8 in MENU_ROWCOLUMN, and its item in "&Default"
// (0: none).
struct LeadMenuItems {
  OoDesignColumnKind kind;
  int shownId;
  // Also a key of DefaultColumnKindOf where it isn't 0, so an id changed here must change there
  // too, or the check and the toggle part ways.
  int defaultId;
  int sortAscendingId;
  int sortDescendingId;
};
// The order of the rows matters: BuildColumnMenu reads the sort checks by position, 2k for
// ascending and 2k + 1 for descending. The block row, k = 2, reads flags 4 and 5, and the nine
// rows use up the 18 flags.
constexpr std::array<LeadMenuItems, 9> kLeadItems = {{
    {kColumnStdOrder, 1782, 0, 32820, 32822},
    {kColumnDesignId, 1781, 1787, 32823, 32824},
    {kColumnBlock, 1783, 0, 32834, 32835},
    {kColumnGroup, 1804, 0, 32836, 32837},
    {kColumnRunOrder, 1784, 0, 32838, 32839},
    {kColumnBuildType, 1807, 1808, 32844, 32845},
    {kColumnSpaceType, 1780, 1789, 32846, 32847},
    {kColumnRowStatus, 1809, 1810, 32808, 32817},
    {kColumnComments, 1793, 1794, 32848, 32849},
}};

// Items the menus gain in code.
constexpr int kItemIgnoreBlocks = 1798;
constexpr int kItemRestoreBlocks = 1799;
constexpr int kItemIgnoreGroups = 1811;
constexpr int kItemRestoreGroups = 1812;
constexpr int kItemEditFactor = 113;
constexpr int kItemIgnoreFactor = 32815;
constexpr int kItemRestoreFactor = 32821;
// Doubles as the position given to InsertItem when the ignore or restore item joins a factor menu.
constexpr int kItemDeleteFactor = 114;
constexpr int kItemPseudoCoding = 32780;
constexpr int kItemCombine = 115;
constexpr int kItemFactorBefore = 32792;
constexpr int kItemFactorAfter = 32788;
constexpr int kItemNominal = 32794;
constexpr int kItemOrdinal = 32795;
constexpr int kItemContinuous = 32796;
constexpr int kItemDiscrete = 32781;
constexpr int kItemRecode = 32779;
constexpr int kItemEditResponse = 117;
constexpr int kItemResponseBefore = 118;
constexpr int kItemResponseAfter = 32789;
constexpr int kItemDeleteResponse = 119;
constexpr int kItemSimulate = 121;
constexpr int kItemClearSimulation = 124;
constexpr int kItemFillRandom = 123;
// Enabled or greyed together by BuildDesignRowMenu, according to whether the first selected run is
// complete.
constexpr int kRowStatusItems[] = {32793, 32797, 32798, 32816};

// A null result doubles as the test for "not a lead column": factor, response and unknown kinds
// have no name here, and ShowColumnMenu and BuildColumnMenu turn them away because of it.
const char* LeadMenuName(OoDesignColumnKind kind) {
  switch (kind) {
    case kColumnStdOrder:
      return "MENU_STDCOLUMN";
    case kColumnDesignId:
      return "MENU_IDCOLUMN";
    case kColumnBlock:
      return "MENU_BLOCKCOLUMN";
    case kColumnGroup:
      return "MENU_GROUPCOLUMN";
    case kColumnRunOrder:
      return "MENU_RUNCOLUMN";
    case kColumnBuildType:
      return "MENU_BUILDPOINTCOLUMN";
    case kColumnSpaceType:
      return "MENU_SPACEPOINTCOLUMN";
    case kColumnRowStatus:
      return "MENU_ROWSTATUSCOLUMN";
    case kColumnComments:
      return "MENU_NOTESCOLUMN";
    default:
      return nullptr;
  }
}

bool IsNumeric(const OoFactor& factor) { return factor.kind == kFactorNumeric; }

// Every run value equal to the first one present; missing values aside.
bool IsConstant(const OoFactor& factor) {
  // A flag of its own, because 0.0 can be a genuine first value and so can't stand for "none yet".
  bool seen = false;
  double first = 0.0;
  for (const double v : factor) {
    if (IsMissing(v) || !std::isfinite(v)) continue;
    if (!seen) {
      first = v;
      seen = true;
    } else if (v != first) {
      // The comparison is exact, without a tolerance: 5, missing, 5 is constant, while 5 and
      // 5.0000001 are not.
      return false;
    }
  }
  // A factor with no usable value also ends here and counts as constant, which keeps the recode
  // item greyed for an empty column.
  return true;
}

}  // namespace

// Turns the id of a default-column item into its column kind. kColumnNone tells
// ToggleDefaultColumnCommand that the command isn't one of these, so a new default item needs a
// case here before it can be toggled.
OoDesignColumnKind DefaultColumnKindOf(int key) {
  switch (key) {
    case 1785:
      return kColumnStdOrder;
    case 1786:
      return kColumnRunOrder;
    case 1787:
      return kColumnDesignId;
    case 1789:
      return kColumnSpaceType;
    case 1794:
      return kColumnComments;
    case 1808:
      return kColumnBuildType;
    case 1810:
      return kColumnRowStatus;
    case 1850:
      return kColumnBlock;
    case 1855:
      return kColumnGroup;
    default:
      return kColumnNone;
  }
}

// ---------------------------------------------------------------- tests and items

void OoDesignLayout::AppendSortItems(OoPopupMenu& menu, int column) {
  menu.AppendSeparator();
  menu.AppendItem(kCommandSortAscending, "Sort &Ascending");
  menu.RegisterCommand(kCommandSortAscending);
  menu.AppendItem(kCommandSortDescending, "&Sort Descending");
  menu.RegisterCommand(kCommandSortDescending);
  // For a selection of several columns the callers pass the last one, since SortByColumns sorts
  // that one last. A negative column leaves both items unchecked.
  if (column < 0 || m_designTable->GetSortedColumnPosition() != column) return;
  const bool ascending = m_designTable->IsSortedColumnAscending();
  menu.CheckItem(ascending ? kCommandSortAscending : kCommandSortDescending, true);
}

// Answers whether a menu command applies to a run of factors. The arguments first and count are
// factor indices, not table columns, so callers leave out the lead columns; a range outside the
// factors or an unknown test gives false.
bool OoDesignLayout::CanDoColumnOperation(int test, int first, int count) const {
  const OoDesign& design = m_designTable->GetDesign();
  const int factors = design.GetFactorCount(true);
  if (first < 0 || count < 1 || first + count > factors) return false;
  auto all = [&](auto predicate) {
    for (int i = first; i < first + count; ++i)
      if (!predicate(*design.GetFactor(i))) return false;
    return true;
  };
  switch (test) {
    case kColumnTestCombine: {
      // Without mixture groups all components of the design count together: three allow combining,
      // two don't.
      if (!design.HasMixtureGroups()) return design.GetComponentCount(true) > 2;
      // With groups only the group of the first selected factor is looked at, which matches
      // CombineComponentsCommand being given the first factor alone. A factor outside the groups
      // yields a negative index and fails.
      const int group = design.GetMixtureGroupOf(first);
      return group >= 0 && design.GetMixtureGroup(group).components.size() > 2;
    }
    case kColumnTestNumeric:
      return all(IsNumeric);
    case kColumnTestNumericVarying:
      return all([](const OoFactor& f) { return IsNumeric(f) && !IsConstant(f); });
    case kColumnTestPseudoSwitch: {
      const int coding = design.GetFactor(first)->GetDefaultCoding();
      // Components pass outright; another factor passes only if its coding differs from that of
      // the first. A first factor that isn't a component is compared with itself, so it fails the
      // test at once.
      return all([coding](const OoFactor& f) { return f.IsMixture() || f.GetDefaultCoding() != coding; });
    }
    default:
      return false;
  }
}

// Settles which columns a click on a header refers to, in table columns. A click inside a
// selection of full-height columns, all factors or all responses, keeps that selection; otherwise
// the selection itself is moved to the clicked column, so this call can change the table's range.
void OoDesignLayout::ResolveColumnSelection(int clicked, int& first, int& count) {
  const OoRect range = m_designTable->GetClampedRange();
  const OoTableExtent extent = m_designTable->GetExtent();
  const int lead = m_designTable->GetLeadColumnCount();
  // The right and bottom edges are exclusive: in a table of 20 rows, a full-height selection of
  // columns 5 to 7 is left 5, right 8, top 0, bottom 20, and gives a count of 3.
  const bool whole = range.top == 0 && range.bottom == extent.rows && range.right > range.left;
  if (whole && clicked >= range.left && clicked < range.right && clicked >= lead) {
    const OoDesignColumnKind kind = m_designTable->GetColumnKind(range.left);
    bool same = kind == kColumnFactor || kind == kColumnResponse;
    // One column of another kind ends the loop with false, so a selection running from factors
    // into responses is dropped in favour of the clicked column.
    for (int c = range.left; c < range.right && same; ++c) same = m_designTable->GetColumnKind(c) == kind;
    if (same) {
      first = range.left;
      count = range.right - range.left;
      return;
    }
  }
  first = clicked;
  count = 1;
  // A negative column stands for the header over the row numbers, which has no column to select,
  // so the range is emptied.
  if (clicked < 0)
    m_designTable->SetRange(OoRect{0, 0, 0, 0});
  else
    m_designTable->SetRange(OoRect{clicked, 0, clicked + 1, extent.rows});
}

// ---------------------------------------------------------------- building the menus

std::optional<OoPopupMenu> OoDesignLayout::BuildColumnMenu(int column) {
  // Builds the menu of a lead column, or for a negative column the menu that lists every lead
  // kind. Factor and response columns get no menu here; their menus come from the two builders
  // below.
  const OoDesignColumnKind kind = column < 0 ? kColumnNone : m_designTable->GetColumnKind(column);
  const char* name = column < 0 ? "MENU_ROWCOLUMN" : LeadMenuName(kind);
  if (name == nullptr) return std::nullopt;
  OoPopupMenu menu = OoPopupMenu::FromResourceName(name);
  const OoDesign& design = m_designTable->GetDesign();
  if (column < 0) {
    const OoGeneralPrefs& prefs = GetGeneralPrefs();
    const std::array<bool, 18>& sorts = m_designTable->GetSortMenuChecks();
    for (std::size_t k = 0; k < kLeadItems.size(); ++k) {
      const LeadMenuItems& item = kLeadItems[k];
      menu.CheckItem(item.shownId, m_designTable->IsColumnShown(item.kind));
      if (item.defaultId != 0) menu.CheckItem(item.defaultId, prefs.HasDefaultColumn(item.kind));
      menu.CheckItem(item.sortAscendingId, sorts[2 * k]);
      menu.CheckItem(item.sortDescendingId, sorts[2 * k + 1]);
    }
    // Returned before AppendSortItems, because this menu already carries an ascending and a
    // descending item for each kind.
    return menu;
  }
  if (kind == kColumnBlock) {
    // The factor is dereferenced without a test, so a block column in the table presupposes a
    // block factor in the design.
    const OoFactor& block = *design.GetBlockFactor();
    const bool held = block.ignored || block.heldConstant;
    // A single block that isn't held gets neither item. Restoring is offered whatever the number
    // of blocks, so that held blocks can be brought back.
    if (design.GetBlockCount() >= 2 && !held) {
      menu.AppendItem(kItemIgnoreBlocks, "&Ignore Blocks");
      menu.RegisterCommand(kItemIgnoreBlocks);
    } else if (held) {
      menu.AppendItem(kItemRestoreBlocks, "&Restore Blocks");
      menu.RegisterCommand(kItemRestoreBlocks);
    }
  } else if (kind == kColumnGroup) {
    // Tested before the group count, so that restoring stays on offer whenever the groups are
    // switched off, whatever GetMaxGroup answers then.
    if (design.groupsSwitchedOff) {
      menu.AppendItem(kItemRestoreGroups, "&Restore Groups");
      menu.RegisterCommand(kItemRestoreGroups);
    } else if (design.GetMaxGroup() >= 1) {
      menu.AppendItem(kItemIgnoreGroups, "&Ignore Groups");
      menu.RegisterCommand(kItemIgnoreGroups);
    }
  }
  AppendSortItems(menu, column);
  return menu;
}

// Builds the menu for a run of factors, given as factor indices. The first factor picks the menu
// resource and the wording of the items, while most enabling looks at the whole run, so a mixed
// selection shows the first factor's menu with the unfit items greyed.
std::optional<OoPopupMenu> OoDesignLayout::BuildFactorColumnMenu(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  const int factors = design.GetFactorCount(true);
  if (first < 0 || count < 1 || first + count > factors) return std::nullopt;
  const OoFactor& lead = *design.GetFactor(first);
  bool anyComponent = false;
  bool allNumeric = true;
  bool allCategoricOrDiscrete = true;
  bool allCategoricOrContinuous = true;
  for (int i = first; i < first + count; ++i) {
    const OoFactor& f = *design.GetFactor(i);
    anyComponent = anyComponent || f.IsMixture();
    allNumeric = allNumeric && IsNumeric(f);
    allCategoricOrDiscrete = allCategoricOrDiscrete && (f.IsCategoric() || f.IsDiscrete());
    allCategoricOrContinuous = allCategoricOrContinuous && (f.IsCategoric() || (IsNumeric(f) && !f.IsDiscrete()));
  }
  // The order of the tests decides: a component gets its menu whatever its other traits, and a
  // categoric factor that is also discrete falls through to the discrete menu.
  const char* name = lead.IsMixture()                                      ? "MENU_COMPONENTCOLUMN"
                     : lead.kind == kFactorCategoric && !lead.IsDiscrete() ? "MENU_FACTORCOLUMN_CAT"
                     : lead.IsDiscrete()                                   ? "MENU_FACTORCOLUMN_DISCRETE"
                                                                           : "MENU_FACTORCOLUMN_NUM";
  OoPopupMenu menu = OoPopupMenu::FromResourceName(name);
  if (lead.IsMixture()) {
    // The label names the coding to switch to, so it is the opposite of the first component's
    // present one.
    menu.AppendItem(kItemPseudoCoding, lead.lPseudo ? "Switch to &U_Pseudo Coding" : "Switch to &L_Pseudo Coding");
    menu.RegisterCommand(kItemPseudoCoding);
  } else if (!anyComponent && !lead.heldConstant) {
    // Reached only if the selection holds no component and the first factor isn't held constant;
    // such a selection gets neither item. The first factor alone decides between ignoring and
    // restoring.
    const int item = lead.ignored ? kItemRestoreFactor : kItemIgnoreFactor;
    menu.InsertItem(kItemDeleteFactor, item, lead.ignored ? "&Restore Factor" : "&Ignore Factor");
    menu.RegisterCommand(item);
  }
  // From factor index to table column, taking the last of the selection: with 4 lead columns,
  // first 2 and count 3 this is column 8.
  AppendSortItems(menu, m_designTable->GetLeadColumnCount() + first + count - 1);
  const bool roomForMore = factors + count <= kMaxFactors;
  menu.EnableItem(kItemFactorBefore, roomForMore);
  menu.EnableItem(kItemFactorAfter, roomForMore);
  menu.EnableItem(kItemCombine, CanDoColumnOperation(kColumnTestCombine, first, count));
  // The range check above already ensures factors >= count, so in effect a component in the
  // selection greys the item. All factors may be selected for deletion, unlike responses.
  menu.EnableItem(kItemDeleteFactor, !anyComponent && factors >= count);
  menu.EnableItem(kItemNominal, allNumeric);
  menu.EnableItem(kItemOrdinal, CanDoColumnOperation(kColumnTestNumeric, first, count));
  // One plain numeric factor in the selection is enough to grey this, as it is continuous already;
  // the discrete item below works the same way round.
  menu.EnableItem(kItemContinuous, allCategoricOrDiscrete);
  menu.EnableItem(kItemDiscrete, allCategoricOrContinuous);
  menu.EnableItem(kItemPseudoCoding, CanDoColumnOperation(kColumnTestPseudoSwitch, first, count));
  menu.EnableItem(kItemRecode, CanDoColumnOperation(kColumnTestNumericVarying, first, count));
  return menu;
}

// Builds the menu for a run of responses, counted from the first response rather than from the
// first table column.
std::optional<OoPopupMenu> OoDesignLayout::BuildResponseColumnMenu(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  const int responses = design.GetResponseCount();
  if (first < 0 || count < 1 || first + count > responses) return std::nullopt;
  OoPopupMenu menu = OoPopupMenu::FromResourceName("MENU_RESPONSECOLUMN");
  AppendSortItems(menu, m_designTable->GetLeadColumnCount() + design.GetFactorCount(true) + first + count - 1);
  bool anySimulated = false;
  for (int i = first; i < first + count; ++i) anySimulated = anySimulated || design.GetResponse(i)->IsSimulated();
  const bool roomForMore = responses + count <= kMaxResponses;
  menu.EnableItem(kItemResponseBefore, roomForMore);
  menu.EnableItem(kItemResponseAfter, roomForMore);
  // At least one response has to stay: with 3 responses, 2 selected can be deleted but 3 can't.
  menu.EnableItem(kItemDeleteResponse, count < responses);
  menu.EnableItem(kItemFillRandom, !anySimulated);
  const std::shared_ptr<OoSimulation>& simulation = design.GetResponse(first)->GetSimulation();
  // The order of the conditions matters, since a response without a simulation has a null pointer
  // here and must not reach HasEquation.
  menu.EnableItem(kItemClearSimulation, count == 1 && simulation && simulation->HasEquation());
  menu.EnableItem(kItemSimulate, count == 1);
  return menu;
}

std::optional<OoPopupMenu> OoDesignLayout::BuildDesignRowMenu(int first, int count) {
  const int rows = m_designTable->GetExtent().rows;
  if (first < 0 || first >= rows) return std::nullopt;
  OoPopupMenu menu = OoPopupMenu::FromResourceName("MENU_DESIGNROW");
  // Only the first row of the selection is examined. The row is a table position, which sorting
  // can change, so it is translated to the design's row before the run is looked up.
  const bool complete = count >= 1 && m_designTable->IsRunComplete(m_designTable->GetDesignRow(first));
  for (const int id : kRowStatusItems) menu.EnableItem(id, complete);
  return menu;
}

// ---------------------------------------------------------------- showing them

bool OoDesignLayout::ShowColumnMenu(int column) {
  if (m_popOut) return false;
  const OoDesignColumnKind kind = column < 0 ? kColumnNone : m_designTable->GetColumnKind(column);
  // Turned away before the drag is ended and the selection touched, so a factor or response header
  // leaves both as they were.
  if (column >= 0 && LeadMenuName(kind) == nullptr) return false;
  Controller().EndDragSelection();
  int first = column;
  int count = 1;
  // Only lead columns and the negative column get this far, so the call selects the clicked column
  // alone or empties the range.
  ResolveColumnSelection(column, first, count);
  std::optional<OoPopupMenu> menu = BuildColumnMenu(column);
  if (!menu) return false;
  const int command = menu->Track(ContextMenuPoint(), GetPeer());
  const bool done = RunLeadColumnCommand(command, column);
  Controller().ShowCursor();
  // Only a cancelled regrouping answers true (RecalculateGroups is false on
  // Cancel alone).
  return command == kCommandRecalculateGroups && !done;
}

// Shows the menu for factors that the caller has already resolved; the selection isn't changed
// here. The answer is true only when the user declined a deletion.
bool OoDesignLayout::ShowFactorColumnMenu(int first, int count) {
  if (m_popOut) return false;
  std::optional<OoPopupMenu> menu = BuildFactorColumnMenu(first, count);
  if (!menu) return false;
  return RunFactorColumnCommand(menu->Track(ContextMenuPoint(), GetPeer()), first, count);
}

// Here true means that a simulation was cleared, not that something was declined as in the factor
// menu.
bool OoDesignLayout::ShowResponseColumnMenu(int first, int count) {
  if (m_popOut) return false;
  std::optional<OoPopupMenu> menu = BuildResponseColumnMenu(first, count);
  if (!menu) return false;
  return RunResponseColumnCommand(menu->Track(ContextMenuPoint(), GetPeer()), first, count);
}

// Carries out a chosen factor command. The range is checked again, as the method can be called
// without the menu having been built; an unknown id, or a range outside the factors, does nothing
// and answers false.
bool OoDesignLayout::RunFactorColumnCommand(int commandId, int first, int count) {
  const int factors = m_designTable->GetDesign().GetFactorCount(true);
  if (first < 0 || count < 1 || first + count > factors) return false;
  switch (commandId) {
    case kItemEditFactor:
      EditFactors(first, count);
      return false;
    case kItemCombine:
      CombineComponentsCommand(first);
      return false;
    case kItemRecode:
      RecodeFactorsCommand(first, count);
      return false;
    case kItemDeleteFactor: {
      // A declined deletion answers true; a refusal (140) and a deletion false.
      bool declined = false;
      DeleteFactorsCommand(first, count, &declined);
      return declined;
    }
    case kItemFactorBefore:
    case kItemFactorAfter:
      InsertFactorsCommand(first, count, commandId == kItemFactorAfter);
      return false;
    case kItemNominal:
    case kItemOrdinal:
    case kItemContinuous:
    case kItemDiscrete:
      ChangeFactorTypeCommand(first, count,
                              commandId == kItemDiscrete     ? kFactorTypeDiscrete
                              : commandId == kItemContinuous ? kFactorTypeContinuous
                              : commandId == kItemOrdinal    ? kFactorTypeOrdinal
                                                             : kFactorTypeNominal);
      return false;
    case kItemPseudoCoding:
      SwitchPseudoCodingCommand(first, count);
      return false;
    case kItemIgnoreFactor:
      IgnoreFactorsCommand(first, count);
      return false;
    case kItemRestoreFactor:
      RestoreFactorsCommand(first, count);
      return false;
    case kCommandSortAscending:
    case kCommandSortDescending:
      Controller().EndDragSelection();
      // The sort works on table columns, so the lead columns are added to the factor index.
      SortByColumns(m_designTable->GetLeadColumnCount() + first, count, commandId == kCommandSortAscending);
      return false;
    default:
      return false;
  }
}

bool OoDesignLayout::RunResponseColumnCommand(int commandId, int first, int count) {
  const int responses = m_designTable->GetDesign().GetResponseCount();
  if (first < 0 || count < 1 || first + count > responses) return false;
  switch (commandId) {
    case kItemEditResponse:
      EditResponsesCommand(first, count);
      return false;
    case kItemResponseBefore:
    case kItemResponseAfter:
      InsertResponsesCommand(first, count, commandId == kItemResponseAfter);
      return false;
    case kItemDeleteResponse:
      DeleteResponsesCommand(first, count);
      return false;
    case kItemSimulate:
      // The runs and analyses brought up to date with the table and the
      // table bound again before the simulation looks at them.
      ApplyRowEdits(false);
      // Takes the first response only; the menu enables the item for a single selected column.
      SimulateResponseColumn(first);
      return false;
    case kItemFillRandom:
      FillWithRandomCommand(first, count);
      return false;
    case kItemClearSimulation:
      // True whatever the answer: the caller empties the undo history.
      ClearSimulation(first);
      return true;
    case kCommandSortAscending:
    case kCommandSortDescending: {
      Controller().EndDragSelection();
      // Responses follow the lead columns and the factors in the table: with 4 lead columns and 3
      // factors the first response is column 7.
      const int firstColumn = m_designTable->GetLeadColumnCount() + m_designTable->GetDesign().GetFactorCount(true);
      SortByColumns(firstColumn + first, count, commandId == kCommandSortAscending);
      return false;
    }
    default:
      return false;
  }
}

// Flips one lead column in the default set of the preferences and, if there is a view, updates its
// menu check. False means the command isn't a default-column item and is left to the caller.
bool OoDesignLayout::ToggleDefaultColumnCommand(int commandId) {
  const OoDesignColumnKind kind = DefaultColumnKindOf(commandId);
  if (kind == kColumnNone) return false;
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  const bool added = !prefs.HasDefaultColumn(kind);
  if (added)
    prefs.AddDefaultColumn(kind);
  else
    prefs.RemoveDefaultColumn(kind);
  if (m_view != nullptr) {
    // The view's linked flag first, so that its next push keeps the check.
    if (auto* view = dynamic_cast<OoDesignView*>(m_view)) view->SyncColumnChecks();
    m_view->GetViewMenu().SetValue(OoPropertyKey(commandId, 0), OoValue(static_cast<std::int32_t>(added ? 1 : 0)));
  }
  return true;
}

// The row counterpart of ResolveColumnSelection and the column menus in one: a click inside a
// selection of full-width rows acts on all of them, any other click first selects the clicked row.
// The answer is false in every case.
bool OoDesignLayout::ShowDesignRowMenu(int row) {
  if (m_popOut) return false;
  const OoTableExtent extent = m_designTable->GetExtent();
  if (row < 0 || row >= extent.rows) return false;
  const OoRect range = m_designTable->GetClampedRange();
  int first = row;
  int count = 1;
  const bool whole = range.left == 0 && range.right == extent.columns && range.bottom > range.top;
  // The bottom edge is exclusive: with rows 3 to 5 selected, a click on row 4 gives first 3 and
  // count 3, while a click on row 6 selects that row alone.
  if (whole && row >= range.top && row < range.bottom) {
    first = range.top;
    count = range.bottom - range.top;
  } else {
    m_designTable->SetRange(OoRect{0, row, extent.columns, row + 1});
  }
  if (std::optional<OoPopupMenu> menu = BuildDesignRowMenu(first, count))
    RunRowCommand(menu->Track(ContextMenuPoint(), GetPeer()), first, count);
  return false;
}

// ---------------------------------------------------------------- sorts

void OoDesignLayout::SortLeadKind(OoDesignColumnKind kind, bool ascending) {
  Controller().HideCursor();
  // Added before the sort changes the order of the rows. The qualified name calls the undo
  // manager's own Add, even if the table class declares or overrides a function of that name.
  m_designTable->OoUndoManager::Add(std::make_unique<OoColumnSortUndo>("Sorted table by a column", this, 0));
  m_designTable->SetSeparatorMode(kind);
  m_designTable->SortBy(kind, -1, ascending);
  PostToCurrentView(kMsgRefreshLinkedControls);
  RedrawAll();
  Controller().ShowCursor();
}

// Handles two sets of ids: the general pair, which needs the clicked column to know the kind, and
// the pairs in kLeadItems, which name their kind themselves and work without a column. True means
// a sort was carried out.
bool OoDesignLayout::RunLeadSortCommand(int commandId, int column) {
  if ((commandId == kCommandSortAscending || commandId == kCommandSortDescending) && column >= 0) {
    const OoDesignColumnKind kind = m_designTable->GetColumnKind(column);
    // SortLeadKind passes no column index, so kinds that can have several columns are refused
    // here; they are sorted through SortByColumns.
    if (kind == kColumnFactor || kind == kColumnResponse || kind == kColumnNone) return false;
    SortLeadKind(kind, commandId == kCommandSortAscending);
    return true;
  }
  for (const LeadMenuItems& item : kLeadItems) {
    if (commandId == item.sortAscendingId || commandId == item.sortDescendingId) {
      SortLeadKind(item.kind, commandId == item.sortAscendingId);
      return true;
    }
  }
  return false;
}

void OoDesignLayout::SortByColumns(int firstColumn, int count, bool ascending) {
  if (count < 1) return;
  Controller().HideCursor();
  // One entry for the whole series of sorts below, so a selection of several columns adds a single
  // step to the undo history.
  m_designTable->OoUndoManager::Add(std::make_unique<OoColumnSortUndo>("Sorted table by a column", this, 0));
  m_designTable->SetSeparatorMode(m_designTable->GetColumnKind(firstColumn));
  // From the standard order, so that ties keep one order whatever was shown.
  m_designTable->SortBy(kColumnStdOrder, -1, true);
  // Each pass sorts the whole table again, so the last column is the main key and the earlier ones
  // only order its ties. Ascending, the rows (1,2), (2,1), (1,1) become (1,2), (1,1), (2,1) after
  // the first column and (1,1), (2,1), (1,2) after the second.
  for (int column = firstColumn; column < firstColumn + count; ++column) {
    const OoDesignColumnKind kind = m_designTable->GetColumnKind(column);
    if (kind == kColumnNone) break;
    // Factors and responses share one kind between several columns, so the index has to go along
    // with the kind; sorts by a lead column pass -1 instead.
    m_designTable->SortBy(kind, ColumnIndex(column), ascending);
  }
  PostToCurrentView(kMsgRefreshLinkedControls);
  RedrawAll();
  Controller().ShowCursor();
}
