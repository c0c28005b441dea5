#pragma once
// OoScriptConsoleLoop: the main frame of the program without windows. While
// it lives it is the main-frame hook (foundation/runtime/MainFramePosting.h): posted
// messages wait in a first-in-first-out queue that Pump handles the way the
// application's frame does:
//
//   0x8100..0x8FFF  the script command (DispatchScriptMessage), with a copy of
//                   its argument text taken when the message was posted
//   10107           the run of the queued script lines
//   32802           exit request: the document's modified flag is cleared and
//                   the loop ends
//   32804/5/6       resume, halt and kill the script
//   1034            the document action (OoDocument::HandleAction)
//
// Other posted messages are dropped; sent messages answer 0, there being no
// views to ask. Window thread only.
#include "foundation/runtime/MainFramePosting.h"

#include <cstdint>
#include <deque>
#include <string>

class OoScriptConsoleLoop {
 public:
  // Installs the loop as the main frame; the previous frame comes back when
  // the loop goes.
  OoScriptConsoleLoop();
  ~OoScriptConsoleLoop();
  OoScriptConsoleLoop(const OoScriptConsoleLoop&) = delete;
  OoScriptConsoleLoop& operator=(const OoScriptConsoleLoop&) = delete;

  // Handles the posted messages in order until the exit request or an empty
  // queue. True when the exit request ended it.
  bool Pump();
  bool ExitRequested() const { return m_exitRequested; }
  std::size_t PendingCount() const { return m_queue.size(); }

 private:
  struct Posted {
    OoFrameMessage message;
    std::string argumentText;  // a script command's own copy
  };

  std::intptr_t Receive(const OoFrameMessage& message);
  void Handle(const Posted& posted);

  std::deque<Posted> m_queue;
  bool m_exitRequested = false;
  MainFrameHook m_previous;
};
