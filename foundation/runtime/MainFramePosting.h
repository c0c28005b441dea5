#pragma once
// Work that must run on the window thread reaches the main frame as one of its
// private window messages, 1034 to 1047. Computation code calls the sender
// functions below; the application shell installs the frame hook that delivers
// the messages to its frame (posted ones later, sent ones at once), and tests
// install a recorder.
//
// Without a hook there is no main window: every sender does nothing and
// answers 0 (RefreshNodeTree answers its rebuild flag).
//
//   message  sender                          how     wParam                  lParam
//   1034     PostDocumentAction(Pair)        posted  action code 1..25       argument (pair: b high, a low)
//   1035     PostToCurrentView               posted  code (unsigned 32 bits) argument
//   1036     ReplaceCurrentView              sent    the view, or 0          0
//   1037     PostSetModified                 posted  flag (0 or 1)           0
//   1038     DiscardCachedView               sent    view kind               0
//   1039     DiscardOptimizationViews        sent    clear flag (0 or 1)     0
//   1040     SendDocumentNodeChange          sent    node kind               node index (-1 none)
//   1041     RefreshNodeTree                 sent    0                       0
//   1042     SendNodeMessage1042             posted  row of the response     0
//   1043     SendNodeMessage1043             posted  row of the response     0
//   1044     LayoutCurrentView               sent    0                       0
//   1045     DiscardEvaluationViews          sent    0                       0
//   1046     DiscardResponseViews            sent    response id             0
//   1047     GetActiveView                   sent    0                       0
#include <cstdint>
#include <functional>

class OoView;

enum EMainFrameMessage : std::uint32_t {
  kMsgDocumentAction = 1034,
  kMsgToCurrentView = 1035,
  kMsgReplaceCurrentView = 1036,
  kMsgSetModified = 1037,
  kMsgDiscardCachedView = 1038,
  kMsgDiscardOptimizationViews = 1039,
  kMsgDocumentNodeChange = 1040,
  kMsgRefreshNodeTree = 1041,
  kMsgNumericSelection = 1042,
  kMsgGraphicalSelection = 1043,
  kMsgLayoutCurrentView = 1044,
  kMsgDiscardEvaluationViews = 1045,
  kMsgDiscardResponseViews = 1046,
  kMsgGetActiveView = 1047,
};

// Commands of the main frame that start, stop and end scripts (the script
// runner handles them, script/OoScriptRunner.h); script command messages are
// 0x8100 + the command's row.
inline constexpr std::uint32_t kCmdExitRequest = 32802;
inline constexpr std::uint32_t kCmdRunScriptFile = 32803;
inline constexpr std::uint32_t kCmdResumeScript = 32804;
inline constexpr std::uint32_t kCmdHaltScript = 32805;
inline constexpr std::uint32_t kCmdKillScript = 32806;
inline constexpr std::uint32_t kCmdRunScriptQueue = 10107;
// Opens the design-build window for a new design that keeps the design
// information entered so far (a frame without that window ignores it).
inline constexpr std::uint32_t kCmdNewDesignKeepingInfo = 10115;

// One message to the main frame.
struct OoFrameMessage {
  std::uint32_t message = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  // Posted (handled later, result ignored) rather than sent.
  bool posted = false;
};

// Delivers a message to the main frame and answers the message result (0 for
// a posted message).
using MainFrameHook = std::function<std::intptr_t(const OoFrameMessage&)>;
// Rebuilds the document's navigation node tree (keeping its state when asked)
// before RefreshNodeTree asks the frame to redraw it; installed by the document.
using NodeTreeRebuildHook = std::function<void(bool keepState)>;

// Install a hook (an empty one removes it); each answers the previous hook.
MainFrameHook SetMainFrameHook(MainFrameHook hook);
NodeTreeRebuildHook SetNodeTreeRebuildHook(NodeTreeRebuildHook hook);

// A main frame hook is installed.
bool HasMainFrame();

// The raw deliveries: the frame's result, or 0 (false) without a frame.
std::intptr_t SendToMainFrame(std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0);
bool PostToMainFrame(std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0);

// 1034: the document runs the action later (OoDocument::HandleAction).
void PostDocumentAction(int action, std::int64_t argument = 0);
// 1034 with the argument packed as b in the high and a in the low 32 bits.
void PostDocumentActionPair(int action, std::int32_t a, std::int32_t b);
// 1035: a message for the current view.
void PostToCurrentView(std::uint32_t code, std::int64_t argument = 0);
// 1036: installs the view as the current node's view, or rebuilds the current
// one when view is null; answers the message result.
std::intptr_t ReplaceCurrentView(OoView* view);
// 1037: sets or clears the document's modified state.
void PostSetModified(bool modified);
// 1038: drops the cached views of a node kind unless it is the current one.
void DiscardCachedView(int viewKind);
// 1039: drops the optimization views, and with clear the optimization.
void DiscardOptimizationViews(bool clearOptimization);
// 1040: makes node (kind, index) current and shows it; answers the message
// result (0 when the node's view was opened).
std::intptr_t SendDocumentNodeChange(int nodeKind, int nodeIndex);
// Without a main frame: nothing, answers rebuild. Otherwise rebuilds the node
// tree first when rebuild is set (through the rebuild hook), then sends 1041
// and answers its result.
std::intptr_t RefreshNodeTree(bool rebuild, bool keepState = true);
// 1042 / 1043: numeric or graphical model selection for the response whose
// node is on that row.
void SendNodeMessage1042(int responseRow);
void SendNodeMessage1043(int responseRow);
// 1044: lays out the current view in its pane.
void LayoutCurrentView();
// 1045: drops the cached views of the design-evaluation nodes.
void DiscardEvaluationViews();
// 1046: drops the cached views of the analysis steps of the response.
void DiscardResponseViews(int responseId);
// 1047: the current view of the main frame's active document; null without one.
OoView* GetActiveView();
// 32802: the program closes without asking to save.
void PostExitCommand();
// 10107: the script runner goes on with its queued lines (a document opened
// while no script ran and whose script now runs starts it this way).
void PostRunScriptQueue();
// 10115: the design-build window for a new design keeping the entered
// design information.
void PostNewDesignKeepingInfo();
