/*
 * Packs the arguments of the sender functions into an OoFrameMessage and hands it to the one
 * installed frame hook. The typed senders go through PostToMainFrame or SendToMainFrame, which
 * differ in the posted flag and in what they answer. Messages are not kept: one that finds no hook
 * is dropped, and a hook installed later does not see it. RefreshNodeTree also uses a second hook,
 * which must finish rebuilding the tree before the frame is told to show it.
 */
#include "foundation/runtime/MainFramePosting.h"

#include <mutex>
#include <utility>

namespace {

// The hooks may be installed on one thread and used on another (a job under
// RunWithProgress posts); the lock guards only the hook objects, and a hook is
// called on a copy outside the lock so that it may post in turn.
std::mutex& HookMutex() {
  // Made on first use, so a hook can be installed even from another file's static initialiser.
  static std::mutex mutex;
  return mutex;
}

MainFrameHook& FrameHook() {
  static MainFrameHook hook;
  return hook;
}

NodeTreeRebuildHook& RebuildHook() {
  static NodeTreeRebuildHook hook;
  return hook;
}

MainFrameHook CurrentFrameHook() {
  std::lock_guard<std::mutex> lock(HookMutex());
  return FrameHook();
}

std::intptr_t Deliver(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam, bool posted) {
  const MainFrameHook hook = CurrentFrameHook();
  if (!hook) return 0;
  const std::intptr_t result = hook(OoFrameMessage{message, wParam, lParam, posted});
  return posted ? 0 : result;
}

}  // namespace

MainFrameHook SetMainFrameHook(MainFrameHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  // The previous hook moves out to the caller, so what it captured is not destroyed under the
  // lock.
  return std::exchange(FrameHook(), std::move(hook));
}

NodeTreeRebuildHook SetNodeTreeRebuildHook(NodeTreeRebuildHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(RebuildHook(), std::move(hook));
}

bool HasMainFrame() {
  std::lock_guard<std::mutex> lock(HookMutex());
  return static_cast<bool>(FrameHook());
}

std::intptr_t SendToMainFrame(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
  return Deliver(message, wParam, lParam, false);
}

bool PostToMainFrame(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
  // One copy serves both the test and the call, so a hook removed meanwhile by another thread
  // cannot make the two disagree.
  const MainFrameHook hook = CurrentFrameHook();
  if (!hook) return false;
  hook(OoFrameMessage{message, wParam, lParam, true});
  return true;
}

void PostDocumentAction(int action, std::int64_t argument) {
  // The sign is extended to 64 bits: -1 travels as 0xFFFFFFFFFFFFFFFF and converts back to -1.
  PostToMainFrame(kMsgDocumentAction, static_cast<std::uint64_t>(static_cast<std::int64_t>(action)), argument);
}

void PostDocumentActionPair(int action, std::int32_t a, std::int32_t b) {
  // Each half goes through uint32 first; otherwise a negative a would fill b's half with ones.
  // With a = -1 and b = 2 the result is 0x00000002FFFFFFFF.
  const std::uint64_t packed =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) << 32) | static_cast<std::uint32_t>(a);
  PostDocumentAction(action, static_cast<std::int64_t>(packed));
}

void PostToCurrentView(std::uint32_t code, std::int64_t argument) {
  PostToMainFrame(kMsgToCurrentView, code, argument);
}

std::intptr_t ReplaceCurrentView(OoView* view) {
  return SendToMainFrame(kMsgReplaceCurrentView, reinterpret_cast<std::uintptr_t>(view), 0);
}

void PostSetModified(bool modified) { PostToMainFrame(kMsgSetModified, modified ? 1 : 0, 0); }

void DiscardCachedView(int viewKind) {
  SendToMainFrame(kMsgDiscardCachedView, static_cast<std::uint64_t>(static_cast<std::int64_t>(viewKind)), 0);
}

void DiscardOptimizationViews(bool clearOptimization) {
  SendToMainFrame(kMsgDiscardOptimizationViews, clearOptimization ? 1 : 0, 0);
}

std::intptr_t SendDocumentNodeChange(int nodeKind, int nodeIndex) {
  return SendToMainFrame(kMsgDocumentNodeChange, static_cast<std::uint64_t>(static_cast<std::int64_t>(nodeKind)),
                         nodeIndex);
}

std::intptr_t RefreshNodeTree(bool rebuild, bool keepState) {
  // Tested first, so the rebuild hook does not run without a frame, even when one is installed.
  if (!HasMainFrame()) return rebuild ? 1 : 0;
  if (rebuild) {
    NodeTreeRebuildHook rebuildTree;
    {
      std::lock_guard<std::mutex> lock(HookMutex());
      rebuildTree = RebuildHook();
    }
    // Called after unlocking: the mutex is not recursive, and a rebuild that posts a message locks
    // it again.
    if (rebuildTree) rebuildTree(keepState);
  }
  return SendToMainFrame(kMsgRefreshNodeTree, 0, 0);
}

void SendNodeMessage1042(int responseRow) {
  PostToMainFrame(kMsgNumericSelection, static_cast<std::uint64_t>(static_cast<std::int64_t>(responseRow)), 0);
}

void SendNodeMessage1043(int responseRow) {
  PostToMainFrame(kMsgGraphicalSelection, static_cast<std::uint64_t>(static_cast<std::int64_t>(responseRow)), 0);
}

void LayoutCurrentView() { SendToMainFrame(kMsgLayoutCurrentView, 0, 0); }

void DiscardEvaluationViews() { SendToMainFrame(kMsgDiscardEvaluationViews, 0, 0); }

void DiscardResponseViews(int responseId) {
  SendToMainFrame(kMsgDiscardResponseViews, static_cast<std::uint64_t>(static_cast<std::int64_t>(responseId)), 0);
}

OoView* GetActiveView() { return reinterpret_cast<OoView*>(SendToMainFrame(kMsgGetActiveView, 0, 0)); }

void PostExitCommand() { PostToMainFrame(kCmdExitRequest); }

void PostRunScriptQueue() { PostToMainFrame(kCmdRunScriptQueue); }

void PostNewDesignKeepingInfo() { PostToMainFrame(kCmdNewDesignKeepingInfo); }
