// The run sheet's edits of factors and responses, with the undo records that
// replay them. Each structural edit applies the table to the document, lets
// the document make the change, re-keys the stored graph settings, rebuilds
// the table from the document's design and brings the grid to it.
#include "design/object/OoDesign.h"
#include "document/study/ConstraintBlocking.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "numerics/OoGraphSettingsStore.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/design/dialogs/OoCatFactorDialog.h"
#include "ui/views/design/undo/OoChangeFactorTypeUndo.h"
#include "ui/views/design/runsheet/DesignLayoutEditSupport.h"
#include "ui/views/design/undo/OoCombineFactorsUndo.h"
#include "ui/views/design/dialogs/OoCombineSetup.h"
#include "ui/views/design/undo/OoDeleteFactorUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/undo/OoEditFactorUndo.h"
#include "ui/views/design/undo/OoIgnoreFactorUndo.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"
#include "ui/views/design/undo/OoRecodeComponentUndo.h"
#include "ui/views/design/undo/OoRecodeFactorUndo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The frame of the factor dialog: OK and Cancel.
constexpr int kFrameOkCancel = 3;
// Button sets of the questions: OK and Cancel, Yes and No.
constexpr int kButtonsOkCancel = 1;
// Questions asked with this set go ahead on an answer of 1 and treat any other answer as a
// refusal, while the OK and Cancel question stops on 0.
constexpr int kButtonsYesNo = 2;
// The kind of the factor dialog that edits the factor.
int ModifyKindOf(const OoFactor& factor) {
  // The first test that holds decides, so the order matters: a component that is also discrete
  // gets the discrete dialog. EditFactors uses the result again to choose between the two ways of
  // running the dialog.
  if (factor.IsCategoric()) return kModifyCategoricFactor;
  if (factor.IsDiscrete()) return kModifyDiscreteFactor;
  if (factor.IsMixture()) return kModifyComponent;
  return kModifyNumericFactor;
}

// Every run value of every response is missing.
bool HasNoResponseData(const OoDesign& design) {
  // One value that is not missing ends the search. A design without responses has no data either
  // and answers true.
  for (int r = 0; r < design.GetResponseCount(); ++r)
    for (double value : design.GetResponse(r)->RunValues())
      if (!IsMissing(value)) return false;
  return true;
}

// After the factor's standard deviation changed: a response with propagation
// of error on and a valid model takes the factor into that model with the
// new variance (the optimization views go); it and any response whose model
// has a term of degree 1 or more, in a design with a factor that is not
// categoric, are marked for their standard deviation to be redone. Without
// such a response the factor's own mark goes again.
void PropagateFactorStdDev(OoDesign& design, int index) {
  // The new standard deviation must already be in the factor when this runs. EditFactors sees to
  // that by calling it after the dialog's changes are applied.
  OoFactor& factor = *design.GetFactor(index);
  const double variance = factor.stdDev * factor.stdDev;
  // One factor that is not categoric is enough, so the loop stops at the first. In a wholly
  // categoric design this stays false, and a response is then marked only through a valid
  // propagation of error model.
  bool numeric = false;
  for (int f = 0; f < design.GetFactorCount() && !numeric; ++f) numeric = !design.GetFactor(f)->IsCategoric();
  const auto at = static_cast<std::size_t>(index);
  const auto factors = static_cast<std::size_t>(design.GetFactorCount());
  bool flagged = false;
  bool discard = false;
  for (int r = 0; r < design.GetResponseCount(); ++r) {
    OoResponse& response = *design.GetResponse(r);
    const std::shared_ptr<OoPoeModel>& poe = response.GetPoeModel();
    if (response.GetPoeFlag() && poe != nullptr && poe->IsValid()) {
      OoSortableArray<bool> mask = poe->GetFactorMask();
      // The mask may be shorter than the number of factors. Padding it with false makes the index
      // valid without taking other factors into the model.
      if (mask.size() < factors) mask.resize(factors, false);
      if (!mask[at]) {
        mask[at] = true;
        poe->SetFactorMask(mask);
      }
      OoFloatArray variances = poe->GetFactorVariances();
      // Padded in the same way, with a variance of zero for the factors not listed. The entry
      // stored is the square, so a standard deviation of 0.2 goes in as 0.04.
      if (variances.size() < factors) variances.resize(factors, 0.0);
      variances[at] = variance;
      poe->SetFactorVariances(&variances);
      response.SetChangeFlag(3, true);
      flagged = true;
      discard = true;
    } else if (numeric && response.GetModel().GetMaxDegree(true) >= 1) {
      response.SetChangeFlag(3, true);
      flagged = true;
    }
  }
  // Done once after the loop, however many models changed.
  if (discard) DiscardOptimizationViews(true);
  if (!flagged) factor.SetChangeFlag(3, false);
}

}  // namespace

// ---------------------------------------------------------------- helpers

void OoDesignLayout::ReapplyColumnWidths() {
  // Without a window there is no grid to size. Callers that edit the width list do so first and
  // call this after ResyncAndRelayout, so that the stored widths go onto the columns as they now
  // stand.
  if (GetPeer() == nullptr) return;
  std::vector<int> widths;
  if (LoadColumnWidths(widths)) Controller().SetColumnWidths(widths, true);
}

void OoDesignLayout::SelectFactorColumns(int first, int count) {
  // The range is half open and counted in table columns, so the lead columns are added. With 3
  // lead columns and 8 in all, factor 2 with a count of 1 gives columns 5 to 6. The limits keep
  // the range at least one column wide, also for an index past the end or an empty table.
  const OoTableExtent extent = m_designTable->GetExtent();
  const int lead = m_designTable->GetLeadColumnCount();
  const int left = std::clamp(lead + first, 0, std::max(extent.columns - 1, 0));
  const int right = std::clamp(lead + first + count, left + 1, std::max(extent.columns, left + 1));
  m_designTable->SetRange(OoRect{left, 0, right, extent.rows});
  RedrawAll();
}

// ---------------------------------------------------------------- factors

bool OoDesignLayout::InsertFactors(int position, int& count, bool after) {
  // The count carries the wish in and the result out. It is zeroed at once, so that each early
  // return reports that nothing was inserted.
  const int wanted = count;
  count = 0;
  OoDesign& design = m_designTable->GetDesign();
  // For an insertion after, the position is the first factor of a block as long as the count:
  // position 2 with a count of 3 inserts at 5. The limit turns a place past the end into an
  // append.
  const int at = std::clamp(after ? position + wanted : position, 0, design.GetFactorCount());
  // The dialog edits a factor outside the design; it sees the design only
  // through a pointer that owns nothing.
  const std::shared_ptr<OoDesign> view(std::shared_ptr<OoDesign>(), &design);
  std::vector<OoFactorInfo> accepted;
  for (int i = 0; i < wanted; ++i) {
    OoFactor fresh;
    // A new factor starts as numeric from -1 to 1, named after the place it will take. That name
    // may be in use already, which the check after the dialog finds.
    fresh.SetRange(-1.0, 1.0, kFactorNumeric);
    fresh.name = FactorLetterToString(FactorLetterFromIndex(at + i));
    bool taken = false;
    // Asks again until the name is free or the dialog is cancelled. The same factor is edited each
    // time, so a name clash does not lose the other entries.
    while (true) {
      OoModifyFactor edit(view, &fresh, -1, kModifyNumericFactor, true);
      const int answer =
          GetPeer() != nullptr ? edit.DoModalWithParent(GetPeer(), kFrameOkCancel) : edit.DoModal(kFrameOkCancel);
      // Cancelling ends the whole series but keeps the factors accepted before it: cancelling the
      // third of three still inserts two.
      if (answer != 1) break;
      edit.Apply();
      bool clash = false;
      for (int f = 0; f < design.GetFactorCount(true) && !clash; ++f) clash = design.GetFactor(f)->name == fresh.name;
      // The accepted factors are not in the design yet, so their names have to be compared
      // separately.
      for (const OoFactorInfo& other : accepted) clash = clash || other.name == fresh.name;
      if (!clash) {
        taken = true;
        break;
      }
      QueueMessage(kMsgDuplicateName, "Factor/Component " + fresh.name);
      ShowQueuedError();
    }
    if (!taken) break;
    accepted.push_back(fresh.Definition());
  }
  if (accepted.empty()) return false;
  // Up to here the document is untouched, so cancelling the first dialog or a refusal by
  // PrepareForEdit leaves nothing to put back.
  if (!PrepareForEdit()) return false;
  m_document.ApplyDesignTable(*m_designTable);
  m_document.InsertFactors(at, accepted);
  // Counts the accepted factors and not the wanted ones, so the stored keys move by as many places
  // as the factors did.
  RenumberGraphKeys(m_document.GetDesign(), kGraphKeyFactors, kGraphKeyInserted, at, static_cast<int>(accepted.size()));
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
  if (GetPeer() != nullptr) Controller().ShowCursor();
  count = static_cast<int>(accepted.size());
  return true;
}

bool OoDesignLayout::InsertFactorsCommand(int position, int count, bool after) {
  // Works out the same place as InsertFactors, and before calling it, because the limit depends on
  // the factor count before the insertion. Position 1 with a count of 2, inserted after, gives 3
  // and the text "Inserted factors #4-5".
  const int at = std::clamp(after ? position + count : position, 0, m_designTable->GetDesign().GetFactorCount());
  int inserted = count;
  if (!InsertFactors(position, inserted, after)) return false;
  // Insertion and deletion share one record class. The last argument tells them apart: 1 here and
  // 0 in DeleteFactorsCommand. The count is the number really inserted, which may be less than was
  // asked for.
  m_designTable->OoUndoManager::Add(std::make_unique<OoDeleteFactorUndo>(
      RangeDescription("Inserted factor #", "Inserted factors #", at, inserted), this, at, inserted, false, 1));
  return true;
}

// The deletion itself, without a question or an undo record; DeleteFactorsCommand adds both.
bool OoDesignLayout::DeleteFactors(int first, int count, bool updateGroupColumns, bool* groupColumnsChanged) {
  // Set before the first return, so the caller can read the flag after a failure too.
  if (groupColumnsChanged != nullptr) *groupColumnsChanged = false;
  if (count < 1) return false;
  m_document.ApplyDesignTable(*m_designTable);
  // A refusal returns before the graph settings and the widths are touched, so they still match
  // the factors.
  if (!m_document.DeleteFactors(first, count)) return false;
  OoDesign& design = m_document.GetDesign();
  RenumberGraphKeys(design, kGraphKeyFactors, kGraphKeyRemoved, first, count);
  OoSortableArray<int>& widths = m_document.GetColumnSettings().factorWidths;
  // The width list may be shorter than the factor list, so both ends are limited to its size.
  // Deleting 3 factors from index 4 with 5 widths stored erases just entry 4.
  const auto from = static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(first), widths.size()));
  const auto to =
      static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(first + count), widths.size()));
  widths.erase(widths.begin() + from, widths.begin() + to);

  // Read before the table is rebuilt, because the comparison further down needs the state from
  // before the deletion.
  const bool groupShown = m_designTable->IsColumnShown(kColumnGroup);
  RebindTable();
  design.RecordFactorChangeClasses();
  if (updateGroupColumns) m_designTable->UpdateGroupColumns();
  // The second transfer takes the table's updated group columns back to the document; the first
  // one came before the factors were removed.
  m_document.ApplyDesignTable(*m_designTable);
  if (groupColumnsChanged != nullptr) *groupColumnsChanged = m_designTable->IsColumnShown(kColumnGroup) != groupShown;
  ResyncAndRelayout();
  ReapplyColumnWidths();
  RedrawAll();
  return true;
}

void OoDesignLayout::ReinsertFactors(int position, const std::vector<OoFactor>& saved, bool showGroupColumns) {
  // Puts deleted factors back at their place with their run values. It asks nothing and records
  // nothing itself.
  if (saved.empty()) return;
  m_document.ApplyDesignTable(*m_designTable);
  OoDesign& design = m_document.GetDesign();
  const int at = std::clamp(position, 0, design.GetFactorCount());
  // The definitions do not bring the run values along, so these are copied one by one after the
  // insertion.
  std::vector<OoFactorInfo> definitions(saved.begin(), saved.end());
  m_document.InsertFactors(at, definitions);
  const int runs = design.GetRunCount();
  for (std::size_t i = 0; i < saved.size(); ++i) {
    OoFactor& factor = *design.GetFactor(at + static_cast<int>(i));
    // Stops at the shorter of the two run counts. If the design has more runs than were saved, the
    // extra runs keep what the insertion gave them.
    for (int run = 0; run < runs && static_cast<std::size_t>(run) < saved[i].size(); ++run)
      factor.RunValues()[static_cast<std::size_t>(run)] = saved[i].RunValues()[static_cast<std::size_t>(run)];
  }
  RenumberGraphKeys(design, kGraphKeyFactors, kGraphKeyInserted, at, static_cast<int>(saved.size()));
  design.RecordFactorChangeClasses();
  RebindTable();
  if (showGroupColumns) m_designTable->UpdateGroupColumns();
  m_document.ApplyDesignTable(*m_designTable);
  ResyncAndRelayout();
  ReapplyColumnWidths();
  RedrawAll();
}

bool OoDesignLayout::DeleteFactorsCommand(int first, int count, bool* declined) {
  // Lets the caller tell a "No" from the other reasons for returning false, such as a bad range or
  // a constraint.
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
  // Made while the factors still exist, and added only after the deletion has succeeded. On a
  // failure it is simply dropped, and the undo list stays as it was.
  auto record = std::make_unique<OoDeleteFactorUndo>(
      RangeDescription("Deleted factor #", "Deleted factors #", first, count), this, first, count, false, 0);
  bool groupColumnsChanged = false;
  const bool deleted = DeleteFactors(first, count, true, &groupColumnsChanged);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!deleted) return false;
  // Whether the group columns came or went is known only after the deletion, so it is filled in
  // afterwards.
  record->SetGroupColumns(groupColumnsChanged);
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// ---------------------------------------------------------------- factor types

std::vector<int> OoDesignLayout::FactorTypeCodes(int first, int count) const {
  // The range is cut to the factors that exist, and one wholly outside gives an empty list. The
  // conversions compare two of these lists to see whether any type changed.
  const OoDesign& design = m_designTable->GetDesign();
  std::vector<int> codes;
  for (int f = std::max(first, 0); f < std::min(first + count, design.GetFactorCount()); ++f)
    codes.push_back(OoChangeFactorTypeUndo::TypeCode(*design.GetFactor(f)));
  return codes;
}

bool OoDesignLayout::MakeCategoric(int first, int count, bool ordinal) {
  // Taken before the conversion and compared with the rebuilt table at the end. The result is
  // therefore false when the document left every type in the range as it was.
  const std::vector<int> before = FactorTypeCodes(first, count);
  m_document.ApplyDesignTable(*m_designTable);
  m_document.ConvertFactorsToCategoric(first, count, ordinal);
  RebindTable();
  ResyncAndRelayout();
  RedrawAll();
  return FactorTypeCodes(first, count) != before;
}

bool OoDesignLayout::MakeNumeric(int first, int count, bool discrete) {
  // The same comparison as in MakeCategoric. The flag chooses between discrete and continuous, and
  // since the type codes are compared, moving between those two counts as a change.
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
  // A change to categoric is always confirmed. A change to numeric is confirmed only if a factor
  // in the range is categoric now, so going from continuous to discrete asks nothing.
  bool ask = toCategoric;
  for (int f = first; f < first + count && !ask; ++f) ask = design.GetFactor(f)->IsCategoric();
  if (ask) {
    QueueMessage(toCategoric ? kMsgConfirmMakeCategoric : kMsgConfirmMakeNumeric);
    if (AskQueuedMessage(kButtonsOkCancel) == 0) return false;
  }
  // Indexed by the type code, so the order of the texts has to follow the codes' numbers. A code
  // outside 0 to 3 takes the nearest entry.
  static constexpr const char* kSuffix[] = {" discrete", " continuous", " ordinal", " nominal"};
  const std::string suffix = kSuffix[std::clamp(typeCode, 0, 3)];
  // Made before the conversion, while the factors still have their old types, and dropped if no
  // type changes.
  auto record = std::make_unique<OoChangeFactorTypeUndo>(
      RangeDescription("Made factor #", "Made factors #", first, count) + suffix, this, first, count, 0);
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

// The question looks at the first component alone and names the coding it would change to, but the
// answer applies to the whole range.
bool OoDesignLayout::SwitchPseudoCodingCommand(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > design.GetFactorCount()) return false;
  // The coding the first component does not use now.
  QueueMessage(kMsgConfirmSwitchPseudoCoding, design.GetFactor(first)->lPseudo ? "U_Pseudo" : "L_Pseudo");
  if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  if (!PrepareForEdit()) return false;
  // Added before the switch, while the old coding is still in place. SwitchPseudoCoding reports no
  // failure, so there is no result to wait for.
  m_designTable->OoUndoManager::Add(std::make_unique<OoRecodeComponentUndo>(
      RangeDescription("Recoded component #", "Recoded components #", first, count), this, first, count, 0));
  SwitchPseudoCoding(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  return true;
}

// ---------------------------------------------------------------- ignoring factors

bool OoDesignLayout::IgnoreFactors(int first, int count) {
  // The flags are set in the table first, because the transfer to the document is what carries
  // them there. The document then decides whether they may stand.
  OoDesign& table = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > table.GetFactorCount()) return false;
  std::vector<bool> had;
  for (int f = first; f < first + count; ++f) {
    // Remembers each flag by its distance from the first factor. If factor 2 was ignored and
    // factor 3 was not, the list is true, false, and a refusal does not bring factor 2 back into
    // use.
    had.push_back(table.GetFactor(f)->ignored);
    table.GetFactor(f)->ignored = true;
  }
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
  // Unlike IgnoreFactors, this cuts the range to the existing factors instead of refusing it.
  for (int f = std::max(first, 0); f < std::min(first + count, table.GetFactorCount()); ++f)
    table.GetFactor(f)->ignored = false;
  m_document.ApplyDesignTable(*m_designTable);
  // The range is empty because there is no further factor to ignore; the cleared flags have
  // already reached the document with the table.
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
  // Comes after the question, so answering "No" does not start an edit.
  if (!PrepareForEdit()) return false;
  const bool ignored = IgnoreFactors(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!ignored) return false;
  // Added after the ignoring, because the document can still refuse it. The final 0 marks the
  // ignoring, where RestoreFactorsCommand passes 1 for the reverse.
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreFactorUndo>(
      RangeDescription("Ignored factor #", "Ignored factors #", first, count), this, first, count, 0));
  return true;
}

void OoDesignLayout::RestoreFactorsCommand(int first, int count) {
  // Described as the ignoring it reverses.
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreFactorUndo>(
      RangeDescription("Ignored factor #", "Ignored factors #", first, count), this, first, count, 1));
  // Runs without a question, and the record is already in place because restoring has no result
  // that could hold it back.
  RestoreFactors(first, count);
}

// ---------------------------------------------------------------- editing factors

bool OoDesignLayout::RefreshFactorColumn(int factor, bool layoutChanged) {
  // For a factor that was edited in the table itself. The table is therefore sent to the document
  // and not rebuilt from it. The result tells whether the group column appeared or vanished, not
  // whether the refresh worked, and an index out of range also gives false.
  OoDesign& design = m_designTable->GetDesign();
  if (factor < 0 || factor >= design.GetFactorCount()) return false;
  bool groupColumnsChanged = false;
  if (layoutChanged) {
    // Read before the update, to be compared with the state after it.
    const bool groupShown = m_designTable->IsColumnShown(kColumnGroup);
    m_designTable->UpdateGroupColumns();
    groupColumnsChanged = m_designTable->IsColumnShown(kColumnGroup) != groupShown;
    ResyncAndRelayout();
    ReapplyColumnWidths();
    // Set before the transfer below, so that the mark is in the table's design when the document
    // receives it.
    design.GetFactor(factor)->SetChangeFlag(2, true);
  }
  m_document.ApplyDesignTable(*m_designTable);
  // The edit may have changed what the graph columns were built from, so their data is released
  // after the new factor has arrived.
  m_document.GetDesign().ReleaseGraphColumnsData();
  m_document.SetModifiedFlag(true);
  PostShowFirstView(true);
  RedrawAll();
  return groupColumnsChanged;
}

bool OoDesignLayout::EditFactors(int first, int count) {
  OoDesign& design = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > design.GetFactorCount()) return false;
  // Comes before the dialogs, unlike in InsertFactors, because here an accepted dialog changes the
  // table's own factor at once.
  if (!PrepareForEdit()) return false;
  // Made before the first dialog, while all factors of the range are unedited. It covers the whole
  // range even if the series is cancelled part of the way.
  auto record = std::make_unique<OoEditFactorUndo>(
      RangeDescription("Edited info for factor #", "Edited info for factors #", first, count), this, first, count,
      false, 0);
  // Found once for all dialogs, as editing factors brings in no response data.
  const bool noResponseData = HasNoResponseData(design);
  // The dialog edits the table's own factor; it sees the design through a
  // pointer that owns nothing.
  const std::shared_ptr<OoDesign> view(std::shared_ptr<OoDesign>(), &design);
  int accepted = 0;
  bool groupColumnsChanged = false;
  for (int f = first; f < first + count; ++f) {
    OoFactor& factor = *design.GetFactor(f);
    const int kind = ModifyKindOf(factor);
    OoModifyFactor edit(view, &factor, f, kind, noResponseData);
    int answer = 0;
    if (kind == kModifyCategoricFactor || kind == kModifyDiscreteFactor)
      answer = RunCatFactorDialog(edit, GetPeer());
    else
      answer = GetPeer() != nullptr ? edit.DoModalWithParent(GetPeer(), kFrameOkCancel) : edit.DoModal(kFrameOkCancel);
    // Cancelling stops the series, and the factors accepted before it stay edited. With three
    // factors and a cancel at the second, one edit stands and the record is still added.
    if (answer != 1) break;
    // Both are read before Apply overwrites them. The class decides whether the columns are laid
    // out again and the deviation whether the change is propagated.
    const int changeClass = factor.changeClass;
    const double stdDev = factor.stdDev;
    edit.Apply();
    // Uses the kind found before the dialog, so the derived data is also dropped when the edit
    // itself changed the factor's type.
    if (kind == kModifyCategoricFactor || kind == kModifyDiscreteFactor) design.ResetDerivedData();
    if (!factor.IsCategoric() && factor.stdDev != stdDev) PropagateFactorStdDev(design, f);
    // A format edit that turned the forced precision off touches every column.
    const bool everyColumn = design.formatMark != 0;
    // The flag is only ever raised, so one factor that changed the group column is enough for the
    // record.
    if (RefreshFactorColumn(f, factor.changeClass != changeClass)) groupColumnsChanged = true;
    if (everyColumn) RedrawAll();
    ++accepted;
  }
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (accepted == 0) return false;
  record->SetGroupColumns(groupColumnsChanged);
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// ---------------------------------------------------------------- combining components

bool OoDesignLayout::CombineSelectedComponents(int& target, const std::vector<int>& components) {
  // Sorting first is needed, since unique removes only neighbouring duplicates. After it there
  // must be at least two different components, with the target among them, so {3, 3} with target 3
  // is refused.
  std::vector<int> sorted = components;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  if (sorted.size() < 2 || std::find(sorted.begin(), sorted.end(), target) == sorted.end()) return false;
  m_document.ApplyDesignTable(*m_designTable);
  OoDesign& design = m_document.GetDesign();
  // The chooser's own re-keying, over the components given: its constructor
  // starts from an empty list, so the list is set once it is made.
  std::vector<int> sources;
  // A copy, because the target is moved further down while the graph settings are re-keyed by the
  // old numbering.
  int destination = target;
  const OoCombineSetup rekeying(sources, destination, design);
  sources = sorted;
  destination = target;
  OoIndex list;
  for (int c : sorted) list.push_back(c);
  if (!m_document.CombineComponents(target, list)) {
    // After a refusal the table is rebuilt from the document. The graph settings, the widths and
    // the target are unchanged.
    RebindTable();
    return false;
  }
  rekeying.RekeyGraphSettings();
  const int original = target;
  // Each source below the target that disappears moves it down by one. With sources 1, 3, 4 and
  // target 3 the combined component ends at 2. The comparison uses the original index, and the
  // caller receives the new one through the reference.
  target -= static_cast<int>(std::count_if(sorted.begin(), sorted.end(), [original](int s) { return s < original; }));
  // The sources other than the target go with their width entries, so that
  // the columns that stay keep their own widths.
  OoSortableArray<int>& widths = m_document.GetColumnSettings().factorWidths;
  // Goes from the highest index to the lowest, so that an erased entry does not shift those still
  // to come. For sources 1, 3, 4 and target 3 it erases entry 4 and then entry 1.
  for (auto source = sorted.rbegin(); source != sorted.rend(); ++source)
    if (*source != original && static_cast<std::size_t>(*source) < widths.size())
      widths.erase(widths.begin() + *source);
  RebindTable();
  ResyncAndRelayout();
  ReapplyColumnWidths();
  m_document.ApplyDesignTable(*m_designTable);
  RedrawAll();
  return true;
}

bool OoDesignLayout::CombineComponentsCommand(int target) {
  OoDesign& design = m_designTable->GetDesign();
  if (target < 0 || target >= design.GetFactorCount() || !design.GetFactor(target)->IsMixture()) return false;
  std::vector<int> sources;
  // The chooser works on this variable and on the list of sources. The code below uses the
  // destination and not the target given, since the dialog may settle on another component.
  int destination = target;
  {
    OoCombineSetup chooser(sources, destination, design);
    const int answer =
        GetPeer() != nullptr ? chooser.DoModalWithParent(GetPeer(), kFrameOkCancel) : chooser.DoModal(kFrameOkCancel);
    if (answer != 1) return false;
  }
  std::sort(sources.begin(), sources.end());
  // Fewer than two sources leave nothing to combine, and the command ends before it asks or
  // changes anything.
  if (sources.size() < 2) return false;
  // The constraints live in the document's design; the table's copy holds
  // the factors and runs only.
  const OoConstraintList& kept = m_document.GetDesign().GetConstraintList();
  // A constraint on a single factor does not raise the question; one that spans several factors is
  // enough to raise it.
  bool severalFactors = false;
  for (const OoConstraint& constraint : kept) severalFactors = severalFactors || constraint.HasSeveralFactors();
  if (severalFactors) {
    QueueMessage(kMsgConfirmCombineWithConstraints);
    if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  }
  // "Combined components #a, b into t": the sources other than the target.
  std::string description = "Combined components #";
  // Tells whether a comma is due. It cannot go by the position in the list, because the
  // destination may come first and is skipped. Sources 0, 2, 3 into 2 give "Combined components
  // #1, 4 into 3".
  bool listed = false;
  for (int s : sources) {
    if (s == destination) continue;
    description += (listed ? ", " : "") + std::to_string(s + 1);
    listed = true;
  }
  description += " into " + std::to_string(destination + 1);
  if (!PrepareForEdit()) return false;
  // Takes copies of the constraints and mixture groups now, because the combination rewrites them
  // and SplitCombinedComponent needs them as they were.
  auto record = std::make_unique<OoCombineFactorsUndo>(description, this, destination, sources,
                                                       std::vector<OoConstraint>(kept.begin(), kept.end()),
                                                       m_document.GetDesign().GetMixtureGroups(), 0);
  // A separate variable, because the call moves it to the component's new index while the record
  // keeps the old destination.
  int combinedAt = destination;
  const bool combined = CombineSelectedComponents(combinedAt, sources);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!combined) return false;
  SelectFactorColumns(combinedAt, 1);
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// Reverses CombineSelectedComponents. The target is the combined component's index as it is now,
// after the move down, while the components are the indices from before the combination. Saved
// factor i belongs to the i-th smallest of these indices, so the saved list must be in ascending
// order.
void OoDesignLayout::SplitCombinedComponent(int target, const std::vector<int>& components,
                                            const std::vector<OoFactor>& saved,
                                            const std::vector<OoConstraint>& constraints,
                                            const std::vector<OoMixtureGroup>& groups) {
  m_document.ApplyDesignTable(*m_designTable);
  OoDesign& design = m_document.GetDesign();
  // Returns before anything is deleted, so a call with nothing saved cannot lose the combined
  // component.
  if (target < 0 || target >= design.GetFactorCount() || saved.empty()) return;
  // The combined component goes, with its width entry and graph settings.
  design.DeleteFactors(target, 1);
  RenumberGraphKeys(design, kGraphKeyFactors, kGraphKeyRemoved, target, 1);
  OoSortableArray<int>& widths = m_document.GetColumnSettings().factorWidths;
  // The list may be shorter than the factors, in which case there is no entry to erase.
  if (static_cast<std::size_t>(target) < widths.size()) widths.erase(widths.begin() + target);

  // The saved components back at their own indices, in ascending order.
  std::vector<int> indices = components;
  std::sort(indices.begin(), indices.end());
  // Rising order puts each component straight at its final index. For 1, 3, 4, inserting 3 before
  // 1 would push it on to 4.
  for (std::size_t i = 0; i < saved.size() && i < indices.size(); ++i) {
    const int at = std::clamp(indices[i], 0, design.GetFactorCount());
    m_document.InsertFactors(at, {saved[i].Definition()});
    OoFactor& factor = *design.GetFactor(at);
    // A definition has no run values, so they are copied for as many runs as both sides have.
    const std::size_t runs = std::min(factor.RunValues().size(), saved[i].RunValues().size());
    for (std::size_t run = 0; run < runs; ++run) factor.RunValues()[run] = saved[i].RunValues()[run];
    // Re-keyed after each insertion and not once at the end, because the restored components need
    // not be neighbours.
    RenumberGraphKeys(design, kGraphKeyFactors, kGraphKeyInserted, at, 1);
  }
  // Marks the components that already have their saved values. They are left out of the conversion
  // below, which would otherwise work on values that are right as they stand.
  std::vector<bool> restored(static_cast<std::size_t>(design.GetFactorCount()), false);
  for (std::size_t i = 0; i < saved.size() && i < indices.size(); ++i)
    if (indices[i] >= 0 && indices[i] < design.GetFactorCount()) restored[static_cast<std::size_t>(indices[i])] = true;

  // The other components keep their actual values across the totals found
  // again.
  std::vector<OoFloatArray> actual(static_cast<std::size_t>(design.GetFactorCount()));
  // The first component found serves to name the mixture when its total is worked out again; -1
  // means that the design has none.
  int firstComponent = -1;
  for (int f = 0; f < design.GetFactorCount(); ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    if (!factor.IsMixture()) continue;
    if (firstComponent < 0) firstComponent = f;
    if (restored[static_cast<std::size_t>(f)]) continue;
    // Has to happen before the total changes, since the conversion to actual values depends on it.
    // Missing values stay in the list as missing, so that positions still match the runs.
    for (double value : factor.RunValues())
      actual[static_cast<std::size_t>(f)].push_back(IsMissing(value) ? kMissingValue : factor.DefaultToActual(value));
  }
  // The groups as they were: the combination rewrote their component lists
  // (and dropped a group left with one component), which the indices of the
  // split components no longer match.
  if (!groups.empty() || design.HasMixtureGroups()) design.SetMixtureGroups(groups);
  // Comes after the actual values are collected and the groups are back, and before the values are
  // converted again with the new total.
  if (firstComponent >= 0) design.SetComponentTotal(firstComponent, kMissingValue);
  for (int f = 0; f < design.GetFactorCount(); ++f) {
    OoFactor& factor = *design.GetFactor(f);
    const OoFloatArray& values = actual[static_cast<std::size_t>(f)];
    if (!factor.IsMixture() || restored[static_cast<std::size_t>(f)]) continue;
    // The run values are stored in the factor's default coding, so the kept actual values are
    // turned back into it. The same amounts then stand under the restored total.
    const int coding = factor.GetDefaultCoding();
    for (std::size_t run = 0; run < values.size() && run < factor.RunValues().size(); ++run)
      if (!IsMissing(values[run])) factor.RunValues()[run] = factor.ConvertUnits(values[run], kCodingActual, coding);
  }
  // Put back once all the components are in place, because the constraints were saved with the
  // factor numbering from before the combination.
  design.SetConstraints(constraints);
  design.RecordFactorChangeClasses();
  // The remaining steps drop the results worked out for the combined component before the table is
  // rebuilt from the restored design.
  design.ResetDerivedData();
  m_document.ResetAnalyses();
  m_document.SetModifiedFlag(true);
  RebindTable();
  ResyncAndRelayout();
  ReapplyColumnWidths();
  RedrawAll();
}

// ---------------------------------------------------------------- recoding factors

void OoDesignLayout::RecodeFactors(int first, int count) {
  // The table goes to the document first, so that the ranges being centred are those the user
  // sees. The recoding adds and removes no columns, so a redraw is enough and the layout is left
  // alone.
  m_document.ApplyDesignTable(*m_designTable);
  m_document.CentreFactorRanges(first, count);
  RebindTable();
  RedrawAll();
}

void OoDesignLayout::RestoreFactorCoding() {
  // Runs from the table to the document, so the ranges to be restored must already be in the
  // table's design when this is called. The derived data and the constraints depend on the ranges
  // and are brought up to date after the transfer.
  m_document.ApplyDesignTable(*m_designTable);
  m_document.GetDesign().ResetDerivedData();
  m_document.OnConstraintsChanged();
  RebindTable();
  RedrawAll();
}

bool OoDesignLayout::RecodeFactorsCommand(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  if (count < 1 || first < 0 || first + count > design.GetFactorCount()) return false;
  QueueMessage(kMsgConfirmRecodeFactors);
  if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  if (!PrepareForEdit()) return false;
  // Added before the recoding, while the factors still have their old ranges. RecodeFactors
  // reports no failure, so the record does not have to wait for a result.
  m_designTable->OoUndoManager::Add(std::make_unique<OoRecodeFactorUndo>(
      RangeDescription("Recoded factor #", "Recoded factors #", first, count), this, first, count, 0));
  RecodeFactors(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  return true;
}
