/*
 * Shows the descriptions held by an undo manager in two list boxes and keeps them current. The
 * dialog registers as a listener when constructed, builds its controls in AttachControls and
 * refills both lists there and on each change message. The manager is held weakly: it may go
 * first, and the lists then read as empty.
 */
#include "ui/toolkit/dialogs/OoUndoRedoListDialog.h"

#include "foundation/tables/OoUndo.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/desktop/FontRecords.h"

#include <wx/listbox.h>
#include <wx/window.h>

namespace {

constexpr std::uint32_t kListStyles = 0x00200000u /* vertical bar */ | 0x00100000u /* horizontal bar */ |
                                      0x0100u /* no integral height */ | 0x4000u /* no selection */;

struct ControlRow {
  int id;
  bool isList;
  const char* text;
  OoRect rect;
};

// Rectangles are left, top, right, bottom within the 300 x 200 page, so each list is 170 high and
// the undo list is 140 wide.
const ControlRow kControls[] = {
    {OoUndoRedoListDialog::kUndoLabelId, false, "Undos:", {5, 5, 145, 20}},
    {OoUndoRedoListDialog::kRedoLabelId, false, "Redos:", {155, 5, 290, 20}},
    {OoUndoRedoListDialog::kUndoListId, true, "", {5, 25, 145, 195}},
    {OoUndoRedoListDialog::kRedoListId, true, "", {155, 25, 290, 195}},
};

// The list property takes its lines as one string: "Move" and "Paste" become "Move|Paste".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "|") + lines[i];
  return joined;
}

}  // namespace

OoUndoRedoListDialog::OoUndoRedoListDialog(wxWindow* parent, std::weak_ptr<OoUndoManager> manager)
    : OoToolDialog(parent, kToolPageTemplate), m_manager(std::move(manager)) {
  if (auto undo = m_manager.lock()) undo->AddListener(this);
}

OoUndoRedoListDialog::~OoUndoRedoListDialog() {
  // Unregisters only from a manager that still exists; otherwise it would keep a pointer to a
  // destroyed dialog.
  if (auto undo = m_manager.lock()) undo->RemoveListener(this);
}

void OoUndoRedoListDialog::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  page->SetSize(300, 200);
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  for (const ControlRow& row : kControls) {
    OoWnd* control =
        row.isList ? factory.CreateListBox(page, row.id) : factory.CreateStaticText(page, row.id, row.text);
    if (control == nullptr) continue;
    OoWindowSpec spec = control->GetSpec();
    spec.id = row.id;
    spec.rect = row.rect;
    if (row.isList) spec.style |= kListStyles;
    // A control whose window cannot be made is deleted here, as nothing else holds it yet, and the
    // remaining rows go on.
    if (control->CreateWnd(&spec) == 0) {
      delete control;
      continue;
    }
    control->GetPeer()->SetFont(page->GetFont());
    controls.push_back(control);
  }
  FillLists();
}

void OoUndoRedoListDialog::OnMessage(std::uint16_t id, void* /*parameter*/) {
  if (id == OoUndoManager::kMsgUndoChanged) FillLists();
}

void OoUndoRedoListDialog::FillLists() {
  // The locked pointer keeps the manager alive while both stacks are read.
  auto undo = m_manager.lock();
  const std::vector<std::string> undos = undo ? undo->GetUndoDescriptions() : std::vector<std::string>{};
  const std::vector<std::string> redos = undo ? undo->GetRedoDescriptions() : std::vector<std::string>{};
  auto fill = [this](int id, std::vector<std::string> lines, const char* none, int& extent) {
    OoWnd* list = FindControl(id);
    if (list == nullptr) return;
    const bool empty = lines.empty();
    if (empty) lines.emplace_back(none);
    list->SetValue(OoPropertyKey("list"), OoValue(JoinLines(lines)));
    list->SetValue(OoPropertyKey("enab"), OoValue(static_cast<std::int32_t>(empty ? 0 : 1)));
    extent = MeasureTextLines(font, lines).width + 10;
  };
  fill(kUndoListId, undos, "(Nothing to Undo)", m_undoExtent);
  fill(kRedoListId, redos, "(Nothing to Redo)", m_redoExtent);
}
