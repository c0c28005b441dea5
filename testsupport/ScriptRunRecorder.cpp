/*
 * The hooks reach this object's fields through a captured this, so the destructor must take them
 * out before lines and stopped go away.
 */
#include "testsupport/ScriptRunRecorder.h"

namespace testsupport {

ScriptRunRecorder::ScriptRunRecorder() {
  ScriptHooks hooks;
  hooks.isActive = [this] { return !stopped; };
  hooks.writeLog = [this](const std::string& line, bool) { lines.push_back(line); };
  hooks.stop = [this] { stopped = true; };
  m_previous = SetScriptHooks(hooks);
}

ScriptRunRecorder::~ScriptRunRecorder() { SetScriptHooks(m_previous); }

}  // namespace testsupport
