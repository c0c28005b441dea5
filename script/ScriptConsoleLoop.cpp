/*
 * Stands in for the application's main frame by queueing posted messages in Receive and working
 * through them in Pump. Nothing runs at the moment of posting, so a command can post follow-up
 * messages that are handled after it returns.
 */
#include "script/ScriptConsoleLoop.h"

#include "document/study/OoDocument.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"

#include <utility>

// The hook captures this, so the object must stay where it is. m_previous is the last member
// declared, so the queue and the exit flag exist before the hook can be called.
OoScriptConsoleLoop::OoScriptConsoleLoop()
    : m_previous(SetMainFrameHook([this](const OoFrameMessage& message) { return Receive(message); })) {}

OoScriptConsoleLoop::~OoScriptConsoleLoop() { SetMainFrameHook(std::move(m_previous)); }

std::intptr_t OoScriptConsoleLoop::Receive(const OoFrameMessage& message) {
  if (!message.posted) return 0;
  Posted posted{message, std::string()};
  // The line's text may be freed before its message is handled (a kill
  // clears the runner): the message carries a copy.
  const bool isCommand = message.message >= kFirstScriptCommandMessage && message.message <= kLastScriptCommandMessage;
  if (isCommand && message.lParam != 0) posted.argumentText = reinterpret_cast<const char*>(message.lParam);
  m_queue.push_back(std::move(posted));
  return 0;
}

bool OoScriptConsoleLoop::Pump() {
  while (!m_exitRequested && !m_queue.empty()) {
    // The message leaves the queue before it is handled, because handling may post more. Those are
    // appended and handled in the same call. After an exit request, the rest stays queued.
    const Posted posted = std::move(m_queue.front());
    m_queue.pop_front();
    Handle(posted);
  }
  return m_exitRequested;
}

void OoScriptConsoleLoop::Handle(const Posted& posted) {
  const OoFrameMessage& message = posted.message;
  if (message.message >= kFirstScriptCommandMessage && message.message <= kLastScriptCommandMessage) {
    DispatchScriptMessage(message.message, message.wParam, posted.argumentText);
    return;
  }
  switch (message.message) {
    case kCmdRunScriptQueue:
      HandleRunScriptQueue();
      break;
    case kCmdExitRequest:
      GetDocument().SetModifiedFlag(false);
      m_exitRequested = true;
      break;
    case kCmdResumeScript:
      HandleResumeScript();
      break;
    case kCmdHaltScript:
      HandleHaltScript();
      break;
    case kCmdKillScript:
      HandleKillScript();
      break;
    case kMsgDocumentAction:
      GetDocument().HandleAction(static_cast<int>(message.wParam), message.lParam);
      break;
    default:
      break;
  }
}
