#pragma once
// The script runner: the queue of script lines and the one-at-a-time feeding
// of those lines to the command dispatch.
//
// The runner never runs a line itself. It posts the line's command message
// (0x8100 + row) to the main frame, whose message loop hands it to
// DispatchScriptMessage; only when that command has returned is the next line
// posted. Starting a run goes through PostRunScriptQueue (command 10107), so
// the first line is posted from a message handler too. The main frame's
// script commands:
//
//   32802  exit request: the document's modified flag is cleared and the
//          program closes
//   32804  resume: when no script is active, state 1 and the run starts
//   32805  halt: when a script is active, state 0
//   32806  kill: when a script is active, state 0; then Clear
//   10107  run the queued lines: when the state is not 0, Run
//
// The argument text of a posted line is passed by address (lParam); the frame
// copies it when the message is posted, so a line freed afterwards (a kill
// while its message is on the way) leaves nothing dangling.
//
// Window thread only.
#include "foundation/runtime/MainFramePosting.h"

#include <cstdint>
#include <deque>
#include <string>

// One queued command.
struct OoScriptLine {
  std::string command;       // as the script wrote it
  int integerArgument = 0;   // the number of argument elements the line gave
  std::string argumentText;  // the argument document (root VQXXMLCmdArgList)
  bool taken = false;        // its message has been posted

  // Marks the line taken and posts its command message; false, with
  // "Unrecognized command \"name\"" in the script log and the failure
  // recorded, for a name of no row.
  bool Execute();
};

using OoScriptLineQueue = std::deque<OoScriptLine>;

class OoScriptRunner {
 public:
  static constexpr int kStopped = 0;
  static constexpr int kRunning = 1;

  OoScriptRunner(const OoScriptRunner&) = delete;
  OoScriptRunner& operator=(const OoScriptRunner&) = delete;

  // Puts the batch's lines, in their order, ahead of the lines waiting; the
  // batch is left empty.
  void Enqueue(OoScriptLineQueue& batch);
  // Drops the taken lines and posts the next one: true while the script goes
  // on (a line's message is on its way, or the run is halted with lines
  // waiting); false when nothing more will be posted. An empty queue
  // finishes a running script: the exit request when exitOnFinish is set,
  // state 0, the log closed.
  bool Run();
  // Empties the queue, state 0, exitOnFinish and stopOnError false.
  void Clear();
  void ClearQueue();

  int GetState() const { return m_state; }
  void SetState(int state) { m_state = state; }
  bool GetExitOnFinish() const { return m_exitOnFinish; }
  void SetExitOnFinish(bool on) { m_exitOnFinish = on; }
  bool GetStopOnError() const { return m_stopOnError; }
  void SetStopOnError(bool on) { m_stopOnError = on; }
  const OoScriptLineQueue& GetQueue() const { return m_queue; }

 private:
  friend OoScriptRunner& GetScriptRunner();
  OoScriptRunner() = default;

  void FinishScript();

  int m_state = kStopped;
  bool m_exitOnFinish = false;
  bool m_stopOnError = true;
  OoScriptLineQueue m_queue;
};

// The one runner of the process.
OoScriptRunner& GetScriptRunner();

// A script runs (state 1) or the program is to leave when it ends.
bool IsScriptActive();

// The main frame's handling of a command message 0x8100..0x8FFF: runs the
// command, then goes on with the next line when it succeeded or stopOnError
// is off; otherwise, or when nothing more can be posted, ends the run (exit
// request with exitOnFinish, else kill) and clears the runner.
void DispatchScriptMessage(std::uint32_t message, std::uint64_t wParam, const std::string& argumentText);
// The main frame's handling of 10107: when the state is not 0, runs the queue.
// A run whose first line cannot be posted ends as after a failed command.
void HandleRunScriptQueue();
// The main frame's handling of 32804, 32805 and 32806.
void HandleResumeScript();
void HandleHaltScript();
void HandleKillScript();
