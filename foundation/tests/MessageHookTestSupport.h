#pragma once
// A message-display hook for the length of a test: every box shown is
// recorded and answered, nothing reaches the console.
#include "foundation/MessageCatalogue.h"

#include <string>
#include <vector>

// Installs, for its lifetime, a display hook that records every message box
// and answers each with `answer` (1 Yes/OK unless given; a test may change it
// between boxes). The message queue is emptied when the hook is installed and
// again when the previous hook comes back.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answerGiven = 1) : answer(answerGiven) {
    ClearMessageQueue();
    m_previous = SetMessageDisplayHook([this](const OoMessageBoxRequest& request) {
      boxes.push_back(request);
      OoMessageBoxReply reply;
      reply.answer = answer;
      return reply;
    });
  }
  ~MessageBoxRecorder() {
    SetMessageDisplayHook(m_previous);
    ClearMessageQueue();
  }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // The message ids of the boxes shown, in order.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const OoMessageBoxRequest& box : boxes) ids.push_back(box.id);
    return ids;
  }
  // Their texts, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const OoMessageBoxRequest& box : boxes) texts.push_back(box.text);
    return texts;
  }
  // Forgets the boxes shown so far.
  void Clear() { boxes.clear(); }

  int answer;
  std::vector<OoMessageBoxRequest> boxes;

 private:
  MessageDisplayHook m_previous;
};
