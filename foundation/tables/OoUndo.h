#pragma once
// OoUndo: one recorded edit that can be applied and reversed, with child
// records for the follow-up changes an edit causes; OoUndoManager: the undo
// and redo stacks of one table under a memory budget of 1 MiB.
//
// Recording an edit: make the record, set it as the manager's current group,
// perform the edit through the table's cell setter (which may attach child
// records to the current group), reset the current group to null and hand the
// record to Add.
#include "foundation/tables/LBroadcaster.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoUndo {
 public:
  // isRedo is 0 for a record made when the user's edit happened and 1 for the
  // opposite of such a record.
  OoUndo(std::string description, int isRedo);
  OoUndo(const OoUndo&) = delete;
  OoUndo& operator=(const OoUndo&) = delete;
  virtual ~OoUndo();

  // Estimated memory of the record and its children, counted by the budget:
  // 81 + 8 per child of either list + the children's own estimates. Derived
  // records add their own part.
  virtual std::int64_t SizeInBytes() const;
  // Performs the record's change.
  virtual void Apply() = 0;
  // A record of the same kind, description, target and parameters with the
  // inverse direction, capturing the target's state as it is now.
  virtual std::unique_ptr<OoUndo> MakeOpposite() const = 0;

  // Pre-children in order, then children from the last to the first, then
  // Apply of the record itself.
  void Execute();
  // The opposite of the whole tree: executing it reverses an execution of this
  // record (pre-children still run first).
  std::unique_ptr<OoUndo> MakeCompoundOpposite() const;

  // Both give the child this record's description and take ownership.
  void AddChild(std::unique_ptr<OoUndo> child);
  void AddPreChild(std::unique_ptr<OoUndo> child);

  const std::string& GetDescription() const { return m_description; }
  void SetDescription(const std::string& description) { m_description = description; }
  int IsRedo() const { return m_isRedo; }
  std::size_t ChildCount() const { return m_children.size(); }
  std::size_t PreChildCount() const { return m_preChildren.size(); }
  const OoUndo* GetChild(std::size_t i) const { return m_children[i].get(); }
  const OoUndo* GetPreChild(std::size_t i) const { return m_preChildren[i].get(); }

 protected:
  // For derived records that assign themselves from another of their kind.
  void SetIsRedo(int isRedo) { m_isRedo = isRedo; }

 private:
  std::string m_description;
  int m_isRedo = 0;
  std::vector<std::unique_ptr<OoUndo>> m_preChildren;
  std::vector<std::unique_ptr<OoUndo>> m_children;
};

class OoUndoManager : public LBroadcaster {
 public:
  // Broadcast (null parameter) after every change of the stacks.
  static constexpr std::uint16_t kMsgUndoChanged = 1016;
  // The stacks and their slots must stay below this many bytes.
  static constexpr std::int64_t kUndoMemoryBudget = 1048576;

  OoUndoManager() = default;
  OoUndoManager(const OoUndoManager&) = delete;
  OoUndoManager& operator=(const OoUndoManager&) = delete;
  // Deletes both stacks, broadcasts kMsgUndoChanged, then the broadcaster's
  // going-away message.
  ~OoUndoManager() override;

  // Clears the redo stack, pushes the record, drops the oldest records while
  // the memory in use reaches the budget, then broadcasts kMsgUndoChanged.
  // A null record is ignored.
  void Add(std::unique_ptr<OoUndo> record);
  // Apply the newest record of their stack after pushing its compound opposite
  // on the other stack; nothing (not even a broadcast) on an empty stack.
  void Undo();
  void Redo();
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  // Deletes every record of both stacks and broadcasts kMsgUndoChanged.
  void Clear();

  // The record of the edit being recorded; null while an undo or redo applies.
  OoUndo* GetCurrentGroup() const { return m_applying ? nullptr : m_currentGroup; }
  void SetCurrentGroup(OoUndo* group) { m_currentGroup = group; }
  bool IsApplying() const { return m_applying; }

  std::int64_t GetUndoBytes() const { return m_undoBytes; }
  std::int64_t GetRedoBytes() const { return m_redoBytes; }
  std::size_t UndoCount() const { return m_undo.size(); }
  std::size_t RedoCount() const { return m_redo.size(); }
  // The newest record of each stack, or null.
  const OoUndo* PeekUndo() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }
  const OoUndo* PeekRedo() const { return m_redo.empty() ? nullptr : m_redo.back().get(); }
  // The descriptions of each stack's records, newest first.
  std::vector<std::string> GetUndoDescriptions() const;
  std::vector<std::string> GetRedoDescriptions() const;
  // 64 + both byte counts + 8 per allocated slot of either stack.
  std::int64_t MemoryInUse() const;

 private:
  using Stack = std::vector<std::unique_ptr<OoUndo>>;
  // Moves the newest record of from to the other side (see Undo).
  void Replay(Stack& from, std::int64_t& fromBytes, Stack& to, std::int64_t& toBytes);
  static void ClearStack(Stack& stack, std::int64_t& bytes);

  Stack m_undo;  // oldest first
  Stack m_redo;  // oldest first
  std::int64_t m_undoBytes = 0;
  std::int64_t m_redoBytes = 0;
  bool m_applying = false;
  OoUndo* m_currentGroup = nullptr;
};
