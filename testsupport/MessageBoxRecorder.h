#pragma once
// A message-display hook for the length of a test: every box shown is
// recorded and answered, nothing reaches the console.
#include "foundation/MessageCatalogue.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

// Installs, for its lifetime, a display hook that records every message box
// and answers it: from the front of `replies` while that holds any, otherwise
// with `answer` (1 Yes/OK unless given; a test may change either between
// boxes). The message queue is emptied when the hook is installed and again
// when the previous hook comes back.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answerGiven = 1);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // The message ids of the boxes shown, in order.
  std::vector<int> Ids() const;
  // Their texts, in order.
  std::vector<std::string> Texts() const;
  // Forgets the boxes shown so far.
  void Clear() { boxes.clear(); }

  int answer;
  std::deque<OoMessageBoxReply> replies;
  std::vector<OoMessageBoxRequest> boxes;

 private:
  MessageDisplayHook m_previous;
};

}  // namespace testsupport
