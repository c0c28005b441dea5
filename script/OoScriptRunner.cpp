/*
 * Feeds queued script lines to the main frame one message at a time. Run posts the first untaken
 * line, the frame calls DispatchScriptMessage, and that calls Run again once the command has
 * returned. The state and the two flags in the single runner decide whether this chain goes on,
 * pauses or ends.
 */
#include "script/OoScriptRunner.h"

#include "foundation/runtime/MainFramePosting.h"
#include "script/OoScriptCommands.h"
#include "script/ScriptFailures.h"

#include <algorithm>
#include <iterator>

namespace {

// Ends a run that cannot go on: the exit request when the program is to
// leave at the end, else the kill; then the runner is cleared.
void EndRun() {
  OoScriptRunner& runner = GetScriptRunner();
  // The flag must be read before Clear, which resets it.
  PostToMainFrame(runner.GetExitOnFinish() ? kCmdExitRequest : kCmdKillScript);
  runner.Clear();
}

}  // namespace

bool OoScriptLine::Execute() {
  // Set before the lookup, so that a line with an unknown name is also dropped by the next Run and
  // not tried again.
  taken = true;
  BeginScriptLine();
  const int message = GetScriptCommands().LookupCommand(command);
  if (message == 0) {
    GetScriptCommands().WriteLog("Unrecognized command \"" + command + "\"");
    GetScriptCommands().RecordUnknownCommand();
    RecordScriptFailure(command, "unknown command");
    return false;
  }
  PostToMainFrame(static_cast<std::uint32_t>(message), static_cast<std::uint64_t>(integerArgument),
                  reinterpret_cast<std::int64_t>(argumentText.c_str()));
  return true;
}

OoScriptRunner& GetScriptRunner() {
  static OoScriptRunner runner;
  return runner;
}

void OoScriptRunner::Enqueue(OoScriptLineQueue& batch) {
  // With A (taken) and B queued, a batch X, Y gives X, Y, A, B. Run posts X and Y, drops A when it
  // reaches the front, then posts B, so a nested script finishes before its caller continues.
  m_queue.insert(m_queue.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
  OoScriptLineQueue().swap(batch);
}

bool OoScriptRunner::Run() {
  if (m_queue.empty()) {
    FinishScript();
    return false;
  }
  // A halted run answers true, which keeps DispatchScriptMessage from ending it and clearing the
  // waiting lines.
  if (m_state == kStopped) return true;
  while (!m_queue.empty() && m_queue.front().taken) m_queue.pop_front();
  if (m_queue.empty()) {
    FinishScript();
    return false;
  }
  return m_queue.front().Execute();
}

void OoScriptRunner::FinishScript() {
  if (m_state != kRunning) return;
  if (m_exitOnFinish) PostExitCommand();
  m_state = kStopped;
  GetScriptCommands().CloseLog();
}

void OoScriptRunner::Clear() {
  ClearQueue();
  m_state = kStopped;
  m_exitOnFinish = false;
  m_stopOnError = false;
}

void OoScriptRunner::ClearQueue() { OoScriptLineQueue().swap(m_queue); }

bool IsScriptActive() {
  const OoScriptRunner& runner = GetScriptRunner();
  return runner.GetState() == OoScriptRunner::kRunning || runner.GetExitOnFinish();
}

void DispatchScriptMessage(std::uint32_t message, std::uint64_t wParam, const std::string& argumentText) {
  const bool ok = GetScriptCommands().ExecuteCommand(message, static_cast<int>(wParam), argumentText);
  // After a failure with stopOnError set, Run is not even called, so no further line is posted.
  if ((ok || !GetScriptRunner().GetStopOnError()) && GetScriptRunner().Run()) return;
  EndRun();
}

void HandleRunScriptQueue() {
  OoScriptRunner& runner = GetScriptRunner();
  if (runner.GetState() == OoScriptRunner::kStopped) return;
  // A first line that cannot be posted (a name of no row) would leave the run
  // waiting for good; it ends as a failed command ends it.
  if (!runner.Run() && runner.GetState() != OoScriptRunner::kStopped) EndRun();
}

void HandleResumeScript() {
  if (IsScriptActive()) return;
  // The state is set before posting because HandleRunScriptQueue ignores the message while the
  // runner is stopped.
  GetScriptRunner().SetState(OoScriptRunner::kRunning);
  PostRunScriptQueue();
}

void HandleHaltScript() {
  // The queue is kept, so a resumed run goes on with the first untaken line.
  if (IsScriptActive()) GetScriptRunner().SetState(OoScriptRunner::kStopped);
}

void HandleKillScript() {
  if (IsScriptActive()) GetScriptRunner().SetState(OoScriptRunner::kStopped);
  GetScriptRunner().Clear();
}
