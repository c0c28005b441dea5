// The run sheet's edits of responses, with the undo records that replay
// them: editing definitions, inserting, deleting and putting back responses,
// filling them with random data, simulating a column and clearing its
// simulation.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/simulation/ResponseSimulation.h"
#include "simulation/SimulationWizardHook.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/design/runsheet/DesignLayoutEditSupport.h"
#include "ui/views/design/undo/OoDeleteResponseUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/undo/OoEditResponseUndo.h"
#include "ui/views/design/undo/OoFillResponseUndo.h"
#include "ui/views/design/dialogs/OoModifyResponse.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The frame of the response dialog: OK and Cancel.
constexpr int kFrameOkCancel = 3;
// Button sets of the questions: OK and Cancel, Yes and No, OK and Cancel
// without Help.
constexpr int kButtonsOkCancel = 1;
constexpr int kButtonsYesNo = 2;
constexpr int kButtonsOkCancelNoHelp = 4;

// An empty range is refused like one that runs past the end. With 5 responses, first 3 and count 2
// pass (3 + 2 = 5), while first 4 and count 2 fail. The methods below call it before they index a
// response by a caller's number.
bool IsResponseRange(const OoDesign& design, int first, int count) {
  return count >= 1 && first >= 0 && first + count <= design.GetResponseCount();
}

// The response width list holds an entry for each of the first n responses
// (new entries a one-line text box wide).
void EnsureResponseWidths(OoDesignColumnSettings& settings, int n) {
  // A list that already has n or more entries is left as it is, so stored widths are not cut off
  // here.
  if (static_cast<int>(settings.responseWidths.size()) < n) ResizeResponseColumnWidths(settings, n);
}

// Room made for count responses the document inserted at position at (it
// held before responses): each gets a width entry of the given width, and the
// stored graph settings of the responses behind them move along.
void MakeRoomForResponses(OoDesign& design, OoDesignColumnSettings& settings, int before, int at, int count,
                          int width) {
  // The list may be shorter than the responses it describes, so it is filled up to the old count
  // before begin() + at is formed. With 4 responses, 2 stored widths and at 3, it first grows to 4
  // entries and then takes the new ones at index 3.
  EnsureResponseWidths(settings, before);
  settings.responseWidths.insert(settings.responseWidths.begin() + at, static_cast<std::size_t>(count), width);
  RenumberGraphKeys(design, kGraphKeyResponses, kGraphKeyInserted, at, count);
}

}  // namespace

// ---------------------------------------------------------------- helpers

OoRect OoDesignLayout::ResponseColumnsRegion(int first, int count) const {
  // Responses stand behind the lead columns and the factors. With 2 lead columns, 3 factors and 10
  // columns in all, responses 1 and 2 give left 6 and right 8, where right is one past the last
  // column.
  const OoTableExtent extent = m_designTable->GetExtent();
  const int start = m_designTable->GetLeadColumnCount() + m_designTable->GetDesign().GetFactorCount();
  const int last = std::max(extent.columns - 1, 0);
  const int left = std::clamp(start + first, 0, last);
  // The region is at least one column wide, even for a response past the end or a table without
  // columns. The upper bound repeats left + 1 because std::clamp needs its low bound not to exceed
  // its high one.
  const int right = std::clamp(start + first + count, left + 1, std::max(extent.columns, left + 1));
  return OoRect{left, 0, right, extent.rows};
}

void OoDesignLayout::SelectResponseColumns(int first, int count) {
  m_designTable->SetRange(ResponseColumnsRegion(first, count));
  RedrawAll();
}

void OoDesignLayout::RefreshResponseColumn(int response) {
  // The edits here also run without a window, and then there is nothing to redraw.
  if (GetPeer() == nullptr) return;
  const OoRect region = ResponseColumnsRegion(response, 1);
  InvalidateRange(OoCellRange{OoCellRange::RangeColumns, region.left, 0, 1, 1});
}

void OoDesignLayout::MarkResponsesChanged(int first, int count) {
  OoDesign& design = m_designTable->GetDesign();
  // The range is cut to the responses that exist: first -1 with count 3 marks responses 0 and 1.
  for (int r = std::max(first, 0); r < std::min(first + count, design.GetResponseCount()); ++r) {
    design.GetResponse(r)->SetChangeFlag(1, true);
    design.GetResponse(r)->SetChangeFlag(2, true);
    RefreshResponseColumn(r);
  }
  // Publishing comes once, after the loop, so that the table handed to the document already
  // carries the flags.
  PublishResponseEdits();
}

void OoDesignLayout::PublishResponseEdits() {
  // The table goes to the document first, because the tree titles are then updated from the
  // document.
  m_document.ApplyDesignTable(*m_designTable);
  UpdateTreeTitles(m_document);
  PostShowFirstView(true);
}

// Called after each accepted dialog rather than at the end of a series, so an edit already
// accepted stays published when a later dialog is cancelled.
void OoDesignLayout::ShowEditedResponse(int response) {
  RefreshResponseColumn(response);
  RedrawAll();
  PublishResponseEdits();
}

// ---------------------------------------------------------------- editing definitions

int OoDesignLayout::EditResponses(int first, int count) {
  // Shows one dialog per response and returns how many were accepted. OK, OK, Cancel over three
  // responses returns 2, and the first two keep their edits.
  OoDesign& design = m_designTable->GetDesign();
  if (!IsResponseRange(design, first, count)) return 0;
  m_document.ApplyDesignTable(*m_designTable);
  // The dialog sees the table's design through a pointer that owns nothing.
  const std::shared_ptr<OoDesign> view(std::shared_ptr<OoDesign>(), &design);
  int accepted = 0;
  for (int r = first; r < first + count; ++r) {
    OoResponse& response = *design.GetResponse(r);
    // Taken before the dialog is built, because the dialog works on the live response and not on a
    // copy of its own.
    const OoResponse copy(response);
    OoModifyResponse edit(view, &response, r);
    const int answer =
        GetPeer() != nullptr ? edit.DoModalWithParent(GetPeer(), kFrameOkCancel) : edit.DoModal(kFrameOkCancel);
    // Any answer but 1 ends the whole series, not just this response; those behind it are not
    // offered.
    if (answer != 1) {
      // The dialog may have touched the response's traits on opening.
      design.SetResponseInfo(r, copy);
      break;
    }
    edit.Apply();
    ++accepted;
    ShowEditedResponse(r);
  }
  return accepted;
}

void OoDesignLayout::OnViewCommand(int commandId) {
  // Finds the record that the command is about to replay. For any other command, or with nothing
  // to replay, next stays null, the cast gives null too, and the base class's handling is all that
  // happens.
  const bool undo = commandId == kEditUndo && m_designTable->CanUndo();
  const bool redo = commandId == kEditRedo && m_designTable->CanRedo();
  const OoUndo* next = undo ? m_designTable->PeekUndo() : redo ? m_designTable->PeekRedo() : nullptr;
  // Records of insertions, deletions and fills are built with this view; the edit record is built
  // with the table alone, so the redraw and the publishing after its replay are done here.
  const auto* edit = dynamic_cast<const OoEditResponseUndo*>(next);
  // The record goes once applied: what it names is read before.
  const int first = edit != nullptr ? std::max(edit->GetFirst(), 0) : 0;
  const int count = edit != nullptr ? static_cast<int>(edit->GetSaved().size()) : 0;
  OoGridEdit::OnViewCommand(commandId);
  if (edit == nullptr) return;
  // Read after the replay, so the loop stays within the responses the design has now.
  const int responses = m_designTable->GetDesign().GetResponseCount();
  for (int r = first; r < std::min(first + count, responses); ++r) RefreshResponseColumn(r);
  RedrawAll();
  PublishResponseEdits();
}

bool OoDesignLayout::EditResponsesCommand(int first, int count) {
  if (!IsResponseRange(m_designTable->GetDesign(), first, count)) return false;
  if (!PrepareForEdit()) return false;
  // Built before the dialogs change anything and added only when at least one was accepted.
  // Otherwise the unique_ptr discards it on return. A series cancelled halfway still gets one
  // record for the whole range.
  auto record = std::make_unique<OoEditResponseUndo>(
      RangeDescription("Edited info for response #", "Edited info for responses #", first, count), m_designTable.get(),
      first, count, 0);
  const int accepted = EditResponses(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (accepted == 0) return false;
  // The qualified name calls the undo manager's own Add directly, without virtual dispatch.
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// ---------------------------------------------------------------- inserting and deleting

bool OoDesignLayout::InsertResponses(int position, int count, bool after) {
  if (count < 1) return false;
  OoDesign& design = m_document.GetDesign();
  // The insertion is made in the document and the table is rebuilt afterwards, so what the table
  // holds is handed over first.
  m_document.ApplyDesignTable(*m_designTable);
  const int before = design.GetResponseCount();
  // Going after means behind the whole block of count responses, not behind the one at position:
  // position 2 with count 3 gives 5. The clamp turns that into 4 when there are just 4 responses,
  // which appends.
  const int at = std::clamp(after ? position + count : position, 0, before);
  m_document.InsertResponses(at, count);
  // The response count shows whether the document took the insertion. If it did not grow, the
  // widths and graph keys must stay where they are.
  if (design.GetResponseCount() == before) return false;
  // The width entries have to be in place before ReapplyColumnWidths runs below, or the columns
  // behind the new ones would take their neighbours' widths.
  MakeRoomForResponses(design, m_document.GetColumnSettings(), before, at, count, GetDefaultColumnWidth());
  RebindTable();
  ResyncAndRelayout();
  ReapplyColumnWidths();
  RedrawAll();
  return true;
}

bool OoDesignLayout::InsertResponsesCommand(int position, int count, bool after) {
  const int responses = m_designTable->GetDesign().GetResponseCount();
  if (count < 1 || position < 0 || position > responses) return false;
  // The same formula as in InsertResponses, worked out before the insertion changes the count, so
  // that the record names the place where the responses really went.
  const int at = std::clamp(after ? position + count : position, 0, responses);
  if (!PrepareForEdit()) return false;
  const bool inserted = InsertResponses(position, count, after);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!inserted) return false;
  // The delete record serves insertions as well: its last argument is 1 here and 0 in
  // DeleteResponsesCommand. It is built after the insertion has succeeded, whereas a deletion
  // needs its record beforehand.
  m_designTable->OoUndoManager::Add(std::make_unique<OoDeleteResponseUndo>(
      RangeDescription("Inserted response #", "Inserted responses #", at, count), this, at, count, 1));
  return true;
}

bool OoDesignLayout::DeleteResponses(int first, int count) {
  OoDesign& design = m_document.GetDesign();
  m_document.ApplyDesignTable(*m_designTable);
  const int before = design.GetResponseCount();
  // Tested against the document's design once the table has been applied, since that is the design
  // the responses are deleted from.
  if (!IsResponseRange(design, first, count)) return false;
  m_document.DeleteResponses(first, count);
  if (design.GetResponseCount() == before) return false;
  OoSortableArray<int>& widths = m_document.GetColumnSettings().responseWidths;
  // Both ends are cut to the length of the width list, which may be short. With 3 widths, deleting
  // responses 2 and 3 erases one entry, and deleting response 5 erases none.
  const auto from = static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(first), widths.size()));
  const auto to =
      static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(first + count), widths.size()));
  widths.erase(widths.begin() + from, widths.begin() + to);
  // The stored graph settings go by response number, so those behind the gap have to move down
  // with their responses.
  RenumberGraphKeys(design, kGraphKeyResponses, kGraphKeyRemoved, first, count);
  RebindTable();
  ResyncAndRelayout();
  ReapplyColumnWidths();
  RedrawAll();
  return true;
}

void OoDesignLayout::ReinsertResponses(int position, const std::vector<OoResponse>& saved) {
  // Puts saved responses back without a question and without adding an undo record of its own.
  if (saved.empty()) return;
  OoDesign& design = m_document.GetDesign();
  m_document.ApplyDesignTable(*m_designTable);
  const int before = design.GetResponseCount();
  // A position past the end appends.
  const int at = std::clamp(position, 0, before);
  const int count = static_cast<int>(saved.size());
  // The document sets both change flags of each response it puts back.
  m_document.InsertResponsesFrom(at, saved);
  if (design.GetResponseCount() == before) return;
  MakeRoomForResponses(design, m_document.GetColumnSettings(), before, at, count, GetDefaultColumnWidth());
  RebindTable();
  // The rebuilt table starts with clear flags; the responses put back are
  // changed ones there too.
  for (int r = at; r < at + count; ++r) {
    m_designTable->GetDesign().GetResponse(r)->SetChangeFlag(1, true);
    m_designTable->GetDesign().GetResponse(r)->SetChangeFlag(2, true);
  }
  ResyncAndRelayout();
  ReapplyColumnWidths();
  // Applied a second time because the flags were set on the rebuilt table; the first call handed
  // over the state from before the insertion.
  m_document.ApplyDesignTable(*m_designTable);
  RedrawAll();
}

bool OoDesignLayout::DeleteResponsesCommand(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  if (!IsResponseRange(design, first, count)) return false;
  if (count == 1)
    QueueMessage(kMsgConfirmDeleteResponse, design.GetResponse(first)->name);
  else
    QueueMessage(kMsgConfirmDeleteResponses, design.GetResponse(first)->name,
                 design.GetResponse(first + count - 1)->name);
  // The question comes before the edit is prepared and before a record exists, so any answer but
  // Yes leaves nothing to take back.
  if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  if (!PrepareForEdit()) return false;
  // Built while the responses still exist, since after DeleteResponses the range would name others
  // or none.
  auto record = std::make_unique<OoDeleteResponseUndo>(
      RangeDescription("Deleted response #", "Deleted responses #", first, count), this, first, count, 0);
  const bool deleted = DeleteResponses(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!deleted) return false;
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// ---------------------------------------------------------------- random data

bool OoDesignLayout::FillWithRandom(int first, int count) {
  OoDesign& design = m_designTable->GetDesign();
  if (!IsResponseRange(design, first, count)) return false;
  // Stays false when every response in the range is simulated; then nothing is marked or published
  // and the caller drops its record.
  bool filled = false;
  for (int r = first; r < first + count; ++r) {
    OoResponse& response = *design.GetResponse(r);
    // A simulated response keeps the values its equation gave.
    if (response.IsSimulated()) continue;
    response.FillRandom(true);
    filled = true;
  }
  if (!filled) return false;
  MarkResponsesChanged(first, count);
  return true;
}

bool OoDesignLayout::FillWithRandomCommand(int first, int count) {
  const OoDesign& design = m_designTable->GetDesign();
  if (!IsResponseRange(design, first, count)) return false;
  int missing = 0;
  bool fillable = false;
  for (int r = first; r < first + count; ++r) {
    missing += design.GetResponse(r)->CountMissingValues();
    fillable = fillable || !design.GetResponse(r)->IsSimulated();
  }
  // Checked before any question, so the user is not asked about data that could not be filled
  // anyway.
  if (!fillable || design.GetRunCount() == 0) return false;
  // True as soon as one value is present. With 8 runs and 2 responses, 16 missing values ask
  // nothing, 10 ask about "Some" data and 0 about "All".
  if (missing < design.GetRunCount() * count) {
    QueueMessage(kMsgReplaceResponseData, missing > 0 ? "Some" : "All", design.GetResponse(first)->name);
    if (AskQueuedMessage(kButtonsOkCancel) == 0) return false;
  }
  if (!PrepareForEdit()) return false;
  // Made before the fill overwrites the values, and added below only if something was filled.
  auto record = std::make_unique<OoFillResponseUndo>(
      RangeDescription("Filled response #", "Filled responses #", first, count) + " with random data", this, first,
      count, 0);
  const bool filled = FillWithRandom(first, count);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!filled) return false;
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// ---------------------------------------------------------------- simulation

bool OoDesignLayout::SimulateResponseColumn(int response) {
  OoDesign& design = m_designTable->GetDesign();
  if (!IsResponseRange(design, response, 1)) return false;
  // The runs and analyses up to date with the table first.
  m_document.ApplyDesignTable(*m_designTable);
  m_document.UpdateAfterRunChanges(false);

  OoResponse& target = *design.GetResponse(response);
  // A protected simulation is never handed to the wizard: it starts afresh.
  const std::shared_ptr<OoSimulation>& current = target.GetSimulation();
  // The wizard works on this copy, so cancelling it leaves the response's own simulation
  // untouched.
  OoSimulation simulation = current && current->mPassword.empty() ? *current : OoSimulation();
  if (!RunSimulationWizard(&design, simulation, response)) return false;

  const int runs = design.GetRunCount();
  const int missing = target.CountMissingValues();
  bool replaceAll = false;
  // A full column is overwritten only after a question, and replaceAll records the consent. A
  // column with gaps skips this question and goes on with replaceAll false.
  if (missing == 0 && runs > 0) {
    QueueMessage(kMsgReplaceResponseData, "All", target.name);
    if (AskQueuedMessage(kButtonsOkCancel) == 0) return false;
    replaceAll = true;
  }

  // This branch returns before PrepareForEdit and adds no record, because it replaces the design
  // instead of editing a column.
  if (simulation.mMode == kSimulationBinaryDesignData || simulation.mMode == kSimulationXmlDesignData) {
    // The data come from a design file: it is loaded into the document as a
    // template, and the records of the design it replaces cannot apply.
    const int type = simulation.mMode == kSimulationBinaryDesignData ? kFileVqx7Template : kFileXmlTemplate;
    if (LoadDocumentFile(m_document, OoFileName(simulation.mFilePath), type)) {
      m_document.RebuildAnalyses(false, true);
      m_document.SetUpDesignTable(*m_designTable);
      ResyncAndRelayout();
      ReapplyColumnWidths();
      RedrawAll();
      PostShowFirstView(false);
    }
    m_designTable->OoUndoManager::Clear();
    return true;
  }

  // A partly filled column would mix its values with those of a simulation that bears another
  // response name, so this is confirmed. An empty column has nothing to mix, and a full one has
  // had its question above.
  if (missing > 0 && missing < runs && simulation.mResponseName != target.name) {
    QueueMessage(kMsgSimulationResponseName, simulation.mResponseName, target.name);
    if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  }
  if (!PrepareForEdit()) return false;
  // An edit record, so undoing a simulation passes through the refresh in OnViewCommand. The
  // plural text is empty because the count is 1.
  auto record = std::make_unique<OoEditResponseUndo>(RangeDescription("Simulated response #", "", response, 1),
                                                     m_designTable.get(), response, 1, 0);
  const bool simulated = SimulateResponseData(simulation, design, response, replaceAll);
  if (GetPeer() != nullptr) Controller().ShowCursor();
  if (!simulated) return false;
  m_designTable->OoUndoManager::Add(std::move(record));
  if (target.traits) target.traits->SetComponentGroups(design.GetMixtureGroups());
  // Both flags are set before ShowEditedResponse, which hands the table to the document.
  target.SetChangeFlag(1, true);
  target.SetChangeFlag(2, true);
  ShowEditedResponse(response);
  return true;
}

bool OoDesignLayout::ClearSimulation(int response) {
  OoDesign& design = m_designTable->GetDesign();
  if (!IsResponseRange(design, response, 1)) return false;
  QueueMessage(kMsgClearSimulationEquation);
  if (AskQueuedMessage(kButtonsOkCancelNoHelp) == 0) return false;
  OoResponse& target = *design.GetResponse(response);
  // A response whose values came from an equation becomes a measured one:
  // the values stay, and can be typed and analysed again.
  const bool wasSimulated = target.IsSimulated();
  target.SetSimulation(OoSimulation());
  // Models are reset only for a response that was simulated; those of a measured one are kept.
  if (wasSimulated) target.ResetModels();
  m_document.ApplyDesignTable(*m_designTable);
  RefreshResponseColumn(response);
  UpdateTreeTitles(m_document);
  return true;
}
