#pragma once
// Main-frame hooks for the length of a test: a frame that records what it is
// sent, or no frame at all.
#include "foundation/runtime/MainFramePosting.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// Installs, for its lifetime, a main frame that records every message posted
// or sent to it and answers `answer` (0 unless set) to each; the frame
// installed before comes back afterwards.
class MainFrameRecorder {
 public:
  explicit MainFrameRecorder(std::intptr_t answerGiven = 0);
  ~MainFrameRecorder();
  MainFrameRecorder(const MainFrameRecorder&) = delete;
  MainFrameRecorder& operator=(const MainFrameRecorder&) = delete;

  // The message numbers received, in order.
  std::vector<std::uint32_t> Codes() const;
  // The wParam of every message of that number, in order.
  std::vector<std::uint64_t> WParams(std::uint32_t message) const;
  // A message of that number with that wParam was received.
  bool Has(std::uint32_t message, std::uint64_t wParam) const;
  // Forgets the messages received so far.
  void Clear() { messages.clear(); }

  std::intptr_t answer;
  std::vector<OoFrameMessage> messages;

 private:
  MainFrameHook m_previous;
};

// Removes the main frame for its lifetime, so every sender does nothing, and
// puts back the frame installed before.
class NoMainFrame {
 public:
  NoMainFrame() : m_previous(SetMainFrameHook(nullptr)) {}
  ~NoMainFrame() { SetMainFrameHook(m_previous); }
  NoMainFrame(const NoMainFrame&) = delete;
  NoMainFrame& operator=(const NoMainFrame&) = delete;

 private:
  MainFrameHook m_previous;
};

}  // namespace testsupport
