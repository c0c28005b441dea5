#pragma once
// Script hooks for the length of a test: a script runs while the recorder
// lives, its log lines are recorded and a stop ends the run.
#include "foundation/text/MessageCatalogue.h"

#include <string>
#include <vector>

namespace testsupport {

// Installs, for its lifetime, script hooks under which a script runs until
// it is stopped: every script-log line is appended to `lines`, and a stop
// sets `stopped` (IsScriptRunning is false from then on). Puts back the
// hooks installed before.
class ScriptRunRecorder {
 public:
  ScriptRunRecorder();
  ~ScriptRunRecorder();
  ScriptRunRecorder(const ScriptRunRecorder&) = delete;
  ScriptRunRecorder& operator=(const ScriptRunRecorder&) = delete;

  std::vector<std::string> lines;
  bool stopped = false;

 private:
  ScriptHooks m_previous;
};

}  // namespace testsupport
