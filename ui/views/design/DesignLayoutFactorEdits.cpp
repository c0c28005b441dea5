// The run sheet's edits of factors and responses, with the undo records that
// replay them. Each structural edit applies the table to the document, lets
// the document make the change, re-keys the stored graph settings, rebuilds
// the table from the document's design and brings the grid to it.
#include "design/object/OoDesign.h"
#include "document/ConstraintBlocking.h"
#include "document/OoDocument.h"
#include "factors/FactorLetters.h"
#include "factors/OoFactor.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "preferences/OoGraphSettingsStore.h"
#include "ui/toolkit/OoView.h"
#include "ui/views/design/OoChangeFactorTypeUndo.h"
#include "ui/views/design/OoDeleteFactorUndo.h"
#include "ui/views/design/OoDesignLayout.h"
#include "ui/views/design/OoIgnoreFactorUndo.h"
#include "ui/views/design/OoRecodeComponentUndo.h"
#include "ui/views/design/OoModifyFactor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The frame of the factor dialog: OK and Cancel.
constexpr int kFrameOkCancel = 3;
// Button sets of the questions: OK and Cancel, Yes and No.
constexpr int kButtonsOkCancel = 1;
constexpr int kButtonsYesNo = 2;
// Item kinds and changes of the graph settings' re-keying.
constexpr int kFactorItems = 0;
constexpr int kItemInserted = 0;
constexpr int kItemRemoved = 2;

// "<singular>n" for one item, "<plural>a-b" for several (1-based).
std::string NumberedDescription(const char* singular, const char* plural, int first, int count) {
  // Indexes arrive 0-based: first 2 with count 3 gives "3-5", where 2 + 3 is already the 1-based
  // number of the last item.
  if (count == 1) return singular + std::to_string(first + 1);
  return plural + std::to_string(first + 1) + "-" + std::to_string(first + count);
}

// Repeats a one-item change at an unchanging index. When item 3 is removed the old item 4 becomes
// item 3, so three removals at 3 cover the old items 3, 4 and 5. Designs without stored graph
// settings need nothing.
void RenumberGraphKeys(OoDesign& design, int itemKind, int change, int index, int times) {
  if (!design.graphSettings) return;
  for (int k = 0; k < times; ++k) design.graphSettings->RenumberKeys(itemKind, change, index);
}

}  // namespace

// ---------------------------------------------------------------- helpers

void OoDesignLayout::ReapplyColumnWidths() {
  // Without a peer there is no grid to take the widths; with one, they are set only when
  // LoadColumnWidths succeeds.
  if (GetPeer() == nullptr) return;
  std::vector<int> widths;
  if (LoadColumnWidths(widths)) Controller().SetColumnWidths(widths, true);
}

// Factor indexes are shifted by the lead columns, and the right edge is exclusive: with 2 lead
// columns, first 1 and count 2 select columns 3 and 4, as left 3 and right 5. The upper bound of
// the second clamp is never below left + 1, which keeps the clamp valid and the range at least one
// column wide even for an empty table.
void OoDesignLayout::SelectFactorColumns(int first, int count) {
  const OoTableExtent extent = m_designTable->GetExtent();
  const int lead = m_designTable->GetLeadColumnCount();
  const int left = std::clamp(lead + first, 0, std::max(extent.columns - 1, 0));
  const int right = std::clamp(lead + first + count, left + 1, std::max(extent.columns, left + 1));
  m_designTable->SetRange(OoRect{left, 0, right, extent.rows});
  RedrawAll();
}

// ---------------------------------------------------------------- factors

bool OoDesignLayout::InsertFactors(int position, int& count, bool after) {
  // count goes in as the number wanted and comes out as the number inserted. It is zeroed first so
  // that every early return reports none.
  const int wanted = count;
  count = 0;
  OoDesign& design = m_designTable->GetDesign();
  // With after set, position 2 and two factors wanted, insertion starts at 4, or at the end if the
  // design has fewer factors.
  const int at = std::clamp(after ? position + wanted : position, 0, design.GetFactorCount());
  // The dialog edits a factor outside the design; it sees the design only
  // through a pointer that owns nothing.
  const std::shared_ptr<OoDesign> view(std::shared_ptr<OoDesign>(), &design);
  // Accepted definitions wait here until the dialogs are over, so the document is not changed
  // while the user is still answering.
  std::vector<OoFactorInfo> accepted;
  for (int i = 0; i < wanted; ++i) {
    OoFactor fresh;
    fresh.SetRange(-1.0, 1.0, kFactorNumeric);
    fresh.name = FactorLetterToString(FactorLetterFromIndex(at + i));
    bool taken = false;
    // A duplicate name reopens the dialog on the same fresh factor, which keeps what was already
    // entered. Any answer other than 1 leaves the loop with taken still false.
    while (true) {
      OoModifyFactor edit(view, &fresh, -1, kModifyNumericFactor, true);
      const int answer =
          GetPeer() != nullptr ? edit.DoModalWithParent(GetPeer(), kFrameOkCancel) : edit.DoModal(kFrameOkCancel);
      if (answer != 1) break;
      edit.Apply();
      bool clash = false;
      for (int f = 0; f < design.GetFactorCount(true) && !clash; ++f) clash = design.GetFactor(f)->name == fresh.name;
      // Factors accepted earlier in this call are not in the design yet, so their names need a
      // separate test.
      for (const OoFactorInfo& other : accepted) clash = clash || other.name == fresh.name;
      if (!clash) {
        taken = true;
        break;
      }
      QueueMessage(kMsgDuplicateName, "Factor/Component " + fresh.name);
      ShowQueuedError();
    }
    // Cancelling one factor ends the series but keeps those before it: cancelling the third of
    // four still inserts two.
    if (!taken) break;
    accepted.push_back(fresh.Definition());
  }
  if (accepted.empty()) return false;
  if (!PrepareForEdit()) return false;
  m_document.ApplyDesignTable(*m_designTable);
  m_document.InsertFactors(at, accepted);
  // Uses the accepted number, not the wanted one, so that the keys move by as many places as the
  // factors did.
  RenumberGraphKeys(m_document.GetDesign(), kFactorItems, kItemInserted, at, static_cast<int>(accepted.size()));
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
  if (GetPeer() != nullptr) Controller().ShowCursor();
  count = static_cast<int>(accepted.size());
  return true;
}

bool OoDesignLayout::InsertFactorsCommand(int position, int count, bool after) {
  // Must be worked out before the insertion, which raises the factor count used as the limit. With
  // 5 factors, position 4 and count 2 after, this gives 5; computed afterwards, with 7 factors, it
  // would give 6.
  const int at = std::clamp(after ? position + count : position, 0, m_designTable->GetDesign().GetFactorCount());
  int inserted = count;
  if (!InsertFactors(position, inserted, after)) return false;
  // Insertion shares its record class with deletion; the last argument is 1 here and 0 in
  // DeleteFactorsCommand.
  m_designTable->OoUndoManager::Add(std::make_unique<OoDeleteFactorUndo>(
      NumberedDescription("Inserted factor #", "Inserted factors #", at, inserted), this, at, inserted, false, 1));
  return true;
}

bool OoDesignLayout::DeleteFactors(int first, int count, bool updateGroupColumns, bool* groupColumnsChanged) {
  if (groupColumnsChanged != nullptr) *groupColumnsChanged = false;
  if (count < 1) return false;
  m_document.ApplyDesignTable(*m_designTable);
  // A refusal by the document returns before the graph keys, the column widths or the table
  // binding are touched.
  if (!m_document.DeleteFactors(first, count)) return false;
  OoDesign& design = m_document.GetDesign();
  RenumberGraphKeys(design, kFactorItems, kItemRemoved, first, count);
  OoSortableArray<int>& widths = m_document.GetColumnSettings().factorWidths;
  // The list of widths can be shorter than the list of factors, so both ends are capped at its
  // size. With 3 widths, first 2 and count 3 erase only the entry at 2.
  const auto from = static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(first), widths.size()));
  const auto to =
      static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(first + count), widths.size()));
  widths.erase(widths.begin() + from, widths.begin() + to);

  // Read before the rebinding and the group update, so that the comparison further down can tell
  // whether the group column appeared or vanished.
  const bool groupShown = m_designTable->IsColumnShown(kColumnGroup);
  RebindTable();
  design.RecordFactorChangeClasses();
  if (updateGroupColumns) m_designTable->UpdateGroupColumns();
  // The table is applied a second time so that the document also receives the state left by the
  // group update.
  m_document.ApplyDesignTable(*m_designTable);
  if (groupColumnsChanged != nullptr) *groupColumnsChanged = m_designTable->IsColumnShown(kColumnGroup) != groupShown;
  ResyncAndRelayout();
  ReapplyColumnWidths();
  RedrawAll();
  return true;
}

// Counterpart of DeleteFactors, working from saved copies: the document inserts the definitions
// first, which creates the factors, and then the run values are written into them. Graph keys move
// up by the number of factors put back.
void OoDesignLayout::ReinsertFactors(int position, const std::vector<OoFactor>& saved, bool showGroupColumns) {
  if (saved.empty()) return;
  m_document.ApplyDesignTable(*m_designTable);
  OoDesign& design = m_document.GetDesign();
  const int at = std::clamp(position, 0, design.GetFactorCount());
  std::vector<OoFactorInfo> definitions(saved.begin(), saved.end());
  m_document.InsertFactors(at, definitions);
  const int runs = design.GetRunCount();
  for (std::size_t i = 0; i < saved.size(); ++i) {
    OoFactor& factor = *design.GetFactor(at + static_cast<int>(i));
    // Copies only runs that both sides have: 12 saved values in a design of 16 runs fill runs 0 to
    // 11 and leave the others as the insertion made them.
    for (int run = 0; run < runs && static_cast<std::size_t>(run) < saved[i].size(); ++run)
      factor.RunValues()[static_cast<std::size_t>(run)] = saved[i].RunValues()[static_cast<std::size_t>(run)];
  }
  RenumberGraphKeys(design, kFactorItems, kItemInserted, at, static_cast<int>(saved.size()));
  design.RecordFactorChangeClasses();
  RebindTable();
  if (showGroupColumns) m_designTable->UpdateGroupColumns();
  m_document.ApplyDesignTable(*m_designTable);
  ResyncAndRelayout();
  ReapplyColumnWidths();
  RedrawAll();
}

// declined separates a user who did not answer Yes from the other failures, since both return
// false.
bool OoDesignLayout::DeleteFactorsCommand(int first, int count, bool* declined) {
  if (declined != nullptr) *declined = false;
  const OoDesign& design = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > design.GetFactorCount()) return false;
  // The document tests every factor of the range again when it deletes.
  if (IsBlockedByConstraint(m_document.GetDesign(), first, 1, kMsgFactorInMultiLinearConstraint)) return false;
  if (count == 1)
    QueueMessage(kMsgConfirmDeleteFactor, design.GetFactor(first)->name);
  else
    QueueMessage(kMsgConfirmDeleteFactors, design.GetFactor(first)->name, design.GetFactor(first + count - 1)->name);
  if (AskQueuedMessage(kButtonsYesNo) != 1) {
    if (declined != nullptr) *declined = true;
    return false;
  }
  if (!PrepareForEdit()) return false;
  // Built while the factors still exist, but added only after the deletion succeeds; on failure
  // the unique_ptr discards it.
  auto record = std::make_unique<OoDeleteFactorUndo>(
      NumberedDescription("Deleted factor #", "Deleted factors #", first, count), this, first, count, false, 0);
  bool groupColumnsChanged = false;
  const bool deleted = DeleteFactors(first, count, true, &groupColumnsChanged);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!deleted) return false;
  // Known only after the deletion, so it is set on the finished record just before that is handed
  // over.
  record->SetGroupColumns(groupColumnsChanged);
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// ---------------------------------------------------------------- factor types

std::vector<int> OoDesignLayout::FactorTypeCodes(int first, int count) const {
  const OoDesign& design = m_designTable->GetDesign();
  std::vector<int> codes;
  // Clips the range to existing factors: first -1 with count 3 gives the codes of factors 0 and 1.
  for (int f = std::max(first, 0); f < std::min(first + count, design.GetFactorCount()); ++f)
    codes.push_back(OoChangeFactorTypeUndo::TypeCode(*design.GetFactor(f)));
  return codes;
}

bool OoDesignLayout::MakeCategoric(int first, int count, bool ordinal) {
  // Taken before the conversion, so that the comparison at the end shows whether any factor's type
  // really changed. ChangeFactorTypeCommand adds no undo record when none did.
  const std::vector<int> before = FactorTypeCodes(first, count);
  m_document.ApplyDesignTable(*m_designTable);
  m_document.ConvertFactorsToCategoric(first, count, ordinal);
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
  return FactorTypeCodes(first, count) != before;
}

bool OoDesignLayout::MakeNumeric(int first, int count, bool discrete) {
  // Compared after the conversion in the same way as in MakeCategoric.
  const std::vector<int> before = FactorTypeCodes(first, count);
  m_document.ApplyDesignTable(*m_designTable);
  m_document.ConvertFactorsToNumeric(first, count, discrete);
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
  return FactorTypeCodes(first, count) != before;
}

bool OoDesignLayout::ChangeFactorTypeCommand(int first, int count, int typeCode) {
  const OoDesign& design = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > design.GetFactorCount()) return false;
  const bool toCategoric = typeCode == kFactorTypeOrdinal || typeCode == kFactorTypeNominal;
  // Asks whenever a categoric type is involved on either side: always when converting to one, and
  // when converting to numeric if at least one factor in the range is categoric. Switching numeric
  // factors between discrete and continuous goes through without a question.
  bool ask = toCategoric;
  for (int f = first; f < first + count && !ask; ++f) ask = design.GetFactor(f)->IsCategoric();
  if (ask) {
    QueueMessage(toCategoric ? kMsgConfirmMakeCategoric : kMsgConfirmMakeNumeric);
    if (AskQueuedMessage(kButtonsOkCancel) == 0) return false;
  }
  static constexpr const char* kSuffix[] = {" discrete", " continuous", " ordinal", " nominal"};
  const std::string suffix = kSuffix[std::clamp(typeCode, 0, 3)];
  // Built before the conversion, while the factors still have their old types, and added only if a
  // type code changed.
  auto record = std::make_unique<OoChangeFactorTypeUndo>(
      NumberedDescription("Made factor #", "Made factors #", first, count) + suffix, this, first, count, 0);
  if (!PrepareForEdit()) return false;
  const bool changed = toCategoric ? MakeCategoric(first, count, typeCode == kFactorTypeOrdinal)
                                   : MakeNumeric(first, count, typeCode == kFactorTypeDiscrete);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!changed) return false;
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// ---------------------------------------------------------------- pseudo coding

void OoDesignLayout::SwitchPseudoCoding(int first, int count) {
  m_document.ApplyDesignTable(*m_designTable);
  m_document.ChangeMixtureCoding(first, count);
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
}

bool OoDesignLayout::SwitchPseudoCodingCommand(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > design.GetFactorCount()) return false;
  // The coding the first component does not use now.
  QueueMessage(kMsgConfirmSwitchPseudoCoding, design.GetFactor(first)->lPseudo ? "U_Pseudo" : "L_Pseudo");
  if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  if (!PrepareForEdit()) return false;
  // SwitchPseudoCoding returns no result to wait for, so the record is added as soon as
  // PrepareForEdit agrees, while the components still have their old coding.
  m_designTable->OoUndoManager::Add(std::make_unique<OoRecodeComponentUndo>(
      NumberedDescription("Recoded component #", "Recoded components #", first, count), this, first, count, 0));
  SwitchPseudoCoding(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  return true;
}

// ---------------------------------------------------------------- ignoring factors

bool OoDesignLayout::IgnoreFactors(int first, int count) {
  OoDesign& table = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > table.GetFactorCount()) return false;
  // Some factors in the range may be ignored already. Keeping each old flag lets a refusal put
  // back true and false as they were, instead of clearing both.
  std::vector<bool> had;
  for (int f = first; f < first + count; ++f) {
    had.push_back(table.GetFactor(f)->ignored);
    table.GetFactor(f)->ignored = true;
  }
  // The flags are set in the table first and carried to the document here, so a refusal has to
  // undo them in both.
  m_document.ApplyDesignTable(*m_designTable);
  if (!m_document.IgnoreFactors(first, count)) {
    // Refused: every factor keeps the flag it had, in the table and the
    // document alike.
    for (int f = first; f < first + count; ++f) {
      table.GetFactor(f)->ignored = had[static_cast<std::size_t>(f - first)];
      m_document.GetDesign().GetFactor(f)->ignored = had[static_cast<std::size_t>(f - first)];
    }
    return false;
  }
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
  return true;
}

void OoDesignLayout::RestoreFactors(int first, int count) {
  OoDesign& table = m_designTable->GetDesign();
  for (int f = std::max(first, 0); f < std::min(first + count, table.GetFactorCount()); ++f)
    table.GetFactor(f)->ignored = false;
  m_document.ApplyDesignTable(*m_designTable);
  // No factor range is passed, because the flags were already cleared in the table and applied to
  // the document.
  m_document.IgnoreFactors(-1, 0);
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
}

bool OoDesignLayout::IgnoreFactorsCommand(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > design.GetFactorCount()) return false;
  // The document tests every factor of the range again when it ignores.
  if (IsBlockedByConstraint(m_document.GetDesign(), first, 1, kMsgIgnoredFactorInMultiLinearConstraint)) return false;
  if (count == 1)
    QueueMessage(kMsgConfirmIgnore, "factor", design.GetFactor(first)->name);
  else
    QueueMessage(kMsgConfirmIgnoreFactors, design.GetFactor(first)->name, design.GetFactor(first + count - 1)->name);
  if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  if (!PrepareForEdit()) return false;
  // IgnoreFactors can still refuse after the user agreed, so the undo record is added only once it
  // has succeeded.
  const bool ignored = IgnoreFactors(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!ignored) return false;
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreFactorUndo>(
      NumberedDescription("Ignored factor #", "Ignored factors #", first, count), this, first, count, 0));
  return true;
}

// Asks no question and tests no constraint, unlike IgnoreFactorsCommand. The final 1 in the record
// marks the restoring direction, where ignoring passes 0.
void OoDesignLayout::RestoreFactorsCommand(int first, int count) {
  // Described as the ignoring it reverses.
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreFactorUndo>(
      NumberedDescription("Ignored factor #", "Ignored factors #", first, count), this, first, count, 1));
  RestoreFactors(first, count);
}
