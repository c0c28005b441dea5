/*
 * Runs trees of undo records and moves them between an undo stack and a redo stack. Add puts a
 * finished record on the undo stack; Undo and Redo both go through Replay, which builds the
 * inverse tree, pushes it on the other stack and then executes the record. Each stack has a
 * running byte total that is adjusted with every push and removal, and Add uses these totals to
 * decide when old records must go.
 */
#include "foundation/tables/OoUndo.h"

#include <utility>

OoUndo::OoUndo(std::string description, int isRedo) : m_description(std::move(description)), m_isRedo(isRedo) {}

OoUndo::~OoUndo() = default;

std::int64_t OoUndo::SizeInBytes() const {
  // A record with two childless children that keep this base estimate gives 81 + 16 + 2 x 81 =
  // 259.
  std::int64_t size = 81 + 8 * static_cast<std::int64_t>(m_preChildren.size() + m_children.size());
  for (const auto& child : m_preChildren) size += child->SizeInBytes();
  for (const auto& child : m_children) size += child->SizeInBytes();
  return size;
}

void OoUndo::Execute() {
  for (const auto& child : m_preChildren) child->Execute();
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) (*it)->Execute();
  Apply();
}

std::unique_ptr<OoUndo> OoUndo::MakeCompoundOpposite() const {
  std::unique_ptr<OoUndo> result;
  if (m_children.empty()) {
    result = MakeOpposite();
  } else {
    // The last child's opposite heads the result; the other children's
    // opposites follow in reverse order and the record's own comes last, so
    // that executing the result (children last to first) unwinds the first run.
    result = m_children.back()->MakeOpposite();
    // For children A, B, C of record R the result is C' with children B', A', R'. Execute ran C,
    // B, A, R, and on the result it runs R', A', B', C'. With a single child this loop does not
    // run.
    for (std::size_t i = m_children.size() - 1; i-- > 0;) {
      auto opposite = m_children[i]->MakeOpposite();
      result->AddChild(std::move(opposite));
    }
    result->AddChild(MakeOpposite());
  }
  for (const auto& child : m_preChildren) result->AddPreChild(child->MakeOpposite());
  return result;
}

void OoUndo::AddChild(std::unique_ptr<OoUndo> child) {
  if (!child) return;
  // The opposite of a child can head a compound opposite, so the shared text keeps the edit's name
  // on the other stack. A later SetDescription on the parent does not reach the child.
  child->m_description = m_description;
  m_children.push_back(std::move(child));
}

void OoUndo::AddPreChild(std::unique_ptr<OoUndo> child) {
  if (!child) return;
  child->m_description = m_description;
  m_preChildren.push_back(std::move(child));
}

// ---------------------------------------------------------------- manager

OoUndoManager::~OoUndoManager() {
  ClearStack(m_undo, m_undoBytes);
  ClearStack(m_redo, m_redoBytes);
  Broadcast(kMsgUndoChanged, nullptr);
}

void OoUndoManager::ClearStack(Stack& stack, std::int64_t& bytes) {
  // Records go oldest first; clear() keeps the vector's capacity, which the
  // budget goes on counting.
  for (auto& record : stack) record.reset();
  stack.clear();
  bytes = 0;
}

std::int64_t OoUndoManager::MemoryInUse() const {
  return 64 + m_undoBytes + m_redoBytes + 8 * static_cast<std::int64_t>(m_undo.capacity() + m_redo.capacity());
}

void OoUndoManager::Add(std::unique_ptr<OoUndo> record) {
  if (!record) return;
  ClearStack(m_redo, m_redoBytes);
  m_undoBytes += record->SizeInBytes();
  m_undo.push_back(std::move(record));
  // A record that reaches the budget alone is dropped too, which leaves the stack empty and ends
  // the loop.
  while (MemoryInUse() >= kUndoMemoryBudget && !m_undo.empty()) {
    // The size is computed again here, so a record's estimate must not change while it is on a
    // stack, or the total drifts.
    m_undoBytes -= m_undo.front()->SizeInBytes();
    m_undo.erase(m_undo.begin());
  }
  Broadcast(kMsgUndoChanged, nullptr);
}

void OoUndoManager::Undo() {
  if (!m_undo.empty()) Replay(m_undo, m_undoBytes, m_redo, m_redoBytes);
}

void OoUndoManager::Redo() {
  if (!m_redo.empty()) Replay(m_redo, m_redoBytes, m_undo, m_undoBytes);
}

void OoUndoManager::Replay(Stack& from, std::int64_t& fromBytes, Stack& to, std::int64_t& toBytes) {
  struct ApplyingScope {
    bool& flag;
    explicit ApplyingScope(bool& f) : flag(f) { flag = true; }
    ~ApplyingScope() { flag = false; }
  } scope(m_applying);

  fromBytes -= from.back()->SizeInBytes();
  // The opposite is made before anything is applied, so that it captures the
  // state the replay is about to overwrite.
  auto opposite = from.back()->MakeCompoundOpposite();
  toBytes += opposite->SizeInBytes();
  to.push_back(std::move(opposite));

  std::unique_ptr<OoUndo> record = std::move(from.back());
  from.pop_back();
  record->Execute();
  record.reset();
  // Cleared ahead of the broadcast so that listeners find IsApplying false; the scope covers an
  // exit by exception.
  m_applying = false;
  Broadcast(kMsgUndoChanged, nullptr);
}

void OoUndoManager::Clear() {
  ClearStack(m_undo, m_undoBytes);
  ClearStack(m_redo, m_redoBytes);
  Broadcast(kMsgUndoChanged, nullptr);
}

namespace {

std::vector<std::string> DescriptionsNewestFirst(const std::vector<std::unique_ptr<OoUndo>>& stack) {
  std::vector<std::string> descriptions;
  descriptions.reserve(stack.size());
  // The stacks are stored oldest first, so the first entry returned names the record that the next
  // Undo or Redo replays.
  for (auto record = stack.rbegin(); record != stack.rend(); ++record)
    descriptions.push_back((*record)->GetDescription());
  return descriptions;
}

}  // namespace

std::vector<std::string> OoUndoManager::GetUndoDescriptions() const { return DescriptionsNewestFirst(m_undo); }

std::vector<std::string> OoUndoManager::GetRedoDescriptions() const { return DescriptionsNewestFirst(m_redo); }
