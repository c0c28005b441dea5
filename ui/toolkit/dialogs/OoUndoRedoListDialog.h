#pragma once
// The undo and redo lists of an undo manager, newest first; an empty stack
// shows one line in a disabled list.
#include "foundation/tables/LBroadcaster.h"
#include "ui/toolkit/palettes/OoToolbox.h"

#include <memory>

class OoUndoManager;

class OoUndoRedoListDialog : public OoToolDialog, public LListener {
 public:
  static constexpr int kUndoLabelId = 12316;
  static constexpr int kRedoLabelId = 12317;
  static constexpr int kUndoListId = 12318;
  static constexpr int kRedoListId = 12319;

  OoUndoRedoListDialog(wxWindow* parent, std::weak_ptr<OoUndoManager> manager);
  ~OoUndoRedoListDialog() override;
  void AttachControls() override;
  void OnMessage(std::uint16_t id, void* parameter) override;
  // Fills both lists from the manager's stacks.
  void FillLists();
  // The lists' horizontal extents: the widest line plus 10.
  int GetUndoExtent() const { return m_undoExtent; }
  int GetRedoExtent() const { return m_redoExtent; }

 private:
  std::weak_ptr<OoUndoManager> m_manager;
  int m_undoExtent = 0;
  int m_redoExtent = 0;
};
